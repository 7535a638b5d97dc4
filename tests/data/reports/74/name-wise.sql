-- Items with and without rates and opening stock.
INSERT INTO tbl_ItemMaster (Code, Name, ItemGroupCode, Units, SaleRate, PurchaseRate, OpQuantity) VALUES
 (1, 'WHITE CAMBRIC', 1, 'MTRS', 42.5, 31.25, 1200.5),
 (2, 'GREY POPLIN', 1, 'MTRS', NULL, 18, 0),
 (3, 'DYE RED 5B', NULL, 'KGS', 410, 362.675, 35);
