-- Lots of three parties: L101 received 30, dispatched in three lines (10, 10, 5), returned twice;
-- L102 never dispatched; L103 received with 0 pieces; L201 dispatched exactly; L202 dispatched
-- beyond what came in; L301 in two rounds, the first cleared, the second partly dispatched.
-- Every party, pending and cleared.
INSERT INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode) VALUES
 ('SD', 'SUNDRY DEBTORS', 1003, '6500'), ('SDO', 'DEBTORS OUTSTATION', 1003, '6500');
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
 (101, 'SHAH FABRICS', 'SD', 0), (102, 'D''SOUZA TEXTILES', 'SDO', 0), (103, 'MEHTA MILLS', 'SD', 0);
INSERT INTO tbl_ItemMaster (Code, Name, Units) VALUES
 (1, 'GREY POPLIN', 'Pics'), (2, 'GREY CAMBRIC', 'Pics'), (3, 'DYED POPLIN', 'Pics');
INSERT INTO tbl_DygIIFmt1StyleMaster (Code, JobRate, EmployeeRate, Name) VALUES (1, 4.5, 1, 'DYEING');
INSERT INTO tbl_DygIIFmt1LotRegInMan (SrNo, ChallanNo, ChallanDate, PartyCode, TotalTakas, TotalMtrs, TotalAmt) VALUES
 (1, 'C-101', '2026-04-05', 101, 50, 50, 6250000),
 (2, 'C-102', '2026-05-10', 102, 25, 25, 3000000),
 (3, 'C-103', '2026-06-15', 103, 12, 12, 0),
 (4, 'C-104', '2026-08-01', 103, 18, 18, 0);
INSERT INTO tbl_DygIIFmt1LotRegInTrn (SrNo, RowNo, ItemCode, LotNo, Cut, Takas, Mtrs, DesignNo, Rate, Amount,
    LotPaltiNo, Remarks) VALUES
 (1, 1, 1, 'L101', 0, 30, 30, 'D-11', 12.5, 3750000, 1, 'URGENT'),
 (1, 2, 2, 'L102', 0, 20, 20, 'D-12', 12.5, 2500000, 1, ''),
 (1, 3, 1, 'L103', 0, 0, 0, 'D-12', 0, 0, 1, ''),
 (2, 1, 1, 'L201', 0, 15, 15, 'D-11', 12, 1800000, 1, ''),
 (2, 2, 2, 'L202', 0, 10, 10, 'D-13', 12, 1200000, 1, ''),
 (3, 1, 1, 'L301', 0, 12, 12, 'D-14', 0, 0, 1, ''),
 (4, 1, 1, 'L301', 0, 18, 18, 'D-14', 0, 0, 2, '');
-- Invoices 9 and 10 of one day come in number order, not text order.
INSERT INTO tbl_DygIIFmt1InvoiceMan (SrNo, ChallanNo, InvoiceNo, InvoiceDate, PartyCode, PmtRecd, Firmcode) VALUES
 (1, 'F/1', '10', '2026-04-20', 101, 'NO', 1),
 (2, 'F/2', '9', '2026-04-20', 101, 'NO', 1),
 (3, 'F/3', '11', '2026-05-02', 101, 'NO', 1),
 (4, 'F/4', '12', '2026-05-20', 102, 'NO', 1),
 (5, 'F/5', '13', '2026-05-25', 102, 'NO', 1),
 (6, 'F/6', '14', '2026-07-01', 103, 'NO', 1),
 (7, 'F/7', '15', '2026-08-20', 103, 'NO', 1);
INSERT INTO tbl_DygIIFmt1InvoiceTrn (SrNo, RowNo, LotNo, ItemCode, StyleCode, JobRate, LotOver, DespatchMtrs,
    WFinishMtrs, DamageMtrs, GreyMtrs, GreyRate, GreyAmount, JobAmount, Takas, LotPaltiNo) VALUES
 (1, 1, 'L101', 3, 1, 4.5, 'N', 10, 0, 0, 10, 30, 0, 450000, 10, 1),
 (2, 1, 'L101', 3, 1, 4, 'N', 9, 0, 1, 10, 30, 0, 360000, 10, 1),
 (3, 1, 'L101', 3, 1, 4.5, 'N', 4.5, 0.5, 0, 5, 30, 0, 202500, 5, 1),
 (4, 1, 'L201', 3, 1, 5, 'Y', 15, 0, 0, 15, 15, 0, 750000, 15, 1),
 (4, 2, 'L202', 3, 1, 5, 'N', 8, 0, 0, 8, 10, 0, 400000, 8, 1),
 (5, 1, 'L202', 3, 1, 5, 'Y', 3.5, 0.5, 0, 4, 10, 0, 175000, 4, 1),
 (6, 1, 'L301', 3, 1, 4.5, 'Y', 12, 0, 0, 12, 12, 0, 540000, 12, 1),
 (7, 1, 'L301', 3, 1, 4.5, 'N', 6, 0, 0, 6, 18, 0, 270000, 6, 2);
-- Two returns of lot L101: the later challan by serial is the earlier by date.
INSERT INTO tbl_DygIIFmt1LotRegInReturnMan (SrNo, ChallanNo, ChallanDate, PartyCode, TotalTakas, TotalMtrs, TotalAmt) VALUES
 (1, 'R-7', '2026-05-15', 101, 1, 2, 0),
 (2, 'R-8', '2026-05-05', 103, 1, 1, 0);
INSERT INTO tbl_DygIIFmt1LotRegInReturnTrn (SrNo, RowNo, ItemCode, LotNo, Takas, Mtrs, LotPaltiNo) VALUES
 (1, 1, 1, 'L101', 1, 2, 1),
 (2, 1, 1, 'L101', 1, 1, 1);
