INSERT INTO tbl_EmployeeTypeMaster (Code, Name) VALUES (1, 'WEAVER');
INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, EmployeeTypeCode, SalaryPerDay, OpUpar, JoiningDate,
    LeavingDate, ImagePath) VALUES
 (4, 'RAMU', 1, 333.33, 0, '2025-02-01', '2026-12-31', '');
