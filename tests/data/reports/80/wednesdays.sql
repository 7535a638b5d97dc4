-- A party's receipt and payment, both on Wednesdays, the longest day name beside its date.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (101, 'AMBICA MILLS', 'CASH', 0);
INSERT INTO tbl_TrnMan (Type, Date, AccCode, Damt, Camt) VALUES ('ZZZ', NULL, 101, 0, 0);
INSERT INTO tbl_TrnMan (Type, SrNo, Date, AccCode, RefAccCode, Damt, Camt, Discr, BVNo) VALUES
 ('CIR', 21, '2026-09-23', 101, 1, 0, 15000000, 'ON ACCOUNT', 'R21'),
 ('CIR', 21, '2026-09-23', 1, 101, 15000000, 0, 'ON ACCOUNT', 'R21'),
 ('CEP', 9, '2026-09-30', 101, 1, 2507500, 0, 'REFUND', 'P9'),
 ('CEP', 9, '2026-09-30', 1, 101, 0, 2507500, 'REFUND', 'P9');
