-- One row per round (lot and palti) of the lot register with what its job work earned and cost:
-- the job amounts of its dispatch lines (billed to the party), the job amounts of its lot
-- receipts from processors (paid to them) and the difference. ChallanDate is the round's inward
-- challan date, so that a period picks the lots received in it. Each sum reads only the round's
-- own lines through their (LotNo, LotPaltiNo) indexes; a round without lines counts 0.
-- money: DispatchJobAmt, ProcessorJobAmt, ProfitLoss
-- dates: ChallanDate
SELECT LotNo, LotPaltiNo, ChallanDate, InChallanNo, PartyName, ItemName, InPics, DispatchedPics,
       DispatchJobAmt, ProcessorJobAmt, DispatchJobAmt - ProcessorJobAmt AS ProfitLoss
FROM (SELECT t.LotNo AS LotNo,
             t.LotPaltiNo AS LotPaltiNo,
             m.ChallanDate AS ChallanDate,
             m.ChallanNo AS InChallanNo,
             a.Name AS PartyName,
             i.Name AS ItemName,
             t.Mtrs AS InPics,
             coalesce((SELECT sum(d.GreyMtrs) FROM tbl_DygIIFmt1InvoiceTrn AS d
                       WHERE d.LotNo = t.LotNo AND d.LotPaltiNo = t.LotPaltiNo), 0) AS DispatchedPics,
             coalesce((SELECT sum(d.JobAmount) FROM tbl_DygIIFmt1InvoiceTrn AS d
                       WHERE d.LotNo = t.LotNo AND d.LotPaltiNo = t.LotPaltiNo), 0) AS DispatchJobAmt,
             coalesce((SELECT sum(r.JobAmount) FROM tbl_LotReceiveTrn AS r
                       WHERE r.LotNo = t.LotNo AND r.LotPaltiNo = t.LotPaltiNo), 0) AS ProcessorJobAmt
      FROM tbl_DygIIFmt1LotRegInTrn AS t
      JOIN tbl_DygIIFmt1LotRegInMan AS m ON m.SrNo = t.SrNo
      LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.PartyCode
      LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode)
