-- The bills of tbl_PurMan (purchase bills "PUR", general purchase bills "GPR"), one row per bill
-- with its party, in the columns of the books' bill-wise queries, which pick their book by Type.
-- A bill is due DueDays after its date.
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
FROM tbl_PurMan AS s
LEFT JOIN tbl_AccountMaster AS a ON a.Code = s.AccCode
