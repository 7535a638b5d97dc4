-- The cheque book's vouchers (BCB): money paid out of the bank, one row per voucher.
-- money: Amount
SELECT * FROM qry_BankBothBookReport WHERE Type = 'BCB'
