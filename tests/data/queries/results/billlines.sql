-- Sale and purchase-side bills with their lines: bills of several types with one serial, lines
-- out of row order, items and parties that are gone, and a line without a bill.
INSERT INTO tbl_AccountMaster (Code, Name) VALUES (7003, 'PARTY A'), (7004, 'PARTY B');
INSERT INTO tbl_ItemMaster (Code, Name) VALUES (8001, 'GREY 60'), (8002, 'FINISH 60');

INSERT INTO tbl_SalMan (SrNo, Type, Date, BVNo, AccCode, InvoiceAmt) VALUES
    (1, 'SAL', '2026-04-10', 'S/12', 7003, 1500000), (2, 'SAL', '2026-04-11', '7', 7099, 20000),
    (1, 'SRT', '2026-04-12', 'R-1', 7004, 5000);
INSERT INTO tbl_SalTrn (SrNo, Type, ItemCode, Quantity, Rate, Amount, RowNo) VALUES
    (1, 'SAL', 8002, 10.5, 100, 1050000, 2), (1, 'SAL', 8001, 4.5, 100, 450000, 1),
    (2, 'SAL', 8099, 1, 2, 20000, 1), (1, 'SRT', 8001, 0.5, 1, 5000, 1), (9, 'SAL', 8001, 1, 1, 1, 1);

INSERT INTO tbl_PurMan (SrNo, Type, Date, BVNo, AccCode, InvoiceAmt) VALUES
    (1, 'PUR', '2026-04-05', 'P-1', 7004, 300000), (1, 'GPR', '2026-04-06', 'G-1', 7003, 10000),
    (2, 'RPR', '2026-04-07', 'X/3', 7098, 500);
INSERT INTO tbl_PurTrn (SrNo, Type, ItemCode, Quantity, Rate, Amount, RowNo) VALUES
    (1, 'PUR', 8001, 30, 10, 300000, 1), (1, 'GPR', NULL, 1, 1, 10000, 1), (2, 'RPR', 8002, 0.05, 1, 500, 1),
    (3, 'PUR', 8001, 1, 1, 1, 1);

-- Sales-tax types of the bills, one gone, and the bills' amounts before and after the tax.
INSERT INTO tbl_SalePurchaseTaxMaster (Code, Name) VALUES (71, 'VAT 4%'), (72, 'CST 2%');
UPDATE tbl_SalMan SET SalePurchaseTaxTypeCode = 71, BasicAmt = 1440000, STAmt = 60000 WHERE SrNo = 1 AND Type = 'SAL';
UPDATE tbl_SalMan SET SalePurchaseTaxTypeCode = 79 WHERE SrNo = 2;
UPDATE tbl_PurMan SET SalePurchaseTaxTypeCode = 72, BasicAmt = 294000, STAmt = 6000 WHERE Type = 'PUR';
