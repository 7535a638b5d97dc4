-- One row per line of an item consumption bill: the bill's serial, number, date and remarks,
-- then the line's party challan, item, party, cut, pieces, quantity and remarks (LineRemarks),
-- with the item's and the party's names. Left joins: a line whose item or party left the
-- masters still prints.
SELECT m.SrNo AS SrNo,
       m.ChallanNo AS ChallanNo,
       m.InvoiceDate AS InvoiceDate,
       m.Remarks AS Remarks,
       t.RowNo AS RowNo,
       t.PartyChallanNo AS PartyChallanNo,
       t.PartyChallanDate AS PartyChallanDate,
       t.ItemCode AS ItemCode,
       i.Name AS ItemName,
       t.PartyCode AS PartyCode,
       a.Name AS PartyName,
       t.Cut AS Cut,
       t.Pics AS Pics,
       t.Qty AS Qty,
       t.Remarks AS LineRemarks
FROM tbl_ItemConsumptionMan AS m
JOIN tbl_ItemConsumptionTrn AS t ON t.SrNo = m.SrNo
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
LEFT JOIN tbl_AccountMaster AS a ON a.Code = t.PartyCode
