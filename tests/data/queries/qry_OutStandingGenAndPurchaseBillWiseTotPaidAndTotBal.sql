-- A party with a purchase bill partly paid, a general purchase bill and an opening general
-- purchase bill, all open.
-- params: :RecPayUpTo=2027-03-31, :BillUpTo=2027-03-31, :DueUpTo=2200-12-31, :AboveBalance=0, :PartyCode=9102
INSERT INTO tbl_AccountMaster (Code, Name, OpBal) VALUES (9102, 'QUERY PURCHASE PARTY', 0);
INSERT INTO tbl_PurMan (SrNo, Date, BVNo, AccCode, InvoiceAmt, DueDays, Type, MarkOutStandingCleared)
VALUES (9102, '2026-05-01', 'QP-1', 9102, 4000000, 0, 'PUR', ''), (9102, '2026-05-02', 'QG-1', 9102, 2000000, 0, 'GPR', '');
INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, BillNo, RecPayDate, RecPayAmount, RecPaySrNo, RecPayType)
VALUES (9102, 9102, 'PUR', 'QP-1', '2026-06-01', 1000000, 9102, 'CEP');
INSERT INTO tbl_OpSalPurBillWisePendingMan (SrNo, Type, PartyCode, TotalPartyAmt, TotalRecPayAmt)
VALUES (9102, 'OpGenPur', 9102, 3000000, 0);
INSERT INTO tbl_OpSalPurBillWisePendingTrn (SrNo, RowNo, Type, BillNo, BillDate, DueDate, BillAmt, RecPayAmt, MarkOutStandingCleared)
VALUES (9102, 1, 'OpGenPur', 'QG-OB', '2026-03-01', NULL, 3000000, 0, '');
