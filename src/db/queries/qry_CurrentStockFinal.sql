-- One row per item: its opening quantity and the year's totals of the stock documents (purchase
-- bills PUR, purchase returns RPR, sale bills SAL, sale returns RSL). A total is NULL when the
-- item has no line of that kind; general purchases (GPR) are expenses and move no stock. The
-- stock is OpQuantity + TotPurchaseQty + TotReturnSaleQty - TotSaleQty - TotReturnPurchaseQty.
SELECT i.Code AS Code,
       i.Name AS Name,
       i.OpQuantity AS OpQuantity,
       p.TotPurchaseQty AS TotPurchaseQty,
       s.TotSaleQty AS TotSaleQty,
       p.TotReturnPurchaseQty AS TotReturnPurchaseQty,
       s.TotReturnSaleQty AS TotReturnSaleQty
FROM tbl_ItemMaster AS i
LEFT JOIN (SELECT ItemCode,
                  SUM(CASE WHEN Type = 'PUR' THEN Quantity END) AS TotPurchaseQty,
                  SUM(CASE WHEN Type = 'RPR' THEN Quantity END) AS TotReturnPurchaseQty
           FROM tbl_PurTrn WHERE Type IN ('PUR', 'RPR') GROUP BY ItemCode) AS p
       ON p.ItemCode = i.Code
LEFT JOIN (SELECT ItemCode,
                  SUM(CASE WHEN Type = 'SAL' THEN Quantity END) AS TotSaleQty,
                  SUM(CASE WHEN Type = 'RSL' THEN Quantity END) AS TotReturnSaleQty
           FROM tbl_SalTrn WHERE Type IN ('SAL', 'RSL') GROUP BY ItemCode) AS s
       ON s.ItemCode = i.Code
WHERE i.Code > 0
