-- A small year of books: parties under the sundry debtors (6500) and creditors (6000), an expense
-- under a main group of its own, the owner's capital, a closing stock (account 4) and a profit
-- and loss balance (account 6) brought in; a party with an advance (a credit balance among the
-- debtors) and one never posted. Opening balances and every voucher add up to zero.
INSERT INTO tbl_MainGroupMaster (Code, Name) VALUES ('EXP', 'EXPENSES');
INSERT INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode, Sequence) VALUES
 ('SD', 'SUNDRY DEBTORS', 1003, '6500', 8),
 ('SC', 'SUNDRY CREDITORS', 1003, '6000', 9),
 ('OFEX', 'OFFICE EXPENSES', 1002, 'EXP', 10),
 ('CAP', 'CAPITAL ACCOUNT', 1003, '', 11);
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
 (101, 'AMBICA MILLS', 'SD', 150000000),
 (102, 'BHARAT TEX', 'SD', 0),
 (103, 'D''SOUZA & CO', 'SC', -80000000),
 (104, 'RENT', 'OFEX', 0),
 (105, 'NEW PARTY', 'SD', 0),
 (106, 'OWNER CAPITAL', 'CAP', -300000000);
UPDATE tbl_AccountMaster SET OpBal = 250000000 WHERE Code = 4;
UPDATE tbl_AccountMaster SET OpBal = -20000000 WHERE Code = 6;
INSERT INTO tbl_TrnMan (SrNo, Type, Date, AccCode, RefAccCode, Damt, Camt) VALUES
 (NULL, 'ZZZ', NULL, 101, NULL, 0, 0), (NULL, 'ZZZ', NULL, 102, NULL, 0, 0),
 (NULL, 'ZZZ', NULL, 103, NULL, 0, 0), (NULL, 'ZZZ', NULL, 104, NULL, 0, 0),
 (NULL, 'ZZZ', NULL, 105, NULL, 0, 0), (NULL, 'ZZZ', NULL, 106, NULL, 0, 0),
 (1, 'SAL', '2026-04-10', 101, 2, 120000000, 0), (1, 'SAL', '2026-04-10', 2, 101, 0, 120000000),
 (1, 'CIR', '2026-05-05', 1, 101, 200000000, 0), (1, 'CIR', '2026-05-05', 101, 1, 0, 200000000),
 (1, 'CEP', '2026-06-01', 104, 1, 30000000, 0), (1, 'CEP', '2026-06-01', 1, 104, 0, 30000000),
 (1, 'PUR', '2026-07-15', 3, 103, 90000000, 0), (1, 'PUR', '2026-07-15', 103, 3, 0, 90000000),
 (2, 'CIR', '2026-08-20', 1, 102, 15000000, 0), (2, 'CIR', '2026-08-20', 102, 1, 0, 15000000),
 (2, 'CEP', '2026-12-31', 103, 1, 50000000, 0), (2, 'CEP', '2026-12-31', 1, 103, 0, 50000000);
