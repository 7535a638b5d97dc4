-- The trial balance reads the ledger rows of every account up to a date in one grouped pass: an
-- index in account and date order that also holds both amounts answers it without reading the
-- rows themselves. It serves every search by account and date, so it replaces the narrower one.
DROP INDEX IF EXISTS idx_tbl_TrnMan_AccCode_Date;
CREATE INDEX IF NOT EXISTS idx_tbl_TrnMan_AccCode_Date_Amounts ON tbl_TrnMan (AccCode, Date, Damt, Camt);
