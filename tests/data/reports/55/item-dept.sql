-- Four entries of dated opening quantities: two departments of one item, lines typed out of
-- date order, a quote in a remark, an entry whose item left the master.
INSERT INTO tbl_ItemMaster (Code, Name) VALUES (1, 'YARN'), (2, 'DYE');
INSERT INTO tbl_DeptMaster (Code, Name) VALUES (1, 'WEAVING'), (2, 'DYEING');
INSERT INTO tbl_ItemDeptWiseOpBalMan (SrNo, ItemCode, DeptCode) VALUES (1, 1, 1), (2, 1, 2), (3, 2, 1), (4, 9, 1);
INSERT INTO tbl_ItemDeptWiseOpBalTrn (SrNo, RowNo, OpDt, OpQty, Remarks) VALUES
 (1, 1, '2026-05-01', 12.5, 'MAY'),
 (1, 2, '2026-04-01', 10, 'D''Souza lot'),
 (2, 1, '2026-04-01', 3.125, ''),
 (3, 1, '2026-04-15', 0.5, 'SAMPLE'),
 (4, 1, '2026-04-01', 7, 'ITEM GONE');
