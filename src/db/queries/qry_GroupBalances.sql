-- One row per group with the sums of its accounts: opening balances, every debit and credit
-- whatever the date, and the current balance (debit positive); a group without accounts has 0.
-- money: OpBal, DbAmt, CrAmt, CuBal
SELECT g.Code AS Code,
       g.Name AS Name,
       c.Name AS "Category Name",
       coalesce(s.OpBal, 0) AS OpBal,
       coalesce(s.DbAmt, 0) AS DbAmt,
       coalesce(s.CrAmt, 0) AS CrAmt,
       coalesce(s.OpBal, 0) + coalesce(s.DbAmt, 0) - coalesce(s.CrAmt, 0) AS CuBal
FROM tbl_GroupMaster AS g
LEFT JOIN tbl_GroupCategory AS c ON c.Code = g.Category
LEFT JOIN (SELECT a.GrpCode AS GrpCode,
                  SUM(coalesce(a.OpBal, 0)) AS OpBal,
                  SUM(coalesce(t.DbAmt, 0)) AS DbAmt,
                  SUM(coalesce(t.CrAmt, 0)) AS CrAmt
           FROM tbl_AccountMaster AS a
           LEFT JOIN (SELECT AccCode, SUM(Damt) AS DbAmt, SUM(Camt) AS CrAmt
                      FROM tbl_TrnMan GROUP BY AccCode) AS t ON t.AccCode = a.Code
           GROUP BY a.GrpCode) AS s ON s.GrpCode = g.Code
