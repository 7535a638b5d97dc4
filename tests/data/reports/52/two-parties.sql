-- AMBICA owes 10000 from before the year and pays 4000 on 10 April; D'SOUZA is owed 5000 from
-- 10 March; BHARAT never moves.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
 (101, 'AMBICA MILLS', 'CASH', 100000000),
 (102, 'BHARAT TEX', 'CASH', 0),
 (103, 'D''SOUZA TEXTILES', 'CASH', 0);
INSERT INTO tbl_TrnMan (Type, SrNo, Date, AccCode, RefAccCode, Damt, Camt) VALUES
 ('CIR', 1, '2026-04-10', 101, 1, 0, 40000000),
 ('CIR', 2, '2027-03-10', 103, 1, 0, 50000000);
