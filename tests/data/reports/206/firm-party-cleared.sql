-- Dispatches of two firms to two parties in April and one in May; the window chose SHAH
-- PROCESSORS, SHAH FABRICS and cleared payments, party wise: the pending dispatch F/2, the other
-- firm's F/3, AMBICA MILLS's F/4 and the May dispatch F/5 stay out.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (101, 'SHAH FABRICS', 'SD'), (102, 'AMBICA MILLS', 'SD');
INSERT INTO tbl_ItemMaster (Code, Name, Units) VALUES (1, 'GREY POPLIN', 'Pics'), (2, 'GREY CAMBRIC', 'Pics');
INSERT INTO tbl_FirmMaster (Code, Name) VALUES (1, 'SHAH PROCESSORS'), (2, 'SHAH DYEING');
INSERT INTO tbl_DygIIFmt1StyleMaster (Code, JobRate, EmployeeRate, Name) VALUES (1, 5, 1, 'DYEING'), (2, 7.5, 1, 'PRINTING');
INSERT INTO tbl_DygIIFmt1InvoiceMan (SrNo, ChallanNo, InvoiceNo, InvoiceDate, PartyCode, TripNo, PmtRecd, Remarks, Firmcode, BillDetails) VALUES
 (1, 'F/1', '11', '2026-04-08', 101, 1, 'YES', '', 1, 'Bill No. 21 Dt. 10/04/2026'),
 (2, 'F/2', '12', '2026-04-12', 101, 1, 'NO', '', 1, ''),
 (3, 'F/3', '13', '2026-04-15', 101, 1, 'YES', '', 2, ''),
 (4, 'F/4', '14', '2026-04-18', 102, 1, 'YES', '', 1, ''),
 (5, 'F/5', '15', '2026-05-02', 101, 1, 'YES', '', 1, ''),
 (6, 'F/6', '16', '2026-04-28', 101, 1, 'YES', '', 1, 'Company Name: ALPHA PROCESSORS Bill No:30 Bill Date:28/04/2026');
INSERT INTO tbl_DygIIFmt1InvoiceTrn (SrNo, RowNo, LotNo, ItemCode, StyleCode, JobRate, LotOver, DespatchMtrs, WFinishMtrs, DamageMtrs, GreyMtrs, GreyRate, GreyAmount, JobAmount, Takas, LotPaltiNo) VALUES
 (1, 2, '13', 2, 2, 7.5, 'Y', 30, 0, 0, 30, 30, 0, 2250000, 30, 1),
 (1, 1, '12', 1, 1, 5, 'N', 38, 1, 1, 40, 60, 0, 1900000, 40, 1),
 (2, 1, '12', 1, 1, 5, 'Y', 20, 0, 0, 20, 60, 0, 1000000, 20, 1),
 (3, 1, '14', 1, 1, 5, 'Y', 10, 0, 0, 10, 10, 0, 500000, 10, 1),
 (4, 1, '20', 2, 1, 5, 'Y', 15, 0, 0, 15, 15, 0, 750000, 15, 1),
 (5, 1, '15', 1, 1, 5, 'Y', 5, 0, 0, 5, 5, 0, 250000, 5, 1),
 (6, 1, '16', 2, 2, 7.5, 'Y', 12, 0, 0, 12, 12, 0, 900000, 12, 2);
