-- Two dispatches of the firm ASHOK PROCESSORS to SHAH FABRICS in the range 1 to 2, the first with
-- two lines (one with its takas), the second with a trip number and remarks; dispatch 3 lies
-- outside the range.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, Add1, Add2, Add3) VALUES
 (101, 'SHAH FABRICS', 'SD', '14, Textile Market', 'Ring Road', 'Surat');
INSERT INTO tbl_ItemMaster (Code, Name) VALUES (1, 'GREY POPLIN'), (2, 'GREY CAMBRIC');
INSERT INTO tbl_DygIIFmt1StyleMaster (Code, Name, JobRate) VALUES (1, 'DYEING', 0), (2, 'PRINTING', 0);
INSERT INTO tbl_FirmMaster (Code, Name, Firmcode, Add1, Add2, City) VALUES
 (1, 'ASHOK PROCESSORS', 'AB', 'Plot 7, GIDC', 'Pandesara', 'Surat');
INSERT INTO tbl_DygIIFmt1InvoiceMan (SrNo, ChallanNo, InvoiceNo, InvoiceDate, PartyCode, TripNo, PmtRecd, Remarks, Firmcode) VALUES
 (1, 'AB41', 'AB41', '2026-06-10', 101, 0, 'NO', '', 1),
 (2, 'AB42', 'AB42', '2026-06-12', 101, 3, 'NO', 'BY TEMPO GJ-5', 1),
 (3, 'AB43', 'AB43', '2026-06-14', 101, 0, 'NO', '', 1);
INSERT INTO tbl_DygIIFmt1InvoiceTrn (SrNo, RowNo, LotNo, ItemCode, StyleCode, JobRate, LotOver, DespatchMtrs, WFinishMtrs, DamageMtrs, GreyMtrs, Takas, LotPaltiNo, JobAmount, TakaDetailsForPrint) VALUES
 (1, 2, '101', 2, 2, 8, 'N', 10.5, 0, 0, 10.5, 11, 1, 840000, ''),
 (1, 1, '100', 1, 1, 12.5, 'Y', 40, 5, 2, 47, 47, 1, 5000000, '10.5 + 20 + 9.5'),
 (2, 1, '102', 1, 1, 12.5, 'N', 20, 0, 0, 20, 20, 2, 2500000, ''),
 (3, 1, '103', 1, 1, 12.5, 'N', 5, 0, 0, 5, 5, 1, 625000, '');
