-- The cash book over two days of April: a receipt and two payments on the 3rd, a receipt on the
-- 5th; the cash account opens with 1,000.00 in hand.
UPDATE tbl_AccountMaster SET OpBal = 10000000 WHERE Code = 1;
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
 (101, 'AMBICA MILLS', 'CASH', 0), (105, 'SHAH FABRICS', 'CASH', 0);
INSERT INTO tbl_TrnMan (Type, Date, AccCode, Damt, Camt) VALUES ('ZZZ', NULL, 101, 0, 0), ('ZZZ', NULL, 105, 0, 0);
INSERT INTO tbl_TrnMan (Type, SrNo, Date, AccCode, RefAccCode, Damt, Camt, InvoiceNo, Discr, BVNo, ChqDdNo) VALUES
 ('CEP', 2, '2026-04-03', 1, 105, 0, 500000, NULL, 'WAGES', '2', ''),
 ('CEP', 2, '2026-04-03', 105, 1, 500000, 0, NULL, 'WAGES', '2', ''),
 ('CEP', 3, '2026-04-03', 1, 101, 0, 2500000, NULL, '', '3', ''),
 ('CEP', 3, '2026-04-03', 101, 1, 2500000, 0, NULL, '', '3', ''),
 ('CIR', 1, '2026-04-03', 1, 101, 7500000, 0, NULL, 'ON ACCOUNT', '1', ''),
 ('CIR', 1, '2026-04-03', 101, 1, 0, 7500000, NULL, 'ON ACCOUNT', '1', ''),
 ('CIR', 4, '2026-04-05', 1, 105, 1234500, 0, NULL, '', '4', ''),
 ('CIR', 4, '2026-04-05', 105, 1, 0, 1234500, NULL, '', '4', '');
