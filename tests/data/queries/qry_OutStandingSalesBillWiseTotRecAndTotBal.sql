-- A party with a sale bill partly received and an opening sale bill, both open.
-- params: :RecPayUpTo=2027-03-31, :BillUpTo=2027-03-31, :DueUpTo=2200-12-31, :AboveBalance=0, :PartyCode=9101
INSERT INTO tbl_AccountMaster (Code, Name, OpBal) VALUES (9101, 'QUERY SALE PARTY', 0);
INSERT INTO tbl_SalMan (SrNo, Date, BVNo, AccCode, InvoiceAmt, DueDays, Type, MarkOutStandingCleared)
VALUES (9101, '2026-05-01', 'Q-1', 9101, 5000000, 10, 'SAL', '');
INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, BillNo, RecPayDate, RecPayAmount, RecPaySrNo, RecPayType)
VALUES (9101, 9101, 'SAL', 'Q-1', '2026-06-01', 1000000, 9101, 'CIR');
INSERT INTO tbl_OpSalPurBillWisePendingMan (SrNo, Type, PartyCode, TotalPartyAmt, TotalRecPayAmt)
VALUES (9101, 'OpSales', 9101, 3000000, 500000);
INSERT INTO tbl_OpSalPurBillWisePendingTrn (SrNo, RowNo, Type, BillNo, BillDate, DueDate, BillAmt, RecPayAmt, MarkOutStandingCleared)
VALUES (9101, 1, 'OpSales', 'Q-OB', '2026-03-01', '2026-03-31', 3000000, 500000, '');
