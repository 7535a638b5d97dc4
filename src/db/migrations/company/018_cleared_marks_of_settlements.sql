-- The cleared marks ("Yes" or empty) that say who set them (step 17): a mark already set is taken
-- for the vouchers' ("Settlement") only where their settlements give it today, so that every bill
-- stands today as it stood before. Any other stays as it was: a mark set by hand, or one the
-- settlements no longer give, counts as it stands whatever the date.
-- The settlements give a mark through a voucher's line that cleared the bill, its receipt or
-- payment still recorded against it, and at least the bill's balance left unpaid.
UPDATE tbl_SalMan SET MarkClearedBy = 'Settlement'
WHERE upper(trim(MarkOutStandingCleared)) = 'YES'
  AND EXISTS (
    SELECT 1 FROM tbl_OutStandingRecPay AS r
    JOIN tbl_CashBankEntryTrn AS l
      ON l.SrNo = r.RecPaySrNo AND l.Type = r.RecPayType AND l.SalPurSrNo = r.SalPurSrNo
     AND l.SalPurType = r.SalPurType AND l.InvoiceNo = r.BillNo
    WHERE r.SalPurSrNo = tbl_SalMan.SrNo AND r.SalPurType = tbl_SalMan.Type
      AND upper(trim(l.BillClear)) = 'YES'
      AND coalesce(tbl_SalMan.InvoiceAmt, 0) - coalesce((
          SELECT sum(x.RecPayAmount) FROM tbl_OutStandingRecPay AS x
          WHERE x.SalPurSrNo = tbl_SalMan.SrNo AND x.SalPurType = tbl_SalMan.Type), 0)
          <= coalesce(l.BalanceAmt, 0) - coalesce(l.AdjustedAmt, 0));

UPDATE tbl_PurMan SET MarkClearedBy = 'Settlement'
WHERE upper(trim(MarkOutStandingCleared)) = 'YES'
  AND EXISTS (
    SELECT 1 FROM tbl_OutStandingRecPay AS r
    JOIN tbl_CashBankEntryTrn AS l
      ON l.SrNo = r.RecPaySrNo AND l.Type = r.RecPayType AND l.SalPurSrNo = r.SalPurSrNo
     AND l.SalPurType = r.SalPurType AND l.InvoiceNo = r.BillNo
    WHERE r.SalPurSrNo = tbl_PurMan.SrNo AND r.SalPurType = tbl_PurMan.Type
      AND upper(trim(l.BillClear)) = 'YES'
      AND coalesce(tbl_PurMan.InvoiceAmt, 0) - coalesce((
          SELECT sum(x.RecPayAmount) FROM tbl_OutStandingRecPay AS x
          WHERE x.SalPurSrNo = tbl_PurMan.SrNo AND x.SalPurType = tbl_PurMan.Type), 0)
          <= coalesce(l.BalanceAmt, 0) - coalesce(l.AdjustedAmt, 0));

-- An opening bill is the lines of one number in its document: its amount and what was entered
-- as received or paid with it are summed over them.
UPDATE tbl_OpSalPurBillWisePendingTrn SET MarkClearedBy = 'Settlement'
WHERE upper(trim(MarkOutStandingCleared)) = 'YES'
  AND EXISTS (
    SELECT 1 FROM tbl_OutStandingRecPay AS r
    JOIN tbl_CashBankEntryTrn AS l
      ON l.SrNo = r.RecPaySrNo AND l.Type = r.RecPayType AND l.SalPurSrNo = r.SalPurSrNo
     AND l.SalPurType = r.SalPurType AND l.InvoiceNo = r.BillNo
    WHERE r.SalPurSrNo = tbl_OpSalPurBillWisePendingTrn.SrNo
      AND r.SalPurType = tbl_OpSalPurBillWisePendingTrn.Type
      AND r.BillNo = tbl_OpSalPurBillWisePendingTrn.BillNo
      AND upper(trim(l.BillClear)) = 'YES'
      AND (SELECT sum(coalesce(o.BillAmt, 0)) - sum(coalesce(o.RecPayAmt, 0))
           FROM tbl_OpSalPurBillWisePendingTrn AS o
           WHERE o.SrNo = tbl_OpSalPurBillWisePendingTrn.SrNo
             AND o.Type = tbl_OpSalPurBillWisePendingTrn.Type
             AND o.BillNo = tbl_OpSalPurBillWisePendingTrn.BillNo)
          - coalesce((
          SELECT sum(x.RecPayAmount) FROM tbl_OutStandingRecPay AS x
          WHERE x.SalPurSrNo = tbl_OpSalPurBillWisePendingTrn.SrNo
            AND x.SalPurType = tbl_OpSalPurBillWisePendingTrn.Type
            AND x.BillNo = tbl_OpSalPurBillWisePendingTrn.BillNo), 0)
          <= coalesce(l.BalanceAmt, 0) - coalesce(l.AdjustedAmt, 0));
