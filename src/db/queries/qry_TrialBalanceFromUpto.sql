-- The trial balance of the period :From to :To: one row per account of the account master (an
-- account without ledger rows has zeros). The movements before :From are carried into OpBal
-- with the account's opening balance, so that CuBal is the balance at :To whatever the period;
-- DbAmt and CrAmt are the period's own. The sums read only the account's rows of their dates in
-- the (AccCode, Date, ...) index, instead of testing the date of every row of the year in one
-- grouped pass (which takes twice as long): the sum before :From once per account, and the
-- period's debits and credits together in one pass over each account's rows of the period,
-- the accounts taken one after another through the index (the IN list), so that no row of the
-- period is read twice.
-- money: OpBal, DbAmt, CrAmt, CuBal
WITH t AS MATERIALIZED (
    SELECT a.Code AS AccCode,
           a.Name AS AccName,
           a.GrpCode AS GrpCode,
           coalesce(a.OpBal, 0)
               + coalesce((SELECT SUM(r.Damt - r.Camt) FROM tbl_TrnMan AS r
                           WHERE r.AccCode = a.Code AND r.Date < :From), 0) AS OpBal,
           coalesce(p.DbAmt, 0) AS DbAmt,
           coalesce(p.CrAmt, 0) AS CrAmt
    FROM tbl_AccountMaster AS a
    LEFT JOIN (SELECT r.AccCode AS AccCode, SUM(r.Damt) AS DbAmt, SUM(r.Camt) AS CrAmt
               FROM tbl_TrnMan AS r
               WHERE r.AccCode IN (SELECT Code FROM tbl_AccountMaster)
                 AND r.Date >= :From AND r.Date <= :To
               GROUP BY r.AccCode) AS p ON p.AccCode = a.Code)
SELECT t.AccCode AS AccCode,
       t.AccName AS AccName,
       t.OpBal AS OpBal,
       t.DbAmt AS DbAmt,
       t.CrAmt AS CrAmt,
       t.OpBal + t.DbAmt - t.CrAmt AS CuBal,
       t.GrpCode AS GroupCode,
       g.GroupName AS GroupName,
       g.Category AS CategoryCode,
       g."Category Name" AS CategoryName,
       g.MainGroup AS MainGroup
FROM t
LEFT JOIN qry_GroupMasterReport AS g ON g.Code = t.GrpCode
