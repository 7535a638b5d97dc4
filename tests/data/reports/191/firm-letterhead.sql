-- Dispatch 5 of the firm ASHOK PROCESSORS with two lines, one with its takas and a bill made from
-- it; dispatch 6 lies outside the range.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, Add1, Add2, Add3) VALUES
 (101, 'SHAH FABRICS', 'SD', '14, Textile Market', 'Ring Road', 'Surat');
INSERT INTO tbl_ItemMaster (Code, Name) VALUES (1, 'GREY POPLIN');
INSERT INTO tbl_DygIIFmt1StyleMaster (Code, Name, JobRate) VALUES (1, 'DYEING', 0);
INSERT INTO tbl_FirmMaster (Code, Name, Firmcode, Add1, Add2, City) VALUES
 (1, 'ASHOK PROCESSORS', 'AB', 'Plot 7, GIDC', 'Pandesara', 'Surat');
INSERT INTO tbl_DygIIFmt1InvoiceMan (SrNo, ChallanNo, InvoiceNo, InvoiceDate, PartyCode, TripNo, PmtRecd, Remarks, Firmcode, BillDetails) VALUES
 (5, 'AB45', 'AB45', '2026-06-20', 101, 2, 'NO', '', 1, 'Company Name: ASHOK PROCESSORS Bill No:9 Bill Date:20/06/2026'),
 (6, 'AB46', 'AB46', '2026-06-21', 101, 0, 'NO', '', 1, NULL);
INSERT INTO tbl_DygIIFmt1InvoiceTrn (SrNo, RowNo, LotNo, ItemCode, StyleCode, JobRate, LotOver, DespatchMtrs, WFinishMtrs, DamageMtrs, GreyMtrs, Takas, LotPaltiNo, JobAmount, TakaDetailsForPrint) VALUES
 (5, 1, '100', 1, 1, 12.5, 'N', 40, 5, 2, 47, 47, 1, 5000000, '10.5 + 20 + 9.5'),
 (5, 2, '101', 1, 1, 12.5, 'Y', 8, 0, 0, 8, 8, 1, 1000000, ''),
 (6, 1, '102', 1, 1, 12.5, 'N', 5, 0, 0, 5, 5, 1, 625000, '');
