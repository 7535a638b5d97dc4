-- One row per amount the vouchers adjusted against a job-work (SAL) bill or a purchase (PUR) or
-- general purchase (GPR) bill, with the bill's party, number, dates, amount and agent: the bill
-- rows of the books' bill-wise payment reports. A report picks its type by SalPurType, which
-- reaches the bills' type index; each part's own type test is kept off that index (the unary +),
-- or the planner would read every type of the part.
-- money: InvoiceAmt, AdjustedAmt
-- dates: InvoiceDate, DueDate, PaymentDate
SELECT a.Name AS AccName,
       b.BVNo AS InvoiceNo,
       b.Date AS InvoiceDate,
       date(b.Date, printf('%+d days', coalesce(b.DueDays, 0))) AS DueDate,
       coalesce(b.InvoiceAmt, 0) AS InvoiceAmt,
       g.Name AS AgentName,
       coalesce(r.RecPayAmount, 0) AS AdjustedAmt,
       r.RecPayDate AS PaymentDate,
       b.Type AS SalPurType,
       b.AccCode AS AccCode
FROM tbl_OutStandingRecPay AS r
JOIN tbl_SalMan AS b ON b.SrNo = r.SalPurSrNo AND b.Type = r.SalPurType
LEFT JOIN tbl_AccountMaster AS a ON a.Code = b.AccCode
LEFT JOIN tbl_AccountMaster AS g ON g.Code = b.AgentCode
WHERE +b.Type = 'SAL'
UNION ALL
SELECT a.Name, b.BVNo, b.Date, date(b.Date, printf('%+d days', coalesce(b.DueDays, 0))), coalesce(b.InvoiceAmt, 0),
       g.Name, coalesce(r.RecPayAmount, 0), r.RecPayDate, b.Type, b.AccCode
FROM tbl_OutStandingRecPay AS r
JOIN tbl_PurMan AS b ON b.SrNo = r.SalPurSrNo AND b.Type = r.SalPurType
LEFT JOIN tbl_AccountMaster AS a ON a.Code = b.AccCode
LEFT JOIN tbl_AccountMaster AS g ON g.Code = b.AgentCode
WHERE +b.Type IN ('PUR', 'GPR')
