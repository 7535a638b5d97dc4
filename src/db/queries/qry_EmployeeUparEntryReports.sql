-- One row per advance entry with its employee's details: the voucher prints it.
-- money: PaidAmt, RecdAmt, OpUpar
-- dates: UparDt
SELECT u.SrNo AS SrNo,
       u.UparDt AS UparDt,
       u.EmployeeCode AS EmployeeCode,
       e.Name AS EmployeeName,
       t.Name AS EmployeeTypeName,
       u.PaidAmt AS PaidAmt,
       u.RecdAmt AS RecdAmt,
       u.Remarks AS Remarks,
       e.Add1 AS Add1, e.Add2 AS Add2, e.Add3 AS Add3, e.City AS City, e.Phone AS Phone,
       e.SalaryPerDay AS SalaryPerDay,
       e.OpUpar AS OpUpar
FROM tbl_EmployeeUparEntry AS u
LEFT JOIN tbl_LoomsEmployeeMaster AS e ON e.Code = u.EmployeeCode
LEFT JOIN tbl_EmployeeTypeMaster AS t ON t.Code = e.EmployeeTypeCode
