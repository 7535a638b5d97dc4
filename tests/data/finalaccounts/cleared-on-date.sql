-- One party's sale bills for the outstanding bills report as on a date; the clock stands at
-- 15-06-2026. KIRAN: opening bill OB-1 (5000) of a closed year, cleared by a bank slip of 5000 on
-- 10-08-2025; S-1 (14800) of the year; H-1 (700) marked cleared by hand. The ledger: 5000 brought
-- forward, S-1 on 01-07-2025, the slip on 10-08-2025.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
    (201, 'KIRAN', 'SDR', 50000000), (202, 'STATE BANK', '2500', 0);
INSERT INTO tbl_SalMan (SrNo, Type, Date, DueDays, BVNo, AccCode, AgentCode, InvoiceAmt, MarkOutStandingCleared, MarkClearedBy) VALUES
    (1, 'SAL', '2025-07-01', 30, 'S-1', 201, 0, 148000000, '', ''),
    (2, 'SAL', '2025-06-01', 30, 'H-1', 201, 0, 7000000, 'Yes', 'Hand');
INSERT INTO tbl_OpSalPurBillWisePendingMan (SrNo, Type, PartyCode) VALUES (1, 'OpSales', 201);
INSERT INTO tbl_OpSalPurBillWisePendingTrn (SrNo, RowNo, Type, BillNo, BillDate, DueDate, BillAmt, RecPayAmt, MarkOutStandingCleared, MarkClearedBy) VALUES
    (1, 1, 'OpSales', 'OB-1', '2024-09-15', '2024-10-15', 50000000, 0, 'Yes', 'Settlement');
INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, BillNo, RecPayDate, RecPayAmount, RecPaySrNo, RecPayType) VALUES
    (1, 201, 'OpSales', 'OB-1', '2025-08-10', 50000000, 1, 'BSB');
INSERT INTO tbl_CashBankEntryTrn (SrNo, Type, SalPurSrNo, InvoiceDate, InvoiceNo, AccCode, InvoiceAmt, RecPayAmt, BalanceAmt, AdjustedAmt, SalPurType, BillClear, RowNo, PaymentDate) VALUES
    (1, 'BSB', 1, '2024-09-15', 'OB-1', 201, 50000000, 0, 50000000, 50000000, 'OpSales', 'Yes', 1, '2025-08-10');
INSERT INTO tbl_TrnMan (SrNo, Type, Date, AccCode, RefAccCode, Damt, Camt) VALUES
    (1, 'SAL', '2025-07-01', 201, 2, 148000000, 0), (2, 'SAL', '2025-06-01', 201, 2, 7000000, 0),
    (1, 'BSB', '2025-08-10', 201, 202, 0, 50000000), (1, 'BSB', '2025-08-10', 202, 201, 50000000, 0);
