-- Three job-work bills in two books: a bill of three lines (one item without a group) with 5 %
-- sales tax and 10 % discount on the basic amount discounted, a bill of D'Souza's in the dyeing
-- book, and a bill after the period.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
 (101, 'AMBICA MILLS', 'SUNDRY', 0), (103, 'D''SOUZA & CO', 'SUNDRY', 0), (150, 'DYEING SALES', 'SALE', 0);
INSERT INTO tbl_ItemGroupMaster (Code, Name) VALUES (1, 'COTTON');
INSERT INTO tbl_ItemMaster (Code, Name, ItemGroupCode) VALUES (11, 'POPLIN', 1), (12, 'CREPE', 1), (13, 'GEORGETTE', 9);
INSERT INTO tbl_SalMan (SrNo, Type, BVNo, Date, AccCode, BookCode, STPer, DisPer, DiscountOption) VALUES
 (1, 'SAL', '7', '2026-05-02', 101, 2, 5, 10, 2),
 (2, 'SAL', '8', '2026-05-03', 103, 150, 0, 0, 1),
 (3, 'SAL', '9', '2026-06-03', 101, 2, 0, 0, 1);
INSERT INTO tbl_SalTrn (SrNo, Type, ItemCode, Pieces, Quantity, Rate, Amount, RowNo) VALUES
 (1, 'SAL', 11, 2, 60, 10, 6000000, 1), (1, 'SAL', 12, 1, 15, 20, 3000000, 2), (1, 'SAL', 13, 1, 10, 10, 1000000, 3),
 (2, 'SAL', 11, 4, 40.5, 12.5, 5062500, 1),
 (3, 'SAL', 12, 1, 1, 1, 10000, 1);
