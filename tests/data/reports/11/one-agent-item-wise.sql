-- The bill lines of one agent by book: another agent's bill, a bill without an agent, a sale
-- return and a bill after the period stay out.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
    (20, 'D''SOUZA TRADERS', 'SDR', 0), (21, 'RAJ MILLS', 'SDR', 0),
    (30, 'MEHTA BROKERS', 'SDR', 0), (31, 'PATEL AGENCY', 'SDR', 0), (40, 'JOBWORK A/C', 'SALE', 0);
INSERT INTO tbl_ItemMaster (Code, Name) VALUES (5, 'GREY POPLIN'), (6, 'WHITE CAMBRIC');
INSERT INTO tbl_SalMan (SrNo, Type, Date, BVNo, AccCode, BookCode, AgentCode, BasicAmt, InvoiceAmt) VALUES
    (1, 'SAL', '2026-04-03', '12', 20, 2, 30, 2000000, 2100000),
    (2, 'SAL', '2026-04-02', '9', 21, 40, 30, 500000, 525000),
    (3, 'SAL', '2026-04-04', '13', 21, 2, 31, 100000, 105000),
    (4, 'SAL', '2026-04-05', '14', 20, 2, 0, 100000, 105000),
    (5, 'SAL', '2027-04-01', '15', 20, 2, 30, 100000, 105000),
    (1, 'RSL', '2026-04-20', 'R-1', 20, 2, 30, 100000, 105000);
INSERT INTO tbl_SalTrn (SrNo, Type, ItemCode, Quantity, Rate, Amount, RowNo) VALUES
    (1, 'SAL', 5, 100, 10, 1000000, 1), (1, 'SAL', 6, 40, 25, 1000000, 2),
    (2, 'SAL', 6, 20.5, 24.39, 500000, 1),
    (3, 'SAL', 5, 10, 10, 100000, 1), (4, 'SAL', 5, 10, 10, 100000, 1), (5, 'SAL', 5, 10, 10, 100000, 1),
    (1, 'RSL', 5, 10, 10, 100000, 1);
