-- One row per amount paid against a general purchase bill (type GPR) or a bill-wise opening general purchase bill
-- ("OpGenPur"): what the voucher adjusted against it, and what was entered with an opening bill as
-- paid last year; each with the bill's party, number, dates, amount and agent.
-- The rows of qry_BillWisePayments and qry_OpBillWisePayments of this book, bills first.
-- money: InvoiceAmt, AdjustedAmt
-- dates: InvoiceDate, DueDate, PaymentDate
SELECT AccName, InvoiceNo, InvoiceDate, DueDate, InvoiceAmt, AgentName, AdjustedAmt, PaymentDate, SalPurType, AccCode
FROM qry_BillWisePayments
WHERE SalPurType = 'GPR'
UNION ALL
SELECT AccName, InvoiceNo, InvoiceDate, DueDate, InvoiceAmt, AgentName, AdjustedAmt, PaymentDate, 'OpGenPur', AccCode
FROM qry_OpBillWisePayments
WHERE Book = 'opgenpur'
