-- The job-work bills and their returns, one row per bill
-- with its party, its sales-tax type's name (empty when the type is gone) and its amount.
-- Its book's rows of qry_SalePurchaseTaxDetailed.
-- money: BasicAmt, STAmt, InvoiceAmt
-- dates: SaleDate
SELECT Type, Date AS SaleDate, BillNo, EffectiveBillNo, AccCode, AccName, TaxName, BasicAmt, STAmt,
       InvoiceAmt
FROM qry_SalePurchaseTaxDetailed
WHERE Book = 'sale'
