-- Every general purchase bill and opening general purchase bill of every party, those marked
-- cleared included, with what was paid against it (by the vouchers and with an opening bill), its
-- balance and its cleared mark: the list of the window that marks bills cleared by hand.
-- Its book's rows of qry_OutStandingBillWiseMarkClear.
-- money: InvoiceAmt, TotBillWisePaidAmt, TotBillWiseBalAmt
-- dates: InvoiceDate, DueDate
SELECT SrNo, Type, InvoiceDate, DueDate, InvoiceNo, AccCode, AccName, InvoiceAmt, Received AS TotBillWisePaidAmt,
       TotBillWiseBalAmt, MarkOutStandingCleared
FROM qry_OutStandingBillWiseMarkClear
WHERE Book = 'genpur'
