-- The sale bills (SAL) and the bill-wise opening sale bills ("OpSales"), one row per bill with
-- its party. An opening bill is the lines of one bill number in its party's opening-bill
-- document (SrNo is the document's serial): its amount and the receipts entered with it are
-- the sums over those lines, its due date that of its lines (the bill date when none).
-- A sale bill is due DueDays after its date.
-- money: InvoiceAmt, OpRecPayAmt
-- dates: InvoiceDate, DueDate
SELECT s.SrNo AS SrNo,
       s.Type AS Type,
       s.Date AS InvoiceDate,
       date(s.Date, printf('%+d days', coalesce(s.DueDays, 0))) AS DueDate,
       s.BVNo AS InvoiceNo,
       s.AccCode AS AccCode,
       a.Name AS AccName,
       coalesce(s.InvoiceAmt, 0) AS InvoiceAmt,
       0 AS OpRecPayAmt,
       coalesce(s.MarkOutStandingCleared, '') AS MarkOutStandingCleared
FROM tbl_SalMan AS s
LEFT JOIN tbl_AccountMaster AS a ON a.Code = s.AccCode
WHERE s.Type = 'SAL'
UNION ALL
SELECT t.SrNo,
       t.Type,
       min(t.BillDate),
       coalesce(min(t.DueDate), min(t.BillDate)),
       t.BillNo,
       m.PartyCode,
       a.Name,
       sum(coalesce(t.BillAmt, 0)),
       sum(coalesce(t.RecPayAmt, 0)),
       coalesce(max(t.MarkOutStandingCleared), '')
FROM tbl_OpSalPurBillWisePendingMan AS m
JOIN tbl_OpSalPurBillWisePendingTrn AS t ON t.SrNo = m.SrNo AND t.Type = m.Type
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.PartyCode
WHERE m.Type = 'OpSales'
GROUP BY t.SrNo, t.Type, t.BillNo, m.PartyCode
