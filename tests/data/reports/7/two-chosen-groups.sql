-- Accounts of three groups; the list is of two chosen ones, one of them with a quote in its name.
INSERT INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode, Sequence) VALUES
 ('SD', 'SUNDRY DEBTORS', 1003, '', 8), ('DS', 'D''Souza & Co', 1003, '', 9), ('SC', 'SUNDRY CREDITORS', 1003, '', 10);
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, Add1, Add3, Phone) VALUES
 (101, 'AMBICA MILLS', 'SD', '4 Textile Market', 'Surat', '0261 2222222'),
 (102, 'CHETAN & SONS', 'SD', '12 Ring Road', 'Surat', NULL),
 (103, 'D''SOUZA BRANCH', 'DS', NULL, 'Goa', '0832 111111'),
 (104, 'RAJ DYES', 'SC', 'Udhna', 'Surat', NULL);
