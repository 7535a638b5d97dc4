-- Six movements issued to machines: two on one day, one with no machine number, one after the
-- period, one whose item left the master.
INSERT INTO tbl_ItemMaster (Code, Name) VALUES (1, 'YARN'), (2, 'DYE'), (3, 'D''Souza Thread');
INSERT INTO tbl_ItemIssueMachine (SrNo, MachineNo, Date, ItemCode, Remarks, Pcs, Qty) VALUES
 (1, 'M-1', '2026-04-05', 1, '', 3, 1.5),
 (2, 'M-2', '2026-04-05', 2, 'URGENT', 2, 0.25),
 (3, '', '2026-05-10', 1, '', 4, 2),
 (4, 'M-1', '2026-05-10', 3, '', 1, 0.125),
 (5, 'M-3', '2027-04-02', 1, '', 9, 9),
 (6, 'M-4', '2026-06-01', 9, 'ITEM GONE', 1, 1);
