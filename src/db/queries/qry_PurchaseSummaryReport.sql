-- One row per purchase-side bill (purchase "PUR", general purchase "GPR", returns "RPR") with its
-- party, its book and its agent (the party's agent named on the bill): the bill-wise purchase
-- summaries, and the agent lists of the outstanding reports. The bill's amount before and after
-- its taxes.
-- money: BasicAmt, InvoiceAmt
-- dates: Date
SELECT s.SrNo AS SrNo,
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
FROM tbl_PurMan AS s
LEFT JOIN tbl_AccountMaster AS a ON a.Code = s.AccCode
LEFT JOIN tbl_AccountMaster AS bk ON bk.Code = s.BookCode
LEFT JOIN tbl_AccountMaster AS ag ON ag.Code = s.AgentCode
