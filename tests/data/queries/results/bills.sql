-- Bills of every kind for the bill-wise queries: sale, purchase and general purchase bills,
-- other books of the same tables, types in other cases, missing parties, empty amounts and
-- dates, opening bills over several lines and bills settled by vouchers.
INSERT INTO tbl_AccountMaster (Code, Name) VALUES (7003, 'PARTY A'), (7004, 'PARTY B');

INSERT INTO tbl_SalMan (SrNo, Type, Date, DueDays, BVNo, AccCode, InvoiceAmt, MarkOutStandingCleared) VALUES
    (1, 'SAL', '2026-04-05', 30, 'S-1', 7003, 1000000, ''),
    (2, 'SAL', '2026-04-06', NULL, 'S-2', 7003, 0, NULL),
    (3, 'sal', '2026-05-01', -5, 'S-3', 7004, 2500000, 'Yes'),
    (4, 'SRT', '2026-05-02', 10, 'R-1', 7003, 300000, ''),
    (5, 'SAL', NULL, 15, 'S-5', 7099, 700000, 'YES'),
    (6, 'SAL', '2026-04-05', 0, 'S-1', 7004, 50000, ''),
    (1, 'PUR', '2026-04-05', 30, 'X-1', 7003, 90000, '');

INSERT INTO tbl_PurMan (SrNo, Type, Date, DueDays, BVNo, AccCode, InvoiceAmt, MarkOutStandingCleared) VALUES
    (1, 'PUR', '2026-04-07', 45, 'P-1', 7004, 2000000, ''),
    (2, 'PUR', '2026-04-08', NULL, 'P-2', 7003, 0, NULL),
    (3, 'pur', '2026-06-01', 10, 'P-3', 7099, 400000, 'Yes'),
    (1, 'GPR', '2026-04-09', 20, 'G-1', 7003, 150000, ''),
    (2, 'GPR', NULL, NULL, 'G-2', 7004, 250000, 'yes'),
    (3, 'gpr', '2026-07-01', 5, 'G-3', 7003, 80000, ''),
    (4, 'PRT', '2026-07-02', 5, 'PR-1', 7003, 10000, ''),
    (1, 'SAL', '2026-04-09', 20, 'Y-1', 7003, 150000, '');

INSERT INTO tbl_OpSalPurBillWisePendingMan (SrNo, Type, PartyCode) VALUES
    (1, 'OpSales', 7003), (2, 'OpSales', 7004), (3, 'opsales', 7099),
    (1, 'OpPurchase', 7004), (2, 'OpPurchase', 7003),
    (1, 'OpGenPur', 7003), (2, 'OpGenPur', 7099),
    (9, 'OpOther', 7003);

INSERT INTO tbl_OpSalPurBillWisePendingTrn (SrNo, RowNo, Type, BillNo, BillDate, DueDate, BillAmt, RecPayDate, RecPayAmt, MarkOutStandingCleared) VALUES
    (1, 1, 'OpSales', 'S-1', '2025-12-01', '2026-01-01', 800000, '2026-01-05', 100000, ''),
    (1, 2, 'OpSales', 'S-1', '2025-12-01', NULL, 0, '2026-02-05', 50000, 'Yes'),
    (1, 3, 'OpSales', 'O-2', '2025-11-01', NULL, 60000, NULL, 0, NULL),
    (2, 1, 'OpSales', 'O-3', NULL, NULL, 70000, NULL, 0, ''),
    (3, 1, 'OPSALES', 'O-4', '2025-10-10', '2025-11-10', 90000, NULL, 5000, ''),
    (1, 1, 'OpPurchase', 'OP-1', '2025-12-02', '2026-01-02', 300000, NULL, 20000, ''),
    (1, 2, 'OpPurchase', 'OP-1', '2025-12-03', '2026-01-03', 10000, NULL, 20000, ''),
    (2, 1, 'OpPurchase', 'OP-2', '2025-09-02', NULL, 40000, NULL, 0, 'yes'),
    (1, 1, 'OpGenPur', 'OG-1', '2025-12-04', NULL, 110000, '2026-01-09', 10000, ''),
    (2, 1, 'OpGenPur', 'OG-2', '2025-12-05', '2026-02-05', 120000, NULL, 0, ''),
    (7, 1, 'OpGenPur', 'OG-9', '2025-12-05', '2026-02-05', 120000, NULL, 0, ''),
    (9, 1, 'OpOther', 'OO-1', '2025-12-05', '2026-02-05', 120000, NULL, 0, '');

INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, BillNo, RecPayDate, RecPayAmount) VALUES
    (1, 7003, 'SAL', 'S-1', '2026-04-20', 400000),
    (1, 7003, 'sal', 'S-1', NULL, 100000),
    (3, 7004, 'SAL', 'S-3', '2026-06-01', 2500000),
    (1, 7003, 'OpSales', 'S-1', '2026-04-25', 200000),
    (1, 7003, 'OpSales', 'O-2', '2026-04-25', 60000),
    (2, 7004, 'OpSales', 'O-9', '2026-04-25', 1000),
    (1, 7004, 'PUR', 'P-1', '2026-05-01', 500000),
    (1, 7004, 'OpPurchase', 'OP-1', '2026-05-01', 100000),
    (1, 7003, 'GPR', 'G-1', '2026-05-03', 150000),
    (1, 7003, 'OpGenPur', 'OG-1', '2026-08-03', 5000);
