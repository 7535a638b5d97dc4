-- The bank account's postings not cleared as on 30/09/2026, as the reconciliation writes them:
-- a cheque issued in April presented only after the date, two deposits not yet cleared and a
-- journal line; the books show 1,84,250.75 debit.
INSERT INTO tbl_TempReconcillation (Date, ChqDdNo, MainCode, MainName, RefCode, RefName, Damt, Camt,
    Discr, BVNo, DbCr, BankPartyBalance, BookBalanceText, BooksBalanceAmt) VALUES
 ('2026-04-05', '000101', 105, 'STATE BANK OF INDIA', 110, 'AMBICA MILLS', 0, 125000000,
  'PAID AGAINST BILL 12', 'BillNo: 12', 'Add : Cheques Issued but not Presented', NULL,
  'Balance as per Books', 1842507500),
 ('2026-05-10', '778899', 105, 'STATE BANK OF INDIA', 111, 'BHARAT TEX', 75005000, 0,
  NULL, '', 'Less : Cheques Deposited but not Cleared', 'Balance as per Bank / Party', NULL,
  1842507500),
 ('2026-09-28', '', 105, 'STATE BANK OF INDIA', -1, 'JOURNAL ENTRY', 0, 10000000,
  'BANK CHARGES', '7', 'Add : Cheques Issued but not Presented', NULL,
  'Balance as per Books', 1842507500),
 ('2026-09-30', '445566', 105, 'STATE BANK OF INDIA', 112, 'CHANDAN & CO', 20000000, 0,
  NULL, 'BillNo: 31', 'Less : Cheques Deposited but not Cleared', 'Balance as per Bank / Party', NULL,
  1842507500);
