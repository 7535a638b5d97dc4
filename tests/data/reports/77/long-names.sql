-- A journal voucher whose main account and one line's account have names longer than their
-- columns.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
 (101, 'AMBICA MILLS', 'CASH', 0),
 (150, 'RATE DIFFERENCE AND DISCOUNT ALLOWED ON SALES TO PARTIES', 'CASH', 0),
 (160, 'SHREE GANESH EMBROIDERY AND TEXTILE PROCESSORS PVT. LTD.', 'CASH', 0);
INSERT INTO tbl_JournalMan (SrNo, Date, MainCode, DbAmts, CrAmts, Discr) VALUES
 (1, '2026-04-05', 150, 4500000, 0, 'RATE DIFFERENCE OF APRIL');
INSERT INTO tbl_JournalTrn (SrNo, RowNo, AccCode, BVNo, Discr, Damt, Camt) VALUES
 (1, 1, 160, 'B-11', 'BILL 11', 0, 3000000),
 (1, 2, 101, 'B-12', 'BILL 12', 0, 1500000);
