-- The outstanding bills report of the general purchase bills GPR and the opening general purchase
-- bills: one row per bill and receipt or payment up to :RecPayUpTo, by party name, party, bill and
-- date of the receipt or payment.
-- Parameters: :RecPayUpTo, :BillUpTo, :DueUpTo, :AboveBalance, and :Book 'genpur' or none (see
-- qry_OutStandingBillsRecPay).
-- reads: qry_OutStandingBillsRecPay
-- money: InvoiceAmt, TotBillWisePaidAmt, ToTreatFinalBillWiseBalAmt, PaidAmt, LedgerBal
-- dates: InvoiceDate, DueDate, PaidDate
SELECT SrNo, Type, InvoiceDate, DueDate, InvoiceNo, AccCode, AccName, AgentCode, AgentName, InvoiceAmt,
       TotRecPayAmt AS TotBillWisePaidAmt, ToTreatFinalBillWiseBalAmt, RecPayDate AS PaidDate, RecPayAmt AS PaidAmt,
       LedgerBal, MarkOutStandingCleared
FROM qry_OutStandingBillsRecPay
WHERE Book = 'genpur'
ORDER BY AccName, AccCode, InvoiceDate, EffectiveInvoiceNo, Type DESC, SrNo, RecPayDate, Seq
