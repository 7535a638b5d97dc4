-- fixture: lot-register-of-three-parties.sql
-- Every party, pending and cleared; the first return of L101 is of one taka.
UPDATE tbl_DygIIFmt1LotRegInReturnMan SET TotalTakas = 1 WHERE SrNo = 1;
UPDATE tbl_DygIIFmt1LotRegInReturnTrn SET Takas = 1 WHERE SrNo = 1 AND RowNo = 1;
