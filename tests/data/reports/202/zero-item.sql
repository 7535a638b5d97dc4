-- Four items in two groups: stock from the opening quantity, purchases and returns, sales and
-- returns; DYE sold out to 0; a placeholder line that moves nothing.
INSERT INTO tbl_ItemGroupMaster (Code, Name) VALUES (1, 'YARNS'), (2, 'CHEMICALS');
INSERT INTO tbl_ItemMaster (Code, Name, ItemGroupCode, OpQuantity) VALUES
 (1, 'YARN', 1, 10.5), (2, 'DYE', 2, 2), (3, 'D''Souza Twill', 1, 0), (4, 'SODA', 2, 1.25);
INSERT INTO tbl_PurMan (SrNo, Date, BVNo, AccCode, Type) VALUES (1, '2026-04-02', 'P-1', 0, 'PUR'), (1, '2026-04-05', 'R-1', 0, 'RPR');
INSERT INTO tbl_PurTrn (SrNo, Type, ItemCode, Quantity, RowNo) VALUES
 (1, 'PUR', 1, 5, 1), (1, 'PUR', 3, 7.75, 2), (1, 'RPR', 1, 0.5, 1), (0, 'ZZZ', 1, 100, 0);
INSERT INTO tbl_SalMan (SrNo, Date, BVNo, AccCode, Type) VALUES (1, '2026-04-10', 'S-1', 0, 'SAL'), (1, '2026-04-12', 'T-1', 0, 'RSL');
INSERT INTO tbl_SalTrn (SrNo, Type, ItemCode, Quantity, RowNo) VALUES
 (1, 'SAL', 1, 3, 1), (1, 'SAL', 2, 2, 2), (1, 'RSL', 1, 0.25, 1);
