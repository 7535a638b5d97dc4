-- Two challans of SHAH FABRICS and one of AMBICA MILLS; the window chose lots 12 and 14 of
-- SHAH FABRICS under "Selected" in April, party wise: lot 13 (not chosen), lot 12'A (another
-- party) and the May challan stay out.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (101, 'SHAH FABRICS', 'SD'), (102, 'AMBICA MILLS', 'SD');
INSERT INTO tbl_ItemMaster (Code, Name, Units) VALUES (1, 'GREY POPLIN', 'Pics'), (2, 'GREY CAMBRIC', 'Pics');
INSERT INTO tbl_DygIIFmt1LotRegInMan (SrNo, ChallanNo, ChallanDate, PartyCode, Remarks, TotalTakas, TotalMtrs, TotalAmt) VALUES
 (1, '501', '2026-04-05', 101, '', 0, 95, 9500000),
 (2, '77', '2026-04-09', 102, '', 0, 20, 1000000),
 (3, '502', '2026-04-20', 101, '', 0, 30, 3600000),
 (4, '503', '2026-05-02', 101, '', 0, 10, 1000000);
INSERT INTO tbl_DygIIFmt1LotRegInTrn (SrNo, RowNo, ItemCode, LotNo, Cut, Takas, Mtrs, DesignNo, Rate, Amount, LotPaltiNo, Remarks) VALUES
 (1, 2, 2, '13', 0, 35, 35, 'D-2', 100, 3500000, 1, ''),
 (1, 1, 1, '12', 1.5, 60, 60, 'D-1', 100, 6000000, 1, 'URGENT'),
 (2, 1, 1, '12''A', 0, 20, 20, 'K-9', 50, 1000000, 1, ''),
 (3, 1, 2, '14', 0, 30, 30, 'D-7', 120, 3600000, 2, ''),
 (4, 1, 1, '15', 0, 10, 10, 'D-1', 100, 1000000, 1, '');
