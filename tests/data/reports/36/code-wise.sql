-- Employees of two types, one who left, one without a type.
INSERT INTO tbl_EmployeeTypeMaster (Code, Name) VALUES (1, 'WEAVER'), (2, 'HELPER');
INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, EmployeeTypeCode, Phone, SalaryPerDay, JoiningDate, LeavingDate) VALUES
 (2, 'SURESH PATIL', 2, NULL, 350, '2025-06-01', '2026-05-31'),
 (1, 'RAMESH YADAV', 1, '98250 11111', 525.5, '2024-04-01', NULL),
 (3, 'ANIL KUMAR', NULL, NULL, NULL, NULL, NULL);
