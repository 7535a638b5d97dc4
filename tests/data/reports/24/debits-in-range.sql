-- Debits from 250 to 1000 of every party with their counter accounts and narration, the bounds
-- included: a debit of 1000.01 and the credits stay out.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
    (20, 'D''SOUZA TRADERS', 'SDR', 0), (21, 'RAJ MILLS', 'SDR', 0);
INSERT INTO tbl_TrnMan (SrNo, Type, Date, AccCode, RefAccCode, Damt, Camt, Discr, BVNo) VALUES
    (1, 'SAL', '2026-04-05', 20, 2, 2500000, 0, 'BILL NO. 1', '1'),
    (2, 'SAL', '2026-04-06', 20, 2, 10000100, 0, 'BILL NO. 2', '2'),
    (3, 'SAL', '2026-04-07', 21, 2, 10000000, 0, 'BILL NO. 3', '3'),
    (4, 'PAY', '2026-04-08', 21, 1, 7500000, 0, 'ADVANCE PAID', 'P-1'),
    (5, 'REC', '2026-04-09', 21, 1, 0, 5000000, 'CASH', 'R-1');
