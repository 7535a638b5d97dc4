-- A cheque paid to a party: the bank's line and the party's line.
INSERT INTO tbl_TrnMan (SrNo, Type, TrnSrno, Date, AccCode, RefAccCode, Damt, Camt, ChqDdNo, BVNo, Discr) VALUES
 (901, 'BCB', 2, '2026-05-04', 1, 2, 0, 1250000, '000451', 'BillNo: 17', 'PAID FOR YARN'),
 (901, 'BCB', 1, '2026-05-04', 2, 1, 1250000, 0, '000451', 'BillNo: 17', 'PAID FOR YARN ');
