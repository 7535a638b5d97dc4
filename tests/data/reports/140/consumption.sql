-- Four lines of three bills: two items over two parties, one bill after the period.
INSERT INTO tbl_ItemMaster (Code, Name) VALUES (1, 'YARN'), (2, 'DYE');
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES
 (301, 'SHAH MILLS', 'SUNDRY CREDITORS'),
 (302, 'D''SOUZA PRINTS', 'SUNDRY CREDITORS');
INSERT INTO tbl_ItemConsumptionMan (SrNo, ChallanNo, InvoiceDate, Remarks) VALUES
 (1, '11', '2026-05-02', ''),
 (2, '12', '2026-05-10', ''),
 (3, '13', '2026-07-01', '');
INSERT INTO tbl_ItemConsumptionTrn (SrNo, RowNo, PartyChallanNo, PartyChallanDate, ItemCode, PartyCode, Cut, Pics, Qty, Remarks) VALUES
 (1, 1, 'C-1', '01/05/2026', 1, 301, 2.5, 4, 10, ''),
 (1, 2, 'C-2', '01/05/2026', 2, 302, 1, 3, 3, 'RUSH'),
 (2, 1, 'C-3', '09/05/2026', 1, 302, 0, 5, 5.5, ''),
 (3, 1, 'C-4', '30/06/2026', 1, 301, 1, 1, 1, '');
