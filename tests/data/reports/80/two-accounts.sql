-- Two parties ticked for the year: D'SOUZA with a sale bill, a journal line, a cash receipt and a
-- cheque (credit opening balance), AMBICA with an opening balance and nothing in the year.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
 (101, 'AMBICA MILLS', 'CASH', 5000000),
 (103, 'D''SOUZA TEXTILES', 'CASH', -12345000),
 (140, 'STATE BANK OF INDIA', '2500', 0);
INSERT INTO tbl_TrnMan (Type, Date, AccCode, Damt, Camt) VALUES
 ('ZZZ', NULL, 101, 0, 0), ('ZZZ', NULL, 103, 0, 0), ('ZZZ', NULL, 140, 0, 0);
INSERT INTO tbl_TrnMan (Type, SrNo, Date, AccCode, RefAccCode, Damt, Camt, InvoiceNo, Discr, BVNo, ChqDdNo) VALUES
 ('SAL', 7, '2026-04-05', 103, 2, 20000000, 0, 'A-7', NULL, NULL, NULL),
 ('SAL', 7, '2026-04-05', 2, 103, 0, 20000000, 'A-7', NULL, NULL, NULL),
 ('JOU', 3, '2026-04-05', 103, -1, 3000000, 0, NULL, 'RATE DIFF', 'J3', ''),
 ('CIR', 1, '2026-04-05', 103, 1, 0, 10000000, NULL, 'ON ACCOUNT', 'R1', ''),
 ('CIR', 1, '2026-04-05', 1, 103, 10000000, 0, NULL, 'ON ACCOUNT', 'R1', ''),
 ('BSB', 4, '2026-06-01', 103, 140, 0, 15000000, NULL, 'AGAINST BILL A-7', '4', '000123'),
 ('BSB', 4, '2026-06-01', 140, 103, 15000000, 0, NULL, 'AGAINST BILL A-7', '4', '000123');
