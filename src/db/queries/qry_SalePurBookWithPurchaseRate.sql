-- The sale book's lines with their item's purchase rate (the item by its name, as the book holds
-- it).
-- dates: Date
-- money: ItemAmount, ExciseOnlyValAmt, SaleAmt, PartyAmt
SELECT b.*,
       (SELECT i.PurchaseRate FROM tbl_ItemMaster AS i WHERE i.Name = b.Item ORDER BY i.Code LIMIT 1) AS PurchaseRate
FROM tbl_TempSalePurBook AS b
