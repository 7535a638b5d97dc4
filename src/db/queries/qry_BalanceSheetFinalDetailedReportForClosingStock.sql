-- The closing stock (group CLST, account 4) of the last trial balance, as the balance sheet adds
-- it to the assets side: Debit its balance.
-- money: Debit, Credit
SELECT t.GroupName AS GrpName,
       t.AccName AS AccName,
       coalesce(g.Sequence, 0) AS GroupSequence,
       coalesce(t.CuBal, 0) AS Debit,
       0 AS Credit,
       t.AccCode AS AccCode
FROM tbl_TempTrialBalanceUpto AS t
LEFT JOIN tbl_GroupMaster AS g ON g.Code = t.GroupCode
WHERE t.GroupCode = 'CLST' COLLATE NOCASE
