-- The job-work lots sent with what came back of them, without the lot totals: one row per send
-- line, repeated for each receipt line of the same job worker and job-work lot (the receipt
-- columns NULL when nothing came back). No send table holds a weaver. The receipt lines are
-- found through the lot index, so that the lines of one job worker read no other's receipts.
-- money: RecdItemAmt, RecdTotItemAmt, RecdAddLess, RecdInvAmt
-- dates: SentChlDt, RecdInvDt
SELECT m.SrNo AS SentSrNo,
       m.ChallanNo AS SentChlNo,
       m.EffectiveChallanNo AS SentEffChlNo,
       m.ChallanDate AS SentChlDt,
       m.JobworkCode AS JobworkCode,
       a.Name AS JobworkName,
       CAST(NULL AS INTEGER) AS WeaverCode,
       CAST(NULL AS TEXT) AS WeaverName,
       t.ItemCode AS SentItemCode,
       i.Name AS SentItemName,
       t.OurLotNo AS OurLotNo,
       t.JobworkLotNo AS JobworkLotNo,
       rm.SrNo AS RecdSrNo,
       rm.ChallanNo AS RecdChlNo,
       rm.EffectiveChallanNo AS RecdEffChlNo,
       rm.InvoiceNo AS RecdInvNo,
       rm.EffectiveInvoiceNo AS RecdEffInvNo,
       rm.InvoiceDate AS RecdInvDt,
       rm.BookCode AS RecdBookCode,
       b.Name AS RecdBookName,
       r.RecdGreyMtrs AS RecdGreyMtrs,
       r.FnshItemCode AS RecdFnshItemCode,
       fi.Name AS RecdFnshItemName,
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
       s.Name AS JobTypeName,
       t.Mtrs AS SentTotLotGreyMtrs
FROM tbl_SentToJobworkTrn AS t
JOIN tbl_SentToJobworkMan AS m ON m.SrNo = t.SrNo
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.JobworkCode
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
LEFT JOIN tbl_DygIIFmt1StyleMaster AS s ON s.Code = t.JobTypeCode
LEFT JOIN tbl_FnshFromJobworkTrn AS r
    ON r.JobworkLotNo = t.JobworkLotNo AND t.JobworkLotNo <> ''
    AND EXISTS (SELECT 1 FROM tbl_FnshFromJobworkMan AS h WHERE h.SrNo = r.SrNo AND h.JobworkCode IS m.JobworkCode)
LEFT JOIN tbl_FnshFromJobworkMan AS rm ON rm.SrNo = r.SrNo
LEFT JOIN tbl_AccountMaster AS b ON b.Code = rm.BookCode
LEFT JOIN tbl_ItemMaster AS fi ON fi.Code = r.FnshItemCode
