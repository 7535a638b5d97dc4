-- Job-work bills 1, 2, 5, 9, 10 and 12, one with letters, and a return bill.
INSERT INTO tbl_SalMan (SrNo, Type, BVNo, Date) VALUES
 (1, 'SAL', '1', '2026-04-01'), (2, 'SAL', '2', '2026-04-02'), (3, 'SAL', '5', '2026-04-10'),
 (4, 'SAL', '9', '2026-04-20'), (5, 'SAL', '10', '2026-04-25'), (6, 'SAL', '12', '2026-04-30'),
 (7, 'SAL', 'A-11', '2026-04-28'), (1, 'RSL', '3', '2026-04-03');
