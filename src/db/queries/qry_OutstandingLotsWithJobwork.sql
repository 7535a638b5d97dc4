-- The job-work lots sent with what came back of them: one row per send line, repeated for each
-- receipt line of the same job worker and job-work lot (the receipt columns NULL when nothing
-- came back), with the lot's totals per job worker: sent, grey and finished received, and the
-- balance still out (sent less grey received, 0 when the lot is fully back). No send table holds
-- a weaver.
-- money: RecdItemAmt, RecdTotItemAmt, RecdAddLess, RecdInvAmt
-- dates: SentChlDt, RecdInvDt
SELECT l.*,
       coalesce(lt.RecdFnshMtrs, 0) AS JobworkLotNoWiseTotRecdFnshMtrs,
       lt.SentGreyMtrs AS TotJobworkLotNoWiseSentGreyMtrs,
       coalesce(lt.RecdGreyMtrs, 0) AS TotJobworkLotNoWiseRecGreyMtrs,
       lt.BalGreyMtrs AS TotJobworkLotNoWiseBalGreyMtrs
FROM qry_OutstandingLotsWithJobworkLines AS l
LEFT JOIN qry_JobworkLotTotals AS lt ON lt.JobworkLotNo = l.JobworkLotNo AND lt.JobworkCode IS l.JobworkCode
