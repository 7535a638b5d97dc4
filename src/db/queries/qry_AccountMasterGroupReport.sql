-- One row per account with its group's name and its particulars: the account lists, by code or
-- name (also read under the names of tbl_AccountMaster) and group-wise.
-- money: OpBal
-- dates: LSTDate, CSTDate
SELECT g.Name AS "Group Name",
       a.Name AS "Account Name",
       a.Code AS "Account Code",
       a.Code AS Code,
       a.Name AS Name,
       a.GrpCode AS GrpCode,
       a.Add1 AS Add1, a.Add2 AS Add2, a.Add3 AS Add3, a.Pin AS Pin,
       a.Phone AS Phone, a.Email AS Email, a.ContactPerson AS ContactPerson,
       a.PANNo AS PANNo, a.TDSNo AS TDSNo,
       a.LSTNo AS LSTNo, a.LSTDate AS LSTDate, a.CSTNo AS CSTNo, a.CSTDate AS CSTDate,
       a.InterestRate AS InterestRate,
       coalesce(a.OpBal, 0) AS OpBal
FROM tbl_AccountMaster AS a
LEFT JOIN tbl_GroupMaster AS g ON g.Code = a.GrpCode
