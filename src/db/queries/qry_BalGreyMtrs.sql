-- The one balance of job work: per job worker and job-work lot, the pieces sent to him under
-- the lot less the grey pieces his receipts took back of it. Receipts are held to it and the
-- send challans' lock keeps it; a lot never sent to the job worker has no row.
SELECT m.JobworkCode AS JobworkCode,
       t.JobworkLotNo AS JobworkLotNo,
       round(sum(t.Mtrs)
             - coalesce((SELECT sum(r.RecdGreyMtrs) FROM tbl_FnshFromJobworkTrn AS r
                         JOIN tbl_FnshFromJobworkMan AS rm ON rm.SrNo = r.SrNo
                         WHERE r.JobworkLotNo = t.JobworkLotNo AND rm.JobworkCode IS m.JobworkCode), 0), 4)
           AS TotJobworkLotNoWiseBalGreyMtrs
FROM tbl_SentToJobworkTrn AS t
JOIN tbl_SentToJobworkMan AS m ON m.SrNo = t.SrNo
GROUP BY m.JobworkCode, t.JobworkLotNo
