-- What a processor holds of a round is summed from its issue lines and its receipt lines of the
-- round's lot and palti, each line's challan telling the party. Indexes that also hold the serial
-- and the pieces answer those sums, and which issue line of a round is the latest, without
-- reading the lines themselves; they serve every search by lot and palti, so they replace the
-- narrower ones.
DROP INDEX IF EXISTS idx_tbl_LotIssueTrn_LotNo;
CREATE INDEX IF NOT EXISTS idx_tbl_LotIssueTrn_LotNo_LotPaltiNo_SrNo
    ON tbl_LotIssueTrn (LotNo, LotPaltiNo, SrNo, RowNo, Mtrs);
DROP INDEX IF EXISTS idx_tbl_LotReceiveTrn_LotNo_LotPaltiNo_GreyMtrs;
CREATE INDEX IF NOT EXISTS idx_tbl_LotReceiveTrn_LotNo_LotPaltiNo_SrNo
    ON tbl_LotReceiveTrn (LotNo, LotPaltiNo, SrNo, GreyMtrs);
