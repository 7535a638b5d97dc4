-- One row per line of a purchase-side bill (types "PUR", "GPR", "RPR"; the summary keeps "PUR")
-- with its bill, party and item: the item-wise purchase summary. Placeholder lines without a bill
-- are left out.
-- money: Amount
-- dates: Date
SELECT m.SrNo AS SrNo,
       m.Type AS Type,
       m.Date AS Date,
       m.BVNo AS BillNo,
       EffectiveNo(m.BVNo) AS EffectiveBillNo,
       m.AccCode AS AccCode,
       a.Name AS AccName,
       t.ItemCode AS ItemCode,
       i.Name AS ItemName,
       t.Quantity AS Quantity,
       t.Rate AS Rate,
       t.Amount AS Amount,
       t.RowNo AS RowNo
FROM tbl_PurMan AS m
JOIN tbl_PurTrn AS t ON t.SrNo = m.SrNo AND t.Type = m.Type
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.AccCode
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
