-- The tax deducted at source on job-work bills (SAL) and general purchase bills (GPR): one row
-- per bill with a TDS amount.
-- money: BasicAmt, TDSAmt, InvoiceAmt
-- dates: Date
SELECT m.SrNo AS SrNo,
       m.Type AS Type,
       m.Date AS Date,
       m.BVNo AS BillNo,
       EffectiveNo(m.BVNo) AS EffectiveBillNo,
       m.AccCode AS AccCode,
       a.Name AS AccName,
       coalesce(m.BasicAmt, 0) AS BasicAmt,
       coalesce(m.TDSPer, 0) AS TDSPer,
       coalesce(m.TDSAmt, 0) AS TDSAmt,
       coalesce(m.InvoiceAmt, 0) AS InvoiceAmt
FROM tbl_SalMan AS m
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.AccCode
WHERE m.Type = 'SAL' AND coalesce(m.TDSAmt, 0) <> 0
UNION ALL
SELECT m.SrNo, m.Type, m.Date, m.BVNo, EffectiveNo(m.BVNo), m.AccCode, a.Name, coalesce(m.BasicAmt, 0),
       coalesce(m.TDSPer, 0), coalesce(m.TDSAmt, 0), coalesce(m.InvoiceAmt, 0)
FROM tbl_PurMan AS m
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.AccCode
WHERE m.Type = 'GPR' AND coalesce(m.TDSAmt, 0) <> 0
