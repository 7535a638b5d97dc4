-- One row per line of a lot dispatch (Book "dispatch") or of a lot receipt from a processor
-- (Book "receipt"), the two documents being kept alike: the header's serial, firm, party with
-- address, payment mark, date, invoice, challan and trip numbers, remarks (ManRemarks) and
-- totals (the job total and bill details a dispatch's only), then the line with its item's and
-- job type's names. A document whose firm or party is gone keeps its rows with those names NULL.
-- The entry reports of both documents read their own book's rows.
-- money: GreyAmount, JobAmount, TotalGreyAmt, TotalJobAmt
-- dates: InvoiceDate
SELECT d.Book AS Book, d.SrNo AS SrNo, d.Firmcode AS FirmCode, f.Name AS FirmName,
       d.PartyCode AS PartyCode, a.Name AS PartyName, a.Add1 AS Add1, a.Add2 AS Add2, a.Add3 AS Add3,
       d.PmtRecd AS PmtRecd, d.InvoiceDate AS InvoiceDate, d.InvoiceNo AS InvoiceNo,
       d.ChallanNo AS ChallanNo, d.TripNo AS TripNo, d.ManRemarks AS ManRemarks,
       d.TotalDespatchMtrs AS TotalDespatchMtrs, d.TotalGreyMtrs AS TotalGreyMtrs,
       d.TotalGreyAmt AS TotalGreyAmt, d.TotalJobAmt AS TotalJobAmt, d.BillDetails AS BillDetails,
       d.RowNo AS RowNo, d.LotNo AS LotNo, d.LotPaltiNo AS LotPaltiNo, d.ItemCode AS ItemCode,
       i.Name AS ItemName, d.StyleCode AS StyleCode, s.Name AS JobName, d.JobRate AS JobRate,
       d.LotOver AS LotOver, d.DespatchMtrs AS DespatchMtrs, d.WFinishMtrs AS WFinishMtrs,
       d.DamageMtrs AS DamageMtrs, d.GreyMtrs AS GreyMtrs, d.GreyRate AS GreyRate,
       d.GreyAmount AS GreyAmount, d.JobAmount AS JobAmount, d.Takas AS Takas,
       d.TakaDetails AS TakaDetails, d.TakaDetailsForPrint AS TakaDetailsForPrint, d.Remarks AS Remarks
FROM (SELECT 'receipt' AS Book, m.SrNo, m.Firmcode, m.PartyCode, m.PmtRecd, m.InvoiceDate, m.InvoiceNo,
             m.ChallanNo, m.TripNo, m.Remarks AS ManRemarks, m.TotalDespatchMtrs, m.TotalGreyMtrs,
             m.TotalGreyAmt, NULL AS TotalJobAmt, NULL AS BillDetails, t.RowNo, t.LotNo, t.LotPaltiNo,
             t.ItemCode, t.StyleCode, t.JobRate, t.LotOver, t.DespatchMtrs, t.WFinishMtrs, t.DamageMtrs,
             t.GreyMtrs, t.GreyRate, t.GreyAmount, t.JobAmount, t.Takas, t.TakaDetails,
             t.TakaDetailsForPrint, t.Remarks
      FROM tbl_LotReceiveMan AS m
      JOIN tbl_LotReceiveTrn AS t ON t.SrNo = m.SrNo
      UNION ALL
      -- Last, so that the columns take the declared types of the dispatch's tables.
      SELECT 'dispatch', m.SrNo, m.Firmcode, m.PartyCode, m.PmtRecd, m.InvoiceDate, m.InvoiceNo,
             m.ChallanNo, m.TripNo, m.Remarks, m.TotalDespatchMtrs, m.TotalGreyMtrs, m.TotalGreyAmt,
             m.TotalJobAmt, m.BillDetails, t.RowNo, t.LotNo, t.LotPaltiNo, t.ItemCode, t.StyleCode,
             t.JobRate, t.LotOver, t.DespatchMtrs, t.WFinishMtrs, t.DamageMtrs, t.GreyMtrs, t.GreyRate,
             t.GreyAmount, t.JobAmount, t.Takas, t.TakaDetails, t.TakaDetailsForPrint, t.Remarks
      FROM tbl_DygIIFmt1InvoiceMan AS m
      JOIN tbl_DygIIFmt1InvoiceTrn AS t ON t.SrNo = m.SrNo) AS d
LEFT JOIN tbl_FirmMaster AS f ON f.Code = d.Firmcode
LEFT JOIN tbl_AccountMaster AS a ON a.Code = d.PartyCode
LEFT JOIN tbl_ItemMaster AS i ON i.Code = d.ItemCode
LEFT JOIN tbl_DygIIFmt1StyleMaster AS s ON s.Code = d.StyleCode
