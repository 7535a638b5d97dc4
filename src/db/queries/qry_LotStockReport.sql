-- One row per round (lot and palti) of the lot register with its pieces: received, dispatched
-- (the grey pieces of its dispatch lines), returned to the party unprocessed (the takas of its
-- return lines) and the balance still to dispatch: received less dispatched, as every balance of
-- the lot register counts it (returns change no balance). ChallanDate is the round's inward
-- challan date, so that a period picks the lots received in it. Each sum reads only the round's
-- own lines through their (LotNo, LotPaltiNo) indexes.
-- dates: ChallanDate
SELECT LotNo, LotPaltiNo, ChallanDate, InChallanNo, PartyName, ItemName, DesignNo, ReceivedPics,
       DispatchedPics, ReturnedPics, round(ReceivedPics - DispatchedPics, 4) AS BalancePics
FROM (SELECT t.LotNo AS LotNo,
             t.LotPaltiNo AS LotPaltiNo,
             m.ChallanDate AS ChallanDate,
             m.ChallanNo AS InChallanNo,
             a.Name AS PartyName,
             i.Name AS ItemName,
             t.DesignNo AS DesignNo,
             coalesce(t.Mtrs, 0) AS ReceivedPics,
             coalesce((SELECT sum(d.GreyMtrs) FROM tbl_DygIIFmt1InvoiceTrn AS d
                       WHERE d.LotNo = t.LotNo AND d.LotPaltiNo = t.LotPaltiNo), 0) AS DispatchedPics,
             coalesce((SELECT sum(r.Takas) FROM tbl_DygIIFmt1LotRegInReturnTrn AS r
                       WHERE r.LotNo = t.LotNo AND r.LotPaltiNo = t.LotPaltiNo), 0) AS ReturnedPics
      FROM tbl_DygIIFmt1LotRegInTrn AS t
      JOIN tbl_DygIIFmt1LotRegInMan AS m ON m.SrNo = t.SrNo
      LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.PartyCode
      LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode)
