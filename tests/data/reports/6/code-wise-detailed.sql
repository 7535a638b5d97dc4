-- Two parties, one with every particular and a credit opening balance, one with an address only.
INSERT INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode, Sequence) VALUES ('SD', 'SUNDRY DEBTORS', 1003, '', 8);
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, Add1, Add2, Add3, Pin, Phone, Email, ContactPerson, PANNo, TDSNo, LSTNo, CSTNo, InterestRate, OpBal) VALUES
 (102, 'CHETAN & SONS', 'SD', '12 Ring Road', NULL, 'Surat', '395002', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0),
 (101, 'AMBICA MILLS', 'SD', '4 Textile Market', 'Sahara Darwaja', 'Surat', '395010', '0261 2222222', 'ambica@example.com', 'Ramesh', 'AAACA1234A', 'TDS-17', 'LST-99', 'CST-12', 18, -12500000);
