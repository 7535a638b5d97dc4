-- The companies listed before each company's own database kept its name, year and password
-- hashes: the first start that finds them writes them there, once each. A company that cannot
-- be written then (another program has it open, or it is damaged) is written at its next opening.
CREATE TABLE tbl_CompaniesToKeep (FolderName TEXT COLLATE NOCASE);
INSERT INTO tbl_CompaniesToKeep (FolderName) SELECT FolderName FROM tbl_CompanyMaster ORDER BY rowid;
