-- One row per round (lot and palti) issued to a processor: the processor (PartyCode) and issue
-- challan, the item, design number, issued pieces and rate, and the balance still to come back:
-- issued less the grey pieces of the receipt lines of the same lot and palti, NULL while none
-- has come back. Each round sums only its own receipt lines through their (LotNo, LotPaltiNo)
-- index; the balance is rounded to four decimals so that a round received in parts reaches 0.
SELECT t.LotNo AS LotNo,
       t.LotPaltiNo AS LotPaltiNo,
       m.PartyCode AS PartyCode,
       m.ChallanNo AS ChallanNo,
       t.ItemCode AS ItemCode,
       i.Name AS ItemName,
       t.DesignNo AS Width,
       t.DesignNo AS DesignNo,
       t.Mtrs AS InMtrs,
       t.Mtrs AS InPics,
       t.Rate AS Rate,
       round(t.Mtrs - (SELECT sum(r.GreyMtrs) FROM tbl_LotReceiveTrn AS r
                       WHERE r.LotNo = t.LotNo AND r.LotPaltiNo = t.LotPaltiNo), 4)
           AS BalTotLotWisePaltiWiseGreyMtrs
FROM tbl_LotIssueTrn AS t
JOIN tbl_LotIssueMan AS m ON m.SrNo = t.SrNo
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
