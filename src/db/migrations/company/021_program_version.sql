-- The version of the program that last brought the company's structure up: a program that finds
-- the company at a structure newer than its own reads it to name the version the company needs.
-- Every later version keeps this table and writes its own version with each step it runs.
CREATE TABLE IF NOT EXISTS tbl_ProgramVersion (Structure INTEGER NOT NULL, Program TEXT COLLATE NOCASE NOT NULL);
