-- One row per round (lot and palti) of the lot register: its inward line with the inward
-- challan (number and date), the names of the lot's party and item, for the lot reports that
-- read a round's own lines through their (LotNo, LotPaltiNo) indexes.
-- money: Amount
-- dates: ChallanDate
SELECT t.LotNo AS LotNo,
       t.LotPaltiNo AS LotPaltiNo,
       m.ChallanDate AS ChallanDate,
       m.ChallanNo AS InChallanNo,
       a.Name AS PartyName,
       i.Name AS ItemName,
       t.DesignNo AS DesignNo,
       t.Mtrs AS Mtrs,
       t.Amount AS Amount
FROM tbl_DygIIFmt1LotRegInTrn AS t
JOIN tbl_DygIIFmt1LotRegInMan AS m ON m.SrNo = t.SrNo
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.PartyCode
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
