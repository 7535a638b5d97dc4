-- The purchase bills of one type in serial order (the window's list, and the next serial a save
-- draws inside its transaction) read from an index that starts with the type, instead of walking
-- the serials of the other two types.
CREATE INDEX IF NOT EXISTS idx_tbl_PurMan_Type_SrNo ON tbl_PurMan (Type, SrNo);
