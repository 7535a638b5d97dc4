-- One row per line of a sale bill (Book "sale": every type of tbl_SalMan) and of a purchase-side
-- bill (Book "purchase": "PUR", "GPR", "RPR") with its bill, party and item: the item-wise
-- summaries of both sides read their own book's rows. Placeholder lines without a bill are left
-- out.
-- money: Amount
-- dates: Date
SELECT l.Book AS Book,
       l.SrNo AS SrNo,
       l.Type AS Type,
       l.Date AS Date,
       l.BVNo AS BillNo,
       EffectiveNo(l.BVNo) AS EffectiveBillNo,
       l.AccCode AS AccCode,
       a.Name AS AccName,
       l.ItemCode AS ItemCode,
       i.Name AS ItemName,
       l.Quantity AS Quantity,
       l.Rate AS Rate,
       l.Amount AS Amount,
       l.RowNo AS RowNo
FROM (SELECT 'sale' AS Book, m.SrNo, m.Type, m.Date, m.BVNo, m.AccCode, t.ItemCode, t.Quantity, t.Rate,
             t.Amount, t.RowNo
      FROM tbl_SalMan AS m
      JOIN tbl_SalTrn AS t ON t.SrNo = m.SrNo AND t.Type = m.Type
      UNION ALL
      SELECT 'purchase', m.SrNo, m.Type, m.Date, m.BVNo, m.AccCode, t.ItemCode, t.Quantity, t.Rate,
             t.Amount, t.RowNo
      FROM tbl_PurMan AS m
      JOIN tbl_PurTrn AS t ON t.SrNo = m.SrNo AND t.Type = m.Type) AS l
LEFT JOIN tbl_AccountMaster AS a ON a.Code = l.AccCode
LEFT JOIN tbl_ItemMaster AS i ON i.Code = l.ItemCode
