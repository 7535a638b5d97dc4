-- The company list (dlf.Zorb): one row per company and financial year.

-- FolderName identifies the row: the company's folder under the program
-- folder and the name of its report data source. A writer of a new row first
-- removes the "NO" row of that folder, so the name stays unique.
-- The defaults are what a newly created company starts with; the year end
-- copies every column from the closing company instead.
-- The three passwords hold a password hash, or the empty text for no password;
-- they are compared by the hashing library, never in SQL, so no NOCASE here.
CREATE TABLE tbl_CompanyMaster (
    CompanyName           TEXT COLLATE NOCASE,
    FolderName            TEXT COLLATE NOCASE UNIQUE,
    FromDate              DATE,
    ToDate                DATE,
    CompanyType           TEXT COLLATE NOCASE DEFAULT 'LOTREGISTER',
    ProfileType           TEXT COLLATE NOCASE DEFAULT '(NONE)',
    PasswordRead          TEXT DEFAULT '',
    PasswordWrite         TEXT DEFAULT '',
    PasswordAdministrator TEXT DEFAULT '',
    BackupNo              INTEGER,
    Add1                  TEXT COLLATE NOCASE DEFAULT 'ADD1',
    Add2                  TEXT COLLATE NOCASE DEFAULT 'ADD2',
    City                  TEXT COLLATE NOCASE DEFAULT 'CITY',
    Phone                 TEXT COLLATE NOCASE DEFAULT '0',
    BusinessType          TEXT COLLATE NOCASE DEFAULT 'BusinessType',
    Terms                 TEXT COLLATE NOCASE DEFAULT 'Terms',
    ChallanTerms          TEXT COLLATE NOCASE,
    JobWorkTerms          TEXT COLLATE NOCASE,
    GSTNo                 TEXT COLLATE NOCASE DEFAULT '0',
    GSTDated              DATE DEFAULT (date('now', 'localtime')),
    CSTNo                 TEXT COLLATE NOCASE DEFAULT '0',
    CSTDated              DATE DEFAULT (date('now', 'localtime')),
    ExciseNo              TEXT COLLATE NOCASE,
    ExciseDated           DATE,
    PurQtyUnit            TEXT COLLATE NOCASE DEFAULT 'Quantity',
    PurRateUnit           TEXT COLLATE NOCASE DEFAULT 'Rate',
    PurPiecesUnit         TEXT COLLATE NOCASE DEFAULT 'Pieces',
    SaleQtyUnit           TEXT COLLATE NOCASE DEFAULT 'Quantity',
    SaleRateUnit          TEXT COLLATE NOCASE DEFAULT 'Rate',
    SalePiecesUnit        TEXT COLLATE NOCASE DEFAULT 'Pieces',
    RateFrom              TEXT COLLATE NOCASE DEFAULT 'ItemMaster',
    ItemWiseSaleDiscount  TEXT COLLATE NOCASE DEFAULT 'NO',
    SaleExcSTDisOnPer     TEXT COLLATE NOCASE DEFAULT 'YES',
    TDSNo                 TEXT COLLATE NOCASE DEFAULT '0',
    PANNo                 TEXT COLLATE NOCASE DEFAULT '0',
    FolderExists          TEXT COLLATE NOCASE
);

-- The list is shown newest year first and the same-year companies are
-- looked up by their start date.
CREATE INDEX idx_tbl_CompanyMaster_FromDate
    ON tbl_CompanyMaster (FromDate);
