-- The job-work lots sent with what came back of them, without the lot totals: one row per send
-- line, repeated for each receipt line of the same job worker and job-work lot (the receipt
-- columns NULL when nothing came back), the masters' names beside their codes. No send table
-- holds a weaver.
-- money: RecdItemAmt, RecdTotItemAmt, RecdAddLess, RecdInvAmt
-- dates: SentChlDt, RecdInvDt
SELECT l.SentSrNo,
       l.SentChlNo,
       l.SentEffChlNo,
       l.SentChlDt,
       l.JobworkCode,
       a.Name AS JobworkName,
       l.WeaverCode,
       CAST(NULL AS TEXT) AS WeaverName,
       l.SentItemCode,
       i.Name AS SentItemName,
       l.OurLotNo,
       l.JobworkLotNo,
       l.RecdSrNo,
       l.RecdChlNo,
       l.RecdEffChlNo,
       l.RecdInvNo,
       l.RecdEffInvNo,
       l.RecdInvDt,
       l.RecdBookCode,
       b.Name AS RecdBookName,
       l.RecdGreyMtrs,
       l.RecdFnshItemCode,
       fi.Name AS RecdFnshItemName,
       l.RecdFnshMtrs,
       l.RecdLumpDetails,
       l.RecdRate,
       l.RecdItemAmt,
       l.RecdRmksTrn,
       l.RecdRowNo,
       l.RecdRmksMan,
       l.RecdTotRecdGreyMtrs,
       l.RecdTotRecdFnshMtrs,
       l.RecdTotItemAmt,
       l.RecdAddLessNar,
       l.RecdAddLess,
       l.RecdInvAmt,
       s.Name AS JobTypeName,
       l.SentTotLotGreyMtrs
FROM qry_OutstandingLotsWithJobworkLineCodes AS l
LEFT JOIN tbl_AccountMaster AS a ON a.Code = l.JobworkCode
LEFT JOIN tbl_ItemMaster AS i ON i.Code = l.SentItemCode
LEFT JOIN tbl_DygIIFmt1StyleMaster AS s ON s.Code = l.JobTypeCode
LEFT JOIN tbl_AccountMaster AS b ON b.Code = l.RecdBookCode
LEFT JOIN tbl_ItemMaster AS fi ON fi.Code = l.RecdFnshItemCode
