-- A party with every address line, pin and phone; the company has no phone.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, Add1, Add2, Add3, Pin, Phone)
VALUES (101, 'AMBICA MILLS', 'CASH', '12 RING ROAD', 'UDHNA', 'SURAT', '394210', '0261 2345678');
