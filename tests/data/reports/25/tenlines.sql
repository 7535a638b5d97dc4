-- RAMU (WEAVER) works ten days of May, one a half day at a changed rate; D'SOUZA (HELPER)
-- works two shifts on one day; a line of June lies outside the period.
INSERT INTO tbl_EmployeeTypeMaster (Code, Name) VALUES (1, 'WEAVER'), (2, 'HELPER');
INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, EmployeeTypeCode, SalaryPerDay, OpUpar) VALUES
 (1, 'RAMU', 1, 450, 10000000), (2, 'D''SOUZA', 2, 400, 0);
INSERT INTO tbl_EmployeeUparEntry (SrNo, UparDt, EmployeeCode, PaidAmt, RecdAmt) VALUES
 (1, '2026-05-02', 1, 2505000, 0), (2, '2026-05-20', 2, 3000000, 0);
INSERT INTO tbl_AttendanceMan (SrNo, AttenDt) VALUES
 (1, '2026-05-01'), (2, '2026-05-02'), (3, '2026-05-03'), (4, '2026-05-04'), (5, '2026-05-05'),
 (6, '2026-05-06'), (7, '2026-05-07'), (8, '2026-05-08'), (9, '2026-05-09'), (10, '2026-05-10'),
 (11, '2026-06-01');
INSERT INTO tbl_AttendanceTrn (SrNo, EmployeeCode, Days, Rate, Amt, RowNo, Shift) VALUES
 (1, 1, 1, 450, 4500000, 1, 1), (2, 1, 1, 450, 4500000, 1, 1), (3, 1, 1, 450, 4500000, 1, 1),
 (4, 1, 1, 450, 4500000, 1, 1), (5, 1, 0.5, 475.5, 2377500, 1, 1), (6, 1, 1, 475.5, 4755000, 1, 1),
 (7, 1, 1, 475.5, 4755000, 1, 1), (8, 1, 1, 475.5, 4755000, 1, 1), (9, 1, 1, 475.5, 4755000, 1, 1),
 (10, 1, 1, 475.5, 4755000, 1, 1), (11, 1, 1, 475.5, 4755000, 1, 1),
 (4, 2, 1, 400, 4000000, 2, 1), (4, 2, 0.5, 400, 2000000, 3, 2);
