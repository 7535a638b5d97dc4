-- Sale bills of one book in invoice date order: another book's, a return and a bill after the period stay out.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
    (20, 'D''SOUZA TRADERS', 'SDR', 0), (21, 'RAJ MILLS', 'SDR', 0), (22, 'SHAH FABRICS', 'SDR', 0),
    (30, 'AGENT ONE', 'SDR', 0), (40, 'JOBWORK A/C', 'SALE', 0);
INSERT INTO tbl_ItemMaster (Code, Name) VALUES (5, 'GREY POPLIN'), (6, 'WHITE CAMBRIC'), (7, 'DYED VOIL');
INSERT INTO tbl_SalMan (SrNo, Type, Date, BVNo, AccCode, BookCode, AgentCode, BasicAmt, InvoiceAmt) VALUES
    (1, 'SAL', '2026-04-03', '12', 20, 2, 30, 1000000, 1050000),
    (2, 'SAL', '2026-04-02', '9', 21, 40, 0, 2000000, 2100000),
    (3, 'SAL', '2026-05-10', '13', 22, 2, 0, 500000, 525000),
    (4, 'SAL', '2027-04-01', '14', 20, 2, 0, 700000, 735000),
    (1, 'RSL', '2026-04-20', 'R-1', 21, 2, 0, 100000, 105000);
INSERT INTO tbl_SalTrn (SrNo, Type, ItemCode, Quantity, Rate, Amount, RowNo) VALUES
    (1, 'SAL', 5, 100, 10, 1000000, 1),
    (2, 'SAL', 6, 50, 20, 1000000, 1), (2, 'SAL', 7, 40, 25, 1000000, 2),
    (3, 'SAL', 5, 25, 20, 500000, 1),
    (4, 'SAL', 5, 70, 10, 700000, 1),
    (1, 'RSL', 5, 10, 10, 100000, 1);
