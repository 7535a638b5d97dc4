-- The lines of the send challans with their header, for the printed challan: the job worker's
-- name and address, item and job type names and the challan's print marks. Lines whose item or
-- job type has gone still print.
SELECT m.SrNo AS SrNo,
       m.ChallanNo AS ChallanNo,
       m.ChallanDate AS ChallanDate,
       m.JobworkCode AS JobworkCode,
       a.Name AS JobworkName,
       a.Add1 AS Add1,
       a.Add2 AS Add2,
       a.Add3 AS Add3,
       m.Remarks AS ChallanRemarks,
       m.TotalPcs AS TotalPcs,
       m.TotalMtrs AS TotalMtrs,
       m.SingleMultipleLots AS SingleMultipleLots,
       m.PrintTakaNo AS PrintTakaNo,
       m.PrintDesignNo AS PrintDesignNo,
       t.RowNo AS RowNo,
       t.TakaNo AS TakaNo,
       t.ItemCode AS ItemCode,
       i.Name AS ItemName,
       t.Mtrs AS Mtrs,
       t.JobTypeCode AS JobTypeCode,
       s.Name AS JobTypeName,
       t.OurLotNo AS OurLotNo,
       t.JobworkLotNo AS JobworkLotNo,
       t.Rate AS Rate,
       t.Remarks AS Remarks
FROM tbl_SentToJobworkMan AS m
JOIN tbl_SentToJobworkTrn AS t ON t.SrNo = m.SrNo
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.JobworkCode
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
LEFT JOIN tbl_DygIIFmt1StyleMaster AS s ON s.Code = t.JobTypeCode
