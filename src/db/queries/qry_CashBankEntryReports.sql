-- The settled-bill lines of the cash and bank vouchers, one row per line, with the name of the
-- line's party; the voucher window and the voucher print pick one voucher by Type and SrNo.
-- A voucher without lines gives no row.
-- money: InvoiceAmt, RecPayAmt, BalanceAmt, AdjustedAmt
-- dates: InvoiceDate, DueDate, PaymentDate
SELECT t.SrNo AS SrNo,
       t.Type AS Type,
       t.InvoiceDate AS InvoiceDate,
       t.InvoiceNo AS InvoiceNo,
       t.AccCode AS AccCode,
       a.Name AS AccName,
       t.InvoiceAmt AS InvoiceAmt,
       t.RecPayAmt AS RecPayAmt,
       t.DueDate AS DueDate,
       t.BalanceAmt AS BalanceAmt,
       t.AdjustedAmt AS AdjustedAmt,
       t.SalPurType AS SalPurType,
       t.BillClear AS BillClear,
       t.SalPurSrNo AS SalPurSrNo,
       t.RowNo AS RowNo,
       t.PaymentDate AS PaymentDate,
       t.ChqNo AS ChqNo
FROM tbl_CashBankEntryTrn AS t
LEFT JOIN tbl_AccountMaster AS a ON a.Code = t.AccCode
