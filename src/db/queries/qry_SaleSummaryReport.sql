-- One row per sale bill (every type of tbl_SalMan; the summaries keep "SAL") with its party, its
-- book and its agent (the party's agent named on the bill): the bill-wise sale summaries, and the
-- agent lists of the outstanding and agent-wise reports. The bill's amount before and after its
-- taxes.
-- Its book's rows of qry_SalePurchaseSummary.
-- money: BasicAmt, InvoiceAmt
-- dates: Date
SELECT SrNo, Type, Date, BillNo, EffectiveBillNo, AccCode, AccName, BookName, AgentName, BasicAmt,
       InvoiceAmt
FROM qry_SalePurchaseSummary
WHERE Book = 'sale'
