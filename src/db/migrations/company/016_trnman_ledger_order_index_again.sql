-- The index with the credit last hands an account's rows over in date, amount, type and serial
-- order, but two rows tied on all four then come by credit, not in the order they were posted, so
-- every ledger read sorted its rows again. The ledger reads take this index; the balances and
-- totals keep reading the one with the credit alone.
CREATE INDEX IF NOT EXISTS idx_tbl_TrnMan_AccCode_LedgerOrder ON tbl_TrnMan (AccCode, Date, Damt DESC, Type, SrNo);
