-- A job-work lot's totals sum its send lines' pieces and its receipt lines' grey and finished
-- pieces, each line's challan telling the job worker. Indexes that also hold the serial and the
-- pieces answer those sums without reading the lines themselves, which lie far apart in the
-- tables since a lot goes out and comes back in parts. They serve every search by lot, so they
-- replace the narrower ones.
DROP INDEX IF EXISTS idx_tbl_SentToJobworkTrn_JobworkLotNo;
CREATE INDEX IF NOT EXISTS idx_tbl_SentToJobworkTrn_JobworkLotNo_SrNo_Mtrs
    ON tbl_SentToJobworkTrn (JobworkLotNo, SrNo, Mtrs);
DROP INDEX IF EXISTS idx_tbl_FnshFromJobworkTrn_JobworkLotNo;
CREATE INDEX IF NOT EXISTS idx_tbl_FnshFromJobworkTrn_JobworkLotNo_SrNo_Pieces
    ON tbl_FnshFromJobworkTrn (JobworkLotNo, SrNo, RecdGreyMtrs, RecdFnshMtrs);
