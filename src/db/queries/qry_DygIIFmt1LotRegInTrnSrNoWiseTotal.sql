-- One row per lot register in challan that has lines: the totals its entry keeps in the header,
-- over the challan's lines: the cut (TotalTakas, exact to four decimals), the received pieces
-- (TotalMtrs, to two decimals) and the amount (TotalAmt).
-- money: SrNoWiseTotAmt
SELECT t.SrNo AS SrNo,
       round(sum(coalesce(t.Cut, 0)), 4) AS SrNoWiseTotTaka,
       round(sum(coalesce(t.Mtrs, 0)), 2) AS SrNoWiseTotMtrs,
       sum(coalesce(t.Amount, 0)) AS SrNoWiseTotAmt
FROM tbl_DygIIFmt1LotRegInTrn AS t
GROUP BY t.SrNo
