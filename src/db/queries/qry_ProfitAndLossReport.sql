-- The trading (category 1001) and profit and loss (1002) accounts of the trial balance last built
-- into tbl_TempTrialBalanceUpto, each on the side its balance stands: Debit a debit balance,
-- Credit a credit balance as a positive amount. The closing stock (group CLST) stands on the
-- trading account's credit side at its balance. Name is the category's name; GroupSequence the
-- group's place in the statements.
-- money: Debit, Credit
SELECT t.CategoryCode AS Category,
       t.GroupCode AS GrpCode,
       t.GroupName AS GrpName,
       t.CategoryName AS Name,
       t.AccName AS AccName,
       CASE WHEN t.GroupCode = 'CLST' COLLATE NOCASE THEN 0
            WHEN t.CuBal > 0 THEN t.CuBal ELSE 0 END AS Debit,
       CASE WHEN t.GroupCode = 'CLST' COLLATE NOCASE THEN coalesce(t.CuBal, 0)
            WHEN t.CuBal < 0 THEN -t.CuBal ELSE 0 END AS Credit,
       coalesce(g.Sequence, 0) AS GroupSequence,
       t.CuBal AS CuBal,
       t.AccCode AS AccCode
FROM tbl_TempTrialBalanceUpto AS t
LEFT JOIN tbl_GroupMaster AS g ON g.Code = t.GroupCode
WHERE t.CategoryCode IN (1001, 1002)
