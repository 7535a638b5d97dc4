-- The open bills of one party that a payment can settle bill by bill: its purchase and general
-- purchase bills and their opening bills, each with what was paid against it up to a date (the
-- payments the vouchers recorded against the bill and those entered with an opening bill) and
-- the balance to treat, 0 for a bill marked cleared. Only bills whose balance exceeds the given one are listed.
-- Parameters, in this order: :RecPayUpTo (payments counted up to this date), :BillUpTo (bills
-- dated up to it), :DueUpTo (bills due up to it), :AboveBalance (money), :PartyCode.
-- reads: qry_OutStandingBillWiseTotRecPayAndTotBal
-- Its book's rows of qry_OutStandingBillWiseTotRecPayAndTotBal, in the order of the bills' dates.
-- money: InvoiceAmt, TotBillWisePaidAmt, ToTreatFinalBillWiseBalAmt
-- dates: InvDate, DueDate
SELECT Dummy, SrNo, InvDate, InvoiceNo, AccCode, AccName, InvoiceAmt, Received AS TotBillWisePaidAmt, DueDate,
       ToTreatFinalBillWiseBalAmt, Type
FROM qry_OutStandingBillWiseTotRecPayAndTotBal
WHERE Book = 'purchase'
ORDER BY InvDate, EffectiveNo(InvoiceNo), Type DESC, SrNo
