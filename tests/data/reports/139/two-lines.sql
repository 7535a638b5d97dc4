-- Bill 2 of two lines, given out of line order, with remarks; bill 1 is not printed. The second
-- line's item left the item master: the line still prints.
INSERT INTO tbl_ItemMaster (Code, Name) VALUES (1, 'YARN');
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES
 (301, 'SHAH MILLS', 'SUNDRY CREDITORS'),
 (302, 'D''SOUZA PRINTS', 'SUNDRY CREDITORS');
INSERT INTO tbl_ItemConsumptionMan (SrNo, ChallanNo, InvoiceDate, Remarks) VALUES
 (1, '11', '2026-05-02', ''),
 (2, '12', '2026-05-10', 'FOR FINISHING');
INSERT INTO tbl_ItemConsumptionTrn (SrNo, RowNo, PartyChallanNo, PartyChallanDate, ItemCode, PartyCode, Cut, Pics, Qty, Remarks) VALUES
 (1, 1, 'C-1', '01/05/2026', 1, 301, 1, 1, 1, ''),
 (2, 2, 'C-9', '08/05/26', 7, 302, 2.13, 3.33, 7.0929, 'RUSH'),
 (2, 1, 'C-8', '07/05/2026', 1, 301, 2.5, 4, 10, '');
