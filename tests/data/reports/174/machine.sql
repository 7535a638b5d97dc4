-- RAMU: two entries in May and one in June (outside the period); D'SOUZA: two entries on two
-- machines; SHAM: one entry and no advance. The advance balance stands on each worker's first row.
INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, OpUpar) VALUES
 (1, 'RAMU', 10000000), (2, 'D''SOUZA', 0), (3, 'SHAM', 0);
INSERT INTO tbl_EmployeeUparEntry (SrNo, UparDt, EmployeeCode, PaidAmt, RecdAmt) VALUES
 (1, '2026-05-02', 1, 2505000, 0), (2, '2026-05-20', 2, 3000000, 0), (3, '2026-06-10', 2, 0, 1000000);
INSERT INTO tbl_WorkerEfficiancyEntry (SrNo, Date, EmployeeCode, MachineName, Shift, Mtrs, Amt, Bonus) VALUES
 (1, '2026-05-03', 1, 'M-1', '1', 12000, 4500000, 500000),
 (2, '2026-05-04', 2, 'M-2', '2', 9000.5, 4000000, 0),
 (3, '2026-05-04', 1, 'M-1', '1', 11000, 4500000, 250000),
 (4, '2026-05-05', 2, 'M-3', '', 8000, 4000000, 125000),
 (5, '2026-05-06', 3, 'M-2', '3', 10000, 4250000, 0),
 (6, '2026-06-01', 1, 'M-1', '1', 13000, 4500000, 0);
