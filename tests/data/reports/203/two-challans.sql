INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, Add1, Add2, Add3) VALUES (401, 'RAJ EMBROIDERY', 'SC', '12, Textile Market', 'Ring Road', 'Surat');
INSERT INTO tbl_ItemMaster (Code, Name) VALUES (1, 'GREY POPLIN'), (2, 'GREY CAMBRIC');
INSERT INTO tbl_DygIIFmt1StyleMaster (Code, Name, JobRate) VALUES (1, 'EMBROIDERY', 0);
INSERT INTO tbl_SentToJobworkMan (SrNo, ChallanNo, EffectiveChallanNo, ChallanDate, JobworkCode, ItemCode, Remarks, TotalPcs, TotalMtrs, SingleMultipleLots, PrintTakaNo, PrintDesignNo)
VALUES (1, '12', '00000000000000000000000000000000000000000000000012', '2026-06-10', 401, 0, 'by tempo', 4, 18, 'MultipleLot', 'YES', 'YES'),
       (2, '13', '00000000000000000000000000000000000000000000000013', '2026-06-11', 401, 0, '', 0, 7, 'SingleLot', 'NO', 'NO'),
       (3, '14', '00000000000000000000000000000000000000000000000014', '2026-06-12', 401, 0, '', 0, 9, 'SingleLot', 'NO', 'NO');
INSERT INTO tbl_SentToJobworkTrn (SrNo, RowNo, TakaNo, ItemCode, Mtrs, JobTypeCode, OurLotNo, JobworkLotNo, Rate, Remarks)
VALUES (1, 1, '', 1, 13, 1, 'J-7', 'J-7', 8, 'D-101'),
       (1, 2, '', 2, 5, 1, 'J-8', 'J-8', 9, 'D-102'),
       (2, 1, '', 1, 7, 1, 'J-9', 'J-9', 8, 'D-103'),
       (3, 1, '', 1, 9, 1, 'J-10', 'J-10', 8, '');
