-- The purchase, general purchase and return purchase bills, one row per bill
-- with its party, its sales-tax type's name (empty when the type is gone) and its amount.
-- money: BasicAmt, STAmt, InvoiceAmt
-- dates: PurchaseDate
SELECT m.Type AS Type,
       m.Date AS PurchaseDate,
       m.BVNo AS BillNo,
       m.AccCode AS AccCode,
       a.Name AS AccName,
       coalesce(x.Name, '') AS TaxName,
       coalesce(m.BasicAmt, 0) AS BasicAmt,
       coalesce(m.STAmt, 0) AS STAmt,
       coalesce(m.InvoiceAmt, 0) AS InvoiceAmt
FROM tbl_PurMan AS m
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.AccCode
LEFT JOIN tbl_SalePurchaseTaxMaster AS x ON x.Code = m.SalePurchaseTaxTypeCode
