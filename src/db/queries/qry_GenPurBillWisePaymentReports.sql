-- One row per amount paid against a general purchase bill (type GPR) or a bill-wise opening general purchase bill
-- ("OpGenPur"): what the voucher adjusted against it, and what was entered with an opening bill as
-- paid last year; each with the bill's party, number, dates, amount and agent.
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
JOIN tbl_PurMan AS b ON b.SrNo = r.SalPurSrNo AND b.Type = r.SalPurType
LEFT JOIN tbl_AccountMaster AS a ON a.Code = b.AccCode
LEFT JOIN tbl_AccountMaster AS g ON g.Code = b.AgentCode
WHERE r.SalPurType = 'GPR'
UNION ALL
SELECT o.AccName, o.InvoiceNo, o.InvoiceDate, o.DueDate, o.InvoiceAmt, g.Name, coalesce(r.RecPayAmount, 0),
       r.RecPayDate, 'OpGenPur', o.AccCode
FROM tbl_OutStandingRecPay AS r
JOIN qry_OpBillWisePending AS o ON o.Book = 'opgenpur' AND o.SrNo = r.SalPurSrNo AND o.InvoiceNo = r.BillNo
LEFT JOIN tbl_AccountMaster AS g ON g.Code = (
    SELECT max(t.AgentCode) FROM tbl_OpSalPurBillWisePendingTrn AS t
    WHERE t.SrNo = o.SrNo AND t.Type = o.Type AND t.BillNo = o.InvoiceNo)
WHERE r.SalPurType = 'OpGenPur'
UNION ALL
SELECT o.AccName, o.InvoiceNo, o.InvoiceDate, o.DueDate, o.InvoiceAmt, g.Name, t.RecPayAmt, t.RecPayDate, 'OpGenPur',
       o.AccCode
FROM tbl_OpSalPurBillWisePendingTrn AS t
JOIN qry_OpBillWisePending AS o ON o.Book = 'opgenpur' AND o.SrNo = t.SrNo AND o.InvoiceNo = t.BillNo
LEFT JOIN tbl_AccountMaster AS g ON g.Code = t.AgentCode
WHERE t.Type = 'OpGenPur' AND coalesce(t.RecPayAmt, 0) <> 0
