-- Every bill and opening bill of the sales, purchase and general purchase books, those marked
-- cleared included, with what was received or paid against it (by the vouchers and with an
-- opening bill), its balance and its cleared mark: the lists of the window that marks bills
-- cleared by hand, each of which picks its book by Book ("sales", "purchase", "genpur").
-- money: InvoiceAmt, Received, TotBillWiseBalAmt
-- dates: InvoiceDate, DueDate
SELECT b.SrNo AS SrNo,
       b.Type AS Type,
       b.InvoiceDate AS InvoiceDate,
       b.DueDate AS DueDate,
       b.InvoiceNo AS InvoiceNo,
       b.AccCode AS AccCode,
       b.AccName AS AccName,
       b.InvoiceAmt AS InvoiceAmt,
       b.Received AS Received,
       b.InvoiceAmt - b.Received AS TotBillWiseBalAmt,
       b.MarkOutStandingCleared AS MarkOutStandingCleared,
       b.Book AS Book
FROM (
    SELECT o.*,
           o.OpRecPayAmt + coalesce((
               SELECT sum(r.RecPayAmount) FROM tbl_OutStandingRecPay AS r
               WHERE r.SalPurSrNo = o.SrNo AND r.SalPurType = o.Type
                 AND (o.Type NOT LIKE 'Op%' OR r.BillNo = o.InvoiceNo)), 0) AS Received
    FROM (SELECT *, 'sales' AS Book FROM qry_OpPlusSalesBillWise
          UNION ALL
          SELECT *, 'purchase' FROM qry_OpPlusPurchaseBillWise
          UNION ALL
          SELECT *, 'genpur' FROM qry_OpPlusGenPurchaseBillWise) AS o
) AS b
