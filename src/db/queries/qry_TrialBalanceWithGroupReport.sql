-- One row per account with its current balance (opening balance plus every debit less every
-- credit, whatever the date) and its group: the account lists with balances.
-- money: Op Balance, Db Amount, Cr Amount, Cu Balance
SELECT b."Account Code" AS "Account Code",
       b."Account Name" AS "Account Name",
       b.GroupName AS "Group Name",
       b.Category AS "Category Name",
       b."Op Balance" AS "Op Balance",
       b."Db Amount" AS "Db Amount",
       b."Cr Amount" AS "Cr Amount",
       b."Cu Balance" AS "Cu Balance"
FROM qry_TrialBalanceWithGroupAndCategory AS b
