-- The lot register: one row per dispatch line of each received round (lot and palti), a round
-- without dispatch giving one row with empty dispatch columns. Every row carries the round's
-- inward line and challan (party, its group, item), the dispatch line with its dispatch header,
-- the round's returns and the totals over all its dispatch lines of grey pieces and dispatched
-- pieces, NULL while nothing left the round; the totals are rounded to four decimals, as the
-- balance query's, so that a round dispatched in parts reaches exactly what came in.
-- Several returns of one round show as one: their takas and quantity summed, their challan
-- numbers joined in serial order, the date and party of the latest.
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
       (SELECT rt.LotNo FROM tbl_DygIIFmt1LotRegInReturnTrn AS rt
        JOIN tbl_DygIIFmt1LotRegInReturnMan AS rm ON rm.SrNo = rt.SrNo
        WHERE rt.LotNo = t.LotNo AND rt.LotPaltiNo = t.LotPaltiNo
        ORDER BY rm.ChallanDate DESC, rm.SrNo DESC LIMIT 1) AS RetrunLotNo,
       (SELECT group_concat(ChallanNo, ', ') FROM
           (SELECT rm.ChallanNo AS ChallanNo FROM tbl_DygIIFmt1LotRegInReturnTrn AS rt
            JOIN tbl_DygIIFmt1LotRegInReturnMan AS rm ON rm.SrNo = rt.SrNo
            WHERE rt.LotNo = t.LotNo AND rt.LotPaltiNo = t.LotPaltiNo
            ORDER BY rm.SrNo, rt.RowNo)) AS RetrunChallanNo,
       (SELECT max(rm.ChallanDate) FROM tbl_DygIIFmt1LotRegInReturnTrn AS rt
        JOIN tbl_DygIIFmt1LotRegInReturnMan AS rm ON rm.SrNo = rt.SrNo
        WHERE rt.LotNo = t.LotNo AND rt.LotPaltiNo = t.LotPaltiNo) AS RetrunChallanDate,
       (SELECT ra.Name FROM tbl_DygIIFmt1LotRegInReturnTrn AS rt
        JOIN tbl_DygIIFmt1LotRegInReturnMan AS rm ON rm.SrNo = rt.SrNo
        LEFT JOIN tbl_AccountMaster AS ra ON ra.Code = rm.PartyCode
        WHERE rt.LotNo = t.LotNo AND rt.LotPaltiNo = t.LotPaltiNo
        ORDER BY rm.ChallanDate DESC, rm.SrNo DESC LIMIT 1) AS RetrunPartyName,
       (SELECT sum(rt.Takas) FROM tbl_DygIIFmt1LotRegInReturnTrn AS rt
        WHERE rt.LotNo = t.LotNo AND rt.LotPaltiNo = t.LotPaltiNo) AS RetrunTakas,
       (SELECT sum(rt.Mtrs) FROM tbl_DygIIFmt1LotRegInReturnTrn AS rt
        WHERE rt.LotNo = t.LotNo AND rt.LotPaltiNo = t.LotPaltiNo) AS RetrunMtrs,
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
       (SELECT round(sum(x.GreyMtrs), 4) FROM tbl_DygIIFmt1InvoiceTrn AS x
        WHERE x.LotNo = t.LotNo AND x.LotPaltiNo = t.LotPaltiNo) AS TotLotWiseDespGreyMtrs,
       (SELECT round(sum(x.DespatchMtrs), 4) FROM tbl_DygIIFmt1InvoiceTrn AS x
        WHERE x.LotNo = t.LotNo AND x.LotPaltiNo = t.LotPaltiNo) AS TotLotWiseDespMtrs
FROM tbl_DygIIFmt1LotRegInTrn AS t
JOIN tbl_DygIIFmt1LotRegInMan AS m ON m.SrNo = t.SrNo
LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.PartyCode
LEFT JOIN tbl_GroupMaster AS g ON g.Code = a.GrpCode
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
LEFT JOIN tbl_DygIIFmt1InvoiceTrn AS d ON d.LotNo = t.LotNo AND d.LotPaltiNo = t.LotPaltiNo
LEFT JOIN tbl_DygIIFmt1InvoiceMan AS dm ON dm.SrNo = d.SrNo
LEFT JOIN tbl_ItemMaster AS oi ON oi.Code = d.ItemCode
