-- One row per line of a lot receipt (lots received back from a processor): the receipt's serial
-- first, its challan and invoice numbers, date, party with address, firm, trip, payment mark
-- ("YES" or "NO"), remarks and totals, then the line's number, lot and palti, item and job type,
-- job rate, pieces (finished, W-finished, damaged, grey and takas), grey rate and amount, job
-- amount, taka details and remarks. A receipt whose firm or party is gone keeps its rows with
-- those names NULL.
-- money: GreyAmount, JobAmount, TotalGreyAmt
-- dates: InvoiceDate
SELECT m.SrNo AS SrNo,
       m.ChallanNo AS ChallanNo,
       m.InvoiceNo AS InvoiceNo,
       m.InvoiceDate AS InvoiceDate,
       m.PartyCode AS PartyCode,
       a.Name AS PartyName,
       a.Add1 AS Add1,
       a.Add2 AS Add2,
       a.Add3 AS Add3,
       m.Firmcode AS FirmCode,
       f.Name AS FirmName,
       m.TripNo AS TripNo,
       m.PmtRecd AS PmtRecd,
       m.Remarks AS RemarksMan,
       m.TotalDespatchMtrs AS TotalDespatchMtrs,
       m.TotalGreyMtrs AS TotalGreyMtrs,
       m.TotalGreyAmt AS TotalGreyAmt,
       t.RowNo AS RowNo,
       t.LotNo AS LotNo,
       t.LotPaltiNo AS LotPaltiNo,
       t.ItemCode AS ItemCode,
       i.Name AS ItemName,
       t.StyleCode AS StyleCode,
       s.Name AS JobName,
       t.JobRate AS JobRate,
       t.LotOver AS LotOver,
       t.DespatchMtrs AS DespatchMtrs,
       t.WFinishMtrs AS WFinishMtrs,
       t.DamageMtrs AS DamageMtrs,
       t.GreyMtrs AS GreyMtrs,
       t.GreyRate AS GreyRate,
       t.GreyAmount AS GreyAmount,
       t.JobAmount AS JobAmount,
       t.Takas AS Takas,
       t.TakaDetails AS TakaDetails,
       t.TakaDetailsForPrint AS TakaDetailsForPrint,
       t.Remarks AS Remarks
FROM tbl_LotReceiveMan AS m
JOIN tbl_LotReceiveTrn AS t ON t.SrNo = m.SrNo
LEFT JOIN tbl_FirmMaster AS f ON f.Code = m.Firmcode
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.PartyCode
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
LEFT JOIN tbl_DygIIFmt1StyleMaster AS s ON s.Code = t.StyleCode
