-- The open bills of one party that a receipt or a payment can settle bill by bill, of every book:
-- each with what was received or paid against it up to a date (by the vouchers and with an
-- opening bill) and the balance to treat, 0 for a bill marked cleared as on that date (the part
-- OutStandingAsOn, shared with qry_OutStandingBillsRecPay); only bills whose balance exceeds the
-- given one. Book: "sales" for sale bills and opening sale bills, "purchase" for purchase and
-- general purchase bills and their opening bills. Read by the receipt's and the payment's
-- bill-wise queries, with the same parameters: :RecPayUpTo (receipts or payments counted up to
-- this date), :BillUpTo (bills dated up to it), :DueUpTo (bills due up to it), :AboveBalance
-- (money), :PartyCode.
-- money: InvoiceAmt, Received, ToTreatFinalBillWiseBalAmt
-- dates: InvDate, DueDate
WITH p AS (
    SELECT :RecPayUpTo AS RecPayUpTo, :BillUpTo AS BillUpTo, :DueUpTo AS DueUpTo,
           CAST(:AboveBalance AS INTEGER) AS AboveBalance, CAST(:PartyCode AS INTEGER) AS PartyCode
),
books AS (
    SELECT b.*
    FROM (SELECT *, 'sales' AS Book FROM qry_OpPlusSalesBillWise
          UNION ALL
          SELECT *, 'purchase' FROM qry_OpPlusPurchaseBillWise
          UNION ALL
          SELECT *, 'purchase' FROM qry_OpPlusGenPurchaseBillWise) AS b
    -- the party straight from its parameter, so that it reaches the bills' party indexes
    WHERE b.AccCode = CAST(:PartyCode AS INTEGER)
),
-- with: OutStandingAsOn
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
