INSERT INTO tbl_EmployeeTypeMaster (Code, Name) VALUES (1, 'WEAVER');
INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, EmployeeTypeCode, Add1, City, Phone, SalaryPerDay, OpUpar,
    JoiningDate, ImagePath, ImageFullPath, Memo) VALUES
 (3, 'D''SOUZA', 1, '12 MILL ROAD', 'SURAT', '98765', 450, 12345000, '2025-01-10', '123456789.jpg',
  '/home/x/face.jpg', 'NIGHT SHIFT');
