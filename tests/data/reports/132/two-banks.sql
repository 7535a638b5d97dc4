-- Two banks: BANK OF BARODA with two cheques and a slip, CANARA BANK with a slip and a cheque; a
-- party's own lines are left out of the bank book.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
 (101, 'AMBICA MILLS', '9001', 0), (102, 'D''SOUZA TEXTILES', '9001', 0),
 (201, 'BANK OF BARODA', '2500', 10000000), (202, 'CANARA BANK', '2500', 0);
INSERT INTO tbl_TrnMan (Type, AccCode, Damt, Camt) VALUES ('ZZZ', 101, 0, 0), ('ZZZ', 102, 0, 0),
 ('ZZZ', 201, 0, 0), ('ZZZ', 202, 0, 0);
INSERT INTO tbl_TrnMan (Type, SrNo, TrnSrno, Date, AccCode, RefAccCode, Damt, Camt, Discr, ChqDdNo) VALUES
 ('BCB', 1, 2, '2026-04-03', 201, 101, 0, 2500000, 'ADVANCE FOR YARN', '000451'),
 ('BCB', 1, 1, '2026-04-03', 101, 201, 2500000, 0, 'ADVANCE FOR YARN', '000451'),
 ('BSB', 1, 2, '2026-04-07', 201, 102, 4000000, 0, 'AGAINST BILL A-7', '118822'),
 ('BSB', 1, 1, '2026-04-07', 102, 201, 0, 4000000, 'AGAINST BILL A-7', '118822'),
 ('BCB', 2, 2, '2026-04-20', 201, 102, 0, 500000, '', '000452'),
 ('BCB', 2, 1, '2026-04-20', 102, 201, 500000, 0, '', '000452'),
 ('BSB', 2, 2, '2026-04-05', 202, 101, 1234500, 0, 'ON ACCOUNT', ''),
 ('BSB', 2, 1, '2026-04-05', 101, 202, 0, 1234500, 'ON ACCOUNT', ''),
 ('BCB', 3, 2, '2026-05-02', 202, 102, 0, 300000, '', '000009'),
 ('BCB', 3, 1, '2026-05-02', 102, 202, 300000, 0, '', '000009');
