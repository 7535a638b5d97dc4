-- Payroll and worker efficiency: employees and their types, advances ("upar"),
-- attendance, worker efficiency, and their report tables.

-- Employees. A current employee has no LeavingDate; OpUpar is the advance
-- balance at the start of the year, overwritten by the year end.
CREATE TABLE tbl_LoomsEmployeeMaster (
    Code INTEGER NOT NULL UNIQUE,
    Name TEXT COLLATE NOCASE,
    EmployeeTypeCode INTEGER,
    Add1 TEXT COLLATE NOCASE,
    Add2 TEXT COLLATE NOCASE,
    Add3 TEXT COLLATE NOCASE,
    City TEXT COLLATE NOCASE,
    Phone TEXT COLLATE NOCASE,
    VillageAdd1 TEXT COLLATE NOCASE,
    VillageAdd2 TEXT COLLATE NOCASE,
    VillageAdd3 TEXT COLLATE NOCASE,
    VillageCity TEXT COLLATE NOCASE,
    VillagePhone TEXT COLLATE NOCASE,
    ProofID TEXT COLLATE NOCASE,
    Education TEXT COLLATE NOCASE,
    RefrenceName TEXT COLLATE NOCASE,
    RefrenceAdd1 TEXT COLLATE NOCASE,
    RefrenceAdd2 TEXT COLLATE NOCASE,
    RefrenceAdd3 TEXT COLLATE NOCASE,
    RefrenceCity TEXT COLLATE NOCASE,
    RefrencePhone TEXT COLLATE NOCASE,
    BankName TEXT COLLATE NOCASE,
    AccountNo TEXT COLLATE NOCASE,
    Branch TEXT COLLATE NOCASE,
    IFSC TEXT COLLATE NOCASE,
    PFNo TEXT COLLATE NOCASE,
    ImagePath TEXT COLLATE NOCASE,          -- photo file name inside Images, empty when none
    ImageFullPath TEXT COLLATE NOCASE,
    SalaryPerDay REAL,                      -- daily rate, like the attendance lines' Rate
    OpUpar MONEY,
    JoiningDate DATE,
    LeavingDate DATE,
    Memo TEXT COLLATE NOCASE
);
CREATE INDEX idx_tbl_LoomsEmployeeMaster_Name ON tbl_LoomsEmployeeMaster (Name);
-- the type master refuses to delete a type still in use
CREATE INDEX idx_tbl_LoomsEmployeeMaster_EmployeeTypeCode ON tbl_LoomsEmployeeMaster (EmployeeTypeCode);

-- Employee types. The first type saved gets code 1, the default that cannot be
-- deleted; the table starts empty.
CREATE TABLE tbl_EmployeeTypeMaster (
    Code INTEGER NOT NULL UNIQUE,
    Name TEXT COLLATE NOCASE
);
CREATE INDEX idx_tbl_EmployeeTypeMaster_Name ON tbl_EmployeeTypeMaster (Name);

-- Every employee's advance balance as on a date (or movement between two
-- dates), rebuilt by each run. BalanceAsOn is rounded to whole rupees.
CREATE TABLE tbl_TempEmployeeUparBalanceAsOn (
    Code INTEGER,
    Name TEXT COLLATE NOCASE,
    OpUpar MONEY,
    TotPaidAmt MONEY,
    TotRecdAmt MONEY,
    BalanceAsOn MONEY
);
-- the salary and worker efficiency queries join it on the employee code
CREATE INDEX idx_tbl_TempEmployeeUparBalanceAsOn_Code ON tbl_TempEmployeeUparBalanceAsOn (Code);

-- Advances paid to and returned by employees; exactly one amount is non-zero.
CREATE TABLE tbl_EmployeeUparEntry (
    SrNo INTEGER NOT NULL UNIQUE,
    UparDt DATE,
    EmployeeCode INTEGER,
    PaidAmt MONEY,
    RecdAmt MONEY,
    Remarks TEXT COLLATE NOCASE
);
CREATE INDEX idx_tbl_EmployeeUparEntry_EmployeeCode ON tbl_EmployeeUparEntry (EmployeeCode, UparDt);
CREATE INDEX idx_tbl_EmployeeUparEntry_UparDt ON tbl_EmployeeUparEntry (UparDt);

-- Lines of the advance report: brought-forward lines and ledger lines with the
-- running balance per employee.
CREATE TABLE tbl_TempEmployeeUparDetailed (
    TempTableRowNo INTEGER,
    Code INTEGER,
    Name TEXT COLLATE NOCASE,
    SrNo INTEGER,
    UparDt DATE,
    PaidAmt MONEY,
    RecdAmt MONEY,
    Remarks TEXT COLLATE NOCASE,
    BalanceBroughtForward MONEY,
    BalanceAmt MONEY
);

-- One row per date that has attendance (monthly sheet day or daily voucher).
CREATE TABLE tbl_AttendanceMan (
    SrNo INTEGER NOT NULL UNIQUE,
    AttenDt DATE
);
CREATE INDEX idx_tbl_AttendanceMan_AttenDt ON tbl_AttendanceMan (AttenDt);

-- Attendance lines. The monthly sheet leaves RowNo, Shift and Remarks empty;
-- the daily voucher writes them (one line per employee and shift).
CREATE TABLE tbl_AttendanceTrn (
    SrNo INTEGER,
    EmployeeCode INTEGER,
    Days REAL,
    Rate REAL,
    Amt MONEY,
    RowNo INTEGER,
    Shift INTEGER,
    Remarks TEXT COLLATE NOCASE
);
CREATE INDEX idx_tbl_AttendanceTrn_SrNo ON tbl_AttendanceTrn (SrNo, RowNo);
-- the employee master refuses to delete an employee with attendance
CREATE INDEX idx_tbl_AttendanceTrn_EmployeeCode ON tbl_AttendanceTrn (EmployeeCode);

-- Salary report rows; BalanceAsOn stands on the first row of each employee's run.
CREATE TABLE tbl_TempAttendanceSalary (
    TempTableRowNo INTEGER,
    SrNo INTEGER,
    AttenDt DATE,
    EmployeeCode INTEGER,
    Name TEXT COLLATE NOCASE,
    EmployeeTypeCode INTEGER,
    EmployeeTypeName TEXT COLLATE NOCASE,
    Shift INTEGER,
    Days REAL,
    SalaryPerDay REAL,
    SalaryAmt MONEY,
    BalanceAsOn MONEY
);

-- A worker's production for a day on one machine; one entry per worker,
-- machine and date. Mtrs holds the total stitches.
CREATE TABLE tbl_WorkerEfficiancyEntry (
    SrNo INTEGER NOT NULL UNIQUE,
    Date DATE,
    EmployeeCode INTEGER,
    MachineName TEXT COLLATE NOCASE,
    Shift TEXT COLLATE NOCASE,              -- "1", "2", "3" or empty
    Mtrs REAL,
    Amt MONEY,
    Bonus MONEY,
    Remarks TEXT COLLATE NOCASE
);
CREATE INDEX idx_tbl_WorkerEfficiancyEntry_EmployeeMachineDate ON tbl_WorkerEfficiancyEntry (EmployeeCode, MachineName, Date);
CREATE INDEX idx_tbl_WorkerEfficiancyEntry_Date ON tbl_WorkerEfficiancyEntry (Date);

-- Worker efficiency report rows; BalanceAsOn stands on each worker's first row.
CREATE TABLE tbl_TempWorkerEfficiancyReports (
    SrNo INTEGER,
    Date DATE,
    WorkerName TEXT COLLATE NOCASE,
    MachineName TEXT COLLATE NOCASE,
    Shift TEXT COLLATE NOCASE,
    Mtrs REAL,
    Amt MONEY,
    Bonus MONEY,
    BalanceAsOn MONEY
);
