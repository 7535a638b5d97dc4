-- Opening balances and year end: bill-wise opening bills, opening lots at
-- mills, and the tables the merge of masters rewrites.

-- Bill-wise opening bills, one document per party and book. Serials are
-- counted per book (Type "OpSales", "OpPurchase" or "OpGenPur").
CREATE TABLE tbl_OpSalPurBillWisePendingMan (
    SrNo INTEGER NOT NULL,
    Type TEXT COLLATE NOCASE NOT NULL,
    PartyCode INTEGER,
    Remarks TEXT COLLATE NOCASE,
    TotalPartyAmt MONEY,
    TotalRecPayAmt MONEY,
    TotalReturnRecPayAmt MONEY,
    UNIQUE (SrNo, Type)
);
CREATE INDEX idx_tbl_OpSalPurBillWisePendingMan_PartyCode ON tbl_OpSalPurBillWisePendingMan (PartyCode, Type);

-- One line per pending bill. A bill with several receipts or payments carried
-- from last year has several lines of the same BillNo, the first holding BillAmt.
-- New lines are not marked cleared: the mark is "Yes" or empty.
CREATE TABLE tbl_OpSalPurBillWisePendingTrn (
    SrNo INTEGER,
    RowNo INTEGER,
    Type TEXT COLLATE NOCASE,
    AgentCode INTEGER,
    BillNo TEXT COLLATE NOCASE,
    BillDate DATE,
    DueDate DATE,
    BillAmt MONEY,
    RecPayDate DATE,
    RecPayAmt MONEY,
    Remarks TEXT COLLATE NOCASE,
    MarkOutStandingCleared TEXT COLLATE NOCASE DEFAULT ''
);
CREATE INDEX idx_tbl_OpSalPurBillWisePendingTrn_SrNoType ON tbl_OpSalPurBillWisePendingTrn (SrNo, Type);
CREATE INDEX idx_tbl_OpSalPurBillWisePendingTrn_BillNo ON tbl_OpSalPurBillWisePendingTrn (BillNo, Type);
-- the account master refuses to delete an agent named here
CREATE INDEX idx_tbl_OpSalPurBillWisePendingTrn_AgentCode ON tbl_OpSalPurBillWisePendingTrn (AgentCode);

-- Cleared marks kept while a book's opening bills are called again from last year.
CREATE TABLE tbl_TempOpSalPurClearedBill (
    Type TEXT COLLATE NOCASE,
    BillNo TEXT COLLATE NOCASE,
    MarkOutStandingCleared TEXT COLLATE NOCASE
);

-- Grey lots lying at processing mills when the books were opened, one entry
-- per challan. WeaverCode is NULL when no weaver is chosen.
CREATE TABLE tbl_ClothTdgOpLotWMMstMan (
    SrNo INTEGER NOT NULL UNIQUE,
    ChallanNo TEXT COLLATE NOCASE,
    EffectiveChallanNo TEXT COLLATE NOCASE, -- ChallanNo padded with "0" to 50 characters for ordering
    ChallanDate DATE,
    MillCode INTEGER,
    WeaverCode INTEGER,
    ItemCode INTEGER,
    Remarks TEXT COLLATE NOCASE,
    TotalGreyMtrs REAL,
    TotalRecGreyMtrs REAL,
    TotalRecFnshMtrs REAL,
    SingleMultipleLots TEXT COLLATE NOCASE  -- "SingleLot" or "MultipleLot"
);
CREATE INDEX idx_tbl_ClothTdgOpLotWMMstMan_ChallanNo ON tbl_ClothTdgOpLotWMMstMan (ChallanNo);
CREATE INDEX idx_tbl_ClothTdgOpLotWMMstMan_ChallanDate ON tbl_ClothTdgOpLotWMMstMan (ChallanDate);

-- One row per taka of an opening mill lot entry.
CREATE TABLE tbl_ClothTdgOpLotWMMstTrn (
    SrNo INTEGER,
    RowNo INTEGER,
    TakaNo TEXT COLLATE NOCASE,
    TotGreyMtrs REAL,
    RecGreyMtrs REAL,
    RecFnshMtrs REAL,
    DesignNo TEXT COLLATE NOCASE,
    OurLotNo TEXT COLLATE NOCASE,
    MillLotNo TEXT COLLATE NOCASE,
    Remarks TEXT COLLATE NOCASE
);
CREATE INDEX idx_tbl_ClothTdgOpLotWMMstTrn_SrNo ON tbl_ClothTdgOpLotWMMstTrn (SrNo, RowNo);
CREATE INDEX idx_tbl_ClothTdgOpLotWMMstTrn_OurLotNo ON tbl_ClothTdgOpLotWMMstTrn (OurLotNo);
CREATE INDEX idx_tbl_ClothTdgOpLotWMMstTrn_MillLotNo ON tbl_ClothTdgOpLotWMMstTrn (MillLotNo);

-- Finished goods received from mills. Nothing writes it yet; an opening mill
-- lot whose MillLotNo stands here is locked.
CREATE TABLE tbl_ClothTdgFnshFromMillTrn (
    MillLotNo TEXT COLLATE NOCASE
);
CREATE INDEX idx_tbl_ClothTdgFnshFromMillTrn_MillLotNo ON tbl_ClothTdgFnshFromMillTrn (MillLotNo);

-- Opening lots with job workers: the job-worker counterpart of the opening mill
-- lots (job worker's code and lot number in place of the mill's). Nothing
-- writes it yet; the on-line grid lists it and the merge rewrites its codes.
CREATE TABLE tbl_OpLotWMMstMan (
    SrNo INTEGER NOT NULL UNIQUE,
    ChallanNo TEXT COLLATE NOCASE,
    EffectiveChallanNo TEXT COLLATE NOCASE,
    ChallanDate DATE,
    JobworkCode INTEGER,
    WeaverCode INTEGER,
    ItemCode INTEGER,
    Remarks TEXT COLLATE NOCASE,
    TotalGreyMtrs REAL,
    TotalRecGreyMtrs REAL,
    TotalRecFnshMtrs REAL,
    SingleMultipleLots TEXT COLLATE NOCASE
);

CREATE TABLE tbl_OpLotWMMstTrn (
    SrNo INTEGER,
    RowNo INTEGER,
    TakaNo TEXT COLLATE NOCASE,
    TotGreyMtrs REAL,
    RecGreyMtrs REAL,
    RecFnshMtrs REAL,
    DesignNo TEXT COLLATE NOCASE,
    OurLotNo TEXT COLLATE NOCASE,
    JobworkLotNo TEXT COLLATE NOCASE,
    Remarks TEXT COLLATE NOCASE
);
CREATE INDEX idx_tbl_OpLotWMMstTrn_SrNo ON tbl_OpLotWMMstTrn (SrNo, RowNo);

-- Loom, loom job-work, laser, IMS, yarn and grey-to-job-worker documents that
-- no window maintains. The merge of accounts, items and beam numbers rewrites
-- the codes below, so every company database carries these tables; only the
-- columns the merge touches are kept.
CREATE TABLE tbl_JobWorkPartyItemOpStkMst (AccCode INTEGER, ItemCode INTEGER);
CREATE TABLE tbl_JobWorkRecdMan (AccCode INTEGER);
CREATE TABLE tbl_JobWorkRecdTrn (ItemCode INTEGER);
CREATE TABLE tbl_JobWorkSentMan (AccCode INTEGER);
CREATE TABLE tbl_JobWorkSentTrn (ItemCode INTEGER);
CREATE TABLE tbl_LoomsChallanMan (PartyCode INTEGER, BrokerCode INTEGER);
CREATE TABLE tbl_LoomsChallanTrn (ItemCode INTEGER);
CREATE TABLE tbl_LoomsTakaReturnMan (PartyCode INTEGER);
CREATE TABLE tbl_LoomsTakaReturnTrn (ItemCode INTEGER);
CREATE TABLE tbl_LoomsTakaOpBal (ItemCode INTEGER);
CREATE TABLE tbl_LaserJobWorkInMan (PartyCode INTEGER);
CREATE TABLE tbl_LoomsBeamEntry (
    PartyCode INTEGER,
    ItemCodeForYarn INTEGER,
    ItemCodeForGrey INTEGER,
    BeamNo TEXT COLLATE NOCASE
);
-- a changed beam number must not already be in use
CREATE INDEX idx_tbl_LoomsBeamEntry_BeamNo ON tbl_LoomsBeamEntry (BeamNo);
CREATE TABLE tbl_LoomsChallanWithOutStkMan (PartyCode INTEGER, BrokerCode INTEGER);
CREATE TABLE tbl_LoomsChallanWithOutStkTrn (ItemCode INTEGER);
CREATE TABLE tbl_LoomsProductionMan (
    ItemCode INTEGER,
    BeamNo TEXT COLLATE NOCASE,
    BeamNoOfPosition2 TEXT COLLATE NOCASE,
    BeamNoOfPosition3 TEXT COLLATE NOCASE,
    BeamNoOfPosition4 TEXT COLLATE NOCASE,
    BeamNoOfPosition5 TEXT COLLATE NOCASE,
    BeamNoOfPosition6 TEXT COLLATE NOCASE,
    BeamNoOfPosition7 TEXT COLLATE NOCASE,
    BeamNoOfPosition8 TEXT COLLATE NOCASE,
    BeamNoOfPosition9 TEXT COLLATE NOCASE
);
CREATE TABLE tbl_LoomsYarnOpStkCartonWise (ItemCode INTEGER);
CREATE TABLE tbl_LoomsYarnConMan (ItemCodeForGrey INTEGER);
CREATE TABLE tbl_LoomsYarnConTrn (ItemCodeForYarn INTEGER);
CREATE TABLE tbl_IMSDeptTranTrn (ItemCode INTEGER);
CREATE TABLE tbl_LoomsJbwkBeamIssueMan (PartyCode INTEGER);
CREATE TABLE tbl_LoomsJbwkBeamIssueTrn (BeamNo TEXT COLLATE NOCASE);
CREATE TABLE tbl_LoomsJbwkRollsIssueEntry (PartyCode INTEGER, ItemCodeForYarn INTEGER);
CREATE TABLE tbl_LoomsJbwkLoomsMaster (PartyCode INTEGER);
CREATE TABLE tbl_LoomsJbwkTakaRecdMan (PartyCode INTEGER, ItemCode INTEGER);
CREATE TABLE tbl_LoomsJbwkYarnIssueMan (PartyCode INTEGER);
CREATE TABLE tbl_LoomsJbwkYarnIssueTrn (ItemCodeForYarn INTEGER);
CREATE TABLE tbl_LoomsJbwkTwistedYarnRecdEntry (PartyCode INTEGER, ItemCodeForYarn INTEGER);
CREATE TABLE tbl_LoomsJbwkEmptyMaterialIssueEntry (PartyCode INTEGER);
CREATE TABLE tbl_LoomsJbwkEmptyMaterialRecdEntry (PartyCode INTEGER);
CREATE TABLE tbl_LoomsJbwkBeamRecdMan (PartyCode INTEGER);
CREATE TABLE tbl_LoomsJbwkBeamRecdTrn (ItemCodeForYarn INTEGER);
CREATE TABLE tbl_LoomsJbwkButtaCutIssueMan (PartyCode INTEGER);
CREATE TABLE tbl_LoomsJbwkButtaCutRecdMan (PartyCode INTEGER);
CREATE TABLE tbl_LoomsJbwkPartyLotWiseOpStkMan (PartyCode INTEGER);
CREATE TABLE tbl_LoomsJbwkPartyLotWiseOpStkTrn (ItemCodeForYarn INTEGER);
CREATE TABLE tbl_GreySentToJobworkMan (JobworkCode INTEGER, WeaverCode INTEGER, ItemCode INTEGER);
CREATE TABLE tbl_LoomsYarnDespChlMan (PartyCode INTEGER);
CREATE TABLE tbl_LoomsBeamDespChlMan (PartyCode INTEGER);
CREATE TABLE tbl_LoomsBeamDespChlTrn (BeamNo TEXT COLLATE NOCASE);
CREATE TABLE tbl_LoomsRollsDespChlEntry (PartyCode INTEGER, ItemCodeForYarn INTEGER);
