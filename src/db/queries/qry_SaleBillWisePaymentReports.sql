-- One row per amount received against a job-work bill (type SAL) or a bill-wise opening job-work bill
-- ("OpSales"): what the voucher adjusted against it, and what was entered with an opening bill as
-- received last year; each with the bill's party, number, dates, amount and agent.
-- The rows of qry_BillWisePayments and qry_OpBillWisePayments of this book, bills first.
-- money: InvoiceAmt, AdjustedAmt
-- dates: InvoiceDate, DueDate, PaymentDate
SELECT AccName, InvoiceNo, InvoiceDate, DueDate, InvoiceAmt, AgentName, AdjustedAmt, PaymentDate, SalPurType, AccCode
FROM qry_BillWisePayments
WHERE SalPurType = 'SAL'
UNION ALL
SELECT AccName, InvoiceNo, InvoiceDate, DueDate, InvoiceAmt, AgentName, AdjustedAmt, PaymentDate, 'OpSales', AccCode
FROM qry_OpBillWisePayments
WHERE Book = 'opsales'
