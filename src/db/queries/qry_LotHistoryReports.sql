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
SELECT r.LotNo AS LotNo, r.LotPaltiNo AS LotPaltiNo, r.ChallanDate AS ChallanDate,
       r.InChallanNo AS InChallanNo, r.PartyName AS PartyName, r.ItemName AS ItemName,
       1 AS EventOrder, 'Received From Party' AS Event, r.ChallanDate AS EventDate,
       r.InChallanNo AS DocumentNo, r.PartyName AS EventParty, r.Mtrs AS Pieces, r.Amount AS Amount
FROM qry_LotRounds AS r
UNION ALL
SELECT r.LotNo, r.LotPaltiNo, r.ChallanDate, r.InChallanNo, r.PartyName, r.ItemName,
       e.EventOrder, e.Event, e.EventDate, e.DocumentNo, p.Name, e.Pieces, e.Amount
FROM (SELECT t.LotNo, t.LotPaltiNo, 2 AS EventOrder, 'Issued To Processor' AS Event,
             m.ChallanDate AS EventDate, m.ChallanNo AS DocumentNo, m.PartyCode AS PartyCode,
             t.Mtrs AS Pieces, t.Amount AS Amount
      FROM tbl_LotIssueTrn AS t JOIN tbl_LotIssueMan AS m ON m.SrNo = t.SrNo
      UNION ALL
      SELECT t.LotNo, t.LotPaltiNo, 3, 'Received From Processor', m.InvoiceDate, m.ChallanNo,
             m.PartyCode, t.GreyMtrs, t.JobAmount
      FROM tbl_LotReceiveTrn AS t JOIN tbl_LotReceiveMan AS m ON m.SrNo = t.SrNo
      UNION ALL
      SELECT t.LotNo, t.LotPaltiNo, 4, 'Dispatched To Party', m.InvoiceDate, m.ChallanNo,
             m.PartyCode, t.GreyMtrs, t.JobAmount
      FROM tbl_DygIIFmt1InvoiceTrn AS t JOIN tbl_DygIIFmt1InvoiceMan AS m ON m.SrNo = t.SrNo
      UNION ALL
      SELECT t.LotNo, t.LotPaltiNo, 5, 'Returned To Party', m.ChallanDate, m.ChallanNo,
             m.PartyCode, t.Takas, t.Amount
      FROM tbl_DygIIFmt1LotRegInReturnTrn AS t
      JOIN tbl_DygIIFmt1LotRegInReturnMan AS m ON m.SrNo = t.SrNo) AS e
JOIN qry_LotRounds AS r ON r.LotNo = e.LotNo AND r.LotPaltiNo = e.LotPaltiNo
LEFT JOIN tbl_AccountMaster AS p ON p.Code = e.PartyCode
