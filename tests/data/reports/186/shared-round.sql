-- Lot L101 palti 1 issued to two processors, 30 to KRISHNA and 20 to RAJ, and 12 received back
-- from KRISHNA: each processor's issue is its own round, the receipt listed once, against
-- KRISHNA's (50 issued, 38 to come back). L301 palti 1 went to KRISHNA in two lines of 6 and 4:
-- one round of 10, its receipt of 7 listed once.
INSERT INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode) VALUES ('JW', 'JOB WORKERS', 1003, '6000');
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
 (201, 'KRISHNA PROCESSORS', 'JW', 0), (202, 'RAJ PRINTS', 'JW', 0);
INSERT INTO tbl_ItemMaster (Code, Name, Units) VALUES (1, 'GREY POPLIN', 'Pics'), (3, 'DYED POPLIN', 'Pics');
INSERT INTO tbl_LotIssueMan (SrNo, ChallanNo, ChallanDate, PartyCode, TotalTakas, TotalMtrs, TotalAmt) VALUES
 (1, 'ISS-1', '2026-04-08', 201, 40, 40, 0),
 (2, 'ISS-2', '2026-04-10', 202, 20, 20, 0);
INSERT INTO tbl_LotIssueTrn (SrNo, RowNo, ItemCode, LotNo, Cut, Takas, Mtrs, DesignNo, Rate, Amount, LotPaltiNo,
    Remarks) VALUES
 (1, 1, 1, 'L101', 0, 30, 30, 'D-11', 2.5, 750000, 1, ''),
 (1, 2, 1, 'L301', 0, 6, 6, 'D-31', 2, 120000, 1, ''),
 (1, 3, 1, 'L301', 0, 4, 4, 'D-31', 2, 80000, 1, ''),
 (2, 1, 1, 'L101', 0, 20, 20, 'D-11', 2.5, 500000, 1, '');
INSERT INTO tbl_LotReceiveMan (SrNo, ChallanNo, InvoiceNo, InvoiceDate, PartyCode, PmtRecd, Firmcode) VALUES
 (1, 'KP/1', '301', '2026-04-25', 201, 'NO', 0);
INSERT INTO tbl_LotReceiveTrn (SrNo, RowNo, LotNo, ItemCode, StyleCode, JobRate, LotOver, DespatchMtrs,
    WFinishMtrs, DamageMtrs, GreyMtrs, GreyRate, GreyAmount, JobAmount, Takas, LotPaltiNo) VALUES
 (1, 1, 'L101', 3, 0, 3, 'N', 12, 0, 0, 12, 30, 0, 360000, 12, 1),
 (1, 2, 'L301', 3, 0, 3, 'N', 7, 0, 0, 7, 10, 0, 210000, 7, 1);
