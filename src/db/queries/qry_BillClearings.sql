-- The bills the vouchers cleared when they settled them: one row per settled-bill line marked
-- "Yes" whose receipt or payment is still recorded against its bill, with the voucher's date and
-- the part of the bill's balance it left unpaid when it cleared it (negative when it took more, as
-- with interest). A cleared mark set by the settlements (MarkClearedBy "Settlement") holds as on
-- a date while one of these, made by then, left at least the bill's balance of that date unpaid:
-- a bill raised afterwards is open again for what was raised.
-- money: LeftUnpaid
-- dates: ClearedOn
SELECT r.SalPurSrNo AS SalPurSrNo,
       r.SalPurType AS SalPurType,
       r.BillNo AS BillNo,
       r.RecPayDate AS ClearedOn,
       coalesce(l.BalanceAmt, 0) - coalesce(l.AdjustedAmt, 0) AS LeftUnpaid
FROM tbl_OutStandingRecPay AS r
JOIN tbl_CashBankEntryTrn AS l
  ON l.SrNo = r.RecPaySrNo AND l.Type = r.RecPayType AND l.SalPurSrNo = r.SalPurSrNo
 AND l.SalPurType = r.SalPurType AND l.InvoiceNo = r.BillNo
WHERE upper(trim(l.BillClear)) = 'YES'
