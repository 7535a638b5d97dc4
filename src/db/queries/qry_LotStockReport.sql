-- One row per round (lot and palti) of the lot register with its pieces: received, dispatched
-- (the grey pieces of its dispatch lines), returned to the party unprocessed (the takas of its
-- return lines) and the balance still to dispatch: received less dispatched, as every balance of
-- the lot register counts it (returns change no balance). ChallanDate is the round's inward
-- challan date, so that a period picks the lots received in it. Each sum reads only the round's
-- own lines through their (LotNo, LotPaltiNo) indexes.
-- dates: ChallanDate
SELECT LotNo, LotPaltiNo, ChallanDate, InChallanNo, PartyName, ItemName, DesignNo, ReceivedPics,
       DispatchedPics, ReturnedPics, round(ReceivedPics - DispatchedPics, 4) AS BalancePics
FROM (SELECT r.LotNo AS LotNo, r.LotPaltiNo AS LotPaltiNo, r.ChallanDate AS ChallanDate,
             r.InChallanNo AS InChallanNo, r.PartyName AS PartyName, r.ItemName AS ItemName,
             r.DesignNo AS DesignNo,
             coalesce(r.Mtrs, 0) AS ReceivedPics,
             coalesce((SELECT sum(d.GreyMtrs) FROM tbl_DygIIFmt1InvoiceTrn AS d
                       WHERE d.LotNo = r.LotNo AND d.LotPaltiNo = r.LotPaltiNo), 0) AS DispatchedPics,
             coalesce((SELECT sum(x.Takas) FROM tbl_DygIIFmt1LotRegInReturnTrn AS x
                       WHERE x.LotNo = r.LotNo AND x.LotPaltiNo = r.LotPaltiNo), 0) AS ReturnedPics
      FROM qry_LotRounds AS r)
