-- The search panel's list: one row per ledger row, placeholder rows included, with the name of
-- the row's account. The serial and the type come first: the panel opens a row's document by
-- them.
-- money: Debit, Credit
-- dates: Date
SELECT t.SrNo AS SrNo,
       t.Type AS Type,
       t.Date AS Date,
       a.Name AS Name,
       t.Discr AS Discr,
       t.InvoiceNo AS InvoiceNo,
       t.BVNo AS Bvno,
       t.ChqDdNo AS ChqDdNo,
       t.Damt AS Debit,
       t.Camt AS Credit
FROM tbl_TrnMan AS t
LEFT JOIN tbl_AccountMaster AS a ON a.Code = t.AccCode
