-- Money paid into the bank by a party: the bank's line and the party's line.
INSERT INTO tbl_TrnMan (SrNo, Type, TrnSrno, Date, AccCode, RefAccCode, Damt, Camt, ChqDdNo, BVNo, Discr) VALUES
 (902, 'BSB', 2, '2026-05-06', 1, 2, 830000, 0, '000127', 'Slip: 4', 'CASH DEPOSITED'),
 (902, 'BSB', 1, '2026-05-06', 2, 1, 0, 830000, '000127', 'Slip: 4', 'CASH DEPOSITED');
