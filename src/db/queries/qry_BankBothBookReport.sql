-- One row per bank voucher, of the slip book (BSB, paid into the bank) and of the cheque book
-- (BCB, paid out of it), read from the voucher's bank line: serial, type, date, the bank account,
-- the party, the voucher's amount, cheque, voucher number and narration. The slip and cheque book
-- lists read it with their own type.
-- money: Amount
SELECT t.SrNo AS SrNo,
       t.Type AS Type,
       t.Date AS Date,
       t.AccCode AS BankCode,
       b.Name AS BankName,
       t.RefAccCode AS PartyCode,
       p.Name AS PartyName,
       CASE WHEN t.Type = 'BSB' THEN coalesce(t.Damt, 0) ELSE coalesce(t.Camt, 0) END AS Amount,
       t.ChqDdNo AS ChqDdNo,
       t.BVNo AS BVNo,
       t.Discr AS Discr
FROM tbl_TrnMan AS t
LEFT JOIN tbl_AccountMaster AS b ON b.Code = t.AccCode
LEFT JOIN tbl_AccountMaster AS p ON p.Code = t.RefAccCode
WHERE t.Type IN ('BSB', 'BCB') AND t.TrnSrno = 2
