-- One row per item returned from a machine: the serial, date, machine number, item with its name,
-- pieces, quantity and remarks. Left join: a return whose item left the master still prints.
SELECT m.SrNo AS SrNo,
       m.Date AS Date,
       m.MachineNo AS MachineNo,
       m.ItemCode AS ItemCode,
       i.Name AS ItemName,
       m.Pcs AS Pcs,
       m.Qty AS Qty,
       m.Remarks AS Remarks
FROM tbl_ItemReturnMachine AS m
LEFT JOIN tbl_ItemMaster AS i ON i.Code = m.ItemCode
