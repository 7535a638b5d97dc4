-- Lot 12 of SHAH FABRICS came in on 5 April (60 pieces), went to a printer and came back, went
-- out in two dispatches and 4 pieces were returned; its second round came in on 2 June. Lots 120
-- and 12A of the same days and lot 15, received in May, are other lots.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (101, 'SHAH FABRICS', 'SD'), (102, 'AMBICA MILLS', 'SD'),
 (201, 'RAJ PRINTERS', 'SC');
INSERT INTO tbl_ItemMaster (Code, Name, Units) VALUES (1, 'GREY POPLIN', 'Pics'), (2, 'GREY CAMBRIC', 'Pics');
INSERT INTO tbl_DygIIFmt1LotRegInMan (SrNo, ChallanNo, ChallanDate, PartyCode) VALUES
 (1, '501', '2026-04-05', 101), (2, '77', '2026-04-09', 102), (3, '540', '2026-05-10', 101), (4, '560', '2026-06-02', 101);
INSERT INTO tbl_DygIIFmt1LotRegInTrn (SrNo, RowNo, ItemCode, LotNo, Cut, Takas, Mtrs, DesignNo, Rate, Amount, LotPaltiNo) VALUES
 (1, 1, 1, '12', 0, 60, 60, 'D-1', 100, 6000000, 1),
 (1, 2, 1, '120', 0, 30, 30, 'D-2', 100, 3000000, 1),
 (2, 1, 2, '12A', 0, 20, 20, 'K-9', 50, 1000000, 1),
 (3, 1, 2, '15', 0, 10, 10, 'D-5', 100, 1000000, 1),
 (4, 1, 1, '12', 0, 25, 25, 'D-1', 100, 2500000, 2);
INSERT INTO tbl_LotIssueMan (SrNo, ChallanNo, ChallanDate, PartyCode) VALUES (1, 'I-7', '2026-04-07', 201);
INSERT INTO tbl_LotIssueTrn (SrNo, RowNo, ItemCode, LotNo, Takas, Mtrs, Rate, Amount, LotPaltiNo) VALUES
 (1, 1, 1, '12', 60, 60, 0, 0, 1), (1, 2, 1, '120', 30, 30, 0, 0, 1);
INSERT INTO tbl_LotReceiveMan (SrNo, ChallanNo, InvoiceNo, InvoiceDate, PartyCode, PmtRecd) VALUES (1, 'R-3', '31', '2026-04-15', 201, 'NO');
INSERT INTO tbl_LotReceiveTrn (SrNo, RowNo, LotNo, ItemCode, StyleCode, JobRate, GreyMtrs, JobAmount, Takas, LotPaltiNo) VALUES
 (1, 1, '12', 1, 1, 3, 58, 1740000, 58, 1), (1, 2, '120', 1, 1, 3, 30, 900000, 30, 1);
INSERT INTO tbl_DygIIFmt1InvoiceMan (SrNo, ChallanNo, InvoiceNo, InvoiceDate, PartyCode, PmtRecd, Firmcode) VALUES
 (1, 'F/1', '1', '2026-04-18', 101, 'NO', 1), (2, 'F/2', '2', '2026-04-25', 101, 'YES', 1), (3, 'F/3', '3', '2026-04-26', 101, 'NO', 1);
INSERT INTO tbl_DygIIFmt1InvoiceTrn (SrNo, RowNo, LotNo, ItemCode, StyleCode, JobRate, GreyMtrs, JobAmount, LotPaltiNo) VALUES
 (1, 1, '12', 1, 1, 5, 40, 2000000, 1), (2, 1, '12', 1, 1, 5, 14, 700000, 1), (3, 1, '120', 1, 1, 5, 30, 1500000, 1);
INSERT INTO tbl_DygIIFmt1LotRegInReturnMan (SrNo, ChallanNo, ChallanDate, PartyCode) VALUES (1, 'RT-1', '2026-04-28', 101);
INSERT INTO tbl_DygIIFmt1LotRegInReturnTrn (SrNo, RowNo, ItemCode, LotNo, Takas, Mtrs, Rate, Amount, LotPaltiNo) VALUES
 (1, 1, 1, '12', 4, 4, 0, 0, 1);
