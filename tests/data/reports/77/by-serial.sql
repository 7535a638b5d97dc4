-- Journal vouchers 1 to 3: serials 2 and 3 are printed, whatever their month.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
 (101, 'AMBICA MILLS', 'CASH', 0), (103, 'D''SOUZA TEXTILES', 'CASH', 0), (150, 'RATE DIFFERENCE', 'CASH', 0);
INSERT INTO tbl_JournalMan (SrNo, Date, MainCode, DbAmts, CrAmts, Discr) VALUES
 (1, '2026-04-05', 150, 4500000, 0, 'RATE DIFFERENCE OF APRIL'),
 (2, '2026-04-09', 103, 0, 1000000, ''),
 (3, '2026-05-02', 101, 10000, 0, '');
INSERT INTO tbl_JournalTrn (SrNo, RowNo, AccCode, BVNo, Discr, Damt, Camt) VALUES
 (1, 1, 101, 'B-11', 'BILL 11', 0, 3000000),
 (1, 2, 103, 'B-12', 'BILL 12', 0, 1500000),
 (2, 1, 150, '', 'RETURNED', 1000000, 0),
 (3, 1, 150, '', '', 0, 10000);
