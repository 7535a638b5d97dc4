-- One row per item with its item group: the group-wise item lists.
SELECT g.Name AS ItemGroupName,
       i.Name AS ItemName,
       i.Code AS ItemCode,
       i.Units AS Units,
       i.SaleRate AS SaleRate,
       i.PurchaseRate AS PurchaseRate,
       i.OpQuantity AS OpQuantity
FROM tbl_ItemMaster AS i
LEFT JOIN tbl_ItemGroupMaster AS g ON g.Code = i.ItemGroupCode
WHERE i.Code > 0
