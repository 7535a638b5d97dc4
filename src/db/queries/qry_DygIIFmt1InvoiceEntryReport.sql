-- One row per line of a lot dispatch: the dispatch's serial first, its firm, party and the
-- party's address, payment mark, date, invoice, challan and trip numbers, remarks, totals and
-- bill details, then the line's number, lot and palti, item and job type, job rate, pieces
-- (finish, W-finish, damage, grey and takas), grey rate and amount, job amount, taka details
-- as typed and as printed, and remarks. A dispatch whose firm or party is gone keeps its rows
-- with those names NULL.
-- Its book's rows of qry_LotJobEntryLines.
-- money: GreyAmount, JobAmount, TotalGreyAmt, TotalJobAmt
-- dates: InvoiceDate
SELECT SrNo, FirmCode, FirmName, PartyCode, PartyName, Add1, Add2, Add3, PmtRecd, InvoiceDate,
       InvoiceNo, ChallanNo, TripNo, ManRemarks AS ChallanRemarks, TotalDespatchMtrs, TotalGreyMtrs,
       TotalGreyAmt, TotalJobAmt, BillDetails, RowNo, LotNo, LotPaltiNo, ItemCode, ItemName, StyleCode,
       JobName, JobRate, LotOver, DespatchMtrs, WFinishMtrs, DamageMtrs, GreyMtrs, GreyRate, GreyAmount,
       JobAmount, Takas, TakaDetails, TakaDetailsForPrint, Remarks
FROM qry_LotJobEntryLines
WHERE Book = 'dispatch'
