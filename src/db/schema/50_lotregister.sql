-- Lot register: lots received from parties, lots returned unprocessed,
-- dispatches (job invoices) with their taka rows, job types and job rates.
-- Lot quantities are counted in pieces although several columns say Mtrs;
-- they are typed with decimals, so they are REAL.

-- Lots received: one challan per row.
CREATE TABLE tbl_DygIIFmt1LotRegInMan (
    SrNo        INTEGER NOT NULL UNIQUE,
    ChallanNo   TEXT COLLATE NOCASE,
    ChallanDate DATE,
    PartyCode   INTEGER,
    Remarks     TEXT COLLATE NOCASE,
    TotalTakas  REAL,
    TotalMtrs   REAL,
    TotalAmt    MONEY
);
CREATE INDEX idx_tbl_DygIIFmt1LotRegInMan_PartyCode ON tbl_DygIIFmt1LotRegInMan (PartyCode);

-- One line per lot round received. The pieces go into both Takas and Mtrs.
-- Width is filled only on the opening lots the year end carries over;
-- MarkDeleteForMonthEnd is "YES" only while the month-end purge runs.
-- LotNo is not unique: opening lots carried by the year end may repeat one.
CREATE TABLE tbl_DygIIFmt1LotRegInTrn (
    SrNo                  INTEGER,
    RowNo                 INTEGER,
    ItemCode              INTEGER,
    LotNo                 TEXT COLLATE NOCASE,
    Cut                   REAL,
    Takas                 REAL,
    Mtrs                  REAL,
    DesignNo              TEXT COLLATE NOCASE,
    Rate                  REAL,
    Amount                MONEY,
    LotPaltiNo            INTEGER,
    Remarks               TEXT COLLATE NOCASE,
    Width                 REAL,
    MarkDeleteForMonthEnd TEXT COLLATE NOCASE
);
CREATE INDEX idx_tbl_DygIIFmt1LotRegInTrn_SrNo ON tbl_DygIIFmt1LotRegInTrn (SrNo);
CREATE INDEX idx_tbl_DygIIFmt1LotRegInTrn_LotNo_LotPaltiNo ON tbl_DygIIFmt1LotRegInTrn (LotNo, LotPaltiNo);
CREATE INDEX idx_tbl_DygIIFmt1LotRegInTrn_ItemCode ON tbl_DygIIFmt1LotRegInTrn (ItemCode);

-- Lots sent back unprocessed; serials are counted apart from the lots received.
CREATE TABLE tbl_DygIIFmt1LotRegInReturnMan (
    SrNo        INTEGER NOT NULL UNIQUE,
    ChallanNo   TEXT COLLATE NOCASE,
    ChallanDate DATE,
    PartyCode   INTEGER,
    Remarks     TEXT COLLATE NOCASE,
    TotalTakas  REAL,
    TotalMtrs   REAL,
    TotalAmt    MONEY
);
CREATE INDEX idx_tbl_DygIIFmt1LotRegInReturnMan_PartyCode ON tbl_DygIIFmt1LotRegInReturnMan (PartyCode);

-- Returned lines change no lot balance; the lot register report lists them.
CREATE TABLE tbl_DygIIFmt1LotRegInReturnTrn (
    SrNo       INTEGER,
    RowNo      INTEGER,
    ItemCode   INTEGER,
    LotNo      TEXT COLLATE NOCASE,
    Takas      REAL,
    Mtrs       REAL,
    Width      REAL,
    Rate       REAL,
    Amount     MONEY,
    LotPaltiNo INTEGER,
    Remarks    TEXT COLLATE NOCASE
);
CREATE INDEX idx_tbl_DygIIFmt1LotRegInReturnTrn_SrNo ON tbl_DygIIFmt1LotRegInReturnTrn (SrNo);
CREATE INDEX idx_tbl_DygIIFmt1LotRegInReturnTrn_LotNo_LotPaltiNo ON tbl_DygIIFmt1LotRegInReturnTrn (LotNo, LotPaltiNo);

-- Dispatches of processed lots, one challan of one firm per row.
-- BillDetails records the bill made from the dispatch; PmtRecd is "YES"/"NO".
-- Challan numbers are checked on save, not here: the check compares the
-- typed text while the stored number is trimmed.
CREATE TABLE tbl_DygIIFmt1InvoiceMan (
    SrNo              INTEGER NOT NULL UNIQUE,
    ChallanNo         TEXT COLLATE NOCASE,
    InvoiceNo         TEXT COLLATE NOCASE,
    InvoiceDate       DATE,
    PartyCode         INTEGER,
    TripNo            INTEGER,
    PmtRecd           TEXT COLLATE NOCASE,
    Remarks           TEXT COLLATE NOCASE,
    TotalDespatchMtrs REAL,
    TotalGreyMtrs     REAL,
    TotalGreyAmt      MONEY,
    TotalJobAmt       MONEY,
    Firmcode          INTEGER,
    BillDetails       TEXT COLLATE NOCASE
);
CREATE INDEX idx_tbl_DygIIFmt1InvoiceMan_ChallanNo ON tbl_DygIIFmt1InvoiceMan (ChallanNo);
CREATE INDEX idx_tbl_DygIIFmt1InvoiceMan_Firmcode ON tbl_DygIIFmt1InvoiceMan (Firmcode);
CREATE INDEX idx_tbl_DygIIFmt1InvoiceMan_PartyCode ON tbl_DygIIFmt1InvoiceMan (PartyCode);

-- Dispatch lines: one lot round each. GreyMtrs (finish + W-finish + damage
-- pieces) is what a round's balance subtracts; GreyRate holds the round's
-- received pieces. LotOver is "Y" or "N".
CREATE TABLE tbl_DygIIFmt1InvoiceTrn (
    SrNo                  INTEGER,
    RowNo                 INTEGER,
    LotNo                 TEXT COLLATE NOCASE,
    ItemCode              INTEGER,
    StyleCode             INTEGER,
    JobRate               REAL,
    LotOver               TEXT COLLATE NOCASE,
    DespatchMtrs          REAL,
    WFinishMtrs           REAL,
    DamageMtrs            REAL,
    TakaDetails           TEXT COLLATE NOCASE,
    GreyMtrs              REAL,
    GreyRate              REAL,
    GreyAmount            MONEY,
    JobAmount             MONEY,
    Takas                 REAL,
    LotPaltiNo            INTEGER,
    TakaDetailsForPrint   TEXT COLLATE NOCASE,
    Remarks               TEXT COLLATE NOCASE,
    MarkDeleteForMonthEnd TEXT COLLATE NOCASE
);
CREATE INDEX idx_tbl_DygIIFmt1InvoiceTrn_SrNo ON tbl_DygIIFmt1InvoiceTrn (SrNo);
CREATE INDEX idx_tbl_DygIIFmt1InvoiceTrn_LotNo_LotPaltiNo ON tbl_DygIIFmt1InvoiceTrn (LotNo, LotPaltiNo);
CREATE INDEX idx_tbl_DygIIFmt1InvoiceTrn_StyleCode ON tbl_DygIIFmt1InvoiceTrn (StyleCode);

-- One row per taka of a dispatch; every stored dispatch has at least one.
CREATE TABLE tbl_DygIIFmt1InvoiceTrnTakaDet (
    GreyMtrs  REAL,
    SrNo      INTEGER,
    RowNo     INTEGER,
    SendMtrs  REAL,
    LotNo     TEXT COLLATE NOCASE,
    ChallanNo TEXT COLLATE NOCASE
);
CREATE INDEX idx_tbl_DygIIFmt1InvoiceTrnTakaDet_SrNo ON tbl_DygIIFmt1InvoiceTrnTakaDet (SrNo);

-- Job types (called styles in the tables). Names are kept distinct by the
-- master window itself.
CREATE TABLE tbl_DygIIFmt1StyleMaster (
    Code         INTEGER NOT NULL UNIQUE,
    JobRate      REAL,
    EmployeeRate REAL,
    Name         TEXT COLLATE NOCASE
);
CREATE INDEX idx_tbl_DygIIFmt1StyleMaster_Name ON tbl_DygIIFmt1StyleMaster (Name);

-- Job rate of one job type on one item; never two rows for the same pair.
CREATE TABLE tbl_DygIIFmt1ItemStyleMaster (
    SrNo      INTEGER NOT NULL UNIQUE,
    ItemCode  INTEGER,
    StyleCode INTEGER,
    SaleRate  REAL,
    UNIQUE (ItemCode, StyleCode)
);
CREATE INDEX idx_tbl_DygIIFmt1ItemStyleMaster_StyleCode ON tbl_DygIIFmt1ItemStyleMaster (StyleCode);

-- Report table of the lot register and of the lot issue and receive register.
-- One row per dispatch line of a round; the inward, return, job, grey and
-- balance columns are filled on the round's first row only.
-- The Retrun spelling is the one the report layouts read.
-- OutWidth is read by the year end when it carries pending lots.
CREATE TABLE tbl_TempDygIIFmt1LotRegister (
    InTakas           REAL,
    InMtrs            REAL,
    InDesignNo        TEXT COLLATE NOCASE,
    InRate            REAL,
    InAmount          MONEY,
    InRemarks         TEXT COLLATE NOCASE,
    InRowNo           INTEGER,
    OutSrNo           INTEGER,
    OutInvoiceNo      TEXT COLLATE NOCASE,
    OutInvoiceDate    DATE,
    OutChallanNo      TEXT COLLATE NOCASE,
    OutItemCode       INTEGER,
    OutItemName       TEXT COLLATE NOCASE,
    OutTakas          REAL,
    OutMtrs           REAL,
    JobCharges        REAL,
    JobChargeAmount   MONEY,
    OutGreyMtrs       REAL,
    OutGreyRate       REAL,
    OutGreyAmount     MONEY,
    OutRowNo          INTEGER,
    RetrunLotNo       TEXT COLLATE NOCASE,
    RetrunChallanNo   TEXT COLLATE NOCASE,
    RetrunChallanDate DATE,
    RetrunPartyName   TEXT COLLATE NOCASE,
    RetrunTakas       REAL,
    RetrunMtrs        REAL,
    BalGreyMtrs       REAL,
    ShortMtrs         REAL,
    ShortPercentage   REAL,
    InSrNo            INTEGER,
    LotPaltiNo        INTEGER,
    LotNo             TEXT COLLATE NOCASE,
    InChallanNo       TEXT COLLATE NOCASE,
    InChallanDate     DATE,
    PartyCode         INTEGER,
    PartyName         TEXT COLLATE NOCASE,
    InItemCode        INTEGER,
    InItemName        TEXT COLLATE NOCASE,
    TempTblRowNo      INTEGER,
    OutWidth          REAL
);
