-- One row per sale bill (Book "sale": every type of tbl_SalMan) and per purchase-side bill (Book
-- "purchase": purchase "PUR", general purchase "GPR", returns "RPR") with its party, its book and
-- its agent (the party's agent named on the bill), and the bill's amount before and after its
-- taxes: the bill-wise summaries of both sides read their own book's rows.
-- money: BasicAmt, InvoiceAmt
-- dates: Date
SELECT s.Book AS Book,
       s.SrNo AS SrNo,
       s.Type AS Type,
       s.Date AS Date,
       s.BVNo AS BillNo,
       EffectiveNo(s.BVNo) AS EffectiveBillNo,
       s.AccCode AS AccCode,
       a.Name AS AccName,
       bk.Name AS BookName,
       ag.Name AS AgentName,
       s.BasicAmt AS BasicAmt,
       s.InvoiceAmt AS InvoiceAmt
FROM (SELECT 'sale' AS Book, SrNo, Type, Date, BVNo, AccCode, BookCode, AgentCode, BasicAmt, InvoiceAmt
      FROM tbl_SalMan
      UNION ALL
      SELECT 'purchase', SrNo, Type, Date, BVNo, AccCode, BookCode, AgentCode, BasicAmt, InvoiceAmt
      FROM tbl_PurMan) AS s
LEFT JOIN tbl_AccountMaster AS a ON a.Code = s.AccCode
LEFT JOIN tbl_AccountMaster AS bk ON bk.Code = s.BookCode
LEFT JOIN tbl_AccountMaster AS ag ON ag.Code = s.AgentCode
