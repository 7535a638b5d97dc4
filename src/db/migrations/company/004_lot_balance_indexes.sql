-- A round's balance sums the grey pieces of the dispatch lines (or lot receipt lines) that name
-- its lot and palti. Indexes that hold the pieces answer the sum without reading the lines
-- themselves, which lie far apart in the table since a round goes out in parts: a party's
-- pending-lot list in about half the time, and far fewer pages read over a shared folder.
-- They serve every search by lot and palti, so they replace the narrower indexes.
DROP INDEX IF EXISTS idx_tbl_DygIIFmt1InvoiceTrn_LotNo_LotPaltiNo;
CREATE INDEX IF NOT EXISTS idx_tbl_DygIIFmt1InvoiceTrn_LotNo_LotPaltiNo_GreyMtrs
    ON tbl_DygIIFmt1InvoiceTrn (LotNo, LotPaltiNo, GreyMtrs);
DROP INDEX IF EXISTS idx_tbl_LotReceiveTrn_LotNo;
CREATE INDEX IF NOT EXISTS idx_tbl_LotReceiveTrn_LotNo_LotPaltiNo_GreyMtrs
    ON tbl_LotReceiveTrn (LotNo, LotPaltiNo, GreyMtrs);
