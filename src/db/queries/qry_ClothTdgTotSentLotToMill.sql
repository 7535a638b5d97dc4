-- The lots sent to mills, one row per mill lot: the lines of the opening mill lot entries (SrNo
-- is their entry's serial), the only lots at mills this system records.
SELECT m.MillCode AS MillCode,
       t.MillLotNo AS MillLotNo,
       m.SrNo AS SrNo
    FROM tbl_ClothTdgOpLotWMMstTrn AS t
    JOIN tbl_ClothTdgOpLotWMMstMan AS m ON m.SrNo = t.SrNo
