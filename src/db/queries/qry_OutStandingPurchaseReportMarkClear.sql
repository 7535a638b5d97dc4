-- Every purchase bill and opening purchase bill of every party, those marked cleared included, with
-- what was paid against it (by the vouchers and with an opening bill), its balance and its cleared
-- mark: the list of the window that marks bills cleared by hand.
-- money: InvoiceAmt, TotBillWisePaidAmt, TotBillWiseBalAmt
-- dates: InvoiceDate, DueDate
SELECT b.SrNo AS SrNo,
       b.Type AS Type,
       b.InvoiceDate AS InvoiceDate,
       b.DueDate AS DueDate,
       b.InvoiceNo AS InvoiceNo,
       b.AccCode AS AccCode,
       b.AccName AS AccName,
       b.InvoiceAmt AS InvoiceAmt,
       b.Received AS TotBillWisePaidAmt,
       b.InvoiceAmt - b.Received AS TotBillWiseBalAmt,
       b.MarkOutStandingCleared AS MarkOutStandingCleared
FROM (
    SELECT o.*,
           o.OpRecPayAmt + coalesce((
               SELECT sum(r.RecPayAmount) FROM tbl_OutStandingRecPay AS r
               WHERE r.SalPurSrNo = o.SrNo AND r.SalPurType = o.Type
                 AND (o.Type NOT LIKE 'Op%' OR r.BillNo = o.InvoiceNo)), 0) AS Received
    FROM qry_OpPlusPurchaseBillWise AS o
) AS b
