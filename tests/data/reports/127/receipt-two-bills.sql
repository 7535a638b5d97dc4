-- Cash receipt 7 settled two bills of AMBICA MILLS (lines stored out of order); another
-- receipt and a payment with serial 7 have lines of their own that the print leaves out.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (101, 'AMBICA MILLS', 'SUND');
INSERT INTO tbl_CashBankEntryTrn (SrNo, Type, SalPurSrNo, InvoiceDate, InvoiceNo, AccCode, InvoiceAmt, RecPayAmt, DueDate, BalanceAmt, AdjustedAmt, SalPurType, BillClear, RowNo, PaymentDate, ChqNo) VALUES
 (7, 'CIR', 12, '2026-04-20', '102', 101, 6000000, 1000000, '2026-05-20', 5000000, 5000000, 'SAL', 'Yes', 2, '2026-06-10', ''),
 (7, 'CIR', 11, '2026-04-12', '101', 101, 12500000, 0, '2026-05-12', 12500000, 12375000, 'SAL', '', 1, '2026-06-10', ''),
 (8, 'CIR', 13, '2026-04-25', '103', 101, 1000000, 0, '2026-05-25', 1000000, 1000000, 'SAL', 'Yes', 1, '2026-06-11', ''),
 (7, 'CEP', 21, '2026-04-02', 'P-9', 101, 2000000, 0, '2026-05-02', 2000000, 2000000, 'PUR', 'Yes', 1, '2026-06-10', '');
