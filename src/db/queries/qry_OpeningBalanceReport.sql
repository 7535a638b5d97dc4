-- One row per account above code 0 with its group and opening balance (debit positive): the
-- opening balance list.
-- money: OpBal
SELECT a.Code AS AccCode,
       a.Name AS AccName,
       a.GrpCode AS GrpCode,
       g.Name AS "Group Name",
       coalesce(a.OpBal, 0) AS OpBal
FROM tbl_AccountMaster AS a
LEFT JOIN tbl_GroupMaster AS g ON g.Code = a.GrpCode
WHERE a.Code > 0
