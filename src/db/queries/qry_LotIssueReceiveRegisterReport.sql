-- The lot issue and receive register in the lot register's columns: one row per receipt line of
-- each round issued to a processor (lot and palti), a round with nothing received giving one
-- row with empty receipt columns. The issue line and challan stand as the inward (the
-- processor as the party), the receipt line and its header as the dispatch; lots issued are
-- never returned, so the return columns stay empty. The totals over the round's receipt lines
-- of grey pieces and received pieces are NULL while nothing came back, rounded to four
-- decimals as the balance query's.
-- money: InAmount, JobAmount, OutGreyAmount
-- dates: InChallanDate, OutInvoiceDate, RetrunChallanDate
SELECT t.Takas AS InTakas,
       t.Mtrs AS InMtrs,
       t.DesignNo AS InDesignNo,
       t.Rate AS InRate,
       t.Amount AS InAmount,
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
       m.ChallanNo AS InChallanNo,
       m.ChallanDate AS InChallanDate,
       m.PartyCode AS PartyCode,
       a.Name AS PartyName,
       t.ItemCode AS InItemCode,
       i.Name AS InItemName,
       g.Name AS GrpName,
       (SELECT round(sum(x.GreyMtrs), 4) FROM tbl_LotReceiveTrn AS x
        WHERE x.LotNo = t.LotNo AND x.LotPaltiNo = t.LotPaltiNo) AS TotLotWiseDespGreyMtrs,
       (SELECT round(sum(x.DespatchMtrs), 4) FROM tbl_LotReceiveTrn AS x
        WHERE x.LotNo = t.LotNo AND x.LotPaltiNo = t.LotPaltiNo) AS TotLotWiseDespMtrs
FROM tbl_LotIssueTrn AS t
JOIN tbl_LotIssueMan AS m ON m.SrNo = t.SrNo
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.PartyCode
LEFT JOIN tbl_GroupMaster AS g ON g.Code = a.GrpCode
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
LEFT JOIN tbl_LotReceiveTrn AS d ON d.LotNo = t.LotNo AND d.LotPaltiNo = t.LotPaltiNo
LEFT JOIN tbl_LotReceiveMan AS dm ON dm.SrNo = d.SrNo
LEFT JOIN tbl_ItemMaster AS oi ON oi.Code = d.ItemCode
