-- Credits from 100 to 1000 of the parties chosen, with the counter account: a debit in range, a
-- credit of another party and a credit below the range stay out.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
    (20, 'D''SOUZA TRADERS', 'SDR', 0), (21, 'RAJ MILLS', 'SDR', 0), (22, 'SHAH FABRICS', 'SDR', 0),
    (30, 'BANK OF BARODA', 'BANK', 0);
INSERT INTO tbl_TrnMan (SrNo, Type, Date, AccCode, RefAccCode, Damt, Camt, Discr, BVNo) VALUES
    (1, 'REC', '2026-04-06', 20, 30, 0, 5000000, 'CHQ 112233', 'R-1'),
    (2, 'REC', '2026-04-07', 21, 1, 0, 1000000, 'CASH', 'R-2'),
    (3, 'SAL', '2026-04-08', 21, 2, 6000000, 0, 'BILL NO. 7', '7'),
    (4, 'REC', '2026-04-09', 22, 1, 0, 3000000, 'CASH', 'R-3'),
    (5, 'REC', '2026-04-10', 20, 1, 0, 900000, 'CASH', 'R-4'),
    (6, 'RSL', '2026-06-10', 21, 2, 0, 10000000, 'RETURN OF BILL NO. 7', 'RS-1');
