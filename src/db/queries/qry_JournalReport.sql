-- One row per journal voucher line: the voucher's date, serial, main account and remarks, the
-- line's account, voucher number, narration and amounts. The main account takes the mirror of
-- every line.
-- money: Damt, Camt
SELECT m.Date AS Date,
       m.SrNo AS SrNo,
       t.RowNo AS RowNo,
       m.MainCode AS MainCode,
       ma.Name AS MainName,
       m.Discr AS Remarks,
       t.AccCode AS AccCode,
       a.Name AS AccName,
       t.BVNo AS BVNo,
       t.Discr AS Discr,
       coalesce(t.Damt, 0) AS Damt,
       coalesce(t.Camt, 0) AS Camt
FROM tbl_JournalMan AS m
INNER JOIN tbl_JournalTrn AS t ON t.SrNo = m.SrNo
LEFT JOIN tbl_AccountMaster AS ma ON ma.Code = m.MainCode
LEFT JOIN tbl_AccountMaster AS a ON a.Code = t.AccCode
