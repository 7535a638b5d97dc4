-- An employee with an advance paid and one returned in the period.
-- params: :From=2026-04-01, :AsOn=2027-03-31
INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, OpUpar) VALUES (901, 'RAMESH', 10000000);
INSERT INTO tbl_EmployeeUparEntry (SrNo, UparDt, EmployeeCode, PaidAmt, RecdAmt) VALUES
 (901, '2026-05-04', 901, 2500000, 0),
 (902, '2026-06-04', 901, 0, 1000000);
