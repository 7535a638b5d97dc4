-- One row per sale bill (Book "sale": the job-work bills and their returns) and per purchase-side
-- bill (Book "purchase": purchase, general purchase and return purchase) with its party, its
-- sales-tax type's name (empty when the type is gone), its amounts and its quantity (the sum of
-- its lines): the tax reports of both sides read their own book's rows.
-- money: BasicAmt, STAmt, InvoiceAmt
-- dates: Date
SELECT b.Book AS Book,
       b.Type AS Type,
       b.Date AS Date,
       b.BVNo AS BillNo,
       EffectiveNo(b.BVNo) AS EffectiveBillNo,
       b.AccCode AS AccCode,
       a.Name AS AccName,
       coalesce(x.Name, '') AS TaxName,
       coalesce(b.BasicAmt, 0) AS BasicAmt,
       coalesce(b.STAmt, 0) AS STAmt,
       coalesce(b.InvoiceAmt, 0) AS InvoiceAmt,
       b.TotBillQty AS TotBillQty
FROM (SELECT 'sale' AS Book, m.Type, m.Date, m.BVNo, m.AccCode, m.SalePurchaseTaxTypeCode, m.BasicAmt, m.STAmt,
             m.InvoiceAmt,
             (SELECT coalesce(sum(t.Quantity), 0) FROM tbl_SalTrn AS t
              WHERE t.SrNo = m.SrNo AND t.Type = m.Type) AS TotBillQty
      FROM tbl_SalMan AS m
      UNION ALL
      SELECT 'purchase', m.Type, m.Date, m.BVNo, m.AccCode, m.SalePurchaseTaxTypeCode, m.BasicAmt, m.STAmt,
             m.InvoiceAmt,
             (SELECT coalesce(sum(t.Quantity), 0) FROM tbl_PurTrn AS t
              WHERE t.SrNo = m.SrNo AND t.Type = m.Type)
      FROM tbl_PurMan AS m) AS b
LEFT JOIN tbl_AccountMaster AS a ON a.Code = b.AccCode
LEFT JOIN tbl_SalePurchaseTaxMaster AS x ON x.Code = b.SalePurchaseTaxTypeCode
