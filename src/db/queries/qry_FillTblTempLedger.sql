-- Every ledger row, placeholder rows included, with the name of the row's account: the ledgers,
-- books and balances read their rows from it and order them themselves. TrnRowId keeps the rows
-- of one document in the order they were written.
SELECT t.SrNo AS SrNo,
       t.Type AS Type,
       t.Date AS Date,
       t.InvoiceNo AS InvoiceNo,
       t.AccCode AS AccCode,
       t.RefAccCode AS RefAccCode,
       t.Damt AS Damt,
       t.Camt AS Camt,
       t.Discr AS Discr,
       t.BVNo AS BVNo,
       t.ChqDdNo AS ChqDdNo,
       a.Name AS Name,
       t.rowid AS TrnRowId
FROM tbl_TrnMan AS t
LEFT JOIN tbl_AccountMaster AS a ON a.Code = t.AccCode
