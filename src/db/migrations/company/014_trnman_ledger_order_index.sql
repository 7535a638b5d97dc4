-- An account's ledger lists its rows by date, the larger debit first, then by type and serial: an
-- index in that order hands a busy account's year of rows over without sorting them.
CREATE INDEX IF NOT EXISTS idx_tbl_TrnMan_AccCode_LedgerOrder ON tbl_TrnMan (AccCode, Date, Damt DESC, Type, SrNo);
