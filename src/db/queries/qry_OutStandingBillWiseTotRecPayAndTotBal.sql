-- The open bills of one party that a receipt or a payment can settle bill by bill, of every book:
-- each with what was received or paid against it up to a date (by the vouchers and with an
-- opening bill) and the balance to treat, 0 for a bill marked cleared as on that date (a mark set
-- by the settlements only through the vouchers made by then, as in qry_OutStandingBillsRecPay);
-- only bills whose balance exceeds the given one. Book: "sales" for sale bills and opening sale
-- bills, "purchase" for purchase and general purchase bills and their opening bills. Read by the
-- receipt's and the payment's bill-wise queries, with the same parameters: :RecPayUpTo (receipts or
-- payments counted up to this date), :BillUpTo (bills dated up to it), :DueUpTo (bills due up to
-- it), :AboveBalance (money), :PartyCode.
-- money: InvoiceAmt, Received, ToTreatFinalBillWiseBalAmt
-- dates: InvDate, DueDate
WITH p AS (
    SELECT :RecPayUpTo AS RecPayUpTo, :BillUpTo AS BillUpTo, :DueUpTo AS DueUpTo,
           CAST(:AboveBalance AS INTEGER) AS AboveBalance, CAST(:PartyCode AS INTEGER) AS PartyCode
),
bills AS (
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
    FROM (SELECT *, 'sales' AS Book FROM qry_OpPlusSalesBillWise
          UNION ALL
          SELECT *, 'purchase' FROM qry_OpPlusPurchaseBillWise
          UNION ALL
          SELECT *, 'purchase' FROM qry_OpPlusGenPurchaseBillWise) AS b, p
    -- the party straight from its parameter, so that it reaches the bills' party indexes
    WHERE b.AccCode = CAST(:PartyCode AS INTEGER)
      AND (b.InvoiceDate IS NULL OR b.InvoiceDate <= p.BillUpTo)
      AND (b.DueDate IS NULL OR b.DueDate <= p.DueUpTo)
),
marked AS (
    SELECT b.*,
           CASE WHEN b.MarkClearedBy = 'Settlement' THEN EXISTS (
               SELECT 1 FROM qry_BillClearings AS c
               WHERE c.SalPurSrNo = b.SrNo AND c.SalPurType = b.Type
                 AND (b.Type NOT LIKE 'Op%' OR c.BillNo = b.InvoiceNo)
                 AND (c.ClearedOn IS NULL OR c.ClearedOn <= p.RecPayUpTo)
                 AND b.InvoiceAmt - b.Received <= c.LeftUnpaid)
           ELSE upper(trim(b.MarkOutStandingCleared)) = 'YES' END AS Cleared
    FROM bills AS b, p
)
SELECT 0 AS Dummy,
       b.SrNo AS SrNo,
       b.InvoiceDate AS InvDate,
       b.InvoiceNo AS InvoiceNo,
       b.AccCode AS AccCode,
       b.AccName AS AccName,
       b.InvoiceAmt AS InvoiceAmt,
       b.Received AS Received,
       b.DueDate AS DueDate,
       CASE WHEN b.Cleared THEN 0 ELSE b.InvoiceAmt - b.Received END AS ToTreatFinalBillWiseBalAmt,
       b.Type AS Type,
       b.Book AS Book
FROM marked AS b, p
WHERE (CASE WHEN b.Cleared THEN 0 ELSE b.InvoiceAmt - b.Received END) > p.AboveBalance
