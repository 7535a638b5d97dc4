-- One row per line of a sale bill with the bill's agent, book, date, number and party, and the
-- line's item, quantity, rate and amount: the agent-wise sale report and its agent and book
-- lists. Sale returns are not sales and stay out.
-- money: Amount
-- dates: SaleDate
SELECT ag.Name AS AgentName,
       bk.Name AS BookName,
       m.Date AS SaleDate,
       m.SrNo AS SrNo,
       m.BVNo AS BillNo,
       EffectiveNo(m.BVNo) AS EffectiveBillNo,
       a.Name AS AccName,
       i.Name AS ItemName,
       t.Quantity AS Quantity,
       t.Rate AS Rate,
       t.Amount AS Amount,
       t.RowNo AS RowNo
FROM tbl_SalMan AS m
JOIN tbl_SalTrn AS t ON t.SrNo = m.SrNo AND t.Type = m.Type
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.AccCode
LEFT JOIN tbl_AccountMaster AS bk ON bk.Code = m.BookCode
LEFT JOIN tbl_AccountMaster AS ag ON ag.Code = m.AgentCode
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
WHERE m.Type = 'SAL'
