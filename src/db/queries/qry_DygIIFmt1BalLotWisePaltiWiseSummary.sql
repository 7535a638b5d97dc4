-- One row per received round (lot and palti) of the lot register: the party and challan of its
-- in challan, its item, design number (as Width), received pieces and rate, and the balance still
-- to dispatch: received less the grey pieces of the dispatch lines of the same lot and palti,
-- NULL while no dispatch line names the round. Each round sums only its own dispatch lines
-- through their (LotNo, LotPaltiNo) index, so asking for one lot or one party reads no others;
-- the balance is rounded to four decimals so that a round dispatched in parts reaches exactly 0.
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
       round(t.Mtrs - (SELECT sum(d.GreyMtrs) FROM tbl_DygIIFmt1InvoiceTrn AS d
                       WHERE d.LotNo = t.LotNo AND d.LotPaltiNo = t.LotPaltiNo), 4)
           AS BalTotLotWisePaltiWiseGreyMtrs
FROM tbl_DygIIFmt1LotRegInTrn AS t
JOIN tbl_DygIIFmt1LotRegInMan AS m ON m.SrNo = t.SrNo
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
