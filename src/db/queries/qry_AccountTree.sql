-- The chart of accounts for the account tree: one row per account with its group and category,
-- a group without accounts with an empty account, a category without groups with an empty group.
-- The codes tell apart nodes of one name.
SELECT c.Name AS GroupCategoryName,
       g.Name AS GroupMasterName,
       a.Name AS AccountMasterName,
       c.Code AS GroupCategoryCode,
       g.Code AS GroupMasterCode,
       a.Code AS AccountCode
FROM tbl_GroupCategory AS c
LEFT JOIN tbl_GroupMaster AS g ON g.Category = c.Code
LEFT JOIN tbl_AccountMaster AS a ON a.GrpCode = g.Code
