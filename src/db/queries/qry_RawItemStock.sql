-- The current stock of every item with its group: the opening quantity, plus purchases and sale
-- returns, less sales and purchase returns (the formula of qry_CurrentStockFinal).
SELECT s.Code AS ItemCode,
       s.Name AS ItemName,
       i.ItemGroupCode AS ItemGroupCode,
       g.Name AS ItemGroupName,
       coalesce(s.OpQuantity, 0) + coalesce(s.TotPurchaseQty, 0) + coalesce(s.TotReturnSaleQty, 0)
           - coalesce(s.TotSaleQty, 0) - coalesce(s.TotReturnPurchaseQty, 0) AS Quantity
FROM qry_CurrentStockFinal AS s
JOIN tbl_ItemMaster AS i ON i.Code = s.Code
LEFT JOIN tbl_ItemGroupMaster AS g ON g.Code = i.ItemGroupCode
