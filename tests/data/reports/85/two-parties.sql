-- Two parties' open balances spread over the months up to March 2011: February 2010 and older in
-- the first column, April 2010 in the second, March 2011 in the last.
INSERT INTO tbl_TempOutStandingSalPurMonthly (TempTableRowNo, AccName, AccCode, LedgerBal, Month1, Month2, Month10, Month13) VALUES
    (1, 'ASHA', 201, 9000000, 150000, 500000, 0, 400000),
    (2, 'D''SOUZA TRADERS', 202, 70000, 0, 0, 70000, 0);
