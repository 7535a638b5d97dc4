-- One row per purchase-side bill (purchase "PUR", general purchase "GPR", returns "RPR") with its
-- party, its book and its agent (the party's agent named on the bill): the bill-wise purchase
-- summaries, and the agent lists of the outstanding reports. The bill's amount before and after
-- its taxes.
-- Its book's rows of qry_SalePurchaseSummary.
-- money: BasicAmt, InvoiceAmt
-- dates: Date
SELECT SrNo, Type, Date, BillNo, EffectiveBillNo, AccCode, AccName, BookName, AgentName, BasicAmt,
       InvoiceAmt
FROM qry_SalePurchaseSummary
WHERE Book = 'purchase'
