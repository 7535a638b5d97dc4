-- Rounds of the lot register with every event: received, issued to a processor, received back,
-- dispatched and returned, some several times, events of rounds not in the register, missing
-- parties and items, and two rounds of one lot.
INSERT INTO tbl_AccountMaster (Code, Name) VALUES (7003, 'PARTY A'), (7004, 'PARTY B'), (7005, 'PROCESSOR');
INSERT INTO tbl_ItemMaster (Code, Name) VALUES (8001, 'GREY 60'), (8002, 'FINISH 60');

INSERT INTO tbl_DygIIFmt1LotRegInMan (SrNo, ChallanNo, ChallanDate, PartyCode, TotalAmt) VALUES
    (1, 'C-1', '2026-04-02', 7003, 0), (2, 'C-2', '2026-04-01', 7004, 0), (3, 'C-3', NULL, 7099, 0);
INSERT INTO tbl_DygIIFmt1LotRegInTrn (SrNo, RowNo, ItemCode, LotNo, LotPaltiNo, Takas, Mtrs, Amount) VALUES
    (1, 1, 8001, 'L-1', 1, 10, 1000.5, 150000),
    (1, 2, 8001, 'L-1', 2, 5, 500.25, 75000),
    (2, 1, 8099, 'L-2', 1, 8, 800, 0),
    (3, 1, NULL, 'L-3', 1, 2, 200, 30000);

INSERT INTO tbl_LotIssueMan (SrNo, ChallanNo, ChallanDate, PartyCode, TotalAmt) VALUES
    (1, 'I-1', '2026-04-03', 7005, 0), (2, 'I-2', '2026-04-03', 7099, 0);
INSERT INTO tbl_LotIssueTrn (SrNo, RowNo, LotNo, LotPaltiNo, Takas, Mtrs, Amount) VALUES
    (1, 1, 'L-1', 1, 10, 1000.5, 5000), (2, 1, 'L-2', 1, 8, 800, 0), (2, 2, 'L-9', 1, 1, 1, 1);

INSERT INTO tbl_LotReceiveMan (SrNo, ChallanNo, InvoiceNo, InvoiceDate, PartyCode, TotalGreyAmt) VALUES
    (1, 'R-1', 'RI-1', '2026-04-05', 7005, 0), (2, 'R-2', 'RI-2', '2026-04-05', 7005, 0);
INSERT INTO tbl_LotReceiveTrn (SrNo, RowNo, LotNo, LotPaltiNo, GreyMtrs, DespatchMtrs, GreyAmount, JobAmount) VALUES
    (1, 1, 'L-1', 1, 600, 590, 0, 12000), (2, 1, 'L-1', 1, 400.5, 395, 0, 8000), (2, 2, 'L-2', 2, 1, 1, 0, 1);

INSERT INTO tbl_DygIIFmt1InvoiceMan (SrNo, ChallanNo, InvoiceNo, InvoiceDate, PartyCode, TotalGreyAmt, TotalJobAmt) VALUES
    (1, 'D-1', 'DI-1', '2026-04-06', 7003, 0, 0), (2, 'D-2', 'DI-2', '2026-04-06', 7004, 0, 0);
INSERT INTO tbl_DygIIFmt1InvoiceTrn (SrNo, RowNo, LotNo, LotPaltiNo, GreyMtrs, DespatchMtrs, GreyAmount, JobAmount) VALUES
    (1, 1, 'L-1', 1, 1000.5, 985, 0, 20000), (1, 2, 'L-1', 2, 250, 245, 0, 9000),
    (2, 1, 'L-2', 1, 800, 790, 0, 16000), (2, 2, 'L-8', 1, 1, 1, 0, 1);

INSERT INTO tbl_DygIIFmt1LotRegInReturnMan (SrNo, ChallanNo, ChallanDate, PartyCode, TotalAmt) VALUES
    (1, 'T-1', '2026-04-07', 7003, 0), (2, 'T-2', '2026-04-06', 7003, 0);
INSERT INTO tbl_DygIIFmt1LotRegInReturnTrn (SrNo, RowNo, LotNo, LotPaltiNo, Takas, Mtrs, Amount) VALUES
    (1, 1, 'L-1', 2, 2, 200, 30000), (2, 1, 'L-1', 2, 1, 50.25, 7000), (2, 2, 'L-7', 1, 1, 1, 1);
