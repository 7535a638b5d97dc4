-- Per job worker and job-work lot sent to him: the item and rate of the latest send line of the
-- lot (highest serial, then line) and the balance still with him (qry_BalGreyMtrs).
SELECT b.JobworkCode AS JobworkCode,
       b.JobworkLotNo AS JobworkLotNo,
       l.ItemCode AS ItemCode,
       i.Name AS ItemName,
       b.TotJobworkLotNoWiseBalGreyMtrs AS TotJobworkLotNoWiseBalGreyMtrs,
       l.Rate AS Rate
FROM qry_BalGreyMtrs AS b
JOIN tbl_SentToJobworkTrn AS l
  ON l.rowid = (SELECT t.rowid FROM tbl_SentToJobworkTrn AS t
                JOIN tbl_SentToJobworkMan AS m ON m.SrNo = t.SrNo
                WHERE t.JobworkLotNo = b.JobworkLotNo AND m.JobworkCode IS b.JobworkCode
                ORDER BY t.SrNo DESC, t.RowNo DESC, t.rowid DESC LIMIT 1)
LEFT JOIN tbl_ItemMaster AS i ON i.Code = l.ItemCode
