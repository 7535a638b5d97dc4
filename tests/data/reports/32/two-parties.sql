-- AMBICA with an opening balance, three entries on 5 April and one on 7 April; BHARAT with an
-- opening balance and nothing in the year (not printed); D'SOUZA paying on the year's first day.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
 (101, 'AMBICA MILLS', 'CASH', 1000000),
 (102, 'BHARAT TEX', 'CASH', 2500000),
 (103, 'D''SOUZA TEXTILES', 'CASH', -12345000);
INSERT INTO tbl_TrnMan (Type, Date, AccCode, Damt, Camt) VALUES
 ('ZZZ', NULL, 101, 0, 0), ('ZZZ', NULL, 102, 0, 0), ('ZZZ', NULL, 103, 0, 0);
INSERT INTO tbl_TrnMan (Type, SrNo, Date, AccCode, RefAccCode, Damt, Camt, InvoiceNo, Discr, BVNo, ChqDdNo) VALUES
 ('SAL', 7, '2026-04-05', 101, 2, 20000000, 0, 'A-7', NULL, NULL, NULL),
 ('CIR', 1, '2026-04-05', 101, 1, 0, 5000000, NULL, 'ON ACCOUNT', 'R1', ''),
 ('BCB', 2, '2026-04-05', 101, 1, 0, 1000000, NULL, 'CHQ', '2', '000123'),
 ('CIR', 3, '2026-04-07', 101, 1, 0, 4000000, NULL, '', '3', ''),
 ('CIR', 4, '2026-04-01', 103, 1, 0, 300000, NULL, 'PART', '4', '');
