-- Debtors with opening balances and a sale and a receipt; the shipped groups without accounts
-- show nothing but their names.
INSERT INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode, Sequence) VALUES ('SD', 'SUNDRY DEBTORS', 1003, '', 8);
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
 (101, 'AMBICA MILLS', 'SD', 10000000), (102, 'CHETAN & SONS', 'SD', -2500000);
UPDATE tbl_AccountMaster SET OpBal = 5000000 WHERE Code = 1;
INSERT INTO tbl_TrnMan (SrNo, Type, Date, AccCode, RefAccCode, Damt, Camt) VALUES
 (1, 'SAL', '2026-04-10', 101, 2, 30000000, 0), (1, 'SAL', '2026-04-10', 2, 101, 0, 30000000),
 (1, 'CIR', '2026-04-20', 1, 101, 12000000, 0), (1, 'CIR', '2026-04-20', 101, 1, 0, 12000000);
