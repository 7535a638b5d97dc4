-- Two parties; the envelope selects the second by its code. Its third address line, pin and
-- phone are empty; the other party has them all.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, Add1, Add2, Add3, Pin, Phone)
VALUES (101, 'AMBICA MILLS', 'CASH', '12 RING ROAD', 'UDHNA', 'SURAT', '394210', '0261 2345678');
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, Add1, Add2)
VALUES (102, 'BHARAT TEX', 'CASH', 'PLOT 7, GIDC', 'PANDESARA');
