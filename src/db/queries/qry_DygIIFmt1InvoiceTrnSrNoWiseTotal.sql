-- One row per dispatch that has lines: the totals its entry keeps in the header, over the
-- dispatch's lines: the takas (TotalDespatchMtrs), the grey pieces (TotalGreyMtrs), both to two
-- decimals, and the grey and job amounts (TotalGreyAmt, TotalJobAmt).
-- money: SrNoWiseGreyAmt, SrNoWiseJobAmt
SELECT t.SrNo AS SrNo,
       round(sum(coalesce(t.Takas, 0)), 2) AS SrNoWiseTotDespMtrs,
       round(sum(coalesce(t.GreyMtrs, 0)), 2) AS SrNoWiseGreyMtrs,
       sum(coalesce(t.GreyAmount, 0)) AS SrNoWiseGreyAmt,
       sum(coalesce(t.JobAmount, 0)) AS SrNoWiseJobAmt
FROM tbl_DygIIFmt1InvoiceTrn AS t
GROUP BY t.SrNo
