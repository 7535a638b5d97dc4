-- One row per stock line of the bills: purchases (PUR) and purchase returns (RPR) from the
-- purchase lines, sale bills (SAL) and sale returns (RSL) from the sale lines, with the bill's
-- date, number and party, and the item's group and purchase rate; placeholder (ZZZ) and general
-- purchase (GPR) lines move no stock and are left out. Then one "NoType" row per item dated
-- 1980-01-01 whose Qty is the item's opening quantity.
SELECT m.Date AS EntDate,
       t.ItemCode AS ItemCode,
       i.Name AS ItemName,
       m.AccCode AS AccCode,
       a.Name AS AccName,
       t.Type AS Type,
       t.Quantity AS Qty,
       m.BVNo AS BillNo,
       i.ItemGroupCode AS ItemGroupCode,
       g.Name AS ItemGroupName,
       i.PurchaseRate AS PurchaseRate
FROM tbl_PurTrn AS t
JOIN tbl_PurMan AS m ON m.SrNo = t.SrNo AND m.Type = t.Type
JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
LEFT JOIN tbl_ItemGroupMaster AS g ON g.Code = i.ItemGroupCode
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.AccCode
WHERE t.Type IN ('PUR', 'RPR')
UNION ALL
SELECT m.Date, t.ItemCode, i.Name, m.AccCode, a.Name, t.Type, t.Quantity, m.BVNo, i.ItemGroupCode, g.Name,
       i.PurchaseRate
FROM tbl_SalTrn AS t
JOIN tbl_SalMan AS m ON m.SrNo = t.SrNo AND m.Type = t.Type
JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
LEFT JOIN tbl_ItemGroupMaster AS g ON g.Code = i.ItemGroupCode
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.AccCode
WHERE t.Type IN ('SAL', 'RSL')
UNION ALL
SELECT '1980-01-01', i.Code, i.Name, NULL, NULL, 'NoType', coalesce(i.OpQuantity, 0), NULL, i.ItemGroupCode, g.Name,
       i.PurchaseRate
FROM tbl_ItemMaster AS i
LEFT JOIN tbl_ItemGroupMaster AS g ON g.Code = i.ItemGroupCode
WHERE i.Code > 0
