-- Purchase, general purchase and return purchase bills under two tax types, one under a tax type
-- that is gone.
INSERT INTO tbl_SalePurchaseTaxMaster (Code, Name) VALUES (11, 'VAT 5%'), (12, 'CST 2%');
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (101, 'AMBICA MILLS', 'SUNDRY', 0);
INSERT INTO tbl_PurMan (SrNo, Type, BVNo, Date, AccCode, SalePurchaseTaxTypeCode, BasicAmt, STAmt, DisAmt, AddLess, InvoiceAmt) VALUES
 (1, 'PUR', 'P1', '2026-05-01', 101, 11, 1000000, 50000, 0, 0, 1050000),
 (1, 'GPR', 'G1', '2026-05-02', 101, 12, 1000000, 20000, 10000, 500, 1010500),
 (1, 'RPR', 'RP1', '2026-05-03', 101, 11, 100000, 5000, 0, 0, 105000),
 (2, 'PUR', 'P2', '2026-05-04', 101, 99, 300000, 0, 0, 0, 300000);
