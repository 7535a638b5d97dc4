-- The bills of the three outstanding books with every receipt or payment counted against each,
-- one row per bill and receipt or payment (one row with empty ones for a bill without), the
-- book's reports pick their book by Book ("sales", "purchase", "genpur"). A bill is as the
-- vouchers settle it (qry_OutStandingSalesBillWiseTotRecAndTotBal): what the vouchers recorded
-- against it and what was entered with an opening bill, both up to :RecPayUpTo, its balance 0 once
-- marked cleared as on that date (the part OutStandingAsOn, shared with the bill-wise lists), and
-- it is taken when dated up to :BillUpTo, due up to :DueUpTo and its balance is above
-- :AboveBalance (money); MarkOutStandingCleared is the mark as it counts. LedgerBal is the party's
-- balance as on :RecPayUpTo.
-- :Book, when given, leaves the other books' bills unread (a book's report binds it to go faster).
-- money: InvoiceAmt, TotRecPayAmt, ToTreatFinalBillWiseBalAmt, RecPayAmt, LedgerBal
-- dates: InvoiceDate, DueDate, RecPayDate
WITH p AS (
    SELECT :RecPayUpTo AS RecPayUpTo, :BillUpTo AS BillUpTo, :DueUpTo AS DueUpTo,
           CAST(:AboveBalance AS INTEGER) AS AboveBalance
),
books AS (
    SELECT 'sales' AS Book, b.* FROM qry_OpPlusSalesBillWise AS b WHERE coalesce(:Book, 'sales') = 'sales'
    UNION ALL
    SELECT 'purchase', b.* FROM qry_OpPlusPurchaseBillWise AS b WHERE coalesce(:Book, 'purchase') = 'purchase'
    UNION ALL
    SELECT 'genpur', b.* FROM qry_OpPlusGenPurchaseBillWise AS b WHERE coalesce(:Book, 'genpur') = 'genpur'
),
-- with: OutStandingAsOn
, bills AS (
    SELECT t.*,
           CASE WHEN t.Cleared THEN 0 ELSE t.InvoiceAmt - t.Received END AS Balance,
           CASE WHEN t.Type LIKE 'Op%' THEN (
               SELECT max(o.AgentCode) FROM tbl_OpSalPurBillWisePendingTrn AS o
               WHERE o.SrNo = t.SrNo AND o.Type = t.Type AND o.BillNo = t.InvoiceNo)
           WHEN t.Book = 'sales' THEN (
               SELECT s.AgentCode FROM tbl_SalMan AS s WHERE s.SrNo = t.SrNo AND s.Type = t.Type)
           ELSE (SELECT s.AgentCode FROM tbl_PurMan AS s WHERE s.SrNo = t.SrNo AND s.Type = t.Type)
           END AS AgentCode
    FROM marked AS t, p
    WHERE (CASE WHEN t.Cleared THEN 0 ELSE t.InvoiceAmt - t.Received END) > p.AboveBalance
),
recpay AS (
    SELECT b.SrNo AS SrNo, b.Type AS Type, b.InvoiceNo AS InvoiceNo, r.RecPayDate AS RecPayDate,
           r.RecPayAmount AS RecPayAmt, r.rowid AS Seq
    FROM bills AS b, p
    JOIN tbl_OutStandingRecPay AS r ON r.SalPurSrNo = b.SrNo AND r.SalPurType = b.Type
    WHERE (b.Type NOT LIKE 'Op%' OR r.BillNo = b.InvoiceNo)
      AND (r.RecPayDate IS NULL OR r.RecPayDate <= p.RecPayUpTo)
    UNION ALL
    SELECT b.SrNo, b.Type, b.InvoiceNo, o.RecPayDate, o.RecPayAmt, o.RowNo
    FROM bills AS b, p
    JOIN tbl_OpSalPurBillWisePendingTrn AS o
      ON o.SrNo = b.SrNo AND o.Type = b.Type AND o.BillNo = b.InvoiceNo
    WHERE b.Type LIKE 'Op%' AND coalesce(o.RecPayAmt, 0) <> 0
      AND (o.RecPayDate IS NULL OR o.RecPayDate <= p.RecPayUpTo)
),
ledger AS (
    SELECT c.AccCode AS AccCode,
           coalesce(a.OpBal, 0) + coalesce((
               SELECT sum(coalesce(t.Damt, 0) - coalesce(t.Camt, 0)) FROM tbl_TrnMan AS t
               WHERE t.AccCode = c.AccCode AND t.Date <= p.RecPayUpTo), 0) AS LedgerBal
    FROM (SELECT DISTINCT AccCode FROM bills) AS c, p
    LEFT JOIN tbl_AccountMaster AS a ON a.Code = c.AccCode
)
SELECT b.Book AS Book,
       b.SrNo AS SrNo,
       b.Type AS Type,
       b.InvoiceDate AS InvoiceDate,
       b.DueDate AS DueDate,
       b.InvoiceNo AS InvoiceNo,
       b.AccCode AS AccCode,
       b.AccName AS AccName,
       nullif(b.AgentCode, 0) AS AgentCode,
       ag.Name AS AgentName,
       b.InvoiceAmt AS InvoiceAmt,
       b.Received AS TotRecPayAmt,
       b.Balance AS ToTreatFinalBillWiseBalAmt,
       r.RecPayDate AS RecPayDate,
       r.RecPayAmt AS RecPayAmt,
       l.LedgerBal AS LedgerBal,
       CASE WHEN b.Cleared THEN 'Yes' ELSE '' END AS MarkOutStandingCleared,
       EffectiveNo(b.InvoiceNo) AS EffectiveInvoiceNo,
       r.Seq AS Seq
FROM bills AS b
LEFT JOIN recpay AS r ON r.SrNo = b.SrNo AND r.Type = b.Type AND r.InvoiceNo = b.InvoiceNo
LEFT JOIN ledger AS l ON l.AccCode = b.AccCode
LEFT JOIN tbl_AccountMaster AS ag ON ag.Code = b.AgentCode
