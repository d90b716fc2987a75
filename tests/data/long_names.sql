-- Display names as long as the client can receive them, over the shared
-- test database: the engine hands a classification's acronym out in a
-- field of 31 bytes (30 characters and the NUL; the database builder
-- refuses longer ones), and a major activity's text in one of 256. The
-- screen check runs on it to see such texts fit or cut where they show.
-- One name is of the widest letter alone; the others mix cases, accents
-- and figures.
update CLASSIFICATION_INFO set ACRONYM = 'North American Industries 2002' where CLASSIFICATION_NAME = 'NAICS02' and LANGUAGE = 0;
update CLASSIFICATION_INFO set ACRONYM = 'Système classif. Amérique 2002' where CLASSIFICATION_NAME = 'NAICS02' and LANGUAGE = 1;
update CLASSIFICATION_INFO set ACRONYM = 'WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW' where CLASSIFICATION_NAME = 'SIC-E80' and LANGUAGE = 0;
update CLASSIFICATION_INFO set ACRONYM = 'ŒUVRES ÉTABLISSEMENTS CTI 1980' where CLASSIFICATION_NAME = 'SIC-E80' and LANGUAGE = 1;
update CLASSIFICATION_INFO set ACRONYM = 'Standard Industrial Class 1987' where CLASSIFICATION_NAME = 'SIC87' and LANGUAGE = 0;
update CLASSIFICATION_INFO set ACRONYM = 'European Community NACE Rev. 1' where CLASSIFICATION_NAME = 'NACE' and LANGUAGE = 0;
update CLASSIFICATION_INFO set ACRONYM = 'Communauté européenne NACE r.1' where CLASSIFICATION_NAME = 'NACE' and LANGUAGE = 1;
update CLASSIFICATION_INFO set ACRONYM = 'International Standard ISIC r3' where CLASSIFICATION_NAME = 'ISIC' and LANGUAGE = 0;
update CLASSIFICATION_INFO set ACRONYM = 'Classification internat. CITI3' where CLASSIFICATION_NAME = 'ISIC' and LANGUAGE = 1;

update MAJOR_ACTIVITY set
    ENGLISH_TEXT = 'All activities of every sector and every kind of business, All activities of every sector and every kind of business, All activities of every sector and every kind of business, All activities of every sector and every kind of business, All activities of e',
    FRENCH_TEXT = 'Toutes les activités de tous les secteurs et de toutes les sortes d''entreprises, Toutes les activités de tous les secteurs et de toutes les sortes d''entreprises, Toutes les activités de tous les secteurs et de toutes les sortes d''entreprises, Toutes les a'
where MAJOR_ACTIVITY_NAME = '(ALL)';
