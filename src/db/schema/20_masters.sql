-- Chart of accounts and the other masters.

-- Statement categories of the account groups; read only.
CREATE TABLE tbl_GroupCategory (
    Code INTEGER UNIQUE,
    Name TEXT COLLATE NOCASE
);

-- Trading account, profit and loss account and balance sheet: every group
-- names one of them.
INSERT INTO tbl_GroupCategory (Code, Name) VALUES
    (1001, 'TRADING ACCOUNT'),
    (1002, 'PROFIT & LOSS ACCOUNT'),
    (1003, 'BALANCE SHEET');

-- Main groups sit above the account groups; their codes are typed.
CREATE TABLE tbl_MainGroupMaster (
    Code TEXT COLLATE NOCASE UNIQUE,
    Name TEXT COLLATE NOCASE
);

-- The party lookups list purchase-side parties under 6000 and sale-side
-- parties under 6500.
INSERT INTO tbl_MainGroupMaster (Code, Name) VALUES
    ('6000', 'SUNDRY CREDITORS'),
    ('6500', 'SUNDRY DEBTORS');

-- Account groups; their codes are typed. Sequence orders the groups in the
-- final accounts and is renumbered by the group sequence window.
CREATE TABLE tbl_GroupMaster (
    Code          TEXT COLLATE NOCASE UNIQUE,
    Name          TEXT COLLATE NOCASE,
    Category      INTEGER,
    MainGroupCode TEXT COLLATE NOCASE,
    Sequence      INTEGER DEFAULT 0
);

CREATE INDEX idx_tbl_GroupMaster_Name ON tbl_GroupMaster (Name);
CREATE INDEX idx_tbl_GroupMaster_MainGroupCode
    ON tbl_GroupMaster (MainGroupCode);

-- Groups the program relies on: 2500 holds the banks for the bank book,
-- SALE gives the gross-profit percentage, and SALE, PURC, CLST, OPST and CASH
-- can never be merged away, nor PNL, which holds the profit and loss account the
-- balance sheet carries as a balance-sheet account.
INSERT INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode, Sequence) VALUES
    ('OPST', 'OPENING STOCK',     1001, '', 1),
    ('PURC', 'PURCHASE ACCOUNTS', 1001, '', 2),
    ('SALE', 'SALES ACCOUNTS',    1001, '', 3),
    ('CLST', 'CLOSING STOCK',     1001, '', 4),
    ('PNL',  'PROFIT & LOSS A/C', 1003, '', 5),
    ('CASH', 'CASH-IN-HAND',      1003, '', 6),
    ('2500', 'BANK ACCOUNTS',     1003, '', 7);

-- Sale/purchase tax types. The tax master shows only codes above 0.
CREATE TABLE tbl_SalePurchaseTaxMaster (
    Code        INTEGER UNIQUE,
    Name        TEXT COLLATE NOCASE,
    SalePer     REAL,
    PurchasePer REAL
);

-- Bills that name no tax type carry 0, and the tax summary joins bills to
-- this table; 1 is what the copies fall back to and what the system
-- accounts carry.
INSERT INTO tbl_SalePurchaseTaxMaster (Code, Name, SalePer, PurchasePer) VALUES
    (0, 'NONE',  0, 0),
    (1, 'LOCAL', 0, 0);

-- Kinds of purchase document.
CREATE TABLE tbl_InvoiceDocumentTypeMaster (
    Code INTEGER UNIQUE,
    Name TEXT COLLATE NOCASE
);

-- A company's first purchase bill proposes document type 1 "INVOICE".
INSERT INTO tbl_InvoiceDocumentTypeMaster (Code, Name) VALUES (1, 'INVOICE');

-- Kinds of supplier, named by an account.
CREATE TABLE tbl_InvoiceSupplierTypeMaster (
    Code INTEGER UNIQUE,
    Name TEXT COLLATE NOCASE
);

-- Account updates and copies write supplier type 1, and new accounts
-- default to it.
INSERT INTO tbl_InvoiceSupplierTypeMaster (Code, Name) VALUES (1, 'MANUFACTURER');

-- Standard narrations; the same text may be stored twice.
CREATE TABLE tbl_NarrationMaster (
    Code INTEGER UNIQUE,
    Name TEXT COLLATE NOCASE
);

-- Accounts. Codes 1 to 100 belong to the system and cannot be deleted or
-- merged away; accounts made by the user take 101 and up. Names are unique
-- by the master's rule, not by the table: the bank reconciliation adds a
-- transient account -1 "JOURNAL ENTRY" while it lists.
-- OpBal is debit positive, credit negative; an account copied into another
-- company of the year starts there at 0.
CREATE TABLE tbl_AccountMaster (
    Code                INTEGER UNIQUE,
    Name                TEXT COLLATE NOCASE,
    GrpCode             TEXT COLLATE NOCASE,
    SalePurchaseTaxCode INTEGER,
    InvSupplierTypeCode INTEGER DEFAULT 1,
    Add1                TEXT COLLATE NOCASE,
    Add2                TEXT COLLATE NOCASE,
    Add3                TEXT COLLATE NOCASE,
    Pin                 TEXT COLLATE NOCASE,
    Phone               TEXT COLLATE NOCASE,
    Email               TEXT COLLATE NOCASE,
    ContactPerson       TEXT COLLATE NOCASE,
    QbyPartyCode        INTEGER DEFAULT -1,
    PANNo               TEXT COLLATE NOCASE,
    TDSNo               TEXT COLLATE NOCASE,
    LSTNo               TEXT COLLATE NOCASE,
    LSTDate             DATE,
    CSTNo               TEXT COLLATE NOCASE,
    CSTDate             DATE,
    ExciseNo            TEXT COLLATE NOCASE,
    ExciseDate          DATE,
    InterestRate        REAL,
    Remarks             TEXT COLLATE NOCASE,
    OpBal               MONEY DEFAULT 0
);

CREATE INDEX idx_tbl_AccountMaster_Name ON tbl_AccountMaster (Name);
CREATE INDEX idx_tbl_AccountMaster_GrpCode ON tbl_AccountMaster (GrpCode);

-- System accounts: 1 the cash account (cash book, party of cash bills),
-- 2 the sales book, 3 the purchase book, 4 closing stock and 6 the profit and
-- loss account (both left out of the two-sided trial balance; 6's opening
-- balance is the one typed or carried by the year end, and the balance sheet
-- adds the year's result to it without writing it), 5 opening stock.
INSERT INTO tbl_AccountMaster
    (Code, Name, GrpCode, SalePurchaseTaxCode, InvSupplierTypeCode,
     QbyPartyCode, InterestRate, OpBal)
VALUES
    (1, 'CASH',              'CASH', 1, 1, -1, 0, 0),
    (2, 'SALES A/C',         'SALE', 1, 1, -1, 0, 0),
    (3, 'PURCHASE A/C',      'PURC', 1, 1, -1, 0, 0),
    (4, 'CLOSING STOCK',     'CLST', 1, 1, -1, 0, 0),
    (5, 'OPENING STOCK',     'OPST', 1, 1, -1, 0, 0),
    (6, 'PROFIT & LOSS A/C', 'PNL',  1, 1, -1, 0, 0);

-- Item groups.
CREATE TABLE tbl_ItemGroupMaster (
    Code INTEGER UNIQUE,
    Name TEXT COLLATE NOCASE
);

CREATE INDEX idx_tbl_ItemGroupMaster_Name ON tbl_ItemGroupMaster (Name);

-- Items. ImagePath is the picture's file name inside ItemImages; MfgCode is
-- the account code of a manufacturer. Opening pieces and weight start at 0
-- in a company the item is copied into.
CREATE TABLE tbl_ItemMaster (
    Code          INTEGER UNIQUE,
    Name          TEXT COLLATE NOCASE,
    ItemGroupCode INTEGER,
    Units         TEXT COLLATE NOCASE,
    SaleRate      REAL,
    PurchaseRate  REAL,
    OpQuantity    REAL,
    OpPics        INTEGER DEFAULT 0,
    OpItmWt       REAL DEFAULT 0,
    ImagePath     TEXT COLLATE NOCASE,
    MfgCode       INTEGER
);

CREATE INDEX idx_tbl_ItemMaster_Name ON tbl_ItemMaster (Name);
CREATE INDEX idx_tbl_ItemMaster_ItemGroupCode
    ON tbl_ItemMaster (ItemGroupCode);

-- Firms under which the company does job work; Firmcode is the prefix of
-- the firm's challan numbers.
CREATE TABLE tbl_FirmMaster (
    Code     INTEGER UNIQUE,
    Name     TEXT COLLATE NOCASE,
    Add1     TEXT COLLATE NOCASE,
    Add2     TEXT COLLATE NOCASE,
    Add3     TEXT COLLATE NOCASE,
    City     TEXT COLLATE NOCASE,
    Phone    TEXT COLLATE NOCASE,
    Firmcode TEXT COLLATE NOCASE
);

-- Default line rates per party and item, read when the company takes its
-- rates from here.
CREATE TABLE tbl_AccItemRateMaster (
    SrNo         INTEGER,
    AccCode      INTEGER,
    ItemCode     INTEGER,
    SaleRate     REAL,
    PurchaseRate REAL
);

CREATE INDEX idx_tbl_AccItemRateMaster_AccCode_ItemCode
    ON tbl_AccItemRateMaster (AccCode, ItemCode);
CREATE INDEX idx_tbl_AccItemRateMaster_ItemCode
    ON tbl_AccItemRateMaster (ItemCode);

-- Excise and tax registration particulars for invoices: one row, made when
-- the company is first opened, so the template ships it empty.
CREATE TABLE tbl_InvoiceTaxInformationMaster (
    SubCompanyName       TEXT COLLATE NOCASE,
    EccNo                TEXT COLLATE NOCASE,
    EccDt                DATE,
    Division             TEXT COLLATE NOCASE,
    "Range"              TEXT COLLATE NOCASE,
    Collectorate         TEXT COLLATE NOCASE,
    PLANo                TEXT COLLATE NOCASE,
    PLADt                DATE,
    NotificationNo1      TEXT COLLATE NOCASE,
    NotificationNo1Dt    DATE,
    NotificationNo2      TEXT COLLATE NOCASE,
    NotificationNo2Dt    DATE,
    AmedNotiNo           TEXT COLLATE NOCASE,
    AmedNotiNoDt         DATE,
    ExcComodityName      TEXT COLLATE NOCASE,
    TarrifHeadingNo      TEXT COLLATE NOCASE,
    SubHeadingNo         TEXT COLLATE NOCASE,
    DeemedCrExcNo        TEXT COLLATE NOCASE,
    DeemedCrExcNoDt      DATE,
    DutyPayableUnderRule TEXT COLLATE NOCASE,
    LoomsOpMtrs          REAL
);
