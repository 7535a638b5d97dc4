-- money: ItemAmount
-- The lines of the job work receipts as their entry shows them: the lot's item name and the
-- balance the receipt's job worker now holds of the lot (NULL for a lot never sent to him).
-- Lines whose item has gone still show.
SELECT t.SrNo AS SrNo,
       t.RowNo AS RowNo,
       '' AS Dummy,
       t.JobworkLotNo AS JobworkLotNo,
       i.Name AS GreyItem,
       round((SELECT sum(x.Mtrs) FROM tbl_SentToJobworkTrn AS x
              JOIN tbl_SentToJobworkMan AS xm ON xm.SrNo = x.SrNo
              WHERE x.JobworkLotNo = t.JobworkLotNo AND xm.JobworkCode IS m.JobworkCode)
             - coalesce((SELECT sum(y.RecdGreyMtrs) FROM tbl_FnshFromJobworkTrn AS y
                         JOIN tbl_FnshFromJobworkMan AS ym ON ym.SrNo = y.SrNo
                         WHERE y.JobworkLotNo = t.JobworkLotNo AND ym.JobworkCode IS m.JobworkCode), 0), 4)
           AS TotJobworkLotNoWiseBalGreyMtrs,
       t.RecdGreyMtrs AS RecdGreyMtrs,
       t.FnshItemCode AS FnshItemCode,
       i.Name AS FnshItemName,
       t.RecdFnshMtrs AS RecdFnshMtrs,
       t.LumpDetails AS LumpDetails,
       t.Rate AS Rate,
       t.ItemAmount AS ItemAmount,
       t.Remarks AS Remarks
FROM tbl_FnshFromJobworkTrn AS t
JOIN tbl_FnshFromJobworkMan AS m ON m.SrNo = t.SrNo
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.FnshItemCode
