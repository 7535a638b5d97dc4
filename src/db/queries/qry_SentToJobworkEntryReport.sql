-- One row per line of a job-work send challan: the challan's serial first, its number and its
-- effective number (padded for ordering), date, job worker with address, remarks and total
-- pieces as typed, then the line's number, item, pieces sent, job type, our and the job
-- worker's lot numbers, rate and remarks. Lines whose job worker, item or job type is gone keep
-- those names NULL.
-- dates: ChallanDate
SELECT m.SrNo AS SrNo,
       m.ChallanNo AS ChallanNo,
       m.EffectiveChallanNo AS EffectiveChallanNo,
       m.ChallanDate AS ChallanDate,
       m.JobworkCode AS JobworkCode,
       a.Name AS JobworkName,
       a.Add1 AS Add1,
       a.Add2 AS Add2,
       a.Add3 AS Add3,
       m.Remarks AS RemarksMan,
       m.TotalPcs AS TotalPcs,
       m.TotalMtrs AS TotalMtrs,
       t.RowNo AS RowNo,
       t.ItemCode AS ItemCode,
       i.Name AS ItemName,
       t.Mtrs AS Pcs,
       t.JobTypeCode AS JobTypeCode,
       s.Name AS JobTypeName,
       t.OurLotNo AS OurLotNo,
       t.JobworkLotNo AS JobworkLotNo,
       t.Rate AS Rate,
       t.Remarks AS RemarksTrn
FROM tbl_SentToJobworkMan AS m
JOIN tbl_SentToJobworkTrn AS t ON t.SrNo = m.SrNo
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.JobworkCode
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
LEFT JOIN tbl_DygIIFmt1StyleMaster AS s ON s.Code = t.JobTypeCode
