-- The program ("<host>-<pid>") making a hidden row's company, a year end at work; empty once
-- the row is shown. The row is that run's: another run of the same folder name leaves it
-- alone while its maker may still be at work.
ALTER TABLE tbl_CompanyMaster ADD COLUMN MadeBy TEXT;
