-- The rows of the job-worker detail summed per job worker, every lot; lot C, sent on two
-- challans, counts once.
INSERT INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode) VALUES ('SD', 'SUNDRY DEBTORS', 1003, '6500');
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
 (401, 'RAJ EMBROIDERY', 'SD', 0), (402, 'D''SOUZA PRINTS', 'SD', 0), (501, 'JOB WORK CHARGES', 'SD', 0);
INSERT INTO tbl_ItemMaster (Code, Name, Units) VALUES (1, 'GREY POPLIN', 'Pics'), (2, 'GREY CAMBRIC', 'Pics');
INSERT INTO tbl_DygIIFmt1StyleMaster (Code, JobRate, EmployeeRate, Name) VALUES (1, 4.5, 1, 'EMBROIDERY');
INSERT INTO tbl_SentToJobworkMan (SrNo, ChallanNo, EffectiveChallanNo, ChallanDate, JobworkCode, TotalMtrs) VALUES
 (1, 'S1', substr('00000000000000000000000000000000000000000000000000' || 'S1', -50), '2026-06-01', 401, 130),
 (2, 'S2', substr('00000000000000000000000000000000000000000000000000' || 'S2', -50), '2026-06-03', 402, 20),
 (3, 'S3', substr('00000000000000000000000000000000000000000000000000' || 'S3', -50), '2026-06-05', 402, 10);
INSERT INTO tbl_SentToJobworkTrn (SrNo, RowNo, ItemCode, Mtrs, JobTypeCode, OurLotNo, JobworkLotNo, Rate) VALUES
 (1, 1, 1, 100, 1, 'A', 'A', 12), (1, 2, 2, 30, 1, 'B', 'B', 12),
 (2, 1, 1, 20, 1, 'C', 'C', 10), (3, 1, 1, 10, 1, 'C', 'C', 10);
INSERT INTO tbl_FnshFromJobworkMan (SrNo, ChallanNo, EffectiveChallanNo, InvoiceNo, EffectiveInvoiceNo, InvoiceDate,
    JobworkCode, BookCode, TotalRecdGreyMtrs, TotalRecdFnshMtrs, TotalItemAmt, AddLess, InvoiceAmt) VALUES
 (1, 'R1', 'R1', 'INV-1', 'INV-1', '2026-06-10', 401, 501, 40, 39, 3900000, 0, 3900000),
 (2, 'R2', 'R2', 'INV-2', 'INV-2', '2026-06-11', 401, 501, 35, 34, 3400000, 0, 3400000),
 (3, 'R3', 'R3', 'INV-3', 'INV-3', '2026-06-12', 401, 501, 25, 23, 2300000, 0, 2300000),
 (4, 'R4', 'R4', 'INV-4', 'INV-4', '2026-06-15', 402, 501, 12, 12, 1200000, 0, 1200000);
INSERT INTO tbl_FnshFromJobworkTrn (SrNo, RowNo, JobworkLotNo, RecdGreyMtrs, FnshItemCode, RecdFnshMtrs, LumpDetails,
    Rate, ItemAmount) VALUES
 (1, 1, 'A', 40, 1, 39, 'N', 10, 3900000), (2, 1, 'A', 35, 1, 34, 'N', 10, 3400000),
 (3, 1, 'A', 25, 1, 23, 'N', 10, 2300000), (4, 1, 'C', 12, 1, 12, 'N', 10, 1200000);
