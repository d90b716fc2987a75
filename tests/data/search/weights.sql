-- Small fixture for the search by description where exact weights matter.
-- Loaded after tools/schema.sql. Tuning as in the shared test database:
-- NoiseLevel 100, SearchBADTooManyHits 150, WeightWordMatch 10,
-- WeightNoiseWordMatch 5, so a word of WORD_COUNT c < 100 weighs 110 - c.
--
-- Words (English index):
--   RARE 5 -> 1 and COMMON 99 -> 2: two matched words give the And
--     threshold 20; BAD 1 weighs 105 and stays, BAD 2 weighs 11 and goes.
--   BONE 70 + BTWO 80 = 150, exactly SearchBADTooManyHits; ONE (1) more
--     makes 151.
--   HOG 120 is a noise word; PEN 3 lists 7, 8 and 9. BAD 7 says Hogs (the
--     plural rule makes it HOG), 8 says Hog, 9 has hog only in its
--     exclusion.
--   NULLCOUNT has a NULL WORD_COUNT (not expected of real data) and lists
--     10 and 11; TEN lists 10.
--   DOUBLE lists 12 twice.
--   LONGLIST lists 100001..101500: 10,500 characters, past the 9,999 that
--     fit in one piece; its first 9,999 characters end in "101428,101".
--     BAD 101 exists but is not listed.

insert into PARAMETER (PARAMETER_NAME, VALUE) values
    ('NoiseLevel', '100'),
    ('SearchBADTooManyHits', '150'),
    ('WeightWordMatch', '10'),
    ('WeightNoiseWordMatch', '5');

insert into LANGUAGE (LANGUAGE_ID, EXCLUSION_SEPARATOR) values
    (0, ', except'),
    (1, ', sauf');

insert into BAD (BAD_ID, CONCORDANCE_ID, DATE_CHANGED, ENGLISH_DESCRIPTION, FRENCH_DESCRIPTION,
                 ENGLISH_EXCLUSION, FRENCH_EXCLUSION, ENGLISH_MAX_WEIGHT, FRENCH_MAX_WEIGHT) values
    (1, 1, NULL, 'Rare making', 'Fabrication rare', NULL, NULL, 105, 105),
    (2, 2, NULL, 'Common making', 'Fabrication commune', NULL, NULL, 11, 11),
    (3, 3, NULL, 'Bone', 'Os', NULL, NULL, 40, 40),
    (4, 4, NULL, 'Btwo', 'Bdeux', NULL, NULL, 30, 30),
    (5, 5, NULL, 'One', 'Un', NULL, NULL, 109, 109),
    (7, 7, NULL, 'Hogs pen', 'Enclos', NULL, NULL, 112, 112),
    (8, 8, NULL, 'Hog pen', 'Enclos', NULL, NULL, 112, 112),
    (9, 9, NULL, 'Pen', 'Enclos', 'hog', NULL, 107, 107),
    (10, 10, NULL, 'Ten', 'Dix', NULL, NULL, 109, 109),
    (11, 11, NULL, 'Eleven', 'Onze', NULL, NULL, 0, 0),
    (12, 12, NULL, 'Double double', 'Double', NULL, NULL, 108, 108),
    (101, 101, NULL, 'Hundred one', 'Cent un', NULL, NULL, 0, 0);
insert into BAD (BAD_ID, CONCORDANCE_ID, DATE_CHANGED, ENGLISH_DESCRIPTION, FRENCH_DESCRIPTION,
                 ENGLISH_EXCLUSION, FRENCH_EXCLUSION, ENGLISH_MAX_WEIGHT, FRENCH_MAX_WEIGHT)
    with recursive n(i) as (select 100001 union all select i + 1 from n where i < 101500)
    select i, i, NULL, 'Longlist ' || i, 'Longlist ' || i, NULL, NULL, 50, 50 from n;

-- The shipped schema forbids a NULL WORD_COUNT; this fixture needs one.
drop table ENGLISH_BAD_WORD;
create table ENGLISH_BAD_WORD (
    WORD       TEXT NOT NULL PRIMARY KEY,
    WORD_COUNT INTEGER,
    BAD_IDS    TEXT NOT NULL DEFAULT ''
);
insert into ENGLISH_BAD_WORD (WORD, WORD_COUNT, BAD_IDS) values
    ('RARE', 5, '1'),
    ('COMMON', 99, '2'),
    ('BONE', 70, '3'),
    ('BTWO', 80, '4'),
    ('ONE', 1, '5'),
    ('HOG', 120, '7,8'),
    ('PEN', 3, '7,8,9'),
    ('NULLCOUNT', NULL, '10,11'),
    ('TEN', 1, '10'),
    ('DOUBLE', 2, '12,12');
insert into ENGLISH_BAD_WORD (WORD, WORD_COUNT, BAD_IDS)
    select 'LONGLIST', 60, group_concat(BAD_ID, ',')
    from (select BAD_ID from BAD where BAD_ID between 100001 and 101500 order by BAD_ID);
