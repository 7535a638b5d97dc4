-- Job-work bills (type SAL) totalled by month, one row for each of the twelve months;
-- YearOrder puts them in the order of the financial year (April 0 .. March 11).
-- money: Amount
SELECT m.MonthNo AS MonthNo,
       m.MonthName AS MonthName,
       (m.MonthNo + 8) % 12 AS YearOrder,
       COALESCE(b.Amount, 0) AS Amount
FROM tbl_Month AS m
LEFT JOIN (SELECT CAST(strftime('%m', Date) AS INTEGER) AS MonthNo, SUM(InvoiceAmt) AS Amount
           FROM tbl_SalMan
           WHERE Type = 'SAL'
           GROUP BY CAST(strftime('%m', Date) AS INTEGER)) AS b ON b.MonthNo = m.MonthNo
