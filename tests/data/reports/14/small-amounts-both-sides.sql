-- Entries of up to 500 on either side: an entry's empty side does not count as 0 in the range,
-- a larger entry, one after the period and the placeholder rows stay out.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
    (20, 'D''SOUZA TRADERS', 'SDR', 0), (21, 'RAJ MILLS', 'SDR', 0);
INSERT INTO tbl_TrnMan (SrNo, Type, Date, AccCode, RefAccCode, Damt, Camt, Discr, BVNo) VALUES
    (1, 'SAL', '2026-04-05', 20, 2, 4500000, 0, 'BILL NO. 12', '12'),
    (1, 'SAL', '2026-04-05', 2, 20, 0, 4500000, 'BILL NO. 12', '12'),
    (2, 'REC', '2026-04-09', 20, 1, 0, 1250000, 'CASH RECEIVED AGAINST BILL NO. 12 WITH THANKS', 'R-4'),
    (3, 'SAL', '2026-04-12', 21, 2, 9000000, 0, 'BILL NO. 13', '13'),
    (4, 'JRN', '2026-05-02', 21, 20, 5000000, 0, 'RATE DIFFERENCE', ''),
    (5, 'REC', '2027-04-02', 20, 1, 0, 100000, 'NEXT YEAR', '');
INSERT INTO tbl_TrnMan (Type, AccCode, Damt, Camt) VALUES ('ZZZ', 20, 0, 0);
