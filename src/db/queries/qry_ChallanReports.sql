-- The lines of the purchase challans (type PUR) with their challan's number, date and party and
-- the item's name: the purchase challan reports, date-wise and challan-wise, and the last
-- challan rate of a party and item.
-- money: Amount
-- dates: Date
SELECT m.SrNo AS SrNo,
       m.Date AS Date,
       m.BVNo AS ChallanNo,
       m.AccCode AS AccCode,
       a.Name AS PartyName,
       t.ItemCode AS ItemCode,
       i.Name AS ItemName,
       t.Description AS Description,
       t.Pieces AS Pieces,
       t.ItmWt AS ItmWt,
       t.Quantity AS Quantity,
       t.Rate AS Rate,
       t.Amount AS Amount,
       t.RowNo AS RowNo
FROM tbl_ChallanTrn AS t
JOIN tbl_ChallanMan AS m ON m.SrNo = t.SrNo AND m.Type = t.Type
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.AccCode
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
WHERE m.Type = 'PUR'
