-- One row per item with its item group and its stock: opening quantity plus purchases and sale
-- returns less sales and purchase returns (the year's totals of the current stock).
SELECT g.Name AS ItemGroupName,
       s.Code AS Code,
       s.Name AS Name,
       i.Units AS Units,
       coalesce(s.OpQuantity, 0) AS OpQuantity,
       coalesce(s.TotPurchaseQty, 0) + coalesce(s.TotReturnSaleQty, 0) AS InQty,
       coalesce(s.TotSaleQty, 0) + coalesce(s.TotReturnPurchaseQty, 0) AS OutQty,
       coalesce(s.OpQuantity, 0) + coalesce(s.TotPurchaseQty, 0) + coalesce(s.TotReturnSaleQty, 0)
           - coalesce(s.TotSaleQty, 0) - coalesce(s.TotReturnPurchaseQty, 0) AS BalQty
FROM qry_CurrentStockFinal AS s
INNER JOIN tbl_ItemMaster AS i ON i.Code = s.Code
LEFT JOIN tbl_ItemGroupMaster AS g ON g.Code = i.ItemGroupCode
