-- The outstanding table just filled, summed per party and bill month: the balance of the party's
-- bills of that month (their first rows carry it), the month's first and last day, the first
-- and last day of the months its bills fall due in, and the party's ledger balance.
-- money: TotMonthlyPartyWiseBalAmt, LedgerBal
-- dates: InvoiceMonthFirstDate, InvoiceMonthLastDate, DueMonthFirstDate, DueMonthLastDate
SELECT o.AccName AS AccName,
       o.AccCode AS AccCode,
       date(o.InvoiceDate, 'start of month') AS InvoiceMonthFirstDate,
       date(o.InvoiceDate, 'start of month', '+1 month', '-1 day') AS InvoiceMonthLastDate,
       date(min(o.DueDate), 'start of month') AS DueMonthFirstDate,
       date(max(o.DueDate), 'start of month', '+1 month', '-1 day') AS DueMonthLastDate,
       coalesce(sum(o.TotBillWiseBalAmt), 0) AS TotMonthlyPartyWiseBalAmt,
       max(o.LedgerBal) AS LedgerBal
FROM tbl_TempOutStandingSalPur AS o
GROUP BY o.AccCode, o.AccName, date(o.InvoiceDate, 'start of month')
