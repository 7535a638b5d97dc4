-- Every employee's opening advance with the advances paid and returned from :From to :AsOn,
-- both days included; the sums are empty for an employee without entries in the period.
-- money: OpUpar, TotPaidAmt, TotRecdAmt
SELECT e.Code AS Code,
       e.Name AS Name,
       e.OpUpar AS OpUpar,
       s.TotPaidAmt AS TotPaidAmt,
       s.TotRecdAmt AS TotRecdAmt
FROM tbl_LoomsEmployeeMaster AS e
LEFT JOIN (SELECT EmployeeCode,
                  sum(PaidAmt) AS TotPaidAmt,
                  sum(RecdAmt) AS TotRecdAmt
           FROM tbl_EmployeeUparEntry
           WHERE UparDt >= :From AND UparDt <= :AsOn
           GROUP BY EmployeeCode) AS s ON s.EmployeeCode = e.Code
ORDER BY e.Code
