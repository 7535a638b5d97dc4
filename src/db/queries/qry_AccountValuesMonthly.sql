-- Each account's figures month by month over :From to :To: column "k" is the k-th calendar month
-- counted from the month of :From (a year from April has April in "1") and holds the account's
-- debits less credits of its ledger rows of that month inside the period; a period longer than
-- twelve months shows its first twelve. One row per account of the account master, with its
-- group, the group's category and zeros where nothing moved. Each month reads only the account's
-- rows of its dates in the (AccCode, Date, Damt, Camt) index.
-- money: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12
SELECT a.Code AS AccCode,
       a.Name AS AccName,
       a.GrpCode AS GroupCode,
       g.GroupName AS GroupName,
       g.Category AS CategoryCode,
       g."Category Name" AS CategoryName,
       coalesce((SELECT SUM(r.Damt - r.Camt) FROM tbl_TrnMan AS r
                 WHERE r.AccCode = a.Code
                   AND r.Date >= max(:From, date(:From, 'start of month', '+0 months'))
                   AND r.Date <= min(:To, date(:From, 'start of month', '+1 months', '-1 day'))), 0) AS "1",
       coalesce((SELECT SUM(r.Damt - r.Camt) FROM tbl_TrnMan AS r
                 WHERE r.AccCode = a.Code
                   AND r.Date >= max(:From, date(:From, 'start of month', '+1 months'))
                   AND r.Date <= min(:To, date(:From, 'start of month', '+2 months', '-1 day'))), 0) AS "2",
       coalesce((SELECT SUM(r.Damt - r.Camt) FROM tbl_TrnMan AS r
                 WHERE r.AccCode = a.Code
                   AND r.Date >= max(:From, date(:From, 'start of month', '+2 months'))
                   AND r.Date <= min(:To, date(:From, 'start of month', '+3 months', '-1 day'))), 0) AS "3",
       coalesce((SELECT SUM(r.Damt - r.Camt) FROM tbl_TrnMan AS r
                 WHERE r.AccCode = a.Code
                   AND r.Date >= max(:From, date(:From, 'start of month', '+3 months'))
                   AND r.Date <= min(:To, date(:From, 'start of month', '+4 months', '-1 day'))), 0) AS "4",
       coalesce((SELECT SUM(r.Damt - r.Camt) FROM tbl_TrnMan AS r
                 WHERE r.AccCode = a.Code
                   AND r.Date >= max(:From, date(:From, 'start of month', '+4 months'))
                   AND r.Date <= min(:To, date(:From, 'start of month', '+5 months', '-1 day'))), 0) AS "5",
       coalesce((SELECT SUM(r.Damt - r.Camt) FROM tbl_TrnMan AS r
                 WHERE r.AccCode = a.Code
                   AND r.Date >= max(:From, date(:From, 'start of month', '+5 months'))
                   AND r.Date <= min(:To, date(:From, 'start of month', '+6 months', '-1 day'))), 0) AS "6",
       coalesce((SELECT SUM(r.Damt - r.Camt) FROM tbl_TrnMan AS r
                 WHERE r.AccCode = a.Code
                   AND r.Date >= max(:From, date(:From, 'start of month', '+6 months'))
                   AND r.Date <= min(:To, date(:From, 'start of month', '+7 months', '-1 day'))), 0) AS "7",
       coalesce((SELECT SUM(r.Damt - r.Camt) FROM tbl_TrnMan AS r
                 WHERE r.AccCode = a.Code
                   AND r.Date >= max(:From, date(:From, 'start of month', '+7 months'))
                   AND r.Date <= min(:To, date(:From, 'start of month', '+8 months', '-1 day'))), 0) AS "8",
       coalesce((SELECT SUM(r.Damt - r.Camt) FROM tbl_TrnMan AS r
                 WHERE r.AccCode = a.Code
                   AND r.Date >= max(:From, date(:From, 'start of month', '+8 months'))
                   AND r.Date <= min(:To, date(:From, 'start of month', '+9 months', '-1 day'))), 0) AS "9",
       coalesce((SELECT SUM(r.Damt - r.Camt) FROM tbl_TrnMan AS r
                 WHERE r.AccCode = a.Code
                   AND r.Date >= max(:From, date(:From, 'start of month', '+9 months'))
                   AND r.Date <= min(:To, date(:From, 'start of month', '+10 months', '-1 day'))), 0) AS "10",
       coalesce((SELECT SUM(r.Damt - r.Camt) FROM tbl_TrnMan AS r
                 WHERE r.AccCode = a.Code
                   AND r.Date >= max(:From, date(:From, 'start of month', '+10 months'))
                   AND r.Date <= min(:To, date(:From, 'start of month', '+11 months', '-1 day'))), 0) AS "11",
       coalesce((SELECT SUM(r.Damt - r.Camt) FROM tbl_TrnMan AS r
                 WHERE r.AccCode = a.Code
                   AND r.Date >= max(:From, date(:From, 'start of month', '+11 months'))
                   AND r.Date <= min(:To, date(:From, 'start of month', '+12 months', '-1 day'))), 0) AS "12"
FROM tbl_AccountMaster AS a
LEFT JOIN qry_GroupMasterReport AS g ON g.Code = a.GrpCode
