-- The bill-wise opening bills of every book ("OpSales", "OpPurchase", "OpGenPur"), one row per
-- bill with its party, in the columns of the books' bill-wise queries. An opening bill is the
-- lines of one bill number in its party's opening-bill document (SrNo is the document's serial):
-- its amount and the receipts or payments entered with it are the sums over those lines, its due
-- date that of its lines (the bill date when none).
-- A query picks its book by Book, the type in small letters: a filter on Type (compared without
-- case) would wait until the lines of every book were summed, one on Book or AccCode reaches the
-- documents first (read before their lines on purpose, through their party index).
-- money: InvoiceAmt, OpRecPayAmt
-- dates: InvoiceDate, DueDate
SELECT b.SrNo AS SrNo,
       b.Type AS Type,
       b.InvoiceDate AS InvoiceDate,
       b.DueDate AS DueDate,
       b.InvoiceNo AS InvoiceNo,
       b.AccCode AS AccCode,
       a.Name AS AccName,
       b.InvoiceAmt AS InvoiceAmt,
       b.OpRecPayAmt AS OpRecPayAmt,
       b.MarkOutStandingCleared AS MarkOutStandingCleared,
       b.MarkClearedBy AS MarkClearedBy,
       b.Book AS Book
FROM (
    SELECT t.SrNo AS SrNo,
           t.Type AS Type,
           min(t.BillDate) AS InvoiceDate,
           coalesce(min(t.DueDate), min(t.BillDate)) AS DueDate,
           t.BillNo AS InvoiceNo,
           m.PartyCode AS AccCode,
           sum(coalesce(t.BillAmt, 0)) AS InvoiceAmt,
           sum(coalesce(t.RecPayAmt, 0)) AS OpRecPayAmt,
           coalesce(max(t.MarkOutStandingCleared), '') AS MarkOutStandingCleared,
           coalesce(max(t.MarkClearedBy), '') AS MarkClearedBy,
           lower(m.Type) AS Book
    FROM tbl_OpSalPurBillWisePendingMan AS m
    CROSS JOIN tbl_OpSalPurBillWisePendingTrn AS t ON t.SrNo = m.SrNo AND t.Type = m.Type
    GROUP BY t.SrNo, t.Type, t.BillNo, m.PartyCode, lower(m.Type)
) AS b
LEFT JOIN tbl_AccountMaster AS a ON a.Code = b.AccCode
