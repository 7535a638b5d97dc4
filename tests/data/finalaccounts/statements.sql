-- A trading year whose statements balance: opening and closing stock, sales with a return (a debit
-- in the sales group), purchases, rent, interest received, parties and the owner's capital. The
-- opening balances and every voucher add up to zero; the closing stock of 25000 stands on account 4
-- alone, as it is entered at the year's end. Gross profit 7500, net profit 5200.
INSERT INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode, Sequence) VALUES
 ('SD', 'SUNDRY DEBTORS', 1003, '6500', 8),
 ('SC', 'SUNDRY CREDITORS', 1003, '6000', 9),
 ('OFEX', 'OFFICE EXPENSES', 1002, '', 10),
 ('CAP', 'CAPITAL ACCOUNT', 1003, '', 11),
 ('INC', 'OTHER INCOME', 1002, '', 12);
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
 (101, 'AMBICA MILLS', 'SD', 150000000),
 (103, 'D''SOUZA & CO', 'SC', -80000000),
 (104, 'RENT', 'OFEX', 0),
 (106, 'OWNER CAPITAL', 'CAP', -300000000),
 (108, 'SALES RETURN', 'SALE', 0),
 (109, 'INTEREST RECEIVED', 'INC', 0);
UPDATE tbl_AccountMaster SET OpBal = 30000000 WHERE Code = 1;
UPDATE tbl_AccountMaster SET OpBal = 200000000 WHERE Code = 5;
UPDATE tbl_AccountMaster SET OpBal = 250000000 WHERE Code = 4;
INSERT INTO tbl_TrnMan (SrNo, Type, Date, AccCode, RefAccCode, Damt, Camt) VALUES
 (NULL, 'ZZZ', NULL, 101, NULL, 0, 0), (NULL, 'ZZZ', NULL, 103, NULL, 0, 0),
 (NULL, 'ZZZ', NULL, 104, NULL, 0, 0), (NULL, 'ZZZ', NULL, 106, NULL, 0, 0),
 (NULL, 'ZZZ', NULL, 108, NULL, 0, 0), (NULL, 'ZZZ', NULL, 109, NULL, 0, 0),
 (1, 'SAL', '2026-04-10', 101, 2, 120000000, 0), (1, 'SAL', '2026-04-10', 2, 101, 0, 120000000),
 (1, 'CIR', '2026-05-05', 1, 101, 200000000, 0), (1, 'CIR', '2026-05-05', 101, 1, 0, 200000000),
 (1, 'CEP', '2026-06-01', 104, 1, 30000000, 0), (1, 'CEP', '2026-06-01', 1, 104, 0, 30000000),
 (1, 'PUR', '2026-07-15', 3, 103, 90000000, 0), (1, 'PUR', '2026-07-15', 103, 3, 0, 90000000),
 (1, 'JOU', '2026-08-20', 108, 101, 5000000, 0), (1, 'JOU', '2026-08-20', 101, 108, 0, 5000000),
 (2, 'CIR', '2026-09-30', 1, 109, 7000000, 0), (2, 'CIR', '2026-09-30', 109, 1, 0, 7000000),
 (2, 'CEP', '2026-12-31', 103, 1, 50000000, 0), (2, 'CEP', '2026-12-31', 1, 103, 0, 50000000);
