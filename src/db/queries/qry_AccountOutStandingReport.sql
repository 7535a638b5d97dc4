-- The accounts whose current balance is not 0, with their group: the outstanding account lists.
-- money: CuBal
SELECT b."Account Code" AS AccCode,
       b."Account Name" AS Name,
       b."Group Name" AS "Group Name",
       b."Cu Balance" AS CuBal
FROM qry_TrialBalanceWithGroupReport AS b
WHERE b."Cu Balance" <> 0
