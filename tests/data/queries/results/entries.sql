-- Lot dispatches and lot receipts from processors with their lines: firms, parties with
-- addresses, items and job types, a header whose firm and party are gone, a line whose item and
-- job type are gone, and serials that both documents use.
INSERT INTO tbl_FirmMaster (Code, Name) VALUES (1, 'FIRM ONE'), (2, 'FIRM TWO');
INSERT INTO tbl_AccountMaster (Code, Name, Add1, Add2, Add3) VALUES
    (7003, 'PARTY A', 'ROAD 1', 'AREA 1', 'CITY 1'), (7005, 'PROCESSOR', 'ROAD 5', NULL, 'CITY 5');
INSERT INTO tbl_ItemMaster (Code, Name) VALUES (8001, 'GREY 60'), (8002, 'FINISH 60');
INSERT INTO tbl_DygIIFmt1StyleMaster (Code, JobRate, Name) VALUES (31, 2.5, 'DYEING'), (32, 3, 'PRINTING');

INSERT INTO tbl_DygIIFmt1InvoiceMan (SrNo, ChallanNo, InvoiceNo, InvoiceDate, PartyCode, TripNo, PmtRecd,
    Remarks, TotalDespatchMtrs, TotalGreyMtrs, TotalGreyAmt, TotalJobAmt, Firmcode, BillDetails) VALUES
    (1, 'D-1', 'DI-1', '2026-04-06', 7003, 3, 'NO', 'FIRST', 1230, 1250.5, 250000, 290000, 1, 'BILL 1'),
    (2, 'D-2', 'DI-2', '2026-04-07', 7099, NULL, 'YES', NULL, 790, 800, 0, 16000, 9, NULL);
INSERT INTO tbl_DygIIFmt1InvoiceTrn (SrNo, RowNo, LotNo, ItemCode, StyleCode, JobRate, LotOver, DespatchMtrs,
    WFinishMtrs, DamageMtrs, TakaDetails, GreyMtrs, GreyRate, GreyAmount, JobAmount, Takas, LotPaltiNo,
    TakaDetailsForPrint, Remarks, MarkDeleteForMonthEnd) VALUES
    (1, 2, 'L-1', 8002, 32, 3, 'NO', 245, 0, 5, '100+145+', 250, 10, 25000, 9000, 2, 2, '100 145', 'SECOND', NULL),
    (1, 1, 'L-1', 8001, 31, 2.5, 'YES', 985, 10.5, 5, '500+485+', 1000.5, 2.25, 225000, 281000, 2, 1, NULL, NULL, 'Y'),
    (2, 1, 'L-2', 8099, 39, 2, NULL, 790, 0, 0, NULL, 800, 0, 0, 16000, 8, 1, NULL, 'GONE', NULL);

INSERT INTO tbl_LotReceiveMan (SrNo, ChallanNo, InvoiceNo, InvoiceDate, PartyCode, TripNo, PmtRecd, Remarks,
    TotalDespatchMtrs, TotalGreyMtrs, TotalGreyAmt, Firmcode) VALUES
    (1, 'R-1', 'RI-1', '2026-04-05', 7005, 1, 'NO', 'BACK', 590, 600, 12000, 2),
    (2, 'R-2', NULL, '2026-04-08', 7098, NULL, 'YES', NULL, 395, 400.5, 0, 8);
INSERT INTO tbl_LotReceiveTrn (SrNo, RowNo, LotNo, ItemCode, StyleCode, JobRate, LotOver, DespatchMtrs,
    WFinishMtrs, DamageMtrs, TakaDetails, GreyMtrs, GreyRate, GreyAmount, JobAmount, Takas, LotPaltiNo,
    TakaDetailsForPrint, Remarks) VALUES
    (1, 1, 'L-1', 8002, 31, 20, 'NO', 590, 1.5, 8.5, '300+290+', 600, 20, 12000, 12000, 2, 1, '300 290', 'OK'),
    (2, 2, 'L-2', 8098, 38, 1, NULL, 1, 0, 0, NULL, 1, 0, 0, 1, 1, 2, NULL, NULL),
    (2, 1, 'L-1', 8001, 32, 20, 'YES', 395, 0, 5.5, '395+', 400.5, 0, 0, 8000, 1, 1, NULL, 'LATE');
