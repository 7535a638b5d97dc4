-- One row per party, lot and palti issued to a processor: the pieces of all the party's issue
-- lines of the round (InMtrs), the item, design number, rate and challan of the latest of them
-- (highest serial, then line), and the balance still to come back: the pieces issued less the
-- grey pieces of the party's receipt lines of the round, NULL while none has come back. Another
-- party's issues and receipts of the round are its own row. The balance is rounded to four
-- decimals so that a round received in parts reaches 0. Each sum reads only its round's lines
-- through their (LotNo, LotPaltiNo) indexes, so asking for one round or one party reads no others.
SELECT t.LotNo AS LotNo,
       t.LotPaltiNo AS LotPaltiNo,
       m.PartyCode AS PartyCode,
       m.ChallanNo AS ChallanNo,
       t.ItemCode AS ItemCode,
       i.Name AS ItemName,
       t.DesignNo AS Width,
       t.DesignNo AS DesignNo,
       (SELECT sum(x.Mtrs) FROM tbl_LotIssueTrn AS x JOIN tbl_LotIssueMan AS xm ON xm.SrNo = x.SrNo
        WHERE x.LotNo = t.LotNo AND x.LotPaltiNo = t.LotPaltiNo AND xm.PartyCode IS m.PartyCode) AS InMtrs,
       (SELECT sum(x.Mtrs) FROM tbl_LotIssueTrn AS x JOIN tbl_LotIssueMan AS xm ON xm.SrNo = x.SrNo
        WHERE x.LotNo = t.LotNo AND x.LotPaltiNo = t.LotPaltiNo AND xm.PartyCode IS m.PartyCode) AS InPics,
       t.Rate AS Rate,
       round((SELECT sum(x.Mtrs) FROM tbl_LotIssueTrn AS x JOIN tbl_LotIssueMan AS xm ON xm.SrNo = x.SrNo
              WHERE x.LotNo = t.LotNo AND x.LotPaltiNo = t.LotPaltiNo AND xm.PartyCode IS m.PartyCode)
             - (SELECT sum(r.GreyMtrs) FROM tbl_LotReceiveTrn AS r JOIN tbl_LotReceiveMan AS rm ON rm.SrNo = r.SrNo
                WHERE r.LotNo = t.LotNo AND r.LotPaltiNo = t.LotPaltiNo AND rm.PartyCode IS m.PartyCode), 4)
           AS BalTotLotWisePaltiWiseGreyMtrs
FROM tbl_LotIssueTrn AS t
JOIN tbl_LotIssueMan AS m ON m.SrNo = t.SrNo
LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode
WHERE NOT EXISTS (SELECT 1 FROM tbl_LotIssueTrn AS y JOIN tbl_LotIssueMan AS ym ON ym.SrNo = y.SrNo
                  WHERE y.LotNo = t.LotNo AND y.LotPaltiNo = t.LotPaltiNo AND ym.PartyCode IS m.PartyCode
                    AND (y.SrNo > t.SrNo OR (y.SrNo = t.SrNo AND (y.RowNo > t.RowNo
                         OR (y.RowNo IS t.RowNo AND y.rowid > t.rowid)))))
