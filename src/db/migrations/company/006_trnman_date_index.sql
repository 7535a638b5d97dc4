-- The search panel lists every ledger row of the year in date order each time it comes to the
-- front: an index in that order spares the sort of the whole ledger (about a fifth of a
-- 100,000-row listing).
CREATE INDEX IF NOT EXISTS idx_tbl_TrnMan_Date_SrNo_Type ON tbl_TrnMan (Date, SrNo, Type);
