-- The trading account's two sides, named after where the gross profit balancing them stands:
-- SumDebit is its credit side (sales, closing stock), SumCredit its debit side (opening stock,
-- purchases, direct expenses); SumDebit - SumCredit is the gross profit, positive for a profit.
-- Null sums when the account has no row.
-- money: SumDebit, SumCredit
SELECT sum(Credit) AS SumDebit,
       sum(Debit) AS SumCredit
FROM qry_ProfitAndLossReport
WHERE Category = 1001
