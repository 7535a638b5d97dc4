-- Job-work bills of two months under three tax types.
INSERT INTO tbl_SalePurchaseTaxMaster (Code, Name) VALUES (11, 'VAT 5%'), (12, 'CST 2%'), (13, 'EXEMPT');
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (101, 'AMBICA MILLS', 'SUNDRY', 0);
INSERT INTO tbl_SalMan (SrNo, Type, BVNo, Date, AccCode, SalePurchaseTaxTypeCode, InvoiceAmt) VALUES
 (1, 'SAL', '1', '2026-05-01', 101, 11, 1050000), (2, 'SAL', '2', '2026-05-20', 101, 12, 1020000),
 (3, 'SAL', '3', '2026-06-02', 101, 13, 500000), (4, 'SAL', '4', '2026-06-03', 101, 11, 210000);
