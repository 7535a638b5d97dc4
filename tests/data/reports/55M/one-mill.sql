-- Three challans at two mills: one without a weaver, one at D'Souza Mills, one after the period.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (101, 'SHREE MILLS', 'CASH'), (102, 'D''Souza Mills', 'CASH'), (103, 'RAM WEAVER', 'CASH');
INSERT INTO tbl_ItemMaster (Code, Name) VALUES (1, 'GREY POPLIN');
INSERT INTO tbl_ClothTdgOpLotWMMstMan (SrNo, ChallanNo, EffectiveChallanNo, ChallanDate, MillCode, WeaverCode, ItemCode, Remarks, TotalGreyMtrs, TotalRecGreyMtrs, TotalRecFnshMtrs, SingleMultipleLots) VALUES
 (1, '12', '00000000000000000000000000000000000000000000000012', '2026-04-10', 101, NULL, 1, '', 150, 20, 10, 'SingleLot'),
 (2, '9', '00000000000000000000000000000000000000000000000009', '2026-05-02', 102, 103, 1, '', 80, 0, 0, 'SingleLot'),
 (3, '30', '00000000000000000000000000000000000000000000000030', '2027-04-05', 101, 103, 1, '', 60, 0, 0, 'SingleLot');
INSERT INTO tbl_ClothTdgOpLotWMMstTrn (SrNo, RowNo, TakaNo, TotGreyMtrs, RecGreyMtrs, RecFnshMtrs, DesignNo, OurLotNo, MillLotNo, Remarks) VALUES
 (1, 1, '1', 100, 20, 10, 'D-1', 'OL-1', 'SM-1', ''),
 (1, 2, '2', 50, 0, 0, 'D-1', 'OL-1', 'SM-2', ''),
 (2, 1, '7', 80, 0, 0, 'D-9', 'OL-9', 'DS-1', ''),
 (3, 1, '4', 60, 0, 0, '', '', 'SM-3', '');
