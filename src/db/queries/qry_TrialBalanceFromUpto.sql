-- The trial balance of the period :From to :To: one row per account of the account master (an
-- account without ledger rows has zeros). The movements before :From are carried into OpBal
-- with the account's opening balance, so that CuBal is the balance at :To whatever the period;
-- DbAmt and CrAmt are the period's own. One grouped pass over the ledger rows up to :To.
-- money: OpBal, DbAmt, CrAmt, CuBal
SELECT a.Code AS AccCode,
       a.Name AS AccName,
       coalesce(a.OpBal, 0) + coalesce(t.Brought, 0) AS OpBal,
       coalesce(t.DbAmt, 0) AS DbAmt,
       coalesce(t.CrAmt, 0) AS CrAmt,
       coalesce(a.OpBal, 0) + coalesce(t.Brought, 0) + coalesce(t.DbAmt, 0) - coalesce(t.CrAmt, 0) AS CuBal,
       a.GrpCode AS GroupCode,
       g.GroupName AS GroupName,
       g.Category AS CategoryCode,
       g."Category Name" AS CategoryName,
       g.MainGroup AS MainGroup
FROM tbl_AccountMaster AS a
LEFT JOIN (SELECT AccCode,
                  SUM(CASE WHEN Date < :From THEN Damt - Camt ELSE 0 END) AS Brought,
                  SUM(CASE WHEN Date < :From THEN 0 ELSE Damt END) AS DbAmt,
                  SUM(CASE WHEN Date < :From THEN 0 ELSE Camt END) AS CrAmt
           FROM tbl_TrnMan
           WHERE Date <= :To
           GROUP BY AccCode) AS t ON t.AccCode = a.Code
LEFT JOIN qry_GroupMasterReport AS g ON g.Code = a.GrpCode
