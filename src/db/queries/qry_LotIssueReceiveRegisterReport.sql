-- The lot issue and receive register in the lot register's columns: one round per processor,
-- lot and palti issued, with one row per receipt line of that processor under the lot and palti,
-- a round with nothing received giving one row with empty receipt columns. A lot and palti may
-- go to two processors, and to one processor in several lines: a processor's lines of a round
-- are summed (pieces, takas, amount) and shown with the latest line's design, rate, item, remarks
-- and challan, so that each receipt is listed once, against its own processor's issue. The issue
-- stands as the inward (the processor as the party), the receipt line and its header as the
-- dispatch; lots issued are never returned, so the return columns stay empty. The totals over
-- the round's receipt lines of grey pieces and received pieces are NULL while nothing came back,
-- rounded to four decimals as the balance query's.
-- money: InAmount, JobAmount, OutGreyAmount
-- dates: InChallanDate, OutInvoiceDate, RetrunChallanDate
WITH lines AS (
    SELECT t.*,
           m.PartyCode AS PartyCode,
           m.ChallanNo AS ChallanNo,
           m.ChallanDate AS ChallanDate,
           row_number() OVER (PARTITION BY m.PartyCode, t.LotNo, t.LotPaltiNo
                              ORDER BY m.ChallanDate DESC, t.SrNo DESC, t.RowNo DESC) AS Latest,
           round(sum(t.Takas) OVER w, 4) AS RoundTakas,
           round(sum(t.Mtrs) OVER w, 4) AS RoundMtrs,
           sum(t.Amount) OVER w AS RoundAmount
    FROM tbl_LotIssueTrn AS t
    JOIN tbl_LotIssueMan AS m ON m.SrNo = t.SrNo
    WINDOW w AS (PARTITION BY m.PartyCode, t.LotNo, t.LotPaltiNo)
),
rounds AS (SELECT * FROM lines WHERE Latest = 1)
SELECT t.RoundTakas AS InTakas,
       t.RoundMtrs AS InMtrs,
       t.DesignNo AS InDesignNo,
       t.Rate AS InRate,
       t.RoundAmount AS InAmount,
       t.Remarks AS InRemarks,
       t.RowNo AS InRowNo,
       d.SrNo AS OutSrNo,
       dm.InvoiceNo AS OutInvoiceNo,
       dm.InvoiceDate AS OutInvoiceDate,
       dm.ChallanNo AS OutChallanNo,
       d.ItemCode AS OutItemCode,
       oi.Name AS OutItemName,
       d.Takas AS OutTakas,
       d.DespatchMtrs AS OutMtrs,
       d.JobRate AS JobRate,
       d.JobAmount AS JobAmount,
       d.GreyMtrs AS OutGreyMtrs,
       d.GreyRate AS OutGreyRate,
       d.GreyAmount AS OutGreyAmount,
       d.RowNo AS OutRowNo,
       CAST(NULL AS TEXT) AS RetrunLotNo,
       CAST(NULL AS TEXT) AS RetrunChallanNo,
       CAST(NULL AS TEXT) AS RetrunChallanDate,
       CAST(NULL AS TEXT) AS RetrunPartyName,
       CAST(NULL AS REAL) AS RetrunTakas,
       CAST(NULL AS REAL) AS RetrunMtrs,
       t.SrNo AS InSrNo,
       t.LotPaltiNo AS LotPaltiNo,
       t.LotNo AS LotNo,
       t.ChallanNo AS InChallanNo,
       t.ChallanDate AS InChallanDate,
       t.PartyCode AS PartyCode,
       a.Name AS PartyName,
       t.ItemCode AS InItemCode,
       i.Name AS InItemName,
       g.Name AS GrpName,
       (SELECT round(sum(x.GreyMtrs), 4) FROM tbl_LotReceiveTrn AS x
        JOIN tbl_LotReceiveMan AS xm ON xm.SrNo = x.SrNo
        WHERE x.LotNo = t.LotNo AND x.LotPaltiNo = t.LotPaltiNo AND xm.PartyCode = t.PartyCode)
           AS TotLotWiseDespGreyMtrs,
       (SELECT round(sum(x.DespatchMtrs), 4) FROM tbl_LotReceiveTrn AS x
        JOIN tbl_LotReceiveMan AS xm ON xm.SrNo = x.SrNo
        WHERE x.LotNo = t.LotNo AND x.LotPaltiNo = t.LotPaltiNo AND xm.PartyCode = t.PartyCode)
           AS TotLotWiseDespMtrs
FROM rounds AS t
LEFT JOIN tbl_AccountMaster AS a ON a.Code = t.PartyCode
LEFT JOIN tbl_GroupMaster AS g ON g.Code = a.GrpCode
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
LEFT JOIN (tbl_LotReceiveTrn AS d JOIN tbl_LotReceiveMan AS dm ON dm.SrNo = d.SrNo)
    ON d.LotNo = t.LotNo AND d.LotPaltiNo = t.LotPaltiNo AND dm.PartyCode = t.PartyCode
LEFT JOIN tbl_ItemMaster AS oi ON oi.Code = d.ItemCode
