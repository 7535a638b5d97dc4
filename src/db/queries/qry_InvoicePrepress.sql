-- The lines of the job-work bills (type SAL) with their party's and item's names and the bill's
-- totals repeated on each line: the sale statement.
-- money: Amount, BasicAmt, InvoiceAmt
-- dates: BillDate
SELECT m.SrNo AS SrNo,
       m.BVNo AS BillNo,
       m.Date AS BillDate,
       m.AccCode AS AccCode,
       a.Name AS PartyName,
       t.ItemCode AS ItemCode,
       i.Name AS ItemName,
       t.Description AS Description,
       t.PartyChallanNo AS PartyChallanNo,
       t.Pieces AS Pieces,
       t.Quantity AS Quantity,
       t.Rate AS Rate,
       t.Amount AS Amount,
       t.RowNo AS RowNo,
       m.BasicAmt AS BasicAmt,
       m.InvoiceAmt AS InvoiceAmt
FROM tbl_SalTrn AS t
JOIN tbl_SalMan AS m ON m.SrNo = t.SrNo AND m.Type = t.Type
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.AccCode
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
WHERE m.Type = 'SAL'
