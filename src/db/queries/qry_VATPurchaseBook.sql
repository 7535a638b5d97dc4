-- The purchase register of VAT form 201B: one row per purchase or general purchase bill with its
-- supplier, its amounts and its sales-tax type.
-- money: BasicAmt, STAmt, ASTAmt, InvoiceAmt
-- dates: BillDate
SELECT m.SrNo AS SrNo,
       m.Type AS Type,
       m.BVNo AS BillNo,
       EffectiveNo(m.BVNo) AS EffectiveBillNo,
       m.Date AS BillDate,
       m.AccCode AS AccCode,
       a.Name AS AccName,
       coalesce(m.BasicAmt, 0) AS BasicAmt,
       coalesce(m.STPer, 0) AS STPer,
       coalesce(m.STAmt, 0) AS STAmt,
       coalesce(m.ASTAmt, 0) AS ASTAmt,
       coalesce(m.InvoiceAmt, 0) AS InvoiceAmt,
       x.Name AS TaxName
FROM tbl_PurMan AS m
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.AccCode
LEFT JOIN tbl_SalePurchaseTaxMaster AS x ON x.Code = m.SalePurchaseTaxTypeCode
WHERE m.Type IN ('PUR', 'GPR')
