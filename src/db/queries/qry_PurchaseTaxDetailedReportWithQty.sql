-- The purchase, general purchase and return purchase bills, one row per bill
-- with its party, its sales-tax type's name (empty when the type is gone) and its quantity (the sum of its lines).
-- Its book's rows of qry_SalePurchaseTaxDetailed.
-- money: BasicAmt, STAmt
-- dates: PurchaseDate
SELECT Type, Date AS PurchaseDate, BillNo, AccCode, AccName, TaxName, BasicAmt, STAmt, TotBillQty
FROM qry_SalePurchaseTaxDetailed
WHERE Book = 'purchase'
