-- The net result of the trading and profit and loss accounts of the last trial balance: their
-- debits less their credits, so a positive NetProfitLoss is a net loss and zero or less a net
-- profit; Null when neither account has a row.
-- money: NetProfitLoss
SELECT sum(Debit) - sum(Credit) AS NetProfitLoss
FROM qry_ProfitAndLossReport
