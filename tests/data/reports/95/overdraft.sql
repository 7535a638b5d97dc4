-- An overdrawn account (books 2,500.00 credit) with a cheque of 4,000.00 not presented: the bank
-- still holds 1,500.00 for the company.
INSERT INTO tbl_TempReconcillation (Date, ChqDdNo, MainCode, MainName, RefCode, RefName, Damt, Camt,
    Discr, BVNo, DbCr, BankPartyBalance, BookBalanceText, BooksBalanceAmt) VALUES
 ('2027-03-30', '000450', 120, 'D''SOUZA BANK', 110, 'AMBICA MILLS', 0, 40000000,
  NULL, '', 'Add : Cheques Issued but not Presented', NULL, 'Balance as per Books', -25000000);
