-- One row per dated opening quantity of the department-wise opening stock: the entry's serial,
-- item and department with their names, then the line's number, date, quantity and remarks.
-- Left joins: an entry whose item or department left its master still prints.
SELECT m.SrNo AS SrNo,
       m.ItemCode AS ItemCode,
       i.Name AS ItemName,
       m.DeptCode AS DeptCode,
       d.Name AS DeptName,
       t.RowNo AS RowNo,
       t.OpDt AS OpDt,
       t.OpQty AS OpQty,
       t.Remarks AS Remarks
FROM tbl_ItemDeptWiseOpBalMan AS m
JOIN tbl_ItemDeptWiseOpBalTrn AS t ON t.SrNo = m.SrNo
LEFT JOIN tbl_ItemMaster AS i ON i.Code = m.ItemCode
LEFT JOIN tbl_DeptMaster AS d ON d.Code = m.DeptCode
