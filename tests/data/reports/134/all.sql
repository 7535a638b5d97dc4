-- Three challans of two suppliers over two dates; the challan-wise layout of them all.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
    (20, 'D''SOUZA TRADERS', 'SUNDRY CREDITORS', 0),
    (21, 'RAJ YARNS', 'SUNDRY CREDITORS', 0);
INSERT INTO tbl_ItemMaster (Code, Name) VALUES (5, 'GREY POPLIN'), (6, 'WHITE CAMBRIC');
INSERT INTO tbl_ChallanMan (SrNo, Type, Date, BVNo, AccCode, BasicAmt, InvoiceAmt, DiscountOption) VALUES
    (1, 'PUR', '2026-04-01', 'DC-11', 20, 10000000, 10000000, 1),
    (2, 'PUR', '2026-04-01', 'R-5', 21, 3000000, 3000000, 1),
    (3, 'PUR', '2026-04-05', 'DC-12', 20, 7250000, 7250000, 1);
INSERT INTO tbl_ChallanTrn (SrNo, Type, ItemCode, Description, Pieces, ItmWt, Quantity, Rate, Amount, RowNo) VALUES
    (1, 'PUR', 5, 'LOT 1', 10, 12.5, 100, 10, 10000000, 1),
    (2, 'PUR', 6, '', 3, 0, 30, 10, 3000000, 1),
    (3, 'PUR', 5, '', 4, 6.25, 50, 12, 6000000, 1),
    (3, 'PUR', 6, 'SECOND', 1, 1, 12.5, 10, 1250000, 2);
