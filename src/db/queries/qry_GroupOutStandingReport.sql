-- The groups whose current balance (the sum of their accounts' balances) is not 0.
-- money: CuBal
SELECT b.Code AS Code,
       b.Name AS Name,
       b."Category Name" AS "Category Name",
       b.CuBal AS CuBal
FROM qry_GroupBalances AS b
WHERE b.CuBal <> 0
