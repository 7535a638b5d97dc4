-- One row per received round (lot and palti) of the lot register: the party and challan of its
-- in challan, its item, design number (as Width), received pieces and rate, and the balance still
-- to dispatch: received less the grey pieces of the dispatch lines of the same lot and palti,
-- NULL while no dispatch line names the round.
SELECT t.LotNo AS LotNo,
       t.LotPaltiNo AS LotPaltiNo,
       m.PartyCode AS PartyCode,
       m.ChallanNo AS ChallanNo,
       t.ItemCode AS ItemCode,
       i.Name AS ItemName,
       t.DesignNo AS Width,
       t.Mtrs AS InMtrs,
       t.Mtrs AS InPics,
       t.Rate AS Rate,
       t.Mtrs - d.Dispatched AS BalTotLotWisePaltiWiseGreyMtrs
FROM tbl_DygIIFmt1LotRegInTrn AS t
JOIN tbl_DygIIFmt1LotRegInMan AS m ON m.SrNo = t.SrNo
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
LEFT JOIN (SELECT LotNo, LotPaltiNo, SUM(GreyMtrs) AS Dispatched
           FROM tbl_DygIIFmt1InvoiceTrn GROUP BY LotNo, LotPaltiNo) AS d
       ON d.LotNo = t.LotNo AND d.LotPaltiNo = t.LotPaltiNo
