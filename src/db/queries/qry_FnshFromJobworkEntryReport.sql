-- One row per line of a job-work receipt: the receipt's serial first, its challan and invoice
-- numbers with their effective numbers (padded for ordering), invoice date, job worker, book,
-- remarks and totals, then the line's number, job-work lot, grey and finished pieces received,
-- finished item, rate, amount and remarks. Lines whose job worker, book or item is gone keep
-- those names NULL.
-- money: TotalItemAmt, AddLess, InvoiceAmt, ItemAmount
-- dates: InvoiceDate
SELECT m.SrNo AS SrNo,
       m.ChallanNo AS ChallanNo,
       m.EffectiveChallanNo AS EffectiveChallanNo,
       m.InvoiceNo AS InvoiceNo,
       m.EffectiveInvoiceNo AS EffectiveInvoiceNo,
       m.InvoiceDate AS InvoiceDate,
       m.JobworkCode AS JobworkCode,
       a.Name AS JobworkName,
       m.BookCode AS BookCode,
       b.Name AS BookName,
       m.Remarks AS RemarksMan,
       m.TotalRecdGreyMtrs AS TotalRecdGreyMtrs,
       m.TotalRecdFnshMtrs AS TotalRecdFnshMtrs,
       m.TotalItemAmt AS TotalItemAmt,
       m.AddLessNarration AS AddLessNarration,
       m.AddLess AS AddLess,
       m.InvoiceAmt AS InvoiceAmt,
       t.RowNo AS RowNo,
       t.JobworkLotNo AS JobworkLotNo,
       t.RecdGreyMtrs AS RecdGreyMtrs,
       t.FnshItemCode AS FnshItemCode,
       i.Name AS FnshItemName,
       t.RecdFnshMtrs AS RecdFnshMtrs,
       t.LumpDetails AS LumpDetails,
       t.Rate AS Rate,
       t.ItemAmount AS ItemAmount,
       t.Remarks AS RemarksTrn
FROM tbl_FnshFromJobworkMan AS m
JOIN tbl_FnshFromJobworkTrn AS t ON t.SrNo = m.SrNo
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.JobworkCode
LEFT JOIN tbl_AccountMaster AS b ON b.Code = m.BookCode
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.FnshItemCode
