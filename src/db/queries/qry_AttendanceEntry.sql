-- One row per attendance line with its date and its employee: the employee master's date
-- rules and the attendance sheet read it.
-- money: Amt
-- dates: AttenDt
SELECT t.EmployeeCode AS EmployeeCode,
       e.Name AS EmployeeName,
       y.Name AS EmployeeTypeName,
       e.SalaryPerDay AS SalaryPerDay,
       CAST(strftime('%m', m.AttenDt) AS INTEGER) AS AttenMonth,
       m.AttenDt AS AttenDt,
       t.Days AS Days,
       t.Rate AS Rate,
       t.Amt AS Amt
FROM tbl_AttendanceTrn AS t
JOIN tbl_AttendanceMan AS m ON m.SrNo = t.SrNo
LEFT JOIN tbl_LoomsEmployeeMaster AS e ON e.Code = t.EmployeeCode
LEFT JOIN tbl_EmployeeTypeMaster AS y ON y.Code = e.EmployeeTypeCode
