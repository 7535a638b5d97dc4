-- The advance ledger's source: every employee's advance entries, and one row without a date for
-- every employee, so that an employee whose entries all lie outside the period still has a row
-- to carry the balance brought forward. BalanceBroughtForward is the employee's balance as
-- on the day before the period, left in tbl_TempEmployeeUparBalanceAsOn just before.
-- money: PaidAmt, RecdAmt, BalanceBroughtForward
-- dates: UparDt
SELECT e.Code AS Code,
       e.Name AS Name,
       u.SrNo AS SrNo,
       u.UparDt AS UparDt,
       u.PaidAmt AS PaidAmt,
       u.RecdAmt AS RecdAmt,
       u.Remarks AS Remarks,
       b.BalanceAsOn AS BalanceBroughtForward
FROM tbl_LoomsEmployeeMaster AS e
JOIN tbl_EmployeeUparEntry AS u ON u.EmployeeCode = e.Code
LEFT JOIN tbl_TempEmployeeUparBalanceAsOn AS b ON b.Code = e.Code
UNION ALL
SELECT e.Code, e.Name, NULL, NULL, NULL, NULL, NULL, b.BalanceAsOn
FROM tbl_LoomsEmployeeMaster AS e
LEFT JOIN tbl_TempEmployeeUparBalanceAsOn AS b ON b.Code = e.Code
