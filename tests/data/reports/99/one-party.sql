-- Two purchase bills of two suppliers; the book is asked for one of them.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
 (101, 'AMBICA MILLS', 'SUNDRY', 0), (102, 'BHARAT TEX', 'SUNDRY', 0);
INSERT INTO tbl_ItemMaster (Code, Name) VALUES (11, 'POPLIN'), (12, 'CREPE');
INSERT INTO tbl_PurMan (SrNo, Type, BVNo, Date, AccCode, BookCode, ExcPer) VALUES
 (1, 'PUR', 'P-1', '2026-07-01', 101, 3, 10), (2, 'PUR', 'P-2', '2026-07-02', 102, 3, 0);
INSERT INTO tbl_PurTrn (SrNo, Type, ItemCode, Pieces, Quantity, Rate, Amount, RowNo) VALUES
 (1, 'PUR', 11, 1, 100, 10, 10000000, 1), (1, 'PUR', 12, 1, 10, 5, 500000, 2),
 (2, 'PUR', 11, 1, 1, 1, 10000, 1);
