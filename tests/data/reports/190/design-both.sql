-- Lots issued to two processors: L101 (30) received back in two receipts (12 and 10 grey), L102
-- never received, L201 received in full; the lot register in holds L103, never issued.
-- Design number D-11, date wise.
INSERT INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode) VALUES ('JW', 'JOB WORKERS', 1003, '6000');
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
 (201, 'KRISHNA PROCESSORS', 'JW', 0), (202, 'RAJ PRINTS', 'JW', 0);
INSERT INTO tbl_ItemMaster (Code, Name, Units) VALUES (1, 'GREY POPLIN', 'Pics'), (3, 'DYED POPLIN', 'Pics');
-- Lot L103 of the lot register in is never issued.
INSERT INTO tbl_DygIIFmt1LotRegInMan (SrNo, ChallanNo, ChallanDate, PartyCode) VALUES (1, 'C-101', '2026-04-05', 201);
INSERT INTO tbl_DygIIFmt1LotRegInTrn (SrNo, RowNo, ItemCode, LotNo, Takas, Mtrs, DesignNo, LotPaltiNo) VALUES
 (1, 1, 1, 'L103', 10, 10, 'D-12', 1);
INSERT INTO tbl_LotIssueMan (SrNo, ChallanNo, ChallanDate, PartyCode, TotalTakas, TotalMtrs, TotalAmt) VALUES
 (1, 'ISS-1', '2026-04-08', 201, 50, 50, 0),
 (2, 'ISS-2', '2026-05-12', 202, 15, 15, 0);
INSERT INTO tbl_LotIssueTrn (SrNo, RowNo, ItemCode, LotNo, Cut, Takas, Mtrs, DesignNo, Rate, Amount, LotPaltiNo,
    Remarks) VALUES
 (1, 1, 1, 'L101', 0, 30, 30, 'D-11', 2.5, 750000, 1, ''),
 (1, 2, 1, 'L102', 0, 20, 20, 'D-12', 2.5, 500000, 1, ''),
 (2, 1, 1, 'L201', 0, 15, 15, 'D-11', 3, 450000, 1, '');
INSERT INTO tbl_LotReceiveMan (SrNo, ChallanNo, InvoiceNo, InvoiceDate, PartyCode, PmtRecd, Firmcode) VALUES
 (1, 'KP/1', '301', '2026-04-25', 201, 'NO', 0),
 (2, 'KP/2', '302', '2026-05-03', 201, 'NO', 0),
 (3, 'RP/1', '77', '2026-06-01', 202, 'NO', 0);
INSERT INTO tbl_LotReceiveTrn (SrNo, RowNo, LotNo, ItemCode, StyleCode, JobRate, LotOver, DespatchMtrs,
    WFinishMtrs, DamageMtrs, GreyMtrs, GreyRate, GreyAmount, JobAmount, Takas, LotPaltiNo) VALUES
 (1, 1, 'L101', 3, 0, 3, 'N', 12, 0, 0, 12, 30, 0, 360000, 12, 1),
 (2, 1, 'L101', 3, 0, 3, 'N', 9.5, 0, 0.5, 10, 30, 0, 285000, 10, 1),
 (3, 1, 'L201', 3, 0, 3.5, 'Y', 15, 0, 0, 15, 15, 0, 525000, 15, 1);
