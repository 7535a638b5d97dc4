-- The outstanding bills report of the job-work (sale) bills SAL and the opening sale bills: one
-- row per bill and receipt or payment up to :RecPayUpTo, by party name, party, bill and date of
-- the receipt or payment.
-- Parameters: :RecPayUpTo, :BillUpTo, :DueUpTo, :AboveBalance, and :Book 'sales' or none (see
-- qry_OutStandingBillsRecPay).
-- reads: qry_OutStandingBillsRecPay
-- money: InvoiceAmt, TotBillWiseRecAmt, ToTreatFinalBillWiseBalAmt, RecAmt, LedgerBal
-- dates: InvoiceDate, DueDate, RecDate
SELECT SrNo, Type, InvoiceDate, DueDate, InvoiceNo, AccCode, AccName, AgentCode, AgentName, InvoiceAmt,
       TotRecPayAmt AS TotBillWiseRecAmt, ToTreatFinalBillWiseBalAmt, RecPayDate AS RecDate, RecPayAmt AS RecAmt,
       LedgerBal, MarkOutStandingCleared
FROM qry_OutStandingBillsRecPay
WHERE Book = 'sales'
ORDER BY AccName, AccCode, InvoiceDate, EffectiveInvoiceNo, Type DESC, SrNo, RecPayDate, Seq
