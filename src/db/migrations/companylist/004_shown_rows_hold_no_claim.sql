-- A row shown is its company's: the claim of the year end that made it ended then. Rows a refresh
-- showed without ending it would be taken for the left claim of a killed run once their folder
-- is away, and dropped.
UPDATE tbl_CompanyMaster SET MadeBy = NULL WHERE FolderExists = 'YES';
