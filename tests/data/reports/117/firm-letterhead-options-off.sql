-- The same bills on a firm's letterhead, party name and address options off.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, Add1, Add2, Add3) VALUES
 (101, 'AMBICA MILLS', 'SUNDRY DEBTORS', '12, NEW TEXTILE MARKET', 'RING ROAD', 'SURAT'),
 (102, 'D''SOUZA', 'SUNDRY DEBTORS', NULL, NULL, NULL),
 (201, 'RAMESH AGENCY', 'AGENTS', NULL, NULL, NULL);
INSERT INTO tbl_ItemMaster (Code, Name) VALUES (1, 'DYEING'), (2, 'PRINTING');
INSERT INTO tbl_SalMan (SrNo, Type, BVNo, Date, AccCode, AgentCode, BookCode, TDSPer, TDSAmt, FreightAmt,
  DisPer, DisAmt, AddLess, AddLessNarration, BasicAmt, InvoiceAmt, AmountInWords, ChlNo, ChlDt, OrdNo, DueDays,
  Tpt, LRNo, LRDt) VALUES
 (11, 'SAL', '4', '2026-05-10', 101, 201, 2, 2, 270000, 500000, 0, 1000000, -20000, 'ROUND OFF',
  13500000, 12950000, 'Rupees One Thousand Two Hundred Ninety Five Only', 'C-77', '2026-05-08', '', 30,
  'SHREE ROADWAYS', 'LR-9', '2026-05-10'),
 (12, 'SAL', '5', '2026-05-11', 102, 0, 2, 0, 0, 0, 0, 0, 0, '', 2500000, 2500000, NULL, '', NULL, '', 0,
  '', '', NULL),
 (11, 'RSL', '4', '2026-05-12', 101, 0, 2, 0, 0, 0, 0, 0, 0, '', 990000, 990000, '', '', NULL, '', 0, '', '', NULL),
 (13, 'SAL', '6', '2026-05-12', 101, 0, 2, 0, 0, 0, 0, 0, 0, '', 1000000, 1000000, '', '', NULL, '', 0, '', '', NULL);
INSERT INTO tbl_SalTrn (SrNo, Type, ItemCode, Description, PartyChallanNo, Pieces, Quantity, Rate, Amount, RowNo) VALUES
 (11, 'SAL', 2, 'RED', 'P-2', 4, 250, 20, 5000000, 2),
 (11, 'SAL', 1, 'NAVY BLUE', 'P-1', 10, 500.5, 17, 8508500, 1),
 (12, 'SAL', 1, '', '', 0, 100, 25, 2500000, 1),
 (11, 'RSL', 1, '', '', 2, 90, 11, 990000, 1),
 (13, 'SAL', 1, '', '', 1, 40, 25, 1000000, 1);
