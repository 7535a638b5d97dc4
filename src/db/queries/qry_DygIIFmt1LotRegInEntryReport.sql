-- One row per line of a lot register in challan: the challan's serial first, its number, date
-- and party, then the line's item, lot and palti, design number and line number, its received
-- pieces (TotalMtrs, the pieces the entry stores in Mtrs; Takas the same), cut, rate, amount
-- and remarks.
-- money: Amount
SELECT m.SrNo AS SrNo,
       m.ChallanNo AS ChallanNo,
       m.ChallanDate AS ChallanDate,
       m.PartyCode AS PartyCode,
       a.Name AS PartyName,
       t.ItemCode AS ItemCode,
       i.Name AS ItemName,
       t.LotNo AS LotNo,
       t.LotPaltiNo AS LotPaltiNo,
       t.DesignNo AS DesignNo,
       t.RowNo AS RowNo,
       t.Mtrs AS TotalMtrs,
       t.Takas AS Takas,
       t.Cut AS Cut,
       t.Rate AS Rate,
       t.Amount AS Amount,
       t.Remarks AS Remarks,
       m.Remarks AS ChallanRemarks
FROM tbl_DygIIFmt1LotRegInMan AS m
JOIN tbl_DygIIFmt1LotRegInTrn AS t ON t.SrNo = m.SrNo
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.PartyCode
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
