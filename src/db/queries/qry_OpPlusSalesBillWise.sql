-- The sale bills (SAL) and the bill-wise opening sale bills ("OpSales", see
-- qry_OpBillWisePending), one row per bill with its party. A sale bill is due DueDays after its
-- date.
-- money: InvoiceAmt, OpRecPayAmt
-- dates: InvoiceDate, DueDate
SELECT s.SrNo AS SrNo,
       s.Type AS Type,
       s.Date AS InvoiceDate,
       date(s.Date, printf('%+d days', coalesce(s.DueDays, 0))) AS DueDate,
       s.BVNo AS InvoiceNo,
       s.AccCode AS AccCode,
       a.Name AS AccName,
       coalesce(s.InvoiceAmt, 0) AS InvoiceAmt,
       0 AS OpRecPayAmt,
       coalesce(s.MarkOutStandingCleared, '') AS MarkOutStandingCleared,
       coalesce(s.MarkClearedBy, '') AS MarkClearedBy
FROM tbl_SalMan AS s
LEFT JOIN tbl_AccountMaster AS a ON a.Code = s.AccCode
WHERE s.Type = 'SAL'
UNION ALL
SELECT SrNo, Type, InvoiceDate, DueDate, InvoiceNo, AccCode, AccName, InvoiceAmt, OpRecPayAmt,
       MarkOutStandingCleared, MarkClearedBy
FROM qry_OpBillWisePending WHERE Book = 'opsales'
