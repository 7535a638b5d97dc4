-- One row per amount received or paid against a bill-wise opening bill ("OpSales", "OpPurchase",
-- "OpGenPur"): what a voucher adjusted against it, and what was entered with it as received or
-- paid last year; each with the bill's party, number, dates, amount and agent. The opening rows of
-- the books' bill-wise payment reports: a report picks its book by Book, the type in small
-- letters, which reaches the opening bills before their lines are summed.
-- money: InvoiceAmt, AdjustedAmt
-- dates: InvoiceDate, DueDate, PaymentDate
SELECT o.AccName AS AccName,
       o.InvoiceNo AS InvoiceNo,
       o.InvoiceDate AS InvoiceDate,
       o.DueDate AS DueDate,
       o.InvoiceAmt AS InvoiceAmt,
       g.Name AS AgentName,
       coalesce(r.RecPayAmount, 0) AS AdjustedAmt,
       r.RecPayDate AS PaymentDate,
       o.AccCode AS AccCode,
       o.Book AS Book
FROM tbl_OutStandingRecPay AS r
JOIN qry_OpBillWisePending AS o ON r.SalPurType = o.Type AND o.SrNo = r.SalPurSrNo AND o.InvoiceNo = r.BillNo
LEFT JOIN tbl_AccountMaster AS g ON g.Code = (
    SELECT max(t.AgentCode) FROM tbl_OpSalPurBillWisePendingTrn AS t
    WHERE t.SrNo = o.SrNo AND t.Type = o.Type AND t.BillNo = o.InvoiceNo)
UNION ALL
SELECT o.AccName, o.InvoiceNo, o.InvoiceDate, o.DueDate, o.InvoiceAmt, g.Name, t.RecPayAmt, t.RecPayDate, o.AccCode,
       o.Book
FROM tbl_OpSalPurBillWisePendingTrn AS t
JOIN qry_OpBillWisePending AS o ON t.Type = o.Type AND o.SrNo = t.SrNo AND o.InvoiceNo = t.BillNo
LEFT JOIN tbl_AccountMaster AS g ON g.Code = t.AgentCode
WHERE coalesce(t.RecPayAmt, 0) <> 0
