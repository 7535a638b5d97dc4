-- The open company TEST and a listed company SECOND, each with accounts of two groups; a debtor of
-- SECOND with an opening credit balance.
INSERT INTO tbl_TempMultiTrialBalanceUpto (AccCode, AccName, OpBal, DbAmt, CrAmt, CuBal, GroupCode, GroupName, CategoryCode, CategoryName, FasFolderName, PloPartyCode, PloPartyName) VALUES
 (1, 'CASH', 30000000, 270000000, 80000000, 220000000, 'CASH', 'CASH-IN-HAND', 1003, 'BALANCE SHEET', 'TEST', NULL, ''),
 (101, 'AMBICA MILLS', 150000000, 120000000, 205000000, 65000000, 'SD', 'SUNDRY DEBTORS', 1003, 'BALANCE SHEET', 'TEST', NULL, ''),
 (2, 'SALES A/C', 0, 0, 120000000, -120000000, 'SALE', 'SALES ACCOUNTS', 1001, 'TRADING ACCOUNT', 'TEST', NULL, ''),
 (1, 'CASH', 10000000, 0, 0, 10000000, 'CASH', 'CASH-IN-HAND', 1003, 'BALANCE SHEET', 'SECOND', NULL, ''),
 (201, 'CHETAN & SONS', -5000000, 2000000, 0, -3000000, 'SD', 'SUNDRY DEBTORS', 1003, 'BALANCE SHEET', 'SECOND', NULL, ''),
 (2, 'SALES A/C', -5000000, 0, 2000000, -7000000, 'SALE', 'SALES ACCOUNTS', 1001, 'TRADING ACCOUNT', 'SECOND', NULL, '');
