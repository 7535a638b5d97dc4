-- Opening balances on both sides and an account without one.
INSERT INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode, Sequence) VALUES ('SD', 'SUNDRY DEBTORS', 1003, '', 8);
UPDATE tbl_AccountMaster SET OpBal = 5000000 WHERE Code = 1;
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
 (101, 'AMBICA MILLS', 'SD', 10000000), (102, 'CHETAN & SONS', 'SD', -15000000), (103, 'D''SOUZA & CO', 'SD', 0);
