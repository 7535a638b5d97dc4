-- Every receipt line of the year from 1 April 2024 by job-work lot; next year's stays out.
INSERT OR IGNORE INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (101, 'ABC', 'SC'), (102, 'XYZ', 'SC'), (201, 'EMBROIDERY CHARGES', 'EX'), (202, 'PRINTING CHARGES', 'EX');
INSERT INTO tbl_ItemMaster (Code, Name, Units) VALUES (3, 'FINISH POPLIN', 'Pics'), (4, 'FINISH CAMBRIC', 'Pics');
INSERT INTO tbl_FnshFromJobworkMan (SrNo, ChallanNo, EffectiveChallanNo, InvoiceNo, EffectiveInvoiceNo, InvoiceDate, JobworkCode, BookCode, Remarks, TotalRecdGreyMtrs, TotalRecdFnshMtrs, TotalItemAmt, AddLessNarration, AddLess, InvoiceAmt) VALUES
 (1, 'C1', '', '7', substr('00000000000000000000000000000000000000000000000000' || '7', -50), '2024-04-20', 101, 201, '', 110, 108, 11800000, '', 0, 11800000),
 (2, 'C2', '', '15', substr('00000000000000000000000000000000000000000000000000' || '15', -50), '2024-05-10', 102, 202, '', 40, 40, 3200000, '', 0, 3200000),
 (3, 'C3', '', '16', substr('00000000000000000000000000000000000000000000000000' || '16', -50), '2024-07-01', 101, 202, '', 40, 40, 4000000, '', 0, 4000000),
 (4, 'C4', '', '17', substr('00000000000000000000000000000000000000000000000000' || '17', -50), '2025-04-02', 101, 201, '', 10, 10, 1000000, '', 0, 1000000);
INSERT INTO tbl_FnshFromJobworkTrn (SrNo, RowNo, JobworkLotNo, RecdGreyMtrs, FnshItemCode, RecdFnshMtrs, LumpDetails, Rate, ItemAmount, Remarks, StockBalanceMtrs) VALUES
 (1, 1, 'A1', 60, 3, 58, 'N', 10, 5800000, '', 108),
 (1, 2, 'A2', 50, 4, 50, 'N', 12, 6000000, 'SHORT 2', 108),
 (2, 1, 'X1', 40, 3, 40, 'N', 8, 3200000, '', 40),
 (3, 1, 'A1', 40, 3, 40, 'N', 10, 4000000, '', 40),
 (4, 1, 'A4', 10, 3, 10, 'N', 10, 1000000, '', 10);
