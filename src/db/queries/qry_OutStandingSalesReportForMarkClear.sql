-- Every sale bill and opening sale bill of every party, those marked cleared included, with what
-- was received against it (by the vouchers and with an opening bill), its balance and its cleared
-- mark: the list of the window that marks bills cleared by hand.
-- Its book's rows of qry_OutStandingBillWiseMarkClear.
-- money: InvoiceAmt, TotBillWiseRecAmt, TotBillWiseBalAmt
-- dates: InvoiceDate, DueDate
SELECT SrNo, Type, InvoiceDate, DueDate, InvoiceNo, AccCode, AccName, InvoiceAmt, Received AS TotBillWiseRecAmt,
       TotBillWiseBalAmt, MarkOutStandingCleared
FROM qry_OutStandingBillWiseMarkClear
WHERE Book = 'sales'
