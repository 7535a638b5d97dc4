-- The balance-sheet accounts (category 1003) of the last trial balance: Debit the liabilities
-- side (a credit balance as a positive amount), Credit the assets side (a debit balance).
-- GroupSequence is the group's place in the statement.
-- money: Debit, Credit
SELECT t.GroupName AS GrpName,
       t.AccName AS AccName,
       coalesce(g.Sequence, 0) AS GroupSequence,
       CASE WHEN t.CuBal < 0 THEN -t.CuBal ELSE 0 END AS Debit,
       CASE WHEN t.CuBal > 0 THEN t.CuBal ELSE 0 END AS Credit,
       t.AccCode AS AccCode
FROM tbl_TempTrialBalanceUpto AS t
LEFT JOIN tbl_GroupMaster AS g ON g.Code = t.GroupCode
WHERE t.CategoryCode = 1003
