-- Slips 4 to 10 of two banks and a cheque: serials 5 to 9 of BANK OF BARODA in April are printed;
-- slip 6 (May), slip 8 (CANARA BANK), slip 4 and 10 (outside the range) and the cheque are not.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
 (101, 'AMBICA MILLS', '9001', 0), (102, 'D''SOUZA TEXTILES', '9001', 0),
 (201, 'BANK OF BARODA', '2500', 0), (202, 'CANARA BANK', '2500', 0);
INSERT INTO tbl_TrnMan (Type, SrNo, TrnSrno, Date, AccCode, RefAccCode, Damt, Camt, Discr, BVNo, ChqDdNo) VALUES
 ('BSB', 4, 2, '2026-04-02', 201, 101, 100000, 0, '', NULL, ''),
 ('BSB', 4, 1, '2026-04-02', 101, 201, 0, 100000, '', NULL, ''),
 ('BSB', 5, 2, '2026-04-03', 201, 101, 2500000, 0, 'ADVANCE FOR YARN', 'BillNo: 11', '118820'),
 ('BSB', 5, 1, '2026-04-03', 101, 201, 0, 2500000, 'ADVANCE FOR YARN', 'BillNo: 11', '118820'),
 ('BSB', 6, 2, '2026-05-04', 201, 102, 700000, 0, '', NULL, ''),
 ('BSB', 6, 1, '2026-05-04', 102, 201, 0, 700000, '', NULL, ''),
 ('BSB', 7, 2, '2026-04-09', 201, 102, 4000000, 0, '', NULL, '118822'),
 ('BSB', 7, 1, '2026-04-09', 102, 201, 0, 4000000, '', NULL, '118822'),
 ('BSB', 8, 2, '2026-04-10', 202, 102, 900000, 0, '', NULL, ''),
 ('BSB', 8, 1, '2026-04-10', 102, 202, 0, 900000, '', NULL, ''),
 ('BSB', 9, 2, '2026-04-08', 201, 101, 1234500, 0, 'ON ACCOUNT', NULL, ''),
 ('BSB', 9, 1, '2026-04-08', 101, 201, 0, 1234500, 'ON ACCOUNT', NULL, ''),
 ('BSB', 10, 2, '2026-04-11', 201, 101, 50000, 0, '', NULL, ''),
 ('BSB', 10, 1, '2026-04-11', 101, 201, 0, 50000, '', NULL, ''),
 ('BCB', 7, 2, '2026-04-09', 201, 101, 0, 600000, '', NULL, '000451'),
 ('BCB', 7, 1, '2026-04-09', 101, 201, 600000, 0, '', NULL, '000451');
