-- The ledger order index also holds the credit, so that an account's balance at a date and its
-- period's totals read the index alone instead of looking up each of its rows in the table.
DROP INDEX IF EXISTS idx_tbl_TrnMan_AccCode_LedgerOrder;
CREATE INDEX IF NOT EXISTS idx_tbl_TrnMan_AccCode_LedgerOrder_Camt
    ON tbl_TrnMan (AccCode, Date, Damt DESC, Type, SrNo, Camt);
