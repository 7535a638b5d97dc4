-- The rows of qry_OutstandingLotsWithJobworkLines with the masters' codes in place of their names
-- (the job type's code added): a large fill takes the few names itself instead of searching the
-- masters once per row. The receipt lines are found through the lot index, so that the lines of
-- one job worker read no other's receipts.
-- money: RecdItemAmt, RecdTotItemAmt, RecdAddLess, RecdInvAmt
-- dates: SentChlDt, RecdInvDt
SELECT m.SrNo AS SentSrNo,
       m.ChallanNo AS SentChlNo,
       m.EffectiveChallanNo AS SentEffChlNo,
       m.ChallanDate AS SentChlDt,
       m.JobworkCode AS JobworkCode,
       CAST(NULL AS INTEGER) AS WeaverCode,
       t.ItemCode AS SentItemCode,
       t.OurLotNo AS OurLotNo,
       t.JobworkLotNo AS JobworkLotNo,
       rm.SrNo AS RecdSrNo,
       rm.ChallanNo AS RecdChlNo,
       rm.EffectiveChallanNo AS RecdEffChlNo,
       rm.InvoiceNo AS RecdInvNo,
       rm.EffectiveInvoiceNo AS RecdEffInvNo,
       rm.InvoiceDate AS RecdInvDt,
       rm.BookCode AS RecdBookCode,
       r.RecdGreyMtrs AS RecdGreyMtrs,
       r.FnshItemCode AS RecdFnshItemCode,
       r.RecdFnshMtrs AS RecdFnshMtrs,
       r.LumpDetails AS RecdLumpDetails,
       r.Rate AS RecdRate,
       r.ItemAmount AS RecdItemAmt,
       r.Remarks AS RecdRmksTrn,
       r.RowNo AS RecdRowNo,
       rm.Remarks AS RecdRmksMan,
       rm.TotalRecdGreyMtrs AS RecdTotRecdGreyMtrs,
       rm.TotalRecdFnshMtrs AS RecdTotRecdFnshMtrs,
       rm.TotalItemAmt AS RecdTotItemAmt,
       rm.AddLessNarration AS RecdAddLessNar,
       rm.AddLess AS RecdAddLess,
       rm.InvoiceAmt AS RecdInvAmt,
       t.JobTypeCode AS JobTypeCode,
       t.Mtrs AS SentTotLotGreyMtrs
FROM tbl_SentToJobworkTrn AS t
JOIN tbl_SentToJobworkMan AS m ON m.SrNo = t.SrNo
LEFT JOIN tbl_FnshFromJobworkTrn AS r
    ON r.JobworkLotNo = t.JobworkLotNo AND t.JobworkLotNo <> ''
    AND EXISTS (SELECT 1 FROM tbl_FnshFromJobworkMan AS h WHERE h.SrNo = r.SrNo AND h.JobworkCode IS m.JobworkCode)
LEFT JOIN tbl_FnshFromJobworkMan AS rm ON rm.SrNo = r.SrNo
