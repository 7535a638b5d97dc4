-- Sale bills of three parties for the outstanding bills report; the clock stands at 15-06-2026.
-- ASHA (ref by MR SHAH): B-1 of the year (100, agent AGENT ONE) with three receipts, B-2 (50)
-- without one, and an opening bill also numbered B-1 (70). BINA: B-1 (25) received in full, B-4
-- (10) marked cleared, B-5 of today (15) received 20, B-6 of tomorrow (5, agent AGENT ONE), B-7
-- 30 days old and B-8 60 days old. CHETAN: C-1 (12).
INSERT INTO tbl_SalePurchaseTaxMaster (Code, Name) VALUES (71, 'MR SHAH'), (72, 'MR JOSHI');
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, SalePurchaseTaxCode, OpBal) VALUES
    (201, 'ASHA', 'SDR', 71, 1000000), (202, 'BINA', 'SDR', 72, 0), (203, 'CHETAN', 'SDR', 72, -50000),
    (301, 'AGENT ONE', 'SDR', 72, 0);
INSERT INTO tbl_SalMan (SrNo, Type, Date, DueDays, BVNo, AccCode, AgentCode, InvoiceAmt, MarkOutStandingCleared) VALUES
    (1, 'SAL', '2026-04-10', 30, 'B-1', 201, 301, 1000000, ''),
    (2, 'SAL', '2026-05-01', 30, 'B-2', 201, 0, 500000, ''),
    (3, 'SAL', '2026-04-12', 30, 'B-1', 202, 0, 250000, ''),
    (4, 'SAL', '2026-04-13', 30, 'B-4', 202, 0, 100000, 'Yes'),
    (5, 'SAL', '2026-06-15', 30, 'B-5', 202, 0, 150000, ''),
    (6, 'SAL', '2026-06-16', 30, 'B-6', 202, 301, 50000, ''),
    (7, 'SAL', '2026-05-16', 0, 'B-7', 202, 0, 70000, ''),
    (8, 'SAL', '2026-04-16', 0, 'B-8', 202, 0, 80000, ''),
    (9, 'SAL', '2026-05-20', 10, 'C-1', 203, 0, 120000, '');
INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, BillNo, RecPayDate, RecPayAmount) VALUES
    (1, 201, 'SAL', 'B-1', '2026-05-10', 100000),
    (1, 201, 'SAL', 'B-1', '2026-04-20', 200000),
    (1, 201, 'SAL', 'B-1', '2026-05-01', 300000),
    (3, 202, 'SAL', 'B-1', '2026-04-30', 250000),
    (5, 202, 'SAL', 'B-5', '2026-06-15', 200000);
INSERT INTO tbl_OpSalPurBillWisePendingMan (SrNo, Type, PartyCode) VALUES (1, 'OpSales', 201);
INSERT INTO tbl_OpSalPurBillWisePendingTrn (SrNo, RowNo, Type, BillNo, BillDate, DueDate, BillAmt, RecPayAmt, MarkOutStandingCleared) VALUES
    (1, 1, 'OpSales', 'B-1', '2026-02-01', '2026-03-01', 700000, 0, '');
INSERT INTO tbl_TrnMan (SrNo, Type, Date, AccCode, Damt, Camt) VALUES
    (1, 'SAL', '2026-04-10', 201, 1000000, 0), (1, 'REC', '2026-06-30', 201, 0, 400000);
