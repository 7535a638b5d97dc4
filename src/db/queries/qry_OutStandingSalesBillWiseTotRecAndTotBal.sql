-- The open bills of one party that a receipt can settle bill by bill: its sale bills and opening
-- sale bills, each with what was received against it up to a date (the receipts the vouchers
-- recorded against the bill and those entered with an opening bill) and the balance to treat,
-- 0 for a bill marked cleared. Only bills whose balance exceeds the given one are listed.
-- Parameters, in this order: :RecPayUpTo (receipts counted up to this date), :BillUpTo (bills
-- dated up to it), :DueUpTo (bills due up to it), :AboveBalance (money), :PartyCode.
-- reads: qry_OutStandingBillWiseTotRecPayAndTotBal
-- Its book's rows of qry_OutStandingBillWiseTotRecPayAndTotBal, in the order of the bills' dates.
-- money: InvoiceAmt, TotBillWiseRecAmt, ToTreatFinalBillWiseBalAmt
-- dates: InvDate, DueDate
SELECT Dummy, SrNo, InvDate, InvoiceNo, AccCode, AccName, InvoiceAmt, Received AS TotBillWiseRecAmt, DueDate,
       ToTreatFinalBillWiseBalAmt, Type
FROM qry_OutStandingBillWiseTotRecPayAndTotBal
WHERE Book = 'sales'
ORDER BY InvDate, EffectiveNo(InvoiceNo), Type DESC, SrNo
