-- Sale (job-work) bills, purchase bills and purchase challans.

-- Sale bill headers: credit and cash bills are type SAL, sale returns RSL;
-- serials are counted per type.
-- Numeric columns a save leaves unwritten must read back as 0, hence the
-- defaults; the excise and tax-type columns are never written by the entry
-- but the books and the merge read them as numbers.
CREATE TABLE tbl_SalMan (
    SrNo                    INTEGER NOT NULL,
    Date                    DATE,
    BVNo                    TEXT COLLATE NOCASE,
    AccCode                 INTEGER DEFAULT 0,
    BillType                TEXT COLLATE NOCASE,
    AgentCode               INTEGER DEFAULT 0,
    BookCode                INTEGER DEFAULT 0,
    TDSCode                 INTEGER DEFAULT 0,
    TDSPer                  REAL DEFAULT 0,
    TDSAmt                  MONEY DEFAULT 0,
    STCode                  INTEGER DEFAULT 0,
    STPer                   REAL DEFAULT 0,
    STAmt                   MONEY DEFAULT 0,
    OctroiPer               REAL DEFAULT 0,
    OctroiAmt               MONEY DEFAULT 0,
    FreightAmt              MONEY DEFAULT 0,
    DisPer                  REAL DEFAULT 0,
    DisAmt                  MONEY DEFAULT 0,
    AddLessNarration        TEXT COLLATE NOCASE,
    AddLess                 MONEY DEFAULT 0,
    BasicAmt                MONEY DEFAULT 0,
    InvoiceAmt              MONEY DEFAULT 0,
    DiscountOption          INTEGER DEFAULT 0,
    AmountInWords           TEXT COLLATE NOCASE,
    OrdNo                   TEXT COLLATE NOCASE,
    OrdDt                   DATE,
    LRNo                    TEXT COLLATE NOCASE,
    LRDt                    DATE,
    Tpt                     TEXT COLLATE NOCASE,
    ChlNo                   TEXT COLLATE NOCASE,
    ChlDt                   DATE,
    RemovalTime             DATETIME,
    RemovalTimeForCR        TEXT COLLATE NOCASE,
    VehicleNo               TEXT COLLATE NOCASE,
    DueDays                 INTEGER DEFAULT 0,
    DeliveryPartyName       TEXT COLLATE NOCASE,
    DeliveryPartyAdd1       TEXT COLLATE NOCASE,
    DeliveryPartyAdd2       TEXT COLLATE NOCASE,
    DeliveryPartyAdd3       TEXT COLLATE NOCASE,
    Type                    TEXT COLLATE NOCASE NOT NULL,
    GreyYarnSale            TEXT COLLATE NOCASE,
    CompanyFolder           TEXT COLLATE NOCASE,
    -- "Yes" once the bill is settled or marked cleared, an empty text before
    MarkOutStandingCleared  TEXT COLLATE NOCASE DEFAULT '',
    SalePurchaseTaxTypeCode INTEGER DEFAULT 0,
    ExcCode                 INTEGER DEFAULT 0,
    PartyExcCode            INTEGER DEFAULT 0,
    ExciseSEDCode           INTEGER DEFAULT 0,
    ExciseAEDCode           INTEGER DEFAULT 0,
    ExciseNCCDCode          INTEGER DEFAULT 0,
    ExcAmt                  MONEY DEFAULT 0,
    ExciseSEDAmt            MONEY DEFAULT 0,
    ExciseOnlyValAmt        MONEY DEFAULT 0,
    UNIQUE (SrNo, Type)
);
-- Bill numbers are not unique here: a bill made from a dispatch in another
-- company takes the challan number without a bill-number check.
CREATE INDEX idx_tbl_SalMan_BVNo ON tbl_SalMan (BVNo);
CREATE INDEX idx_tbl_SalMan_AccCode ON tbl_SalMan (AccCode);
CREATE INDEX idx_tbl_SalMan_ChlNo ON tbl_SalMan (ChlNo);

-- Sale bill lines; each item also has one placeholder line of type ZZZ
-- (no serial) so that stock queries list every item.
CREATE TABLE tbl_SalTrn (
    SrNo           INTEGER,
    Type           TEXT COLLATE NOCASE,
    ItemCode       INTEGER,
    Description    TEXT COLLATE NOCASE,
    PartyChallanNo TEXT COLLATE NOCASE,
    Pieces         INTEGER,
    WFinishQty     REAL,
    DamageQty      REAL,
    Quantity       REAL,
    Rate           REAL,
    Amount         MONEY,
    RowNo          INTEGER,
    ItemRemark     TEXT COLLATE NOCASE,
    Length         REAL,
    Width          REAL
);
CREATE INDEX idx_tbl_SalTrn_SrNo_Type ON tbl_SalTrn (SrNo, Type);
CREATE INDEX idx_tbl_SalTrn_ItemCode ON tbl_SalTrn (ItemCode);

-- Purchase bill headers: PUR (credit and cash), GPR (general purchase),
-- RPR (purchase return); serials are counted per type.
-- Agent is left empty when none is chosen; the other numeric columns the
-- entry may leave unwritten default to 0 because the books compute with them.
CREATE TABLE tbl_PurMan (
    SrNo                    INTEGER NOT NULL,
    Date                    DATE,
    BVNo                    TEXT COLLATE NOCASE,
    InvDocumentTypeCode     INTEGER,
    AccCode                 INTEGER,
    AgentCode               INTEGER,
    BookCode                INTEGER,
    TDSCode                 INTEGER DEFAULT 0,
    TDSPer                  REAL DEFAULT 0,
    TDSAmt                  MONEY DEFAULT 0,
    STCode                  INTEGER DEFAULT 0,
    STPer                   REAL DEFAULT 0,
    ASTCode                 INTEGER DEFAULT 0,
    ASTPer                  REAL DEFAULT 0,
    STAmt                   MONEY DEFAULT 0,
    ASTAmt                  MONEY DEFAULT 0,
    FreightAmt              MONEY DEFAULT 0,
    DisAmt                  MONEY DEFAULT 0,
    BasicAmt                MONEY DEFAULT 0,
    InvoiceAmt              MONEY DEFAULT 0,
    DiscountOption          INTEGER DEFAULT 0,
    OrdNo                   TEXT COLLATE NOCASE,
    OrdDt                   DATE,
    LRNo                    TEXT COLLATE NOCASE,
    LRDt                    DATE,
    Tpt                     TEXT COLLATE NOCASE,
    ChlNo                   TEXT COLLATE NOCASE,
    ChlDt                   DATE,
    DueDays                 INTEGER DEFAULT 0,
    Type                    TEXT COLLATE NOCASE NOT NULL,
    -- "Yes" once the bill is settled or marked cleared, an empty text before
    MarkOutStandingCleared  TEXT COLLATE NOCASE DEFAULT '',
    ExcPer                  REAL DEFAULT 0,
    DisPer                  REAL DEFAULT 0,
    AddLess                 MONEY DEFAULT 0,
    ExcAmt                  MONEY DEFAULT 0,
    ExciseSEDAmt            MONEY DEFAULT 0,
    ExcCode                 INTEGER DEFAULT 0,
    ExciseSEDCode           INTEGER DEFAULT 0,
    ExciseAEDCode           INTEGER DEFAULT 0,
    ExciseNCCDCode          INTEGER DEFAULT 0,
    SalePurchaseTaxTypeCode INTEGER DEFAULT 0,
    UNIQUE (SrNo, Type)
);
-- A supplier's bill number may not repeat for the same party (checked on save).
CREATE INDEX idx_tbl_PurMan_AccCode_BVNo ON tbl_PurMan (AccCode, BVNo);
CREATE INDEX idx_tbl_PurMan_BVNo ON tbl_PurMan (BVNo);

-- Purchase bill lines; items have placeholder lines of type ZZZ here too.
CREATE TABLE tbl_PurTrn (
    SrNo        INTEGER,
    Type        TEXT COLLATE NOCASE,
    ItemCode    INTEGER,
    Description TEXT COLLATE NOCASE,
    Pieces      INTEGER,
    ItmWt       REAL,
    Quantity    REAL,
    Rate        REAL,
    Amount      MONEY,
    RowNo       INTEGER
);
CREATE INDEX idx_tbl_PurTrn_SrNo_Type ON tbl_PurTrn (SrNo, Type);
CREATE INDEX idx_tbl_PurTrn_ItemCode ON tbl_PurTrn (ItemCode);

-- Purchase challans: a record of goods received, never posted to the ledger.
-- Always type PUR; VAT amounts are recomputed from the percentages on load.
CREATE TABLE tbl_ChallanMan (
    SrNo           INTEGER NOT NULL,
    Date           DATE,
    BVNo           TEXT COLLATE NOCASE,
    AccCode        INTEGER,
    AgentCode      INTEGER,
    STCode         INTEGER,
    STPer          REAL,
    ASTCode        INTEGER,
    ASTPer         REAL,
    FreightAmt     MONEY,
    DisAmt         MONEY,
    AddLess        MONEY,
    BasicAmt       MONEY,
    InvoiceAmt     MONEY,
    DiscountOption INTEGER,
    OrdNo          TEXT COLLATE NOCASE,
    OrdDt          DATE,
    Tpt            TEXT COLLATE NOCASE,
    DueDays        INTEGER,
    Type           TEXT COLLATE NOCASE NOT NULL,
    UNIQUE (SrNo, Type)
);
-- A challan number may not repeat for the same party (checked on save).
CREATE INDEX idx_tbl_ChallanMan_AccCode_BVNo ON tbl_ChallanMan (AccCode, BVNo);
CREATE INDEX idx_tbl_ChallanMan_BVNo ON tbl_ChallanMan (BVNo);

CREATE TABLE tbl_ChallanTrn (
    SrNo        INTEGER,
    Type        TEXT COLLATE NOCASE,
    ItemCode    INTEGER,
    Description TEXT COLLATE NOCASE,
    Pieces      INTEGER,
    ItmWt       REAL,
    Quantity    REAL,
    Rate        REAL,
    Amount      MONEY,
    RowNo       INTEGER
);
CREATE INDEX idx_tbl_ChallanTrn_SrNo_Type ON tbl_ChallanTrn (SrNo, Type);
CREATE INDEX idx_tbl_ChallanTrn_ItemCode ON tbl_ChallanTrn (ItemCode);
