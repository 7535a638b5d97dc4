-- One row per account group with its category's name and its main group: the printed group list,
-- the group sequence window and the final accounts (which gather and filter groups by MainGroup)
-- read it.
SELECT g.Code AS Code,
       g.Name AS "Group Name",
       g.Name AS GroupName,
       c.Name AS "Category Name",
       g.Category AS Category,
       g.Sequence AS GroupSequence,
       g.MainGroupCode AS MainGroup,
       m.Name AS MainGroupName
FROM tbl_GroupMaster AS g
LEFT JOIN tbl_GroupCategory AS c ON c.Code = g.Category
LEFT JOIN tbl_MainGroupMaster AS m ON m.Code = g.MainGroupCode
