-- Two sale bills paid in May, one through the agent RAMESH; an opening bill of the same party
-- paid in May through RAMESH too.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES
 (101, 'AMBICA MILLS', 'SUNDRY', 0), (102, 'BHARAT TEX', 'SUNDRY', 0), (201, 'RAMESH', 'AGENT', 0);
INSERT INTO tbl_SalMan (SrNo, Type, BVNo, Date, AccCode, AgentCode, DueDays, InvoiceAmt) VALUES
 (1, 'SAL', '7', '2026-05-02', 101, 201, 30, 100000000), (2, 'SAL', '8', '2026-05-03', 102, 0, 0, 50000000);
INSERT INTO tbl_OpSalPurBillWisePendingMan (SrNo, Type, PartyCode) VALUES (1, 'OpSales', 101);
INSERT INTO tbl_OpSalPurBillWisePendingTrn (SrNo, RowNo, Type, AgentCode, BillNo, BillDate, DueDate, BillAmt, RecPayAmt) VALUES
 (1, 1, 'OpSales', 201, 'O-1', '2026-01-10', '2026-02-10', 50000000, 0);
INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, BillNo, RecPayDate, RecPayAmount, RecPaySrNo, RecPayType) VALUES
 (1, 101, 'SAL', '7', '2026-05-10', 30000000, 1, 'CIR'), (1, 101, 'SAL', '7', '2026-05-20', 20000000, 2, 'CIR'),
 (2, 102, 'SAL', '8', '2026-05-11', 20000000, 3, 'CIR'), (1, 101, 'OpSales', 'O-1', '2026-05-12', 15000000, 4, 'CIR');
