-- Lot issue, job work and embroidery cards: lots issued to other processors and
-- received back with their takas, goods sent to and received from job workers,
-- program and design cards, and the report tables of this side.
-- Document serials are drawn at save (highest SrNo + 1); an update deletes the
-- document and writes it again under the same serial.

-- Lot issue challans. TotalTakas is the sum of the lines' Cut, TotalMtrs the
-- sum of their pieces.
CREATE TABLE tbl_LotIssueMan (
    SrNo INTEGER NOT NULL UNIQUE,
    ChallanNo TEXT COLLATE NOCASE,
    ChallanDate DATE,
    PartyCode INTEGER,                      -- account of the processor the lots go to
    Remarks TEXT COLLATE NOCASE,
    TotalTakas REAL,
    TotalMtrs REAL,
    TotalAmt MONEY
);
-- the account master refuses to delete a party that challans still name
CREATE INDEX idx_tbl_LotIssueMan_PartyCode ON tbl_LotIssueMan (PartyCode);

-- Lot issue lines. Takas and Mtrs both hold the pieces issued (with decimals).
-- LotPaltiNo is the round of the lot this issue belongs to, 0 until assigned.
CREATE TABLE tbl_LotIssueTrn (
    SrNo INTEGER,
    RowNo INTEGER,
    ItemCode INTEGER,
    LotNo TEXT COLLATE NOCASE,
    Cut REAL,
    Takas REAL,
    Mtrs REAL,
    DesignNo TEXT COLLATE NOCASE,
    Rate REAL,
    Amount MONEY,
    LotPaltiNo INTEGER,
    Remarks TEXT COLLATE NOCASE
);
CREATE INDEX idx_tbl_LotIssueTrn_SrNo ON tbl_LotIssueTrn (SrNo, RowNo);
-- palti numbering, the receipt's balance check and the lock read lines by lot and palti
CREATE INDEX idx_tbl_LotIssueTrn_LotNo ON tbl_LotIssueTrn (LotNo, LotPaltiNo);

-- Lot receipts. ChallanNo is refused when another receipt has it already;
-- PmtRecd is "YES" or "NO". TotalDespatchMtrs sums the lines' Takas.
CREATE TABLE tbl_LotReceiveMan (
    SrNo INTEGER NOT NULL UNIQUE,
    ChallanNo TEXT COLLATE NOCASE,
    InvoiceNo TEXT COLLATE NOCASE,
    InvoiceDate DATE,
    PartyCode INTEGER,
    TripNo INTEGER,
    PmtRecd TEXT COLLATE NOCASE,
    Remarks TEXT COLLATE NOCASE,
    TotalDespatchMtrs REAL,
    TotalGreyMtrs REAL,
    TotalGreyAmt MONEY,
    Firmcode INTEGER
);
-- challan numbers are checked against the other receipts on every save
CREATE INDEX idx_tbl_LotReceiveMan_ChallanNo ON tbl_LotReceiveMan (ChallanNo);
CREATE INDEX idx_tbl_LotReceiveMan_PartyCode ON tbl_LotReceiveMan (PartyCode);

-- Lot receipt lines, one per lot and palti received. DespatchMtrs,
-- WFinishMtrs and DamageMtrs are the finished, W-finished and damaged pieces;
-- GreyMtrs and Takas are their sum. LotOver is "Y" or "N".
CREATE TABLE tbl_LotReceiveTrn (
    SrNo INTEGER,
    RowNo INTEGER,
    LotNo TEXT COLLATE NOCASE,
    ItemCode INTEGER,
    StyleCode INTEGER,                      -- job type
    JobRate REAL,
    LotOver TEXT COLLATE NOCASE,
    DespatchMtrs REAL,
    WFinishMtrs REAL,
    DamageMtrs REAL,
    TakaDetails TEXT COLLATE NOCASE,        -- takas' metres, each ended by "+"
    GreyMtrs REAL,
    GreyRate REAL,
    GreyAmount MONEY,
    JobAmount MONEY,
    Takas REAL,
    LotPaltiNo INTEGER,
    TakaDetailsForPrint TEXT COLLATE NOCASE,
    Remarks TEXT COLLATE NOCASE
);
CREATE INDEX idx_tbl_LotReceiveTrn_SrNo ON tbl_LotReceiveTrn (SrNo, RowNo);
-- the issue entry's lock and the balance check look lines up by lot and palti
CREATE INDEX idx_tbl_LotReceiveTrn_LotNo ON tbl_LotReceiveTrn (LotNo, LotPaltiNo);

-- Takas of a lot receipt, one row per taka. Every row carries the lot number
-- of the receipt's first line. A receipt saved without takas keeps one row of
-- zeros.
CREATE TABLE tbl_LotReceiveTrnTakaDet (
    GreyMtrs REAL,
    SrNo INTEGER,
    RowNo INTEGER,
    SendMtrs REAL,                          -- finish metres
    LotNo TEXT COLLATE NOCASE,
    ChallanNo TEXT COLLATE NOCASE
);
CREATE INDEX idx_tbl_LotReceiveTrnTakaDet_SrNo ON tbl_LotReceiveTrnTakaDet (SrNo, RowNo);

-- Job work send challans. ChallanNo is refused when another challan has it
-- already; SingleMultipleLots is "SingleLot" or "MultipleLot"; the print flags
-- are "YES" or "NO". ItemCode is always 0.
CREATE TABLE tbl_SentToJobworkMan (
    SrNo INTEGER NOT NULL UNIQUE,
    ChallanNo TEXT COLLATE NOCASE,
    EffectiveChallanNo TEXT COLLATE NOCASE, -- ChallanNo padded with "0" to 50 characters
    ChallanDate DATE,
    JobworkCode INTEGER,                    -- account of the job worker
    ItemCode INTEGER,
    Remarks TEXT COLLATE NOCASE,
    TotalPcs INTEGER,                       -- pieces or takas as typed by the user
    TotalMtrs REAL,                         -- total of the lines' pieces
    SingleMultipleLots TEXT COLLATE NOCASE,
    PrintTakaNo TEXT COLLATE NOCASE,
    PrintDesignNo TEXT COLLATE NOCASE
);
-- challan numbers are checked on save; the account master's delete guard reads JobworkCode
CREATE INDEX idx_tbl_SentToJobworkMan_ChallanNo ON tbl_SentToJobworkMan (ChallanNo);
CREATE INDEX idx_tbl_SentToJobworkMan_JobworkCode ON tbl_SentToJobworkMan (JobworkCode);

-- Job work send lines, one per job-work lot. OurLotNo and JobworkLotNo hold
-- the same typed lot number; it is not unique, so sending a lot again adds to
-- it. Mtrs holds the pieces sent.
CREATE TABLE tbl_SentToJobworkTrn (
    SrNo INTEGER,
    RowNo INTEGER,
    TakaNo TEXT COLLATE NOCASE,             -- always empty
    ItemCode INTEGER,
    Mtrs REAL,
    JobTypeCode INTEGER,
    OurLotNo TEXT COLLATE NOCASE,
    JobworkLotNo TEXT COLLATE NOCASE,
    Rate REAL,
    Remarks TEXT COLLATE NOCASE
);
CREATE INDEX idx_tbl_SentToJobworkTrn_SrNo ON tbl_SentToJobworkTrn (SrNo, RowNo);
-- the balances of a job worker's lots are worked out per lot
CREATE INDEX idx_tbl_SentToJobworkTrn_JobworkLotNo ON tbl_SentToJobworkTrn (JobworkLotNo);

-- Job work receipts with the job worker's invoice. An invoice number is
-- refused when the same job worker has it on another receipt. AddLess is
-- always 0 and InvoiceAmt equals TotalItemAmt.
CREATE TABLE tbl_FnshFromJobworkMan (
    SrNo INTEGER NOT NULL UNIQUE,
    ChallanNo TEXT COLLATE NOCASE,
    EffectiveChallanNo TEXT COLLATE NOCASE,
    InvoiceNo TEXT COLLATE NOCASE,
    EffectiveInvoiceNo TEXT COLLATE NOCASE,
    InvoiceDate DATE,
    JobworkCode INTEGER,
    BookCode INTEGER,                       -- expense account the job bill is charged to
    Remarks TEXT COLLATE NOCASE,
    TotalRecdGreyMtrs REAL,
    TotalRecdFnshMtrs REAL,
    TotalItemAmt MONEY,
    AddLessNarration TEXT COLLATE NOCASE,
    AddLess MONEY,
    InvoiceAmt MONEY,
    InvAmtInWords TEXT COLLATE NOCASE
);
-- invoice numbers are checked per job worker; registers run on invoice dates
CREATE INDEX idx_tbl_FnshFromJobworkMan_JobworkCode ON tbl_FnshFromJobworkMan (JobworkCode, InvoiceNo);
CREATE INDEX idx_tbl_FnshFromJobworkMan_InvoiceDate ON tbl_FnshFromJobworkMan (InvoiceDate);

-- Job work receipt lines, one per job-work lot received. LumpDetails is "Y"
-- or "N"; StockBalanceMtrs repeats the receipt's finished-pieces total.
CREATE TABLE tbl_FnshFromJobworkTrn (
    SrNo INTEGER,
    RowNo INTEGER,
    JobworkLotNo TEXT COLLATE NOCASE,
    RecdGreyMtrs REAL,
    FnshItemCode INTEGER,
    RecdFnshMtrs REAL,
    LumpDetails TEXT COLLATE NOCASE,
    Rate REAL,
    ItemAmount MONEY,
    Remarks TEXT COLLATE NOCASE,
    StockBalanceMtrs REAL
);
CREATE INDEX idx_tbl_FnshFromJobworkTrn_SrNo ON tbl_FnshFromJobworkTrn (SrNo, RowNo);
-- the send entry's lock and the lot balances look receipts up by lot
CREATE INDEX idx_tbl_FnshFromJobworkTrn_JobworkLotNo ON tbl_FnshFromJobworkTrn (JobworkLotNo);

-- Lots of the chosen job worker that still have pieces out, offered by the
-- job work receipt's lot lookup. BalGreyMts is the balance as shown ("#0").
CREATE TABLE tbl_TempTotSentLotToJobworkWithBalGreyMtrs (
    JobworkLotNo TEXT COLLATE NOCASE,
    ItemCode INTEGER,
    Grey TEXT COLLATE NOCASE,               -- the item's name
    BalGreyMts TEXT COLLATE NOCASE,
    Rate REAL
);

-- Outstanding lots with job workers: one row per send line, repeated for each
-- receipt line booked against its lot. The lot totals and the shortage stand
-- on the first row of each lot of each send challan only.
CREATE TABLE tbl_TempOutstandingLotsWithJobwork (
    TempTableRowNo INTEGER,
    SentSrNo INTEGER,
    SentChlNo TEXT COLLATE NOCASE,
    SentEffChlNo TEXT COLLATE NOCASE,
    SentChlDt DATE,
    JobworkCode INTEGER,
    JobworkName TEXT COLLATE NOCASE,
    WeaverCode INTEGER,
    WeaverName TEXT COLLATE NOCASE,
    SentItemCode INTEGER,
    SentItemName TEXT COLLATE NOCASE,
    OurLotNo TEXT COLLATE NOCASE,
    JobworkLotNo TEXT COLLATE NOCASE,
    RecdSrNo INTEGER,
    RecdChlNo TEXT COLLATE NOCASE,
    RecdEffChlNo TEXT COLLATE NOCASE,
    RecdInvNo TEXT COLLATE NOCASE,
    RecdEffInvNo TEXT COLLATE NOCASE,
    RecdInvDt DATE,
    RecdBookCode INTEGER,
    RecdBookName TEXT COLLATE NOCASE,
    RecdGreyMtrs REAL,
    RecdFnshItemCode INTEGER,
    RecdFnshItemName TEXT COLLATE NOCASE,
    RecdFnshMtrs REAL,
    RecdLumpDetails TEXT COLLATE NOCASE,
    RecdRate REAL,
    RecdItemAmt MONEY,
    RecdRmksTrn TEXT COLLATE NOCASE,
    RecdRowNo INTEGER,
    RecdRmksMan TEXT COLLATE NOCASE,
    RecdTotRecdGreyMtrs REAL,
    RecdTotRecdFnshMtrs REAL,
    RecdTotItemAmt MONEY,
    RecdAddLessNar TEXT COLLATE NOCASE,
    RecdAddLess MONEY,
    RecdInvAmt MONEY,
    JobTypeName TEXT COLLATE NOCASE,
    SentTotLotGreyMtrs REAL,
    JobworkLotNoWiseTotRecdFnshMtrs REAL,
    TotJobworkLotNoWiseSentGreyMtrs REAL,
    TotJobworkLotNoWiseRecGreyMtrs REAL,
    TotJobworkLotNoWiseBalGreyMtrs REAL,
    ShortagePer REAL                        -- percent short of a lot that is fully back
);

-- Embroidery program cards. DesignNo is the program number, refused when
-- another card has it already. ImagePath is the photo's file name in Images.
CREATE TABLE tbl_ProgramCardMaster (
    SrNo INTEGER NOT NULL UNIQUE,
    DesignNo TEXT COLLATE NOCASE,
    Pcs TEXT COLLATE NOCASE,
    Stitches INTEGER,
    Cut TEXT COLLATE NOCASE,
    Niddle TEXT COLLATE NOCASE,
    BottomPaper TEXT COLLATE NOCASE,
    BobinEnd TEXT COLLATE NOCASE,
    Fabrics TEXT COLLATE NOCASE,
    Head2 TEXT COLLATE NOCASE,
    Head3 TEXT COLLATE NOCASE,
    Head4 TEXT COLLATE NOCASE,
    Head5 TEXT COLLATE NOCASE,
    Head6 TEXT COLLATE NOCASE,
    Head7 TEXT COLLATE NOCASE,
    Head8 TEXT COLLATE NOCASE,
    Head9 TEXT COLLATE NOCASE,
    Remarks TEXT COLLATE NOCASE,
    ImagePath TEXT COLLATE NOCASE,
    ImageFullPath TEXT COLLATE NOCASE
);
-- cards are found and checked by program number
CREATE INDEX idx_tbl_ProgramCardMaster_DesignNo ON tbl_ProgramCardMaster (DesignNo);

-- Embroidery design cards, made of program cards. DesignNo is refused when
-- another design card has it already. ImagePath is the photo's file name in
-- Designs.
CREATE TABLE tbl_DesignCardMan (
    SrNo INTEGER NOT NULL UNIQUE,
    DesignNo TEXT COLLATE NOCASE,
    Remarks TEXT COLLATE NOCASE,
    ImagePath TEXT COLLATE NOCASE,
    ImageFullPath TEXT COLLATE NOCASE
);
CREATE INDEX idx_tbl_DesignCardMan_DesignNo ON tbl_DesignCardMan (DesignNo);

-- Design card lines, one per program card used. DesignNo is the program
-- number; ImageFullPath holds the program card's photo name in Images (not a
-- full path). Amount is Rate x Cut.
CREATE TABLE tbl_DesignCardTrn (
    SrNo INTEGER,
    RowNo INTEGER,
    DesignNo TEXT COLLATE NOCASE,
    Stitches TEXT COLLATE NOCASE,
    Cut REAL,
    Rate REAL,
    Amount MONEY,
    ImageFullPath TEXT COLLATE NOCASE
);
CREATE INDEX idx_tbl_DesignCardTrn_SrNo ON tbl_DesignCardTrn (SrNo, RowNo);
