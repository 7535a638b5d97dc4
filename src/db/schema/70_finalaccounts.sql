-- Final accounts and outstanding analysis: the trial balance and the tables the
-- statements, interest, monthly and outstanding reports build from it.
-- Every tbl_Temp table is emptied and refilled by the report that owns it.

-- Interest on day-end balances: one row per stretch between two movements of
-- an account. InterestAmt is kept unrounded, as the report prints it.
CREATE TABLE tbl_TempInterestCalculation (
    TempTableRowNo INTEGER,
    Name TEXT COLLATE NOCASE,
    AccCode INTEGER,
    TrnDate DATE,                           -- start of the stretch
    DateWiseBalance MONEY,                  -- balance after that date's movements, debit positive
    FromToDateStr TEXT COLLATE NOCASE,
    Days INTEGER,
    InterestAmt REAL
);

-- Trial balance of the last run, one row per account (every account has one,
-- cleared accounts included). Shared by the trial balance, the trading and
-- profit and loss account, the balance sheet and the editing-entry grids.
CREATE TABLE tbl_TempTrialBalanceUpto (
    AccCode INTEGER,
    AccName TEXT COLLATE NOCASE,
    OpBal MONEY,                            -- debit positive, credit negative
    DbAmt MONEY,
    CrAmt MONEY,
    CuBal MONEY,                            -- OpBal + DbAmt - CrAmt
    GroupCode TEXT COLLATE NOCASE,
    GroupName TEXT COLLATE NOCASE,
    CategoryCode INTEGER,                   -- 1001 trading, 1002 profit and loss, 1003 balance sheet
    CategoryName TEXT COLLATE NOCASE,
    MainGroup TEXT COLLATE NOCASE
);

-- Two-sided trial balance: debit balances on the left, credit balances on the
-- right, each side written from line 1 with its group headings.
CREATE TABLE tbl_TempTFormatTrialBalanceUpto (
    RowNo INTEGER,
    DebitGroupName TEXT COLLATE NOCASE,
    DebitAccName TEXT COLLATE NOCASE,
    DebitAmount MONEY,
    CreditGroupName TEXT COLLATE NOCASE,
    CreditAcc TEXT COLLATE NOCASE,
    CreditAmount MONEY                      -- stored negative, as the trial balance has it
);

-- Other companies' folders whose trial balances the multi-company trial
-- balance gathers together with the open company's.
CREATE TABLE tbl_MultiCompanyList (
    FolderName TEXT COLLATE NOCASE
);

-- Multi-company trial balance: one row per account per company.
CREATE TABLE tbl_TempMultiTrialBalanceUpto (
    AccCode INTEGER,
    AccName TEXT COLLATE NOCASE,
    OpBal MONEY,
    DbAmt MONEY,
    CrAmt MONEY,
    CuBal MONEY,
    GroupCode TEXT COLLATE NOCASE,
    GroupName TEXT COLLATE NOCASE,
    CategoryCode INTEGER,
    CategoryName TEXT COLLATE NOCASE,
    FasFolderName TEXT COLLATE NOCASE,      -- folder of the company the row comes from
    PloPartyCode INTEGER,
    PloPartyName TEXT COLLATE NOCASE
);

-- Two-sided trading account and profit and loss account (same layout): group
-- heading lines carry the group's total, account lines the account's amount.
CREATE TABLE tbl_TempTFormatTradingAccount (
    RowNo INTEGER,
    DebitName TEXT COLLATE NOCASE,
    DebitGrpName TEXT COLLATE NOCASE,
    DebitGroupTotal MONEY,
    DebitAccName TEXT COLLATE NOCASE,
    DebitAmount MONEY,
    CreditName TEXT COLLATE NOCASE,
    CreditGrpName TEXT COLLATE NOCASE,
    CreditGroupTotal MONEY,
    CreditAccName TEXT COLLATE NOCASE,
    CreditAmount MONEY
);

CREATE TABLE tbl_TempTFormatProfitLossAccount (
    RowNo INTEGER,
    DebitName TEXT COLLATE NOCASE,
    DebitGrpName TEXT COLLATE NOCASE,
    DebitGroupTotal MONEY,
    DebitAccName TEXT COLLATE NOCASE,
    DebitAmount MONEY,
    CreditName TEXT COLLATE NOCASE,
    CreditGrpName TEXT COLLATE NOCASE,
    CreditGroupTotal MONEY,
    CreditAccName TEXT COLLATE NOCASE,
    CreditAmount MONEY
);

-- Two-sided balance sheet: liabilities on the left, assets and closing stock
-- on the right. The preview adds the amount cells up, so nothing is ever empty.
CREATE TABLE tbl_TempTFormatBalanceSheetFinal (
    RowNo INTEGER,
    DebitGroupName TEXT COLLATE NOCASE,
    DebitGroupTotal MONEY DEFAULT 0,
    DebitAccName TEXT COLLATE NOCASE,
    DebitAmount MONEY DEFAULT 0,
    CreditGroupName TEXT COLLATE NOCASE,
    CreditGroupTotal MONEY DEFAULT 0,
    CreditAccName TEXT COLLATE NOCASE,
    CreditAmount MONEY DEFAULT 0
);

-- Monthly account figures: one row per account, one column per month of the
-- period as the monthly crosstab gives them.
CREATE TABLE tbl_TempAccountValuesMonthly (
    AccCode INTEGER,
    AccName TEXT COLLATE NOCASE,
    GroupCode TEXT COLLATE NOCASE,
    GroupName TEXT COLLATE NOCASE,
    CategoryCode INTEGER,
    CategoryName TEXT COLLATE NOCASE,
    Field1 MONEY,
    Field2 MONEY,
    Field3 MONEY,
    Field4 MONEY,
    Field5 MONEY,
    Field6 MONEY,
    Field7 MONEY,
    Field8 MONEY,
    Field9 MONEY,
    Field10 MONEY,
    Field11 MONEY,
    Field12 MONEY
);

-- Outstanding bills: one row per bill and per receipt or payment against it,
-- in the query's order. The bill's amounts stand on its first row only. Also
-- filled by the year end, which carries the open bills forward from it.
CREATE TABLE tbl_TempOutStandingSalPur (
    TempTableRowNo INTEGER,
    SrNo INTEGER,
    Type TEXT COLLATE NOCASE,               -- SAL, PUR, GPR, OpSales, OpPurchase, OpGenPur
    InvoiceDate DATE,
    DueDate DATE,
    InvoiceNo TEXT COLLATE NOCASE,
    AccCode INTEGER,
    AccName TEXT COLLATE NOCASE,
    AgentCode INTEGER,
    AgentName TEXT COLLATE NOCASE,
    CompanyName TEXT COLLATE NOCASE,        -- company the bill belongs to (multi-company report)
    InvoiceAmt MONEY,
    TotBillWiseRecPayAmt MONEY,
    TotBillWiseBalAmt MONEY,
    RecPayDate DATE,
    RecPayAmt MONEY,
    LedgerBal MONEY,
    MarkOutStandingCleared TEXT COLLATE NOCASE,  -- "Yes" or empty
    AboveBillDays INTEGER,                  -- age of the bill in days
    RefBy TEXT COLLATE NOCASE,
    ReturnRecPayAmt MONEY                   -- no writer fills it yet
);

-- Monthly outstanding: one row per party, its open balance spread over the
-- twelve months up to the bill-date month and an older-than column (Month1).
-- The month columns are added to, so they must start at 0.
CREATE TABLE tbl_TempOutStandingSalPurMonthly (
    TempTableRowNo INTEGER,
    AccName TEXT COLLATE NOCASE,
    AccCode INTEGER,
    LedgerBal MONEY,
    Month1 MONEY DEFAULT 0,
    Month2 MONEY DEFAULT 0,
    Month3 MONEY DEFAULT 0,
    Month4 MONEY DEFAULT 0,
    Month5 MONEY DEFAULT 0,
    Month6 MONEY DEFAULT 0,
    Month7 MONEY DEFAULT 0,
    Month8 MONEY DEFAULT 0,
    Month9 MONEY DEFAULT 0,
    Month10 MONEY DEFAULT 0,
    Month11 MONEY DEFAULT 0,
    Month12 MONEY DEFAULT 0,
    Month13 MONEY DEFAULT 0
);
-- the monthly balances are written party by party
CREATE INDEX idx_tbl_TempOutStandingSalPurMonthly_AccCode ON tbl_TempOutStandingSalPurMonthly (AccCode);
