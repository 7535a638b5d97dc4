-- The monthly tax report's rows with the month of their bill, by which its summary adds them up.
-- money: InvoiceAmt, TaxName1, TaxName2, TaxName3, TaxName4, TaxName5, TaxName6, TaxName7, TaxName8
-- dates: SalPurDate
SELECT m.*,
       strftime('%Y-%m', m.SalPurDate) AS MonthKey
FROM tbl_TempSalePurchaseTaxMonthly AS m
