-- One row per account with the name of its group: the ledger window lists accounts by group.
SELECT a.Name AS AccountName,
       g.Name AS GroupName,
       a.Code AS Code
FROM tbl_AccountMaster AS a
LEFT JOIN tbl_GroupMaster AS g ON g.Code = a.GrpCode
