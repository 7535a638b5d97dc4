-- The trial balance up to :AsOn that the balance sheet is built from: every account, the trading
-- and profit and loss accounts among them, since the balance sheet sums its net result from them.
-- reads: qry_TrialBalanceUpto
-- money: OpBal, DbAmt, CrAmt, CuBal
SELECT AccCode, AccName, OpBal, DbAmt, CrAmt, CuBal, GroupCode, GroupName, CategoryCode, CategoryName,
       MainGroup
FROM qry_TrialBalanceUpto
