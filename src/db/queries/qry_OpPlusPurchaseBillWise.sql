-- The purchase bills (PUR) and the bill-wise opening purchase bills ("OpPurchase"), one row per
-- bill with its party (see qry_PurBillWise and qry_OpBillWisePending).
-- money: InvoiceAmt, OpRecPayAmt
-- dates: InvoiceDate, DueDate
SELECT * FROM qry_PurBillWise WHERE Type = 'PUR'
UNION ALL
SELECT SrNo, Type, InvoiceDate, DueDate, InvoiceNo, AccCode, AccName, InvoiceAmt, OpRecPayAmt,
       MarkOutStandingCleared, MarkClearedBy
FROM qry_OpBillWisePending WHERE Book = 'oppurchase'
