-- A party's cheque through a bank account whose name is longer than the Particulars column and
-- than the account's heading.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
 (101, 'AMBICA MILLS', 'CASH', 0), (140, 'STATE BANK OF INDIA CURRENT ACCOUNT NO. 3021 RING ROAD BRANCH', '2500', 0);
INSERT INTO tbl_TrnMan (Type, Date, AccCode, Damt, Camt) VALUES ('ZZZ', NULL, 101, 0, 0), ('ZZZ', NULL, 140, 0, 0);
INSERT INTO tbl_TrnMan (Type, SrNo, Date, AccCode, RefAccCode, Damt, Camt, Discr, BVNo, ChqDdNo) VALUES
 ('BSB', 4, '2026-06-01', 101, 140, 0, 15000000, 'AGAINST BILL A-7', '4', '000123'),
 ('BSB', 4, '2026-06-01', 140, 101, 15000000, 0, 'AGAINST BILL A-7', '4', '000123');
