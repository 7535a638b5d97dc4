-- The job-work lots sent with what came back of them: one row per send line, repeated for each
-- receipt line of the same job worker and job-work lot (the receipt columns NULL when nothing
-- came back), with the lot's totals per job worker: sent, grey and finished received, and the
-- balance still out (sent less grey received, 0 when the lot is fully back). No send table holds
-- a weaver. The totals are summed once per lot and job worker and joined back, not again for
-- every row of the lot.
-- money: RecdItemAmt, RecdTotItemAmt, RecdAddLess, RecdInvAmt
-- dates: SentChlDt, RecdInvDt
SELECT q.*,
       round(q.TotJobworkLotNoWiseSentGreyMtrs - q.TotJobworkLotNoWiseRecGreyMtrs, 4)
           AS TotJobworkLotNoWiseBalGreyMtrs
FROM (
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
           t.Mtrs AS SentTotLotGreyMtrs,
           coalesce(rt.FnshMtrs, 0) AS JobworkLotNoWiseTotRecdFnshMtrs,
           st.GreyMtrs AS TotJobworkLotNoWiseSentGreyMtrs,
           coalesce(rt.GreyMtrs, 0) AS TotJobworkLotNoWiseRecGreyMtrs
    FROM tbl_SentToJobworkTrn AS t
    JOIN tbl_SentToJobworkMan AS m ON m.SrNo = t.SrNo
    LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.JobworkCode
    LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
    LEFT JOIN tbl_DygIIFmt1StyleMaster AS s ON s.Code = t.JobTypeCode
    LEFT JOIN (SELECT x.JobworkLotNo, xm.JobworkCode, sum(x.Mtrs) AS GreyMtrs
               FROM tbl_SentToJobworkTrn AS x
               JOIN tbl_SentToJobworkMan AS xm ON xm.SrNo = x.SrNo
               GROUP BY x.JobworkLotNo, xm.JobworkCode) AS st
        ON st.JobworkLotNo = t.JobworkLotNo AND st.JobworkCode IS m.JobworkCode
    LEFT JOIN (SELECT y.JobworkLotNo, ym.JobworkCode, sum(y.RecdFnshMtrs) AS FnshMtrs,
                      sum(y.RecdGreyMtrs) AS GreyMtrs
               FROM tbl_FnshFromJobworkTrn AS y
               JOIN tbl_FnshFromJobworkMan AS ym ON ym.SrNo = y.SrNo
               GROUP BY y.JobworkLotNo, ym.JobworkCode) AS rt
        ON rt.JobworkLotNo = t.JobworkLotNo AND rt.JobworkCode IS m.JobworkCode
    LEFT JOIN (tbl_FnshFromJobworkTrn AS r JOIN tbl_FnshFromJobworkMan AS rm ON rm.SrNo = r.SrNo)
        ON r.JobworkLotNo = t.JobworkLotNo AND t.JobworkLotNo <> '' AND rm.JobworkCode IS m.JobworkCode
    LEFT JOIN tbl_AccountMaster AS b ON b.Code = rm.BookCode
    LEFT JOIN tbl_ItemMaster AS fi ON fi.Code = r.FnshItemCode
) AS q
