-- Ledgers, books and on-line views: the report tables the ledger, bank book,
-- bill-wise payment, book, tax and missing-number reports build and print.
-- Every table here is emptied and refilled by the report that owns it.

-- Ledger lines of the accounts reported, shared by the ledger, cash book, bank
-- book, date-wise balance and the editing-entry ledger grid. Balance, OpBal and
-- DateWiseBalance are debit positive.
CREATE TABLE tbl_TempLedger (
    Date DATE,                              -- NULL on a "...NO TRANSACTIONS..." line
    Day TEXT COLLATE NOCASE,
    MainCode INTEGER,                       -- the account whose ledger the line is in
    MainName TEXT COLLATE NOCASE,
    RefCode INTEGER,                        -- the counter account
    RefName TEXT COLLATE NOCASE,
    Damt MONEY,
    Camt MONEY,
    Balance MONEY,                          -- running balance after this line
    OpBal MONEY,                            -- the account's balance at the From date, on every line
    BalCarry TEXT COLLATE NOCASE,           -- "Balance Brought Forward..." text as printed
    InvoiceNo TEXT COLLATE NOCASE,
    Discr TEXT COLLATE NOCASE,
    BVNo TEXT COLLATE NOCASE,
    ChqDdNo TEXT COLLATE NOCASE,
    Type TEXT COLLATE NOCASE,
    SrNo INTEGER,
    TempTableRowNo INTEGER,
    ToDelete TEXT COLLATE NOCASE,           -- "YES" marks a line the clean-up removes
    DateWiseBalance MONEY,                  -- closing balance of the day, date-wise balance only
    DrCr TEXT COLLATE NOCASE                -- "Dr", "Cr" or empty, editing-entry grid only
);
-- the clean-up totals each account and the editing-entry grid reads one
-- account's period
CREATE INDEX idx_tbl_TempLedger_MainCode ON tbl_TempLedger (MainCode, Date);

-- Two-sided bank book: the k-th debit line of the ledger on the left of row k,
-- the k-th credit line on the right; the two halves of a row are unrelated.
CREATE TABLE tbl_TempTFormatLedger (
    RowNo INTEGER,
    DamtSrno INTEGER,
    DamtType TEXT COLLATE NOCASE,
    DamtDate DATE,
    DamtDay TEXT COLLATE NOCASE,
    DamtMainCode INTEGER,
    DamtMainName TEXT COLLATE NOCASE,
    DamtRefCode INTEGER,
    DamtRefName TEXT COLLATE NOCASE,
    DamtAmount MONEY,
    DamtBalance MONEY,
    DamtDateWiseBalance MONEY,
    DamtOpBal MONEY,
    DamtBalCarry TEXT COLLATE NOCASE,
    DamtDiscr TEXT COLLATE NOCASE,
    DamtInvoiceNo TEXT COLLATE NOCASE,
    DamtBVno TEXT COLLATE NOCASE,
    DamtChqDdNo TEXT COLLATE NOCASE,
    CamtSrno INTEGER,
    CamtType TEXT COLLATE NOCASE,
    CamtDate DATE,
    CamtDay TEXT COLLATE NOCASE,
    CamtMainCode INTEGER,
    CamtMainName TEXT COLLATE NOCASE,
    CamtRefCode INTEGER,
    CamtRefName TEXT COLLATE NOCASE,
    CamtAmount MONEY,
    CamtBalance MONEY,
    CamtDateWiseBalance MONEY,
    CamtOpBal MONEY,
    CamtBalCarry TEXT COLLATE NOCASE,
    CamtDiscr TEXT COLLATE NOCASE,
    CamtInvoiceNo TEXT COLLATE NOCASE,
    CamtBVno TEXT COLLATE NOCASE,
    CamtChqDdNo TEXT COLLATE NOCASE
);

-- Summary of the bill-wise payment report: one row per party and bill with
-- the amount adjusted against it in the period.
CREATE TABLE tbl_TempBillWisePaymentReports (
    AccName TEXT COLLATE NOCASE,
    InvoiceNo TEXT COLLATE NOCASE,
    InvoiceDate DATE,
    DueDate DATE,
    InvoiceAmt MONEY,
    AgentName TEXT COLLATE NOCASE,
    AdjustedAmt MONEY,
    BalanceAmt MONEY                        -- InvoiceAmt less AdjustedAmt
);

-- Sale and purchase books: one row per bill line. The bill's amounts stand on
-- its first line only; the plain-text printout relies on the numbers left
-- unwritten on the other lines being 0.
CREATE TABLE tbl_TempSalePurBook (
    SrNo INTEGER DEFAULT 0,
    BVNo TEXT COLLATE NOCASE,
    EffectiveBillNo TEXT COLLATE NOCASE,    -- bill number padded with "0" to 50 characters
    Date DATE,
    BookCode INTEGER DEFAULT 0,
    BookName TEXT COLLATE NOCASE,
    AccCode INTEGER DEFAULT 0,
    AccName TEXT COLLATE NOCASE,
    ItemGroupCode INTEGER DEFAULT 0,
    ItemGroupName TEXT COLLATE NOCASE,
    Item TEXT COLLATE NOCASE,
    Pieces INTEGER DEFAULT 0,
    Qty REAL DEFAULT 0,
    Rate REAL DEFAULT 0,
    ItemAmount MONEY DEFAULT 0,
    PartyChallanNo TEXT COLLATE NOCASE,     -- sale books only
    Length REAL DEFAULT 0,                  -- sale books only
    Width REAL DEFAULT 0,                   -- sale books only
    ExciseOnlyValAmt MONEY DEFAULT 0,       -- sale books only
    SaleAmt MONEY DEFAULT 0,                -- book amount of the bill
    PartyAmt MONEY DEFAULT 0                -- party amount of the bill
);

-- Tax summary: one row per sales-tax type with the period's bill totals.
CREATE TABLE tbl_TempSalePurchaseTaxSummary (
    TaxTypeName TEXT COLLATE NOCASE,
    TotBasicAmt MONEY,
    TotSaleTaxAmt MONEY,
    TotExcAmt MONEY,
    TotDisAmt MONEY,
    TotAddLess MONEY,
    TotInvoiceAmt MONEY
);

-- Monthly tax report: one row per bill. The bill's amount (or quantity, when
-- the report is run on quantities) stands in InvoiceAmt and again in the one
-- TaxNameN column whose tax name is the bill's; the other seven stay empty.
CREATE TABLE tbl_TempSalePurchaseTaxMonthly (
    TempTableRowNo INTEGER,
    SalPurDate DATE,
    BillNo TEXT COLLATE NOCASE,
    EffectiveBillNo TEXT COLLATE NOCASE,
    AccCode INTEGER,
    AccName TEXT COLLATE NOCASE,
    InvoiceAmt MONEY,
    TaxName1 MONEY,
    TaxName2 MONEY,
    TaxName3 MONEY,
    TaxName4 MONEY,
    TaxName5 MONEY,
    TaxName6 MONEY,
    TaxName7 MONEY,
    TaxName8 MONEY
);

-- Numbers missing between the numeric job-work bill numbers, with the dates of
-- the bills on either side of the gap.
CREATE TABLE tbl_TempMissingBillNo (
    TempTableRowNo INTEGER,                 -- the missing number again
    MissingBillNo INTEGER,
    ShouldBeFromDate DATE,
    ShouldBeToDate DATE
);
