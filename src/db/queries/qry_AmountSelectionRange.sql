-- One row per ledger row (placeholder rows aside) with its account, its counter account, its
-- narration and voucher number: the reports of the entries whose amounts lie within a range.
-- money: Damt, Camt
-- dates: EntDate
SELECT t.Date AS EntDate,
       t.SrNo AS SrNo,
       t.Type AS Type,
       t.AccCode AS AccCode,
       a.Name AS AccName,
       t.RefAccCode AS RefAccCode,
       r.Name AS RefAccName,
       t.Damt AS Damt,
       t.Camt AS Camt,
       t.Discr AS Discr,
       t.BVNo AS BVNo,
       t.rowid AS TrnRowId
FROM tbl_TrnMan AS t
LEFT JOIN tbl_AccountMaster AS a ON a.Code = t.AccCode
LEFT JOIN tbl_AccountMaster AS r ON r.Code = t.RefAccCode
WHERE t.Type <> 'ZZZ'
