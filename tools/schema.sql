-- Reference database schema (SQLite 3). Every text is stored as
-- Windows-1252 bytes; the engine only reads this database.
--
-- Rules that the engine relies on:
-- * Codes (CODE, FROM_CODE, TO_CODE and every classification column of
--   CONCORDANCE) have TEXT affinity: a NUMERIC column would turn '0111'
--   into 111 and compare ranges as numbers.
-- * Counts, ids, languages and weights have INTEGER affinity: a TEXT
--   WORD_COUNT would make min() and '<=' compare as text and silently break
--   the noise-word and too-many-hits checks.
-- * No column names a collation, so every comparison and ORDER BY is the
--   BINARY (byte) one the reference caches search with. Never use NOCASE.
-- * DATE_CHANGED is the 19-character text 'YYYY-MM-DD hh:mm:ss' (or NULL).
-- * Internal classification names and real table and column names are plain
--   identifiers (letters, digits, '_'; not starting with a digit): the engine
--   puts them into statements unquoted.
--
-- Adding a classification (external name EXT, internal name INT):
--   insert into CLASSIFICATION values ('EXT', 'INT');
--   insert into CLASSIFICATION_INFO ... one row per language (0 and 1);
--   alter table CONCORDANCE add column INT TEXT;
--   create table INT (CODE TEXT NOT NULL, ENGLISH_TITLE TEXT, FRENCH_TITLE TEXT,
--                     ENGLISH_DETAILS TEXT, FRENCH_DETAILS TEXT);
--   create index INT_CODE on INT (CODE);
--   insert into SYSTEM_COLUMN_NAME values
--     ('INT', 'TITLE', 0, 'ENGLISH_TITLE'), ('INT', 'TITLE', 1, 'FRENCH_TITLE'),
--     ('INT', 'DETAILS', 0, 'ENGLISH_DETAILS'), ('INT', 'DETAILS', 1, 'FRENCH_DETAILS');
--   and its MAJOR_ACTIVITY rows, one of them named '(ALL)'.
-- EXT is upper case, both names at most 29 characters, at most 12
-- classifications in all.

create table CLASSIFICATION (
    CLASSIFICATION_NAME          TEXT NOT NULL PRIMARY KEY,
    CLASSIFICATION_INTERNAL_NAME TEXT NOT NULL UNIQUE
);

create table CLASSIFICATION_INFO (
    CLASSIFICATION_NAME TEXT NOT NULL,
    LANGUAGE            INTEGER NOT NULL,
    ACRONYM             TEXT,
    TITLE               TEXT,
    DESCRIPTION         TEXT,
    EMPTY_FORMAT        TEXT,
    PRIMARY KEY (CLASSIFICATION_NAME, LANGUAGE)
);

-- One code column per classification is added with its classification.
create table CONCORDANCE (
    CONCORDANCE_ID INTEGER NOT NULL PRIMARY KEY
);

create table BAD (
    BAD_ID                INTEGER NOT NULL PRIMARY KEY,
    CONCORDANCE_ID        INTEGER NOT NULL,
    DATE_CHANGED          TEXT CHECK (DATE_CHANGED IS NULL OR DATE_CHANGED GLOB
        '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
    ENGLISH_DESCRIPTION   TEXT,
    FRENCH_DESCRIPTION    TEXT,
    ENGLISH_EXCLUSION     TEXT,
    FRENCH_EXCLUSION      TEXT,
    CODING_ASSIST_ENABLED INTEGER NOT NULL DEFAULT 1,
    -- The weight a search for the BAD's own description gives it, per
    -- language; orders BADs of equal weight.
    ENGLISH_MAX_WEIGHT    INTEGER NOT NULL DEFAULT 0,
    FRENCH_MAX_WEIGHT     INTEGER NOT NULL DEFAULT 0
);
create index BAD_CONCORDANCE on BAD (CONCORDANCE_ID);

create table MAJOR_ACTIVITY (
    CLASSIFICATION_INTERNAL_NAME TEXT NOT NULL,
    MAJOR_ACTIVITY_NAME          TEXT NOT NULL,
    FROM_CODE                    TEXT,
    TO_CODE                      TEXT,
    ENGLISH_TEXT                 TEXT,
    FRENCH_TEXT                  TEXT,
    PRIMARY KEY (CLASSIFICATION_INTERNAL_NAME, MAJOR_ACTIVITY_NAME)
);

create table LANGUAGE (
    LANGUAGE_ID         INTEGER NOT NULL PRIMARY KEY,
    EXCLUSION_SEPARATOR TEXT
);

create table PARAMETER (
    PARAMETER_NAME TEXT NOT NULL PRIMARY KEY,
    VALUE          TEXT
);

create table SYSTEM_COLUMN_NAME (
    TABLE_ID    TEXT NOT NULL,
    COLUMN_ID   TEXT NOT NULL,
    LANGUAGE    INTEGER NOT NULL,
    COLUMN_NAME TEXT NOT NULL,
    PRIMARY KEY (TABLE_ID, COLUMN_ID, LANGUAGE)
);

create table SYSTEM_TABLE_NAME (
    TABLE_ID   TEXT NOT NULL,
    LANGUAGE   INTEGER NOT NULL,
    TABLE_NAME TEXT NOT NULL,
    PRIMARY KEY (TABLE_ID, LANGUAGE)
);

-- Word indexes, one per language: WORD in the tokeniser's form (upper case,
-- accents folded, plural S dropped), WORD_COUNT the number of BADs whose
-- description holds it, BAD_IDS their ids joined by ',' (at most 9,999
-- characters).
create table ENGLISH_BAD_WORD (
    WORD       TEXT NOT NULL PRIMARY KEY,
    WORD_COUNT INTEGER NOT NULL,
    BAD_IDS    TEXT NOT NULL DEFAULT ''
);

create table FRENCH_BAD_WORD (
    WORD       TEXT NOT NULL PRIMARY KEY,
    WORD_COUNT INTEGER NOT NULL,
    BAD_IDS    TEXT NOT NULL DEFAULT ''
);

-- The logical names the engine looks up, for both languages.
insert into SYSTEM_COLUMN_NAME (TABLE_ID, COLUMN_ID, LANGUAGE, COLUMN_NAME) values
    ('BAD', 'DESCRIPTION', 0, 'ENGLISH_DESCRIPTION'),
    ('BAD', 'DESCRIPTION', 1, 'FRENCH_DESCRIPTION'),
    ('BAD', 'EXCLUSION', 0, 'ENGLISH_EXCLUSION'),
    ('BAD', 'EXCLUSION', 1, 'FRENCH_EXCLUSION'),
    ('BAD', 'MAX_WEIGHT', 0, 'ENGLISH_MAX_WEIGHT'),
    ('BAD', 'MAX_WEIGHT', 1, 'FRENCH_MAX_WEIGHT'),
    ('MAJOR_ACTIVITY', 'TEXT', 0, 'ENGLISH_TEXT'),
    ('MAJOR_ACTIVITY', 'TEXT', 1, 'FRENCH_TEXT');

insert into SYSTEM_TABLE_NAME (TABLE_ID, LANGUAGE, TABLE_NAME) values
    ('BAD_WORD', 0, 'ENGLISH_BAD_WORD'),
    ('BAD_WORD', 1, 'FRENCH_BAD_WORD');
