-- One row per line of a lot issue challan (lots issued to another processor): the challan's
-- serial first, its number, date, party with address and remarks, then the line's item, lot and
-- palti, line number, issued pieces (TotalMtrs, the pieces the entry stores in Mtrs; Takas the
-- same), cut, design number, rate, amount and remarks.
-- money: Amount
SELECT m.SrNo AS SrNo,
       m.ChallanNo AS ChallanNo,
       m.ChallanDate AS ChallanDate,
       m.PartyCode AS PartyCode,
       a.Name AS PartyName,
       a.Add1 AS Add1,
       a.Add2 AS Add2,
       a.Add3 AS Add3,
       t.ItemCode AS ItemCode,
       i.Name AS ItemName,
       t.LotNo AS LotNo,
       t.LotPaltiNo AS LotPaltiNo,
       t.RowNo AS RowNo,
       t.Mtrs AS TotalMtrs,
       t.Takas AS Takas,
       t.Cut AS Cut,
       t.DesignNo AS DesignNo,
       t.Rate AS Rate,
       t.Amount AS Amount,
       t.Remarks AS Remarks,
       m.Remarks AS ChallanRemarks
FROM tbl_LotIssueMan AS m
JOIN tbl_LotIssueTrn AS t ON t.SrNo = m.SrNo
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.PartyCode
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
