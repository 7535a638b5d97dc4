-- One row per worker efficiency entry with the worker's name and advance balance, as the
-- balance routine last left it in tbl_TempEmployeeUparBalanceAsOn. The serial comes first: the
-- on-line grid opens the entry by it.
-- money: Amt, Bonus, BalanceAsOn
-- dates: Date
SELECT w.SrNo AS SrNo,
       w.Date AS Date,
       w.EmployeeCode AS EmployeeCode,
       e.Name AS WorkerName,
       w.MachineName AS MachineName,
       w.Shift AS Shift,
       w.Mtrs AS Mtrs,
       w.Amt AS Amt,
       w.Bonus AS Bonus,
       b.BalanceAsOn AS BalanceAsOn
FROM tbl_WorkerEfficiancyEntry AS w
LEFT JOIN tbl_LoomsEmployeeMaster AS e ON e.Code = w.EmployeeCode
LEFT JOIN tbl_TempEmployeeUparBalanceAsOn AS b ON b.Code = w.EmployeeCode
