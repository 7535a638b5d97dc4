-- Stores and stock: departments, item consumption bills, machine issues and
-- returns, department-wise opening stock, and the item ledger report table.

-- Departments. No window maintains them; the department lookups list them by name.
CREATE TABLE tbl_DeptMaster (
    Code INTEGER NOT NULL UNIQUE,
    Name TEXT COLLATE NOCASE
);
CREATE INDEX idx_tbl_DeptMaster_Name ON tbl_DeptMaster (Name);

-- Item consumption bill header; SrNo is the bill's serial.
CREATE TABLE tbl_ItemConsumptionMan (
    SrNo INTEGER NOT NULL UNIQUE,
    ChallanNo TEXT COLLATE NOCASE,
    InvoiceDate DATE,
    Remarks TEXT COLLATE NOCASE
);
CREATE INDEX idx_tbl_ItemConsumptionMan_ChallanNo ON tbl_ItemConsumptionMan (ChallanNo);

-- One row per consumption line. Cut and Pics are typed with decimals and kept
-- as typed, so both are REAL.
CREATE TABLE tbl_ItemConsumptionTrn (
    SrNo INTEGER,
    RowNo INTEGER,
    PartyChallanNo TEXT COLLATE NOCASE,
    PartyChallanDate TEXT COLLATE NOCASE,   -- the party's challan date as typed, never parsed
    ItemCode INTEGER,
    PartyCode INTEGER,
    Cut REAL,
    Pics REAL,
    Qty REAL,
    Remarks TEXT COLLATE NOCASE
);
CREATE INDEX idx_tbl_ItemConsumptionTrn_SrNo ON tbl_ItemConsumptionTrn (SrNo, RowNo);
-- the item and account masters refuse deletes while a line names them
CREATE INDEX idx_tbl_ItemConsumptionTrn_ItemCode ON tbl_ItemConsumptionTrn (ItemCode);
CREATE INDEX idx_tbl_ItemConsumptionTrn_PartyCode ON tbl_ItemConsumptionTrn (PartyCode);

-- Items issued to machines, one row per movement.
CREATE TABLE tbl_ItemIssueMachine (
    SrNo INTEGER NOT NULL UNIQUE,
    MachineNo TEXT COLLATE NOCASE,
    Date DATE,
    ItemCode INTEGER,
    Remarks TEXT COLLATE NOCASE,
    Pcs INTEGER,
    Qty REAL                                -- the item's weight
);
CREATE INDEX idx_tbl_ItemIssueMachine_Date ON tbl_ItemIssueMachine (Date);

-- Items returned from machines; same shape as the issues, not linked to them.
CREATE TABLE tbl_ItemReturnMachine (
    SrNo INTEGER NOT NULL UNIQUE,
    MachineNo TEXT COLLATE NOCASE,
    Date DATE,
    ItemCode INTEGER,
    Remarks TEXT COLLATE NOCASE,
    Pcs INTEGER,
    Qty REAL
);
CREATE INDEX idx_tbl_ItemReturnMachine_Date ON tbl_ItemReturnMachine (Date);

-- One entry per item and department (the window refuses a second pair).
CREATE TABLE tbl_ItemDeptWiseOpBalMan (
    SrNo INTEGER NOT NULL UNIQUE,
    ItemCode INTEGER,
    DeptCode INTEGER
);
CREATE INDEX idx_tbl_ItemDeptWiseOpBalMan_ItemDept ON tbl_ItemDeptWiseOpBalMan (ItemCode, DeptCode);
CREATE INDEX idx_tbl_ItemDeptWiseOpBalMan_DeptCode ON tbl_ItemDeptWiseOpBalMan (DeptCode);

-- Dated opening quantities of an entry; one line per date within an entry.
CREATE TABLE tbl_ItemDeptWiseOpBalTrn (
    SrNo INTEGER,
    RowNo INTEGER,
    OpDt DATE,
    OpQty REAL,
    Remarks TEXT COLLATE NOCASE
);
CREATE INDEX idx_tbl_ItemDeptWiseOpBalTrn_SrNo ON tbl_ItemDeptWiseOpBalTrn (SrNo, OpDt);

-- Report table of the date-wise item balance and the item stock ledger.
-- OpStk is the opening stock rounded to whole units; BalanceAmount is the
-- closing stock valued at the purchase rate.
CREATE TABLE tbl_TempItemLedger (
    Date DATE,
    Day TEXT COLLATE NOCASE,
    ItemCode INTEGER,
    ItemName TEXT COLLATE NOCASE,
    PartyCode INTEGER,
    PartyName TEXT COLLATE NOCASE,
    Purchased REAL,
    Sold REAL,
    Balance REAL,
    OpStk INTEGER,
    BalCarry TEXT COLLATE NOCASE,
    BillNo TEXT COLLATE NOCASE,
    DateWiseBalance REAL,
    ItemGroupCode INTEGER,
    ItemGroupName TEXT COLLATE NOCASE,
    PurchaseRate REAL,
    BalanceAmount MONEY
);
