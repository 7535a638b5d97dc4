-- The outstanding bills as on a date, the WITH tables `taken` and `marked` of the queries that
-- name this part ("-- with: OutStandingAsOn" where the tables go, after their own tables p and
-- books). p holds RecPayUpTo, BillUpTo and DueUpTo; books holds the query's bills, one row per
-- bill with the columns of qry_OpPlusSalesBillWise.
-- taken: the bills dated up to BillUpTo and due up to DueUpTo, each with Received, what was
-- received or paid against it up to RecPayUpTo: what the vouchers recorded against it and what
-- was entered with an opening bill.
-- marked: those with Cleared, whether the bill counts as cleared as on RecPayUpTo. A mark set by
-- hand counts whatever the date; one set by the settlements counts once a voucher made by then
-- cleared the bill and left at least its balance of that date unpaid (qry_BillClearings).
taken AS (
    SELECT b.*,
           CASE WHEN b.Type LIKE 'Op%' THEN coalesce((
               SELECT sum(o.RecPayAmt) FROM tbl_OpSalPurBillWisePendingTrn AS o
               WHERE o.SrNo = b.SrNo AND o.Type = b.Type AND o.BillNo = b.InvoiceNo
                 AND (o.RecPayDate IS NULL OR o.RecPayDate <= p.RecPayUpTo)), 0)
           ELSE b.OpRecPayAmt END + coalesce((
               SELECT sum(r.RecPayAmount) FROM tbl_OutStandingRecPay AS r
               WHERE r.SalPurSrNo = b.SrNo AND r.SalPurType = b.Type
                 AND (b.Type NOT LIKE 'Op%' OR r.BillNo = b.InvoiceNo)
                 AND (r.RecPayDate IS NULL OR r.RecPayDate <= p.RecPayUpTo)), 0) AS Received
    FROM books AS b, p
    WHERE (b.InvoiceDate IS NULL OR b.InvoiceDate <= p.BillUpTo)
      AND (b.DueDate IS NULL OR b.DueDate <= p.DueUpTo)
),
marked AS (
    SELECT t.*,
           CASE WHEN t.MarkClearedBy = 'Settlement' THEN EXISTS (
               SELECT 1 FROM qry_BillClearings AS c
               WHERE c.SalPurSrNo = t.SrNo AND c.SalPurType = t.Type
                 AND (t.Type NOT LIKE 'Op%' OR c.BillNo = t.InvoiceNo)
                 AND (c.ClearedOn IS NULL OR c.ClearedOn <= p.RecPayUpTo)
                 AND t.InvoiceAmt - t.Received <= c.LeftUnpaid)
           ELSE upper(trim(t.MarkOutStandingCleared)) = 'YES' END AS Cleared
    FROM taken AS t, p
)
