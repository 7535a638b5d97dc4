-- The bills of one type in serial order (the window's list, and the next serial a save draws
-- inside its transaction) read from an index that starts with the type, instead of walking the
-- serials of the other type.
CREATE INDEX IF NOT EXISTS idx_tbl_SalMan_Type_SrNo ON tbl_SalMan (Type, SrNo);
