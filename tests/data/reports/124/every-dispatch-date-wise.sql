-- fixture: dispatches-of-two-firms.sql
-- Every dispatch of April, date wise; the second firm is ALPHA PROCESSORS.
UPDATE tbl_FirmMaster SET Name = 'ALPHA PROCESSORS' WHERE Code = 2;
