-- One row per round (lot and palti) of the lot register with what its job work earned and cost:
-- the job amounts of its dispatch lines (billed to the party), the job amounts of its lot
-- receipts from processors (paid to them) and the difference. ChallanDate is the round's inward
-- challan date, so that a period picks the lots received in it. Each sum reads only the round's
-- own lines through their (LotNo, LotPaltiNo) indexes; a round without lines counts 0.
-- money: DispatchJobAmt, ProcessorJobAmt, ProfitLoss
-- dates: ChallanDate
SELECT LotNo, LotPaltiNo, ChallanDate, InChallanNo, PartyName, ItemName, InPics, DispatchedPics,
       DispatchJobAmt, ProcessorJobAmt, DispatchJobAmt - ProcessorJobAmt AS ProfitLoss
FROM (SELECT r.LotNo AS LotNo, r.LotPaltiNo AS LotPaltiNo, r.ChallanDate AS ChallanDate,
             r.InChallanNo AS InChallanNo, r.PartyName AS PartyName, r.ItemName AS ItemName,
             r.Mtrs AS InPics,
             coalesce((SELECT sum(d.GreyMtrs) FROM tbl_DygIIFmt1InvoiceTrn AS d
                       WHERE d.LotNo = r.LotNo AND d.LotPaltiNo = r.LotPaltiNo), 0) AS DispatchedPics,
             coalesce((SELECT sum(d.JobAmount) FROM tbl_DygIIFmt1InvoiceTrn AS d
                       WHERE d.LotNo = r.LotNo AND d.LotPaltiNo = r.LotPaltiNo), 0) AS DispatchJobAmt,
             coalesce((SELECT sum(x.JobAmount) FROM tbl_LotReceiveTrn AS x
                       WHERE x.LotNo = r.LotNo AND x.LotPaltiNo = r.LotPaltiNo), 0) AS ProcessorJobAmt
      FROM qry_LotRounds AS r)
