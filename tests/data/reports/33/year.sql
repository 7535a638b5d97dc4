-- YARN bought before the year and in it, sold twice and bought on one day, returned both ways;
-- DYE without movements holds 12.5, SODA without movements holds nothing.
INSERT INTO tbl_ItemGroupMaster (Code, Name) VALUES (1, 'YARNS');
INSERT INTO tbl_ItemMaster (Code, Name, ItemGroupCode, OpQuantity, PurchaseRate) VALUES
 (1, 'YARN', 1, 10.5, 2), (2, 'DYE', 1, 12.5, 4), (3, 'SODA', 1, 0, 1);
INSERT INTO tbl_AccountMaster (Code, Name) VALUES (301, 'SHAH MILLS'), (302, 'D''SOUZA PRINTS');
INSERT INTO tbl_PurMan (SrNo, Date, BVNo, AccCode, Type) VALUES
 (1, '2026-03-20', 'P-0', 301, 'PUR'), (2, '2026-04-02', 'P-1', 301, 'PUR'), (1, '2026-04-04', 'R-1', 301, 'RPR');
INSERT INTO tbl_PurTrn (SrNo, Type, ItemCode, Quantity, RowNo) VALUES
 (1, 'PUR', 1, 1.25, 1), (2, 'PUR', 1, 3, 1), (1, 'RPR', 1, 1, 1);
INSERT INTO tbl_SalMan (SrNo, Date, BVNo, AccCode, Type) VALUES
 (1, '2026-04-02', 'S-1', 302, 'SAL'), (2, '2026-04-02', 'S-2', 302, 'SAL'), (1, '2026-04-03', 'T-1', 302, 'RSL');
INSERT INTO tbl_SalTrn (SrNo, Type, ItemCode, Quantity, RowNo) VALUES
 (1, 'SAL', 1, 0.5, 1), (2, 'SAL', 1, 2, 1), (1, 'RSL', 1, 0.25, 1);
