-- The trial balance from the start of the year up to :AsOn: one row per account of the account
-- master (an account without ledger rows has zeros) with its opening balance, the debits and
-- credits of its rows dated up to the date, its closing balance (debit positive) and its group,
-- the group's category and main group. The ledger is read in one grouped pass over the
-- account's rows in the (AccCode, Date, Damt, Camt) index. The date is compared as "+Date",
-- without the column's numeric affinity, which would otherwise try every row's date text as a
-- number first (a tenth of the pass); the rows taken are the same, a date that is not text
-- ordering before any text date either way. PloPartyCode names a party of a shared party
-- database, which this program does not keep.
-- money: OpBal, DbAmt, CrAmt, CuBal
SELECT a.Code AS AccCode,
       a.Name AS AccName,
       coalesce(a.OpBal, 0) AS OpBal,
       coalesce(t.DbAmt, 0) AS DbAmt,
       coalesce(t.CrAmt, 0) AS CrAmt,
       coalesce(a.OpBal, 0) + coalesce(t.DbAmt, 0) - coalesce(t.CrAmt, 0) AS CuBal,
       a.GrpCode AS GroupCode,
       g.GroupName AS GroupName,
       g.Category AS CategoryCode,
       g."Category Name" AS CategoryName,
       g.MainGroup AS MainGroup,
       NULL AS PloPartyCode
FROM tbl_AccountMaster AS a
LEFT JOIN (SELECT AccCode, SUM(Damt) AS DbAmt, SUM(Camt) AS CrAmt
           FROM tbl_TrnMan
           WHERE +Date <= :AsOn
           GROUP BY AccCode) AS t ON t.AccCode = a.Code
LEFT JOIN qry_GroupMasterReport AS g ON g.Code = a.GrpCode
