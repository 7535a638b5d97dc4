-- Ledger rows, cash and bank vouchers, bill-wise settlement, reconciliation
-- and journal vouchers.

-- The general ledger: one row per account side of every posted document.
-- Serials count per document type, so a document is found by (SrNo, Type).
-- TrnSrno orders the rows of a cash or bank voucher (1 party, 2 cash or bank,
-- 3 to 12 the add/less pairs). Each account also has one "ZZZ" placeholder
-- row with zero amounts and no serial, whose date reports set before they
-- read. Reconciled starts false, since the reconciliation lists the rows
-- not yet reconciled by it.
CREATE TABLE tbl_TrnMan (
    SrNo           INTEGER,
    Type           TEXT COLLATE NOCASE,
    TrnSrno        INTEGER,
    Date           DATE,
    InvoiceNo      TEXT COLLATE NOCASE,
    AccCode        INTEGER,
    RefAccCode     INTEGER,
    Damt           MONEY,
    Camt           MONEY,
    Discr          TEXT COLLATE NOCASE,
    BVNo           TEXT COLLATE NOCASE,
    ChqDdNo        TEXT COLLATE NOCASE,
    Reconciled     BOOLEAN DEFAULT 0,
    ReconciledDate DATE
);

CREATE INDEX idx_tbl_TrnMan_AccCode_Date ON tbl_TrnMan (AccCode, Date);
CREATE INDEX idx_tbl_TrnMan_SrNo_Type ON tbl_TrnMan (SrNo, Type);
-- A voucher book walks its rows in serial order.
CREATE INDEX idx_tbl_TrnMan_Type_SrNo_TrnSrno
    ON tbl_TrnMan (Type, SrNo, TrnSrno);
-- The account delete guard looks for the account as counter account.
CREATE INDEX idx_tbl_TrnMan_RefAccCode ON tbl_TrnMan (RefAccCode);

-- Placeholder rows of the system accounts, so that balance queries list
-- every account even before it is posted to.
INSERT INTO tbl_TrnMan (Type, AccCode, Damt, Camt) VALUES
    ('ZZZ', 1, 0, 0),
    ('ZZZ', 2, 0, 0),
    ('ZZZ', 3, 0, 0),
    ('ZZZ', 4, 0, 0),
    ('ZZZ', 5, 0, 0),
    ('ZZZ', 6, 0, 0);

-- One row per bill settled by a cash or bank voucher: the amount the voucher
-- applied to the bill. Read by the outstanding queries; removed with the
-- voucher and with the bill.
CREATE TABLE tbl_OutStandingRecPay (
    SalPurSrNo   INTEGER,
    PartyCode    INTEGER,
    SalPurType   TEXT COLLATE NOCASE,
    BillNo       TEXT COLLATE NOCASE,
    RecPayDate   DATE,
    RecPayAmount MONEY,
    RecPaySrNo   INTEGER,
    RecPayType   TEXT COLLATE NOCASE
);

CREATE INDEX idx_tbl_OutStandingRecPay_SalPurSrNo_SalPurType
    ON tbl_OutStandingRecPay (SalPurSrNo, SalPurType);
CREATE INDEX idx_tbl_OutStandingRecPay_RecPaySrNo_RecPayType
    ON tbl_OutStandingRecPay (RecPaySrNo, RecPayType);

-- Settled-bill lines of a cash or bank voucher, numbered from 1 by RowNo;
-- they bring the settlement grid back when the voucher is shown again.
CREATE TABLE tbl_CashBankEntryTrn (
    SrNo        INTEGER,
    Type        TEXT COLLATE NOCASE,
    SalPurSrNo  INTEGER,
    InvoiceDate DATE,
    InvoiceNo   TEXT COLLATE NOCASE,
    AccCode     INTEGER,
    InvoiceAmt  MONEY,
    RecPayAmt   MONEY,
    DueDate     DATE,
    BalanceAmt  MONEY,
    AdjustedAmt MONEY,
    SalPurType  TEXT COLLATE NOCASE,
    BillClear   TEXT COLLATE NOCASE,
    RowNo       INTEGER,
    PaymentDate DATE,
    ChqNo       TEXT COLLATE NOCASE
);

CREATE INDEX idx_tbl_CashBankEntryTrn_SrNo_Type
    ON tbl_CashBankEntryTrn (SrNo, Type);

-- Work table of the reconciliation statement: the postings of one account
-- not cleared by the bank as on the statement date.
CREATE TABLE tbl_TempReconcillation (
    Date             DATE,
    ChqDdNo          TEXT COLLATE NOCASE,
    MainCode         INTEGER,
    MainName         TEXT COLLATE NOCASE,
    RefCode          INTEGER,
    RefName          TEXT COLLATE NOCASE,
    Damt             MONEY,
    Camt             MONEY,
    Discr            TEXT COLLATE NOCASE,
    BVNo             TEXT COLLATE NOCASE,
    DbCr             TEXT COLLATE NOCASE,
    BankPartyBalance TEXT COLLATE NOCASE,
    BookBalanceText  TEXT COLLATE NOCASE,
    BooksBalanceAmt  MONEY
);

-- Journal voucher headers: the main account and its debit or credit amount.
CREATE TABLE tbl_JournalMan (
    SrNo     INTEGER UNIQUE,
    Date     DATE,
    MainCode INTEGER,
    DbAmts   MONEY,
    CrAmts   MONEY
);

-- Journal voucher lines, numbered from 1 by RowNo; each line also posts two
-- "JOU" ledger rows against the main account.
CREATE TABLE tbl_JournalTrn (
    SrNo    INTEGER,
    RowNo   INTEGER,
    AccCode INTEGER,
    BVNo    TEXT COLLATE NOCASE,
    Discr   TEXT COLLATE NOCASE,
    Damt    MONEY,
    Camt    MONEY
);

CREATE INDEX idx_tbl_JournalTrn_SrNo_RowNo ON tbl_JournalTrn (SrNo, RowNo);
