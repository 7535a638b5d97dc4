-- ABC's challans of the year from 1 April 2024, summary by date: not XYZ's, not next year's.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (101, 'ABC', 'SC'), (102, 'XYZ', 'SC'), (103, 'D''SOUZA WORKS', 'SC');
INSERT INTO tbl_ItemMaster (Code, Name, Units) VALUES (1, 'GREY POPLIN', 'Pics'), (2, 'GREY CAMBRIC', 'Pics');
INSERT INTO tbl_DygIIFmt1StyleMaster (Code, JobRate, EmployeeRate, Name) VALUES (1, 0, 0, 'EMBROIDERY'), (2, 0, 0, 'PRINTING');
INSERT INTO tbl_SentToJobworkMan (SrNo, ChallanNo, EffectiveChallanNo, ChallanDate, JobworkCode, ItemCode, Remarks, TotalPcs, TotalMtrs) VALUES
 (1, '9', substr('00000000000000000000000000000000000000000000000000' || '9', -50), '2024-04-10', 101, 1, 'FIRST', 150, 150),
 (2, '10', substr('00000000000000000000000000000000000000000000000000' || '10', -50), '2024-05-02', 102, 1, '', 40, 40),
 (3, '11', substr('00000000000000000000000000000000000000000000000000' || '11', -50), '2024-06-15', 101, 1, '', 30, 30),
 (4, '12', substr('00000000000000000000000000000000000000000000000000' || '12', -50), '2024-07-01', 103, 2, '', 5, 5),
 (5, '13', substr('00000000000000000000000000000000000000000000000000' || '13', -50), '2025-04-05', 101, 1, '', 10, 10);
INSERT INTO tbl_SentToJobworkTrn (SrNo, RowNo, TakaNo, ItemCode, Mtrs, JobTypeCode, OurLotNo, JobworkLotNo, Rate, Remarks) VALUES
 (1, 1, '', 1, 100, 1, 'A1', 'A1', 12, ''),
 (1, 2, '', 2, 50, 2, 'A2', 'A2', 8, 'FOLDED'),
 (2, 1, '', 1, 40, 1, 'X1', 'X1', 10, ''),
 (3, 1, '', 1, 30, 2, 'A3', 'A3', 8, ''),
 (4, 1, '', 2, 5, 1, 'D''1', 'D''1', 9, ''),
 (5, 1, '', 1, 10, 1, 'A4', 'A4', 12, '');
