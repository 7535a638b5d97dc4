-- The slip book's vouchers (BSB): money paid into the bank, one row per voucher.
-- money: Amount
SELECT * FROM qry_BankBothBookReport WHERE Type = 'BSB'
