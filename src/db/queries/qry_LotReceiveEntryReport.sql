-- One row per line of a lot receipt (lots received back from a processor): the receipt's serial
-- first, its challan and invoice numbers, date, party with address, firm, trip, payment mark
-- ("YES" or "NO"), remarks and totals, then the line's number, lot and palti, item and job type,
-- job rate, pieces (finished, W-finished, damaged, grey and takas), grey rate and amount, job
-- amount, taka details and remarks. A receipt whose firm or party is gone keeps its rows with
-- those names NULL.
-- Its book's rows of qry_LotJobEntryLines.
-- money: GreyAmount, JobAmount, TotalGreyAmt
-- dates: InvoiceDate
SELECT SrNo, ChallanNo, InvoiceNo, InvoiceDate, PartyCode, PartyName, Add1, Add2, Add3, FirmCode,
       FirmName, TripNo, PmtRecd, ManRemarks AS RemarksMan, TotalDespatchMtrs, TotalGreyMtrs,
       TotalGreyAmt, RowNo, LotNo, LotPaltiNo, ItemCode, ItemName, StyleCode, JobName, JobRate, LotOver,
       DespatchMtrs, WFinishMtrs, DamageMtrs, GreyMtrs, GreyRate, GreyAmount, JobAmount, Takas,
       TakaDetails, TakaDetailsForPrint, Remarks
FROM qry_LotJobEntryLines
WHERE Book = 'receipt'
