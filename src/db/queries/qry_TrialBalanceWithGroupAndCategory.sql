-- Every account's opening balance, its debits and credits of every date and its current balance
-- (opening plus debits less credits), with its group and the group's category. The sums are read
-- per account, so that a filter on one account reads only its rows.
-- money: Op Balance, Db Amount, Cr Amount, Cu Balance
SELECT b.*, b."Op Balance" + b."Db Amount" - b."Cr Amount" AS "Cu Balance"
FROM (SELECT a.Code AS "Account Code",
             a.Name AS "Account Name",
             coalesce(a.OpBal, 0) AS "Op Balance",
             coalesce((SELECT sum(t.Damt) FROM tbl_TrnMan AS t WHERE t.AccCode = a.Code), 0) AS "Db Amount",
             coalesce((SELECT sum(t.Camt) FROM tbl_TrnMan AS t WHERE t.AccCode = a.Code), 0) AS "Cr Amount",
             g.Name AS GroupName,
             c.Name AS Category
      FROM tbl_AccountMaster AS a
      LEFT JOIN tbl_GroupMaster AS g ON g.Code = a.GrpCode
      LEFT JOIN tbl_GroupCategory AS c ON c.Code = g.Category) AS b
