-- One row per attendance line with its date, employee and type. The rate and amount are the
-- line's own, which carry the month's rate changes and the daily voucher's amounts; the advance
-- balance is the one the balance routine last left in tbl_TempEmployeeUparBalanceAsOn.
-- money: SalaryAmt, BalanceAsOn
-- dates: AttenDt
SELECT m.SrNo AS SrNo,
       m.AttenDt AS AttenDt,
       t.EmployeeCode AS EmployeeCode,
       e.Name AS Name,
       e.EmployeeTypeCode AS EmployeeTypeCode,
       y.Name AS EmployeeTypeName,
       t.Shift AS Shift,
       t.Days AS Days,
       t.Rate AS SalaryPerDay,
       t.Amt AS SalaryAmt,
       b.BalanceAsOn AS BalanceAsOn
FROM tbl_AttendanceTrn AS t
JOIN tbl_AttendanceMan AS m ON m.SrNo = t.SrNo
LEFT JOIN tbl_LoomsEmployeeMaster AS e ON e.Code = t.EmployeeCode
LEFT JOIN tbl_EmployeeTypeMaster AS y ON y.Code = e.EmployeeTypeCode
LEFT JOIN tbl_TempEmployeeUparBalanceAsOn AS b ON b.Code = t.EmployeeCode
