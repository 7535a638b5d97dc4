-- What happened to each round (lot and palti) of the lot register, one row per event: received
-- from the party (EventOrder 1), issued to a processor (2), received back from the processor (3),
-- dispatched to the party (4) and returned to the party unprocessed (5), each with its own date,
-- document number, party and pieces (and amount: the line's amount, or the job amount of a
-- receipt or dispatch). Every row carries the round's inward challan: ChallanDate, its number,
-- the lot's party and item, so that a period picks the lots received in it. Events name their
-- round by lot and palti; one whose round is not in the lot register is not listed, so the rows
-- of EventOrder 1 hold every lot of this query.
-- money: Amount
-- dates: ChallanDate, EventDate
SELECT t.LotNo AS LotNo, t.LotPaltiNo AS LotPaltiNo, m.ChallanDate AS ChallanDate,
       m.ChallanNo AS InChallanNo, a.Name AS PartyName, i.Name AS ItemName,
       1 AS EventOrder, 'Received From Party' AS Event, m.ChallanDate AS EventDate,
       m.ChallanNo AS DocumentNo, a.Name AS EventParty, t.Mtrs AS Pieces, t.Amount AS Amount
FROM tbl_DygIIFmt1LotRegInTrn AS t
JOIN tbl_DygIIFmt1LotRegInMan AS m ON m.SrNo = t.SrNo
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.PartyCode
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
UNION ALL
SELECT t.LotNo, t.LotPaltiNo, m.ChallanDate, m.ChallanNo, a.Name, i.Name,
       2, 'Issued To Processor', em.ChallanDate, em.ChallanNo, p.Name, e.Mtrs, e.Amount
FROM tbl_LotIssueTrn AS e
JOIN tbl_LotIssueMan AS em ON em.SrNo = e.SrNo
JOIN tbl_DygIIFmt1LotRegInTrn AS t ON t.LotNo = e.LotNo AND t.LotPaltiNo = e.LotPaltiNo
JOIN tbl_DygIIFmt1LotRegInMan AS m ON m.SrNo = t.SrNo
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.PartyCode
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
LEFT JOIN tbl_AccountMaster AS p ON p.Code = em.PartyCode
UNION ALL
SELECT t.LotNo, t.LotPaltiNo, m.ChallanDate, m.ChallanNo, a.Name, i.Name,
       3, 'Received From Processor', em.InvoiceDate, em.ChallanNo, p.Name, e.GreyMtrs, e.JobAmount
FROM tbl_LotReceiveTrn AS e
JOIN tbl_LotReceiveMan AS em ON em.SrNo = e.SrNo
JOIN tbl_DygIIFmt1LotRegInTrn AS t ON t.LotNo = e.LotNo AND t.LotPaltiNo = e.LotPaltiNo
JOIN tbl_DygIIFmt1LotRegInMan AS m ON m.SrNo = t.SrNo
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.PartyCode
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
LEFT JOIN tbl_AccountMaster AS p ON p.Code = em.PartyCode
UNION ALL
SELECT t.LotNo, t.LotPaltiNo, m.ChallanDate, m.ChallanNo, a.Name, i.Name,
       4, 'Dispatched To Party', em.InvoiceDate, em.ChallanNo, p.Name, e.GreyMtrs, e.JobAmount
FROM tbl_DygIIFmt1InvoiceTrn AS e
JOIN tbl_DygIIFmt1InvoiceMan AS em ON em.SrNo = e.SrNo
JOIN tbl_DygIIFmt1LotRegInTrn AS t ON t.LotNo = e.LotNo AND t.LotPaltiNo = e.LotPaltiNo
JOIN tbl_DygIIFmt1LotRegInMan AS m ON m.SrNo = t.SrNo
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.PartyCode
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
LEFT JOIN tbl_AccountMaster AS p ON p.Code = em.PartyCode
UNION ALL
SELECT t.LotNo, t.LotPaltiNo, m.ChallanDate, m.ChallanNo, a.Name, i.Name,
       5, 'Returned To Party', em.ChallanDate, em.ChallanNo, p.Name, e.Takas, e.Amount
FROM tbl_DygIIFmt1LotRegInReturnTrn AS e
JOIN tbl_DygIIFmt1LotRegInReturnMan AS em ON em.SrNo = e.SrNo
JOIN tbl_DygIIFmt1LotRegInTrn AS t ON t.LotNo = e.LotNo AND t.LotPaltiNo = e.LotPaltiNo
JOIN tbl_DygIIFmt1LotRegInMan AS m ON m.SrNo = t.SrNo
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.PartyCode
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
LEFT JOIN tbl_AccountMaster AS p ON p.Code = em.PartyCode
