-- Date wise with "Pending": no payment text, only the receipts not paid.
-- Receipts from SHAH and AMBICA MILLS for two firms: R/1 cleared, the others pending; R/5 in
-- the next month.
INSERT INTO tbl_FirmMaster (Code, Name) VALUES (1, 'SHAH PROCESSORS'), (2, 'SHAH DYEING');
INSERT OR IGNORE INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (101, 'SHAH', 'SD'), (104, 'AMBICA MILLS', 'SD');
INSERT OR IGNORE INTO tbl_ItemMaster (Code, Name, Units) VALUES (1, 'GREY POPLIN', 'Pics');
INSERT INTO tbl_DygIIFmt1StyleMaster (Code, JobRate, EmployeeRate, Name) VALUES (1, 5, 0, 'DYEING');
INSERT INTO tbl_LotReceiveMan (SrNo, ChallanNo, InvoiceNo, InvoiceDate, PartyCode, TripNo, PmtRecd, Remarks, TotalDespatchMtrs, TotalGreyMtrs, TotalGreyAmt, Firmcode) VALUES
 (1, 'R/1', '71', '2026-04-05', 101, 1, 'YES', '', 60, 60, 0, 1),
 (2, 'R/2', '72', '2026-04-07', 101, 1, 'NO', '', 35, 35, 0, 1),
 (3, 'R/3', '73', '2026-04-09', 104, 1, 'NO', '', 20, 20, 0, 2),
 (4, 'R/4', '74', '2026-04-12', 101, 1, 'NO', '', 10, 10, 0, 2),
 (5, 'R/5', '75', '2026-05-02', 101, 1, 'NO', '', 10, 10, 0, 1);
INSERT INTO tbl_LotReceiveTrn (SrNo, RowNo, LotNo, ItemCode, StyleCode, JobRate, LotOver, DespatchMtrs, WFinishMtrs, DamageMtrs, GreyMtrs, GreyRate, GreyAmount, JobAmount, Takas, LotPaltiNo) VALUES
 (1, 1, '12', 1, 1, 5, 'N', 60, 0, 0, 60, 0, 0, 3000000, 60, 1),
 (2, 1, '13', 1, 1, 5, 'N', 35, 0, 0, 35, 0, 0, 1750000, 35, 1),
 (3, 1, '20', 1, 1, 5, 'N', 20, 0, 0, 20, 0, 0, 1000000, 20, 1),
 (4, 1, '14', 1, 1, 5, 'N', 10, 0, 0, 10, 0, 0, 500000, 10, 1),
 (5, 1, '15', 1, 1, 5, 'N', 10, 0, 0, 10, 0, 0, 500000, 10, 1);
