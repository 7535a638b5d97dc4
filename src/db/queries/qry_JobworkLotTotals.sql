-- Each job-work lot of each job worker: the pieces sent, the grey and finished pieces received,
-- and the balance still out (sent less grey received, 0 when the lot is fully back).
SELECT s.JobworkLotNo AS JobworkLotNo,
       s.JobworkCode AS JobworkCode,
       s.GreyMtrs AS SentGreyMtrs,
       coalesce(r.GreyMtrs, 0) AS RecdGreyMtrs,
       coalesce(r.FnshMtrs, 0) AS RecdFnshMtrs,
       round(s.GreyMtrs - coalesce(r.GreyMtrs, 0), 4) AS BalGreyMtrs
FROM (SELECT x.JobworkLotNo AS JobworkLotNo, xm.JobworkCode AS JobworkCode, sum(x.Mtrs) AS GreyMtrs
      FROM tbl_SentToJobworkTrn AS x
      JOIN tbl_SentToJobworkMan AS xm ON xm.SrNo = x.SrNo
      GROUP BY x.JobworkLotNo, xm.JobworkCode) AS s
LEFT JOIN (SELECT y.JobworkLotNo AS JobworkLotNo, ym.JobworkCode AS JobworkCode,
                  sum(y.RecdFnshMtrs) AS FnshMtrs, sum(y.RecdGreyMtrs) AS GreyMtrs
           FROM tbl_FnshFromJobworkTrn AS y
           JOIN tbl_FnshFromJobworkMan AS ym ON ym.SrNo = y.SrNo
           GROUP BY y.JobworkLotNo, ym.JobworkCode) AS r
    ON r.JobworkLotNo = s.JobworkLotNo AND r.JobworkCode IS s.JobworkCode
