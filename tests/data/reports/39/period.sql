-- ANIL: entries before the period only; BABU: none (opening 1234.50); CHETAN: before, in and
-- after the period; DINESH: after the period only; D'SOUZA: two entries in the period.
INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, OpUpar) VALUES
 (1, 'ANIL', 1000000), (2, 'BABU', 12345000), (3, 'CHETAN', 5000000), (4, 'DINESH', 2000000),
 (5, 'D''SOUZA', 0);
INSERT INTO tbl_EmployeeUparEntry (SrNo, UparDt, EmployeeCode, PaidAmt, RecdAmt, Remarks) VALUES
 (1, '2026-04-10', 1, 3000000, 0, 'FESTIVAL'),
 (2, '2026-05-02', 3, 1000000, 0, ''),
 (3, '2026-06-05', 3, 2500000, 0, 'MEDICAL'),
 (4, '2026-07-15', 3, 0, 1000000, 'FROM SALARY'),
 (5, '2026-10-01', 3, 9990000, 0, 'AFTER'),
 (6, '2026-10-05', 4, 7000000, 0, 'AFTER'),
 (7, '2026-06-01', 5, 1505000, 0, 'SCHOOL FEES'),
 (8, '2026-09-30', 5, 0, 5000, '');
