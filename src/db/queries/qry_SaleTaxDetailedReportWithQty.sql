-- The job-work bills and their returns, one row per bill
-- with its party, its sales-tax type's name (empty when the type is gone) and its quantity (the sum of its lines).
-- Its book's rows of qry_SalePurchaseTaxDetailed.
-- money: BasicAmt, STAmt
-- dates: SaleDate
SELECT Type, Date AS SaleDate, BillNo, EffectiveBillNo, AccCode, AccName, TaxName, BasicAmt, STAmt,
       TotBillQty
FROM qry_SalePurchaseTaxDetailed
WHERE Book = 'sale'
