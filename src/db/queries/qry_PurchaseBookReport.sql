-- The lines of the purchase bills (type PUR: credit and cash purchases) with their bill's header
-- values repeated on each line, the party's and the book's names and the item's name: the
-- purchase book, and the last purchase rate of a party and item. General purchases (GPR) and
-- purchase returns (RPR) are books of their own.
-- money: Amount, BasicAmt, TDSAmt, STAmt, ASTAmt, FreightAmt, DisAmt, InvoiceAmt
-- dates: BillDate
SELECT m.SrNo AS SrNo,
       m.BVNo AS BVNo,
       m.Date AS BillDate,
       m.AccCode AS AccCode,
       a.Name AS AccName,
       m.BookCode AS BookCode,
       b.Name AS BookName,
       m.InvDocumentTypeCode AS InvDocumentTypeCode,
       t.ItemCode AS ItemCode,
       i.Name AS ItmName,
       t.Description AS Description,
       t.Pieces AS Pieces,
       t.ItmWt AS ItmWt,
       t.Quantity AS Quantity,
       t.Rate AS Rate,
       t.Amount AS Amount,
       t.RowNo AS RowNo,
       m.BasicAmt AS BasicAmt,
       m.TDSAmt AS TDSAmt,
       m.STPer AS STPer,
       m.STAmt AS STAmt,
       m.ASTPer AS ASTPer,
       m.ASTAmt AS ASTAmt,
       m.FreightAmt AS FreightAmt,
       m.DisAmt AS DisAmt,
       m.InvoiceAmt AS InvoiceAmt,
       m.Type AS Type
FROM tbl_PurTrn AS t
JOIN tbl_PurMan AS m ON m.SrNo = t.SrNo AND m.Type = t.Type
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.AccCode
LEFT JOIN tbl_AccountMaster AS b ON b.Code = m.BookCode
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
WHERE m.Type = 'PUR'
