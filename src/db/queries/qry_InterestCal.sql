-- Each account's movements from :From on, one row per account and date it moved, with that date's
-- total debit and credit (placeholder rows are no movement); and, for each account whose balance
-- brought forward to :From is not 0, one opening row with an empty TrnDate and zero totals, from
-- which its interest runs until its first movement.
-- money: DateWiseDamtTot, DateWiseCamtTot
-- dates: TrnDate
SELECT a.Name AS Name,
       r.AccCode AS AccCode,
       r.Date AS TrnDate,
       sum(coalesce(r.Damt, 0)) AS DateWiseDamtTot,
       sum(coalesce(r.Camt, 0)) AS DateWiseCamtTot
FROM tbl_TrnMan AS r
JOIN tbl_AccountMaster AS a ON a.Code = r.AccCode
WHERE r.Date >= :From AND r.Type IS NOT 'ZZZ'
GROUP BY r.AccCode, r.Date
UNION ALL
SELECT a.Name, a.Code, NULL, 0, 0
FROM tbl_AccountMaster AS a
WHERE coalesce(a.OpBal, 0)
      + coalesce((SELECT sum(coalesce(r.Damt, 0) - coalesce(r.Camt, 0)) FROM tbl_TrnMan AS r
                  WHERE r.AccCode = a.Code AND r.Date < :From AND r.Type IS NOT 'ZZZ'), 0) <> 0
