-- Purchase bills party-wise of every party but one; the general purchase stays out.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
    (20, 'D''SOUZA TRADERS', 'SCR', 0), (21, 'RAJ YARNS', 'SCR', 0), (22, 'SHAH DYES', 'SCR', 0);
INSERT INTO tbl_PurMan (SrNo, Type, Date, BVNo, AccCode, BookCode, AgentCode, BasicAmt, InvoiceAmt) VALUES
    (1, 'PUR', '2026-04-03', 'P-1', 20, 3, NULL, 1000000, 1050000),
    (2, 'PUR', '2026-04-09', 'P-2', 21, 3, NULL, 2000000, 2100000),
    (3, 'PUR', '2026-04-05', 'P-3', 22, 3, NULL, 300000, 315000),
    (4, 'PUR', '2026-05-01', 'P-4', 22, 3, NULL, 400000, 420000),
    (1, 'GPR', '2026-04-04', 'G-1', 22, 3, NULL, 90000, 90000);
