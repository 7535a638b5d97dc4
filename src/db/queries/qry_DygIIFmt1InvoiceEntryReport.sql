-- One row per line of a lot dispatch: the dispatch's serial first, its firm, party and the
-- party's address, payment mark, date, invoice, challan and trip numbers, remarks, totals and
-- bill details, then the line's number, lot and palti, item and job type, job rate, pieces
-- (finish, W-finish, damage, grey and takas), grey rate and amount, job amount, taka details
-- as typed and as printed, and remarks. A dispatch whose firm or party is gone keeps its rows
-- with those names NULL.
-- money: GreyAmount, JobAmount, TotalGreyAmt, TotalJobAmt
-- dates: InvoiceDate
SELECT m.SrNo AS SrNo,
       m.Firmcode AS FirmCode,
       f.Name AS FirmName,
       m.PartyCode AS PartyCode,
       a.Name AS PartyName,
       a.Add1 AS Add1,
       a.Add2 AS Add2,
       a.Add3 AS Add3,
       m.PmtRecd AS PmtRecd,
       m.InvoiceDate AS InvoiceDate,
       m.InvoiceNo AS InvoiceNo,
       m.ChallanNo AS ChallanNo,
       m.TripNo AS TripNo,
       m.Remarks AS ChallanRemarks,
       m.TotalDespatchMtrs AS TotalDespatchMtrs,
       m.TotalGreyMtrs AS TotalGreyMtrs,
       m.TotalGreyAmt AS TotalGreyAmt,
       m.TotalJobAmt AS TotalJobAmt,
       m.BillDetails AS BillDetails,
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
FROM tbl_DygIIFmt1InvoiceMan AS m
JOIN tbl_DygIIFmt1InvoiceTrn AS t ON t.SrNo = m.SrNo
LEFT JOIN tbl_FirmMaster AS f ON f.Code = m.Firmcode
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.PartyCode
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
LEFT JOIN tbl_DygIIFmt1StyleMaster AS s ON s.Code = t.StyleCode
