-- One lot issue; the sale bill entry's boxes untick the party's name and address.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, Add1, Add2, Add3) VALUES
 (301, 'SHREE PROCESSORS', 'SUNDRY CREDITORS', 'PLOT 12, GIDC', 'PANDESARA', 'SURAT');
INSERT INTO tbl_ItemMaster (Code, Name) VALUES (1, 'GREY POPLIN');
INSERT INTO tbl_LotIssueMan (SrNo, ChallanNo, ChallanDate, PartyCode, Remarks, TotalTakas, TotalMtrs, TotalAmt) VALUES
 (4, 'LI-4', '2026-06-02', 301, '', 0, 12.5, 0);
INSERT INTO tbl_LotIssueTrn (SrNo, RowNo, ItemCode, LotNo, Cut, Takas, Mtrs, DesignNo, Rate, Amount, LotPaltiNo, Remarks) VALUES
 (4, 1, 1, '55', 0, 12.5, 12.5, '', 0, 0, 1, '');
