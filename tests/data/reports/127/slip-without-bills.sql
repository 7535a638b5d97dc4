-- Bank slip 3 settled no bill; a cash receipt of the same serial has a line.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (101, 'AMBICA MILLS', 'SUND');
INSERT INTO tbl_CashBankEntryTrn (SrNo, Type, SalPurSrNo, InvoiceDate, InvoiceNo, AccCode, InvoiceAmt, RecPayAmt, DueDate, BalanceAmt, AdjustedAmt, SalPurType, BillClear, RowNo, PaymentDate, ChqNo) VALUES
 (3, 'CIR', 11, '2026-04-12', '101', 101, 12500000, 0, '2026-05-12', 12500000, 12500000, 'SAL', 'Yes', 1, '2026-06-10', '');
