-- One row per employee with the type's name: the employee lists, the biodata print and the
-- attendance and salary windows read it.
-- money: OpUpar
-- dates: JoiningDate, LeavingDate
SELECT e.Code AS EmployeeCode,
       e.Name AS EmployeeName,
       e.EmployeeTypeCode AS EmployeeTypeCode,
       t.Name AS EmployeeTypeName,
       e.Add1 AS Add1, e.Add2 AS Add2, e.Add3 AS Add3, e.City AS City, e.Phone AS Phone,
       e.VillageAdd1 AS VillageAdd1, e.VillageAdd2 AS VillageAdd2, e.VillageAdd3 AS VillageAdd3,
       e.VillageCity AS VillageCity, e.VillagePhone AS VillagePhone,
       e.ProofID AS ProofID, e.Education AS Education,
       e.RefrenceName AS RefrenceName, e.RefrenceAdd1 AS RefrenceAdd1, e.RefrenceAdd2 AS RefrenceAdd2,
       e.RefrenceAdd3 AS RefrenceAdd3, e.RefrenceCity AS RefrenceCity, e.RefrencePhone AS RefrencePhone,
       e.BankName AS BankName, e.AccountNo AS AccountNo, e.Branch AS Branch, e.IFSC AS IFSC, e.PFNo AS PFNo,
       e.ImagePath AS ImagePath,
       e.ImageFullPath AS ImageFullPath,
       e.SalaryPerDay AS SalaryPerDay,
       e.OpUpar AS OpUpar,
       e.JoiningDate AS JoiningDate,
       e.LeavingDate AS LeavingDate,
       e.Memo AS Memo
FROM tbl_LoomsEmployeeMaster AS e
LEFT JOIN tbl_EmployeeTypeMaster AS t ON t.Code = e.EmployeeTypeCode
