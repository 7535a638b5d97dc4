-- The bill a lot dispatch made in another company: serial 1, number AB/7, of its party (code 7
-- there) with two lines carrying the in challan and design number, total rounded to 625.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, Add1, Add2, Add3) VALUES
 (7, 'SHAH FABRICS', 'SD', 'Shop 4', 'Textile Market', 'Surat');
INSERT INTO tbl_ItemMaster (Code, Name) VALUES (3, 'GREY POPLIN');
INSERT INTO tbl_SalMan (SrNo, Type, Date, BVNo, AccCode, AgentCode, BookCode, AmountInWords, BasicAmt, InvoiceAmt,
  SalePurchaseTaxTypeCode, DiscountOption, OrdNo, LRNo, Tpt, OrdDt, LRDt, ChlNo, ChlDt, DueDays, DeliveryPartyName,
  DeliveryPartyAdd1, DeliveryPartyAdd2, DeliveryPartyAdd3, GreyYarnSale, AddLessNarration) VALUES
 (1, 'SAL', '2026-06-10', 'AB/7', 7, 0, 2, 'Rupees Six Hundred Twenty Five Only', 6250000, 6250000, 11, 1, '', '', '',
  '2026-06-10', '2026-06-10', 'AB/7', '2026-06-10', 0, 'SHAH FABRICS', 'Shop 4', 'Textile Market', 'Surat', 'Grey',
  '0');
INSERT INTO tbl_SalTrn (SrNo, Type, ItemCode, PartyChallanNo, Description, WFinishQty, DamageQty, Quantity, Pieces,
  Rate, Amount, RowNo) VALUES
 (1, 'SAL', 3, 'C1', 'NAVY 100', 7, 2, 40, 40, 12.5, 5000000, 1),
 (1, 'SAL', 3, 'C1', 'NAVY 200', 0, 0, 10, 10, 12.5, 1250000, 2);
