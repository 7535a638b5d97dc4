-- Lot issue 7 to SHREE PROCESSORS with an address, two lines out of row order and remarks; issue 8
-- of another party without address; issue 9 lies outside the printed range.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, Add1, Add2, Add3) VALUES
 (301, 'SHREE PROCESSORS', 'SUNDRY CREDITORS', 'PLOT 12, GIDC', 'PANDESARA', 'SURAT'),
 (302, 'D''SOUZA PRINTS', 'SUNDRY CREDITORS', NULL, NULL, NULL);
INSERT INTO tbl_ItemMaster (Code, Name) VALUES (1, 'GREY POPLIN'), (2, 'GREY CAMBRIC');
INSERT INTO tbl_LotIssueMan (SrNo, ChallanNo, ChallanDate, PartyCode, Remarks, TotalTakas, TotalMtrs, TotalAmt) VALUES
 (7, 'LI-7', '2026-06-02', 301, 'URGENT PRINTING', 3, 45, 1125000),
 (8, 'LI-8', '2026-06-03', 302, '', 0, 10, 0),
 (9, 'LI-9', '2026-06-04', 301, '', 0, 5, 0);
INSERT INTO tbl_LotIssueTrn (SrNo, RowNo, ItemCode, LotNo, Cut, Takas, Mtrs, DesignNo, Rate, Amount, LotPaltiNo, Remarks) VALUES
 (7, 2, 2, '102', 1, 15, 15, 'D-9', 25, 375000, 1, ''),
 (7, 1, 1, '101', 2, 30, 30, 'D-4', 25, 750000, 2, 'RUSH'),
 (8, 1, 1, '101', 0, 10, 10, '', 0, 0, 2, ''),
 (9, 1, 1, '103', 0, 5, 5, '', 0, 0, 1, '');
