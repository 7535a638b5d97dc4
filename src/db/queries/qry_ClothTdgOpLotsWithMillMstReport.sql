-- The opening lots at mills, one row per taka with its entry: challan, date, mill, weaver (empty
-- when none) and item with their names, the three metres, design, our lot and mill lot numbers.
-- Left joins: an entry whose mill, weaver or item left the masters still prints.
-- dates: ChallanDate
SELECT m.SrNo AS SrNo,
       t.RowNo AS RowNo,
       m.ChallanNo AS ChallanNo,
       m.EffectiveChallanNo AS EffectiveChallanNo,
       m.ChallanDate AS ChallanDate,
       m.MillCode AS MillCode,
       coalesce(mill.Name, '') AS MillName,
       m.WeaverCode AS WeaverCode,
       coalesce(w.Name, '') AS WeaverName,
       m.ItemCode AS ItemCode,
       coalesce(i.Name, '') AS ItemName,
       m.Remarks AS ChallanRemarks,
       t.TakaNo AS TakaNo,
       t.TotGreyMtrs AS TotGreyMtrs,
       t.RecGreyMtrs AS RecGreyMtrs,
       t.RecFnshMtrs AS RecFnshMtrs,
       t.DesignNo AS DesignNo,
       t.OurLotNo AS OurLotNo,
       t.MillLotNo AS MillLotNo,
       t.Remarks AS Remarks
FROM tbl_ClothTdgOpLotWMMstTrn AS t
JOIN tbl_ClothTdgOpLotWMMstMan AS m ON m.SrNo = t.SrNo
LEFT JOIN tbl_AccountMaster AS mill ON mill.Code = m.MillCode
LEFT JOIN tbl_AccountMaster AS w ON w.Code = m.WeaverCode
LEFT JOIN tbl_ItemMaster AS i ON i.Code = m.ItemCode
