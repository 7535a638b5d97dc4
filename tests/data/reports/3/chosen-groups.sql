-- Three accounts of two groups over a year from April; the selection keeps the debtors only.
INSERT INTO tbl_TempAccountValuesMonthly (AccCode, AccName, GroupCode, GroupName, CategoryCode, CategoryName, Field1, Field2, Field3, Field4, Field5, Field6, Field7, Field8, Field9, Field10, Field11, Field12) VALUES
 (101, 'AMBICA MILLS', 'SD', 'SUNDRY DEBTORS', 1003, 'BALANCE SHEET', 120000000, -200000000, 0, 0, -5000000, 0, 0, 0, 0, 0, 0, 0),
 (102, 'BHARAT TEX', 'SD', 'SUNDRY DEBTORS', 1003, 'BALANCE SHEET', 0, 0, 0, 0, -15000000, 0, 0, 0, 0, 0, 0, 12345678),
 (1, 'CASH', 'CASH', 'CASH-IN-HAND', 1003, 'BALANCE SHEET', 0, 200000000, -30000000, 0, 0, 7000000, 0, 0, -50000000, 0, 0, 0);
