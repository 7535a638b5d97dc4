-- One row per account: its address as one text, its current balance (opening balance plus every
-- debit less every credit, whatever the date), the main group of its group and the name of its
-- sale/purchase tax type (shown as "Ref By Name").
-- money: CuBal, OpBal
SELECT a.Name AS Name,
       a.Code AS Code,
       trim(coalesce(a.Add1, '') || ' ' || coalesce(a.Add2, '') || ' ' || coalesce(a.Add3, '')) AS "Add",
       coalesce(a.OpBal, 0)
           + coalesce((SELECT SUM(t.Damt - t.Camt) FROM tbl_TrnMan AS t WHERE t.AccCode = a.Code), 0) AS CuBal,
       g.MainGroupCode AS MainGroupCode,
       x.Name AS RefBy,
       a.GrpCode AS GrpCode,
       g.Name AS GroupName,
       a.OpBal AS OpBal
FROM tbl_AccountMaster AS a
LEFT JOIN tbl_GroupMaster AS g ON g.Code = a.GrpCode
LEFT JOIN tbl_SalePurchaseTaxMaster AS x ON x.Code = a.SalePurchaseTaxCode
