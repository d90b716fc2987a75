-- The shared engine test database: small, hand-made, loaded after
-- tools/schema.sql. Texts are UTF-8 here and land as Windows-1252 bytes.
-- Every engine, adapter and client test may rely on these rows; add rows
-- for a new case rather than changing existing ones, and keep the word
-- indexes and maximum weights in step with the BAD descriptions
-- (engine_util checks the word indexes against the engine's tokeniser).
--
-- Tuning: NoiseLevel 100, SearchBADTooManyHits 150, WeightWordMatch 10,
-- WeightNoiseWordMatch 5. A word of WORD_COUNT c < 100 weighs 110 - c.
-- Counts to build searches on (English / French):
--   GIZMO / BIDULE 99, COMPACT 45, DELUXE / LUXE 100 (= NoiseLevel),
--   WIDGET 110, SERVICE 114 / 113, French DE 119 (noise words),
--   HOG / PORC 4, FARM 4, PIG 2, most other words 1, and each generated
--   BAD's id (1001-1099, 2001-2110) is a word of count 1.
--   Too-many-hits sums: GIZMO COMPACT HOG PIG = 150 (the limit, passes);
--   GIZMO COMPACT HOG PIG BAR = 151 (too many).

-- ---------------------------------------------------------------------------
-- Five classifications. External names upper case; CLASSIFICATION_NAME order
-- is ISIC, NACE, NAICS02, SIC-E80, SIC87 ('-' sorts before '8'). SIC87 has no
-- French metadata row (metadata look-up in French gives 2).
insert into CLASSIFICATION (CLASSIFICATION_NAME, CLASSIFICATION_INTERNAL_NAME) values
    ('NAICS02', 'NAICS2002'),
    ('SIC-E80', 'SICE1980'),
    ('SIC87', 'USSIC1987'),
    ('NACE', 'NACE1'),
    ('ISIC', 'ISIC3');

insert into CLASSIFICATION_INFO (CLASSIFICATION_NAME, LANGUAGE, ACRONYM, TITLE, DESCRIPTION, EMPTY_FORMAT) values
    ('NAICS02', 0, 'NAICS 2002', 'North American Industry Classification System 2002',
     'Industry classification shared by Canada, Mexico and the United States.', '------'),
    ('NAICS02', 1, 'SCIAN 2002', 'Système de classification des industries de l''Amérique du Nord 2002',
     'Classification des industries commune au Canada, au Mexique et aux États-Unis.', '------'),
    ('SIC-E80', 0, 'SIC-E 1980', 'Standard Industrial Classification for Establishments, 1980',
     'Canadian classification of establishments.', '----'),
    ('SIC-E80', 1, 'CTI-E 1980', 'Classification type des industries pour établissements, 1980',
     'Classification canadienne des établissements.', '----'),
    ('SIC87', 0, 'US SIC 1987', 'Standard Industrial Classification, United States, 1987',
     'United States classification of 1987.', '----'),
    ('NACE', 0, 'NACE', 'Statistical classification of economic activities in the European Community, Rev. 1',
     'European classification.', '--.--'),
    ('NACE', 1, 'NACE', 'Nomenclature statistique des activités économiques dans la Communauté européenne, rév. 1',
     'Classification européenne.', '--.--'),
    ('ISIC', 0, 'ISIC', 'International Standard Industrial Classification of All Economic Activities, Rev. 3',
     'United Nations classification.', '----'),
    ('ISIC', 1, 'CITI', 'Classification internationale type, par industrie, de toutes les branches d''activité économique, rév. 3',
     'Classification des Nations Unies.', '----');

alter table CONCORDANCE add column NAICS2002 TEXT;
create table NAICS2002 (CODE TEXT NOT NULL, ENGLISH_TITLE TEXT, FRENCH_TITLE TEXT, ENGLISH_DETAILS TEXT, FRENCH_DETAILS TEXT);
create index NAICS2002_CODE on NAICS2002 (CODE);
alter table CONCORDANCE add column SICE1980 TEXT;
create table SICE1980 (CODE TEXT NOT NULL, ENGLISH_TITLE TEXT, FRENCH_TITLE TEXT, ENGLISH_DETAILS TEXT, FRENCH_DETAILS TEXT);
create index SICE1980_CODE on SICE1980 (CODE);
alter table CONCORDANCE add column USSIC1987 TEXT;
create table USSIC1987 (CODE TEXT NOT NULL, ENGLISH_TITLE TEXT, FRENCH_TITLE TEXT, ENGLISH_DETAILS TEXT, FRENCH_DETAILS TEXT);
create index USSIC1987_CODE on USSIC1987 (CODE);
alter table CONCORDANCE add column NACE1 TEXT;
create table NACE1 (CODE TEXT NOT NULL, ENGLISH_TITLE TEXT, FRENCH_TITLE TEXT, ENGLISH_DETAILS TEXT, FRENCH_DETAILS TEXT);
create index NACE1_CODE on NACE1 (CODE);
alter table CONCORDANCE add column ISIC3 TEXT;
create table ISIC3 (CODE TEXT NOT NULL, ENGLISH_TITLE TEXT, FRENCH_TITLE TEXT, ENGLISH_DETAILS TEXT, FRENCH_DETAILS TEXT);
create index ISIC3_CODE on ISIC3 (CODE);

insert into SYSTEM_COLUMN_NAME (TABLE_ID, COLUMN_ID, LANGUAGE, COLUMN_NAME) values
    ('NAICS2002', 'TITLE', 0, 'ENGLISH_TITLE'),
    ('NAICS2002', 'TITLE', 1, 'FRENCH_TITLE'),
    ('NAICS2002', 'DETAILS', 0, 'ENGLISH_DETAILS'),
    ('NAICS2002', 'DETAILS', 1, 'FRENCH_DETAILS'),
    ('SICE1980', 'TITLE', 0, 'ENGLISH_TITLE'),
    ('SICE1980', 'TITLE', 1, 'FRENCH_TITLE'),
    ('SICE1980', 'DETAILS', 0, 'ENGLISH_DETAILS'),
    ('SICE1980', 'DETAILS', 1, 'FRENCH_DETAILS'),
    ('USSIC1987', 'TITLE', 0, 'ENGLISH_TITLE'),
    ('USSIC1987', 'TITLE', 1, 'FRENCH_TITLE'),
    ('USSIC1987', 'DETAILS', 0, 'ENGLISH_DETAILS'),
    ('USSIC1987', 'DETAILS', 1, 'FRENCH_DETAILS'),
    ('NACE1', 'TITLE', 0, 'ENGLISH_TITLE'),
    ('NACE1', 'TITLE', 1, 'FRENCH_TITLE'),
    ('NACE1', 'DETAILS', 0, 'ENGLISH_DETAILS'),
    ('NACE1', 'DETAILS', 1, 'FRENCH_DETAILS'),
    ('ISIC3', 'TITLE', 0, 'ENGLISH_TITLE'),
    ('ISIC3', 'TITLE', 1, 'FRENCH_TITLE'),
    ('ISIC3', 'DETAILS', 0, 'ENGLISH_DETAILS'),
    ('ISIC3', 'DETAILS', 1, 'FRENCH_DETAILS');
-- A logical column named for language 1 only: its look-up for language 0
-- finds nothing (no export asks for it).
insert into SYSTEM_COLUMN_NAME (TABLE_ID, COLUMN_ID, LANGUAGE, COLUMN_NAME) values
    ('BAD', 'NOTE', 1, 'FRENCH_NOTE');

-- ---------------------------------------------------------------------------
-- Languages: the separator goes between a description and its exclusion
-- (the engine adds one blank). No row for language 2: its separator is empty.
insert into LANGUAGE (LANGUAGE_ID, EXCLUSION_SEPARATOR) values
    (0, ', except'),
    (1, ', à l''exception de');

insert into PARAMETER (PARAMETER_NAME, VALUE) values
    ('NoiseLevel', '100'),
    ('SearchBADTooManyHits', '150'),
    ('WeightWordMatch', '10'),
    ('WeightNoiseWordMatch', '5');

-- ---------------------------------------------------------------------------
-- Code tables. Codes are text: '0111' keeps its leading zero. Parents by
-- cutting the last character (and a '.' left last): 1234 -> 123 -> 12,
-- 01.23 -> 01.2 -> 01, 12.3 -> 12. NAICS 722410 and 485210 have no parent
-- rows (parent look-up gives 2). NAICS 339999 has NULL French title and
-- details; NAICS 722110 has English details longer than 2000 characters.
insert into NAICS2002 (CODE, ENGLISH_TITLE, FRENCH_TITLE, ENGLISH_DETAILS, FRENCH_DETAILS) values
    ('11', 'Agriculture, forestry, fishing and hunting', 'Agriculture, foresterie, pêche et chasse', 'Sector 11.', 'Secteur 11.'),
    ('111', 'Crop production', 'Cultures agricoles', 'Subsector 111.', 'Sous-secteur 111.'),
    ('1111', 'Oilseed and grain farming', 'Culture de plantes oléagineuses et de céréales', 'Industry group 1111.', 'Groupe 1111.'),
    ('11114', 'Wheat farming', 'Culture du blé', 'Industry 11114.', 'Classe 11114.'),
    ('111140', 'Wheat farming', 'Culture du blé', 'Growing wheat.', 'Culture du blé.'),
    ('111219', 'Other vegetable farming', 'Autres cultures de légumes', 'Growing vegetables.', 'Culture de légumes.'),
    ('111331', 'Apple orchards', 'Vergers de pommiers', 'Growing apples.', 'Culture de pommes.'),
    ('112', 'Animal production', 'Élevage', 'Subsector 112.', 'Sous-secteur 112.'),
    ('1122', 'Hog and pig farming', 'Élevage de porcs', 'Industry group 1122.', 'Groupe 1122.'),
    ('11221', 'Hog and pig farming', 'Élevage de porcs', 'Industry 11221.', 'Classe 11221.'),
    ('112210', 'Hog and pig farming', 'Élevage de porcs', 'Raising hogs and pigs.', 'Élevage de porcs et de cochons.'),
    ('112310', 'Chicken egg production', 'Production d''œufs de poule', 'Raising chickens for eggs.', 'Élevage de poules pondeuses.'),
    ('115210', 'Support activities for animal production', 'Activités de soutien à l''élevage', 'Services to farms.', 'Services aux fermes.'),
    ('311119', 'Other animal food manufacturing', 'Fabrication d''aliments pour animaux', 'Feed mixing.', 'Mélange d''aliments.'),
    ('311611', 'Animal (except poultry) slaughtering', 'Abattage d''animaux', 'Slaughtering.', 'Abattage.'),
    ('327211', 'Flat glass manufacturing', 'Fabrication de verre plat', 'Glass.', 'Verre.'),
    ('339999', 'All other miscellaneous manufacturing', NULL, 'Gizmos.', NULL),
    ('445230', 'Fruit and vegetable markets', 'Marchés de fruits et de légumes', 'Markets.', 'Marchés.'),
    ('485210', 'Interurban and rural bus transportation', 'Transport interurbain et rural par autocar', 'Buses.', 'Autocars.'),
    ('493130', 'Farm product warehousing and storage', 'Entreposage de produits agricoles', 'Elevators.', 'Silos.'),
    ('72', 'Accommodation and food services', 'Hébergement et services de restauration', 'Sector 72.', 'Secteur 72.'),
    ('722', 'Food services and drinking places', 'Services de restauration et débits de boissons', 'Subsector 722.', 'Sous-secteur 722.'),
    ('7221', 'Full-service restaurants', 'Restaurants à service complet', 'Industry group 7221.', 'Groupe 7221.'),
    ('72211', 'Full-service restaurants', 'Restaurants à service complet', 'Industry 72211.', 'Classe 72211.'),
    ('722110', 'Full-service restaurants', 'Restaurants à service complet', 'Details', 'Restaurants où l''on sert à table.'),
    ('722410', 'Drinking places (alcoholic beverages)', 'Débits de boissons (alcoolisées)', 'Bars.', 'Bars.'),
    ('811310', 'Commercial and industrial machinery repair', 'Réparation de machines', 'Repair.', 'Réparation.'),
    ('811412', 'Appliance repair and maintenance', 'Réparation d''appareils ménagers', 'Widgets.', 'Widgets.');
update NAICS2002 set ENGLISH_DETAILS = replace(hex(zeroblob(300)), '00', 'Details ') where CODE = '722110';

insert into SICE1980 (CODE, ENGLISH_TITLE, FRENCH_TITLE, ENGLISH_DETAILS, FRENCH_DETAILS) values
    ('01', 'Agricultural industries', 'Industries agricoles', 'Major group 01.', 'Grand groupe 01.'),
    ('011', 'Field crop farms', 'Fermes de grande culture', 'Group 011.', 'Groupe 011.'),
    ('0111', 'Wheat farms', 'Fermes de blé', 'Wheat.', 'Blé.'),
    ('0113', 'Fruit farms', 'Fermes fruitières', 'Fruit.', 'Fruits.'),
    ('0161', 'Vegetable farms', 'Fermes maraîchères', 'Vegetables.', 'Légumes.'),
    ('02', 'Livestock farms', 'Fermes d''élevage', 'Major group 02.', 'Grand groupe 02.'),
    ('021', 'Livestock combination farms', 'Fermes d''élevage mixte', 'Group 021.', 'Groupe 021.'),
    ('0213', 'Hog farms', 'Fermes porcines', 'Hogs.', 'Porcs.'),
    ('0252', 'Chicken egg farms', 'Fermes de poules pondeuses', 'Eggs.', 'Œufs.'),
    ('0751', 'Livestock services', 'Services relatifs à l''élevage', 'Services.', 'Services.'),
    ('1011', 'Meat and poultry products', 'Viande et volaille', 'Meat.', 'Viande.'),
    ('1070', 'Feed industry', 'Aliments pour animaux', 'Feed.', 'Aliments.'),
    ('12', 'Test major group', 'Grand groupe d''essai', 'Major group 12.', 'Grand groupe 12.'),
    ('123', 'Test group', 'Groupe d''essai', 'Group 123.', 'Groupe 123.'),
    ('1234', 'Glass and glass products', 'Verre et articles en verre', 'Glass.', 'Verre.'),
    ('4221', 'Grain elevators', 'Silos à grain', 'Elevators.', 'Silos.'),
    ('4571', 'Interurban bus lines', 'Autobus interurbains', 'Buses.', 'Autobus.'),
    ('5812', 'Restaurants, licensed', 'Restaurants avec permis', 'Restaurants.', 'Restaurants.'),
    ('6011', 'Food stores', 'Magasins d''alimentation', 'Stores.', 'Magasins.'),
    ('7690', 'Machinery repair', 'Réparation de machines', 'Repair.', 'Réparation.'),
    ('7699', 'Other repair services', 'Autres services de réparation', 'Gizmo repair.', 'Réparation de bidules.');

insert into USSIC1987 (CODE, ENGLISH_TITLE, FRENCH_TITLE, ENGLISH_DETAILS, FRENCH_DETAILS) values
    ('0111', 'Wheat', 'Blé', 'Wheat.', 'Blé.'),
    ('0161', 'Vegetables and melons', 'Légumes et melons', 'Vegetables.', 'Légumes.'),
    ('0175', 'Deciduous tree fruits', 'Fruits d''arbres', 'Apples.', 'Pommes.'),
    ('0213', 'Hogs', 'Porcs', 'Hogs.', 'Porcs.'),
    ('0252', 'Chicken eggs', 'Œufs de poule', 'Eggs.', 'Œufs.'),
    ('0751', 'Livestock services', 'Services à l''élevage', 'Services.', 'Services.'),
    ('2011', 'Meat packing plants', 'Abattoirs', 'Meat.', 'Viande.'),
    ('2048', 'Prepared feeds', 'Aliments préparés', 'Feed.', 'Aliments.'),
    ('3211', 'Flat glass', 'Verre plat', 'Glass.', 'Verre.'),
    ('4131', 'Intercity bus lines', 'Autocars interurbains', 'Buses.', 'Autocars.'),
    ('4221', 'Farm product warehousing', 'Entrepôts agricoles', 'Elevators.', 'Silos.'),
    ('5431', 'Fruit and vegetable markets', 'Marchés de fruits et légumes', 'Markets.', 'Marchés.'),
    ('5812', 'Eating places', 'Restaurants', 'Restaurants.', 'Restaurants.'),
    ('5813', 'Drinking places', 'Débits de boissons', 'Bars.', 'Bars.'),
    ('7699', 'Repair shops', 'Ateliers de réparation', 'Repair.', 'Réparation.');

insert into NACE1 (CODE, ENGLISH_TITLE, FRENCH_TITLE, ENGLISH_DETAILS, FRENCH_DETAILS) values
    ('01', 'Agriculture, hunting', 'Agriculture, chasse', 'Division 01.', 'Division 01.'),
    ('01.1', 'Growing of crops', 'Culture', 'Group 01.1.', 'Groupe 01.1.'),
    ('01.11', 'Growing of cereals', 'Culture de céréales', 'Cereals.', 'Céréales.'),
    ('01.12', 'Growing of vegetables', 'Culture de légumes', 'Vegetables.', 'Légumes.'),
    ('01.13', 'Growing of fruit', 'Culture fruitière', 'Fruit.', 'Fruits.'),
    ('01.2', 'Farming of animals', 'Élevage', 'Group 01.2.', 'Groupe 01.2.'),
    ('01.23', 'Farming of swine', 'Élevage de porcins', 'Swine.', 'Porcins.'),
    ('01.24', 'Farming of poultry', 'Élevage de volailles', 'Poultry.', 'Volailles.'),
    ('01.42', 'Animal husbandry services', 'Services annexes à l''élevage', 'Services.', 'Services.'),
    ('12', 'Test division', 'Division d''essai', 'Division 12.', 'Division 12.'),
    ('12.3', 'Test group', 'Groupe d''essai', 'Group 12.3.', 'Groupe 12.3.'),
    ('15.11', 'Meat processing', 'Production de viande', 'Meat.', 'Viande.'),
    ('15.71', 'Prepared animal feeds', 'Aliments pour animaux', 'Feed.', 'Aliments.'),
    ('26.11', 'Flat glass', 'Verre plat', 'Glass.', 'Verre.'),
    ('29.32', 'Agricultural machinery', 'Machines agricoles', 'Machinery.', 'Machines.'),
    ('52.27', 'Other retail sale of food', 'Autres commerces de détail alimentaires', 'Retail.', 'Détail.'),
    ('55.30', 'Restaurants', 'Restaurants', 'Restaurants.', 'Restaurants.'),
    ('55.40', 'Bars', 'Cafés', 'Bars.', 'Cafés.'),
    ('60.21', 'Scheduled passenger land transport', 'Transports urbains et routiers réguliers', 'Buses.', 'Autobus.'),
    ('63.12', 'Storage and warehousing', 'Entreposage', 'Storage.', 'Entreposage.'),
    ('95.21', 'Repair of widgets', 'Réparation de widgets', 'Widgets.', 'Widgets.'),
    ('95.29', 'Repair of other goods', 'Réparation d''autres biens', 'Gizmos.', 'Bidules.');

-- ISIC O'12 holds a quote (matched as written by the concordance search).
insert into ISIC3 (CODE, ENGLISH_TITLE, FRENCH_TITLE, ENGLISH_DETAILS, FRENCH_DETAILS) values
    ('0111', 'Growing of cereals', 'Culture de céréales', 'Cereals.', 'Céréales.'),
    ('0112', 'Growing of vegetables', 'Culture de légumes', 'Vegetables.', 'Légumes.'),
    ('0122', 'Other animal farming', 'Autres élevages', 'Animals.', 'Animaux.'),
    ('0140', 'Agricultural services', 'Services agricoles', 'Services.', 'Services.'),
    ('1511', 'Meat processing', 'Transformation de la viande', 'Meat.', 'Viande.'),
    ('1533', 'Prepared animal feeds', 'Aliments pour animaux', 'Feed.', 'Aliments.'),
    ('2610', 'Glass and glass products', 'Verre et produits verriers', 'Glass.', 'Verre.'),
    ('2921', 'Agricultural machinery', 'Machines agricoles', 'Machinery.', 'Machines.'),
    ('5220', 'Retail sale of food', 'Commerce de détail alimentaire', 'Retail.', 'Détail.'),
    ('5260', 'Repair of household goods', 'Réparation d''articles domestiques', 'Repair.', 'Réparation.'),
    ('5520', 'Restaurants and bars', 'Restaurants et bars', 'Restaurants.', 'Restaurants.'),
    ('6021', 'Other scheduled land transport', 'Autres transports terrestres réguliers', 'Buses.', 'Autobus.'),
    ('6302', 'Storage and warehousing', 'Entreposage', 'Storage.', 'Entreposage.'),
    ('O''12', 'Code with a quote', 'Code avec apostrophe', 'Quote.', 'Apostrophe.');

-- ---------------------------------------------------------------------------
-- Major activities: ranges of codes compared as text, one '(ALL)' each.
-- NAICS02: AGRICULTURE and ANIMAL PRODUCTION overlap (112210 lies in both);
-- FARMERS' MARKETS holds a quote. SIC87 SERVICES has a NULL French text.
-- NACE has 150 rows with '(ALL)' and ISIC exactly 100 (pages of 100); their
-- GROUP rows cover codes X001... that no concordance holds.
insert into MAJOR_ACTIVITY (CLASSIFICATION_INTERNAL_NAME, MAJOR_ACTIVITY_NAME, FROM_CODE, TO_CODE, ENGLISH_TEXT, FRENCH_TEXT) values
    ('NAICS2002', '(ALL)', '0', '999999', 'All activities', 'Toutes les activités'),
    ('NAICS2002', 'AGRICULTURE', '11', '119999', 'Agriculture', 'Agriculture'),
    ('NAICS2002', 'ANIMAL PRODUCTION', '112', '112999', 'Animal production', 'Élevage'),
    ('NAICS2002', 'MANUFACTURING', '31', '339999', 'Manufacturing', 'Fabrication'),
    ('NAICS2002', 'FARMERS'' MARKETS', '445230', '445230', 'Farmers'' markets', 'Marchés publics'),
    ('NAICS2002', 'FOOD SERVICES', '722', '722999', 'Food services', 'Services de restauration'),
    ('SICE1980', '(ALL)', '0', '9999', 'All activities', 'Toutes les activités'),
    ('SICE1980', 'AGRICULTURE', '01', '0999', 'Agriculture', 'Agriculture'),
    ('SICE1980', 'LIVESTOCK', '02', '0299', 'Livestock', 'Élevage'),
    ('SICE1980', 'MANUFACTURING', '10', '3999', 'Manufacturing', 'Fabrication'),
    ('SICE1980', 'SERVICES', '70', '8999', 'Services', 'Services'),
    ('USSIC1987', '(ALL)', '0', '9999', 'All activities', 'Toutes les activités'),
    ('USSIC1987', 'AGRICULTURE', '01', '0999', 'Agriculture', 'Agriculture'),
    ('USSIC1987', 'SERVICES', '70', '8999', 'Services', NULL),
    ('NACE1', '(ALL)', '0', '99.99', 'All activities', 'Toutes les activités'),
    ('NACE1', 'AGRICULTURE', '01', '01.99', 'Agriculture', 'Agriculture'),
    ('ISIC3', '(ALL)', '0', '9999', 'All activities', 'Toutes les activités'),
    ('ISIC3', 'AGRICULTURE', '01', '0199', 'Agriculture', 'Agriculture');
insert into MAJOR_ACTIVITY (CLASSIFICATION_INTERNAL_NAME, MAJOR_ACTIVITY_NAME, FROM_CODE, TO_CODE, ENGLISH_TEXT, FRENCH_TEXT)
    with recursive n(i) as (select 1 union all select i + 1 from n where i < 148)
    select 'NACE1', printf('GROUP %03d', i), printf('X%03d', i), printf('X%03d', i),
           printf('Group %d', i), printf('Groupe %d', i) from n;
insert into MAJOR_ACTIVITY (CLASSIFICATION_INTERNAL_NAME, MAJOR_ACTIVITY_NAME, FROM_CODE, TO_CODE, ENGLISH_TEXT, FRENCH_TEXT)
    with recursive n(i) as (select 1 union all select i + 1 from n where i < 98)
    select 'ISIC3', printf('GROUP %03d', i), printf('X%03d', i), printf('X%03d', i),
           printf('Group %d', i), printf('Groupe %d', i) from n;

-- ---------------------------------------------------------------------------
-- Concordances of the hand-made BADs (columns NAICS2002, SICE1980,
-- USSIC1987, NACE1, ISIC3). NULL codes: 3 (SIC87), 9 (all but NACE 12.3),
-- 19 (ISIC). 8 and 13 share NAICS 722110 and SIC-E 5812; 6 has 722410 with
-- 5812. 20 holds the ISIC code O'12.
insert into CONCORDANCE (CONCORDANCE_ID, NAICS2002, SICE1980, USSIC1987, NACE1, ISIC3) values
    (1, '112210', '0213', '0213', '01.23', '0122'),
    (2, '115210', '0751', '0751', '01.42', '0140'),
    (3, '112210', '0213', NULL, '01.23', '0122'),
    (4, '327211', '1234', '3211', '26.11', '2610'),
    (5, '485210', '4571', '4131', '60.21', '6021'),
    (6, '722410', '5812', '5813', '55.40', '5520'),
    (7, '112310', '0252', '0252', '01.24', '0122'),
    (8, '722110', '5812', '5812', '55.30', '5520'),
    (9, NULL, NULL, NULL, '12.3', NULL),
    (10, '339999', '1234', '3211', '26.11', '2610'),
    (11, '311611', '1011', '2011', '15.11', '1511'),
    (12, '311119', '1070', '2048', '15.71', '1533'),
    (13, '722110', '5812', '5812', '55.30', '5520'),
    (15, '811310', '7690', '7699', '29.32', '2921'),
    (16, '111140', '0111', '0111', '01.11', '0111'),
    (17, '111219', '0161', '0161', '01.12', '0112'),
    (18, '445230', '6011', '5431', '52.27', '5220'),
    (19, '493130', '4221', '4221', '63.12', NULL),
    (20, '111331', '0113', '0175', '01.13', 'O''12');

-- ---------------------------------------------------------------------------
-- Hand-made BADs (ids 1-20); MAX_WEIGHT is the weight a search for the
-- BAD's own description gives it.
--  1, 14  share concordance 1; 14 has MAX_WEIGHT 0 (ratio 0).
--  2      NULL exclusions; SERVICE is a noise word in both languages.
--  3      NULL DATE_CHANGED, empty exclusions.
--  4      GLASS keeps its S; SIC-E code 1234 (parent 123).
--  5      BUS is indexed as BU; French text holds a quote.
--  6      Zoë's café-bar: ZOE, S, CAFE, BAR.
--  7      French œ (byte 0x9C) folds to a blank: d'œufs gives D and UF.
--  9      NULL English description.
-- 10      English description of 255 characters, with an exclusion.
-- 11, 12  CODING_ASSIST_ENABLED 0 and 2: never found by a concordance search.
-- 18      quote in both descriptions.
-- Dates are 'YYYY-MM-DD hh:mm:ss'; 1 and 2 give 20010203040506 and
-- 20030517140209.
insert into BAD (BAD_ID, CONCORDANCE_ID, DATE_CHANGED, ENGLISH_DESCRIPTION, FRENCH_DESCRIPTION,
                 ENGLISH_EXCLUSION, FRENCH_EXCLUSION, CODING_ASSIST_ENABLED, ENGLISH_MAX_WEIGHT, FRENCH_MAX_WEIGHT) values
    (1, 1, '2001-02-03 04:05:06', 'Hog farms', 'Élevage de porcs', 'hog breeding services', 'services de reproduction porcine', 1, 212, 219),
    (2, 2, '2003-05-17 14:02:09', 'Hog and pig services', 'Services aux éleveurs de porcs', NULL, NULL, 1, 328, 334),
    (3, 3, NULL, 'Pig farming', 'Porcherie', '', '', 1, 216, 109),
    (4, 4, '2002-11-30 23:59:59', 'Glass manufacturing', 'Fabrication de verre', 'glass containers', 'contenants en verre', 1, 218, 223),
    (5, 5, '2002-01-15 08:30:00', 'Bus services', 'Services d''autobus', 'school buses', 'autobus scolaires', 1, 114, 220),
    (6, 6, '2002-06-01 12:00:00', 'Zoë''s café-bar', 'Café-bar de Zoë', NULL, NULL, 1, 436, 332),
    (7, 7, '2002-06-02 12:00:00', 'Chicken egg production', 'Production d''œufs de poule', NULL, NULL, 1, 327, 438),
    (8, 8, '2002-06-03 12:00:00', 'Restaurants, full service', 'Restaurants à service complet', 'take-out counters', 'comptoirs de mets à emporter', 1, 222, 331),
    (9, 9, '2002-06-04 12:00:00', NULL, 'Sans description anglaise', NULL, NULL, 1, 0, 326),
    (10, 10, '2002-06-05 12:00:00', 'Lengthy description Lengthy description Lengthy description Lengthy description Lengthy description Lengthy description Lengthy description Lengthy description Lengthy description Lengthy description Lengthy description Lengthy description Lengthy descrip', 'Description très longue', 'anything else', 'toute autre chose', 1, 327, 326),
    (11, 11, '2002-06-06 12:00:00', 'Hog slaughtering', 'Abattage de porcs', NULL, NULL, 0, 215, 220),
    (12, 12, '2002-06-07 12:00:00', 'Hog feed mixing', 'Préparation d''aliments pour porcs', NULL, NULL, 2, 324, 539),
    (13, 13, '2002-06-08 12:00:00', 'Crêpe restaurants', 'Crêperies', NULL, NULL, 1, 217, 109),
    (14, 1, '2002-06-09 12:00:00', 'Swine farms', 'Élevage porcin', NULL, NULL, 1, 0, 0),
    (15, 15, '2002-06-10 12:00:00', 'Farm equipment repair services', 'Réparation de matériel agricole', NULL, NULL, 1, 329, 332),
    (16, 16, '2002-06-11 12:00:00', 'Wheat farms', 'Culture du blé', NULL, NULL, 1, 215, 326),
    (17, 17, '2002-06-12 12:00:00', 'Vegetable farming', 'Culture de légumes', NULL, NULL, 1, 217, 222),
    (18, 18, '2002-06-13 12:00:00', 'Farmers'' markets', 'Marchés publics d''agriculteurs', NULL, NULL, 1, 218, 433),
    (19, 19, '2002-06-14 12:00:00', 'Grain elevators', 'Silos à grains', NULL, NULL, 1, 218, 326),
    (20, 20, '2002-06-15 12:00:00', 'Apple orchards', 'Vergers de pommes', 'cider making', 'fabrication de cidre', 1, 218, 223);

-- Generated BADs 1001-1099 (block G): 'Gizmo <id>' / 'Bidule <id>', the
-- first 45 with ' compact' (45 candidates for paging). GIZMO and BIDULE
-- have WORD_COUNT 99, one below NoiseLevel (weight 11); each id is a word
-- of its own (WORD_COUNT 1, weight 109). Concordances: NAICS 339999 for
-- all; SIC-E 7699 for the first 25 (25 concordance matches), NULL for the
-- others; SIC87 a distinct 10-character code Z000001001... (code lists pass
-- 700 characters); NACE 95.29 for all 99.
insert into CONCORDANCE (CONCORDANCE_ID, NAICS2002, SICE1980, USSIC1987, NACE1, ISIC3)
    with recursive n(i) as (select 1001 union all select i + 1 from n where i < 1099)
    select i, '339999', case when i <= 1025 then '7699' else NULL end,
           printf('Z%09d', i), '95.29', NULL from n;
insert into BAD (BAD_ID, CONCORDANCE_ID, DATE_CHANGED, ENGLISH_DESCRIPTION, FRENCH_DESCRIPTION,
                 ENGLISH_EXCLUSION, FRENCH_EXCLUSION, CODING_ASSIST_ENABLED, ENGLISH_MAX_WEIGHT, FRENCH_MAX_WEIGHT)
    with recursive n(i) as (select 1001 union all select i + 1 from n where i < 1099)
    select i, i, '2004-01-01 00:00:00',
           'Gizmo ' || i || case when i <= 1045 then ' compact' else '' end,
           'Bidule ' || i || case when i <= 1045 then ' compact' else '' end,
           NULL, NULL, 1,
           case when i <= 1045 then 185 else 120 end,
           case when i <= 1045 then 185 else 120 end from n;

-- Generated BADs 2001-2110 (block W): 'Service widget <id>' / 'Widget de
-- service <id>', the first 100 with ' deluxe' / ' luxe'. WIDGET (110),
-- SERVICE (114 / 113) and French DE (119) are noise words (above
-- NoiseLevel); DELUXE and LUXE have WORD_COUNT 100, exactly NoiseLevel (in
-- the too-many-hits sum, no ids, not noise). Concordances: NAICS 811412,
-- NACE 95.21, ISIC 5260.
insert into CONCORDANCE (CONCORDANCE_ID, NAICS2002, SICE1980, USSIC1987, NACE1, ISIC3)
    with recursive n(i) as (select 2001 union all select i + 1 from n where i < 2110)
    select i, '811412', NULL, NULL, '95.21', '5260' from n;
insert into BAD (BAD_ID, CONCORDANCE_ID, DATE_CHANGED, ENGLISH_DESCRIPTION, FRENCH_DESCRIPTION,
                 ENGLISH_EXCLUSION, FRENCH_EXCLUSION, CODING_ASSIST_ENABLED, ENGLISH_MAX_WEIGHT, FRENCH_MAX_WEIGHT)
    with recursive n(i) as (select 2001 union all select i + 1 from n where i < 2110)
    select i, i, '2004-01-02 00:00:00',
           'Service widget ' || i || case when i <= 2100 then ' deluxe' else '' end,
           'Widget de service ' || i || case when i <= 2100 then ' luxe' else '' end,
           NULL, NULL, 1, 119, 124 from n;

-- ---------------------------------------------------------------------------
-- Word indexes, as the engine's tokeniser (text folding table, plural rule)
-- cuts the descriptions. Words of the hand-made BADs first. HOG's list holds
-- ',,' and a trailing ',' (no empty piece, no id 0); PIG's list is padded
-- with blanks (a piece that begins with a blank is skipped).
insert into ENGLISH_BAD_WORD (WORD, WORD_COUNT, BAD_IDS) values
    ('AND', 1, '2'),
    ('APPLE', 1, '20'),
    ('BAR', 1, '6'),
    ('BU', 1, '5'),
    ('CAFE', 1, '6'),
    ('CHICKEN', 1, '7'),
    ('CREPE', 1, '13'),
    ('DESCRIP', 1, '10'),
    ('DESCRIPTION', 1, '10'),
    ('EGG', 1, '7'),
    ('ELEVATOR', 1, '19'),
    ('EQUIPMENT', 1, '15'),
    ('FARM', 4, '1,14,15,16'),
    ('FARMER', 1, '18'),
    ('FARMING', 2, '3,17'),
    ('FEED', 1, '12'),
    ('FULL', 1, '8'),
    ('GLASS', 1, '4'),
    ('GRAIN', 1, '19'),
    ('HOG', 4, '1,2,,11,12,'),
    ('LENGTHY', 1, '10'),
    ('MANUFACTURING', 1, '4'),
    ('MARKET', 1, '18'),
    ('MIXING', 1, '12'),
    ('ORCHARD', 1, '20'),
    ('PIG', 2, '2,3,   '),
    ('PRODUCTION', 1, '7'),
    ('REPAIR', 1, '15'),
    ('RESTAURANT', 2, '8,13'),
    ('S', 1, '6'),
    ('SLAUGHTERING', 1, '11'),
    ('SWINE', 1, '14'),
    ('VEGETABLE', 1, '17'),
    ('WHEAT', 1, '16'),
    ('ZOE', 1, '6');
insert into FRENCH_BAD_WORD (WORD, WORD_COUNT, BAD_IDS) values
    ('A', 2, '8,19'),
    ('ABATTAGE', 1, '11'),
    ('AGRICOLE', 1, '15'),
    ('AGRICULTEUR', 1, '18'),
    ('ALIMENT', 1, '12'),
    ('ANGLAISE', 1, '9'),
    ('AUTOBU', 1, '5'),
    ('AUX', 1, '2'),
    ('BAR', 1, '6'),
    ('BLE', 1, '16'),
    ('CAFE', 1, '6'),
    ('COMPLET', 1, '8'),
    ('CREPERIE', 1, '13'),
    ('CULTURE', 2, '16,17'),
    ('D', 4, '5,7,12,18'),
    ('DESCRIPTION', 2, '9,10'),
    ('DU', 1, '16'),
    ('ELEVAGE', 2, '1,14'),
    ('ELEVEUR', 1, '2'),
    ('FABRICATION', 1, '4'),
    ('GRAIN', 1, '19'),
    ('LEGUME', 1, '17'),
    ('LONGUE', 1, '10'),
    ('MARCHE', 1, '18'),
    ('MATERIEL', 1, '15'),
    ('POMME', 1, '20'),
    ('PORC', 4, '1,2,11,12'),
    ('PORCHERIE', 1, '3'),
    ('PORCIN', 1, '14'),
    ('POULE', 1, '7'),
    ('POUR', 1, '12'),
    ('PREPARATION', 1, '12'),
    ('PRODUCTION', 1, '7'),
    ('PUBLIC', 1, '18'),
    ('REPARATION', 1, '15'),
    ('RESTAURANT', 1, '8'),
    ('SAN', 1, '9'),
    ('SILO', 1, '19'),
    ('TRE', 1, '10'),
    ('UF', 1, '7'),
    ('VERGER', 1, '20'),
    ('VERRE', 1, '4'),
    ('ZOE', 1, '6');

-- Index-only rows that no description holds: PADDED lists only pieces that
-- begin with a blank, NOIDS an empty list; both give no id (status 2 when
-- searched alone).
insert into ENGLISH_BAD_WORD (WORD, WORD_COUNT, BAD_IDS) values
    ('PADDED', 2, ' 1, 2'),
    ('NOIDS', 1, '');
insert into FRENCH_BAD_WORD (WORD, WORD_COUNT, BAD_IDS) values
    ('PADDED', 2, ' 1, 2'),
    ('NOIDS', 1, '');

-- Words of the generated blocks, and words shared with them.
insert into ENGLISH_BAD_WORD (WORD, WORD_COUNT, BAD_IDS)
    select cast(BAD_ID as text), 1, cast(BAD_ID as text) from BAD where BAD_ID > 1000;
insert into FRENCH_BAD_WORD (WORD, WORD_COUNT, BAD_IDS)
    select cast(BAD_ID as text), 1, cast(BAD_ID as text) from BAD where BAD_ID > 1000;
insert into ENGLISH_BAD_WORD (WORD, WORD_COUNT, BAD_IDS)
    select 'GIZMO', count(*), group_concat(BAD_ID, ',') from (select BAD_ID from BAD where BAD_ID between 1001 and 1099 order by BAD_ID);
insert into FRENCH_BAD_WORD (WORD, WORD_COUNT, BAD_IDS)
    select 'BIDULE', count(*), group_concat(BAD_ID, ',') from (select BAD_ID from BAD where BAD_ID between 1001 and 1099 order by BAD_ID);
insert into ENGLISH_BAD_WORD (WORD, WORD_COUNT, BAD_IDS)
    select 'COMPACT', count(*), group_concat(BAD_ID, ',') from (select BAD_ID from BAD where BAD_ID between 1001 and 1045 order by BAD_ID);
insert into FRENCH_BAD_WORD (WORD, WORD_COUNT, BAD_IDS)
    select 'COMPACT', count(*), group_concat(BAD_ID, ',') from (select BAD_ID from BAD where BAD_ID between 1001 and 1045 order by BAD_ID);
insert into ENGLISH_BAD_WORD (WORD, WORD_COUNT, BAD_IDS)
    select 'DELUXE', count(*), group_concat(BAD_ID, ',') from (select BAD_ID from BAD where BAD_ID between 2001 and 2100 order by BAD_ID);
insert into FRENCH_BAD_WORD (WORD, WORD_COUNT, BAD_IDS)
    select 'LUXE', count(*), group_concat(BAD_ID, ',') from (select BAD_ID from BAD where BAD_ID between 2001 and 2100 order by BAD_ID);
insert into ENGLISH_BAD_WORD (WORD, WORD_COUNT, BAD_IDS)
    select 'WIDGET', count(*), group_concat(BAD_ID, ',') from (select BAD_ID from BAD where BAD_ID between 2001 and 2110 order by BAD_ID);
insert into FRENCH_BAD_WORD (WORD, WORD_COUNT, BAD_IDS)
    select 'WIDGET', count(*), group_concat(BAD_ID, ',') from (select BAD_ID from BAD where BAD_ID between 2001 and 2110 order by BAD_ID);
insert into ENGLISH_BAD_WORD (WORD, WORD_COUNT, BAD_IDS)
    select 'SERVICE', count(*), group_concat(BAD_ID, ',') from (select BAD_ID from BAD where BAD_ID in (2,5,8,15) or BAD_ID between 2001 and 2110 order by BAD_ID);
insert into FRENCH_BAD_WORD (WORD, WORD_COUNT, BAD_IDS)
    select 'SERVICE', count(*), group_concat(BAD_ID, ',') from (select BAD_ID from BAD where BAD_ID in (2,5,8) or BAD_ID between 2001 and 2110 order by BAD_ID);
insert into FRENCH_BAD_WORD (WORD, WORD_COUNT, BAD_IDS)
    select 'DE', count(*), group_concat(BAD_ID, ',') from (select BAD_ID from BAD where BAD_ID in (1,2,4,6,7,11,15,17,20) or BAD_ID between 2001 and 2110 order by BAD_ID);
