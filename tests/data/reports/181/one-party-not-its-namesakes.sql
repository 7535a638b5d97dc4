-- Issues to SHAH, SHAH BROS and D'SOUZA WORKS; SHAH chosen, party wise, 1 April to 15 June:
-- only SHAH's challans print, not those of the party whose name begins with his.
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (101, 'SHAH', 'SD'), (102, 'SHAH BROS', 'SD'), (103, 'D''SOUZA WORKS', 'SD');
INSERT INTO tbl_ItemMaster (Code, Name, Units) VALUES (1, 'GREY POPLIN', 'Pics'), (2, 'GREY CAMBRIC', 'Pics');
INSERT INTO tbl_LotIssueMan (SrNo, ChallanNo, ChallanDate, PartyCode, Remarks, TotalTakas, TotalMtrs, TotalAmt) VALUES
 (1, 'LI/1', '2026-04-05', 101, '', 0, 95, 0),
 (2, 'LI/2', '2026-04-09', 102, '', 0, 20, 0),
 (3, 'LI/3', '2026-05-20', 103, '', 0, 30, 0),
 (4, 'LI/4', '2026-06-10', 101, '', 0, 10, 0),
 (5, 'LI/5', '2026-06-20', 101, '', 0, 10, 0);
INSERT INTO tbl_LotIssueTrn (SrNo, RowNo, ItemCode, LotNo, Cut, Takas, Mtrs, DesignNo, Rate, Amount, LotPaltiNo, Remarks) VALUES
 (1, 1, 1, '12', 1.5, 60, 60, 'D-1', 10, 6000000, 1, 'URGENT'),
 (1, 2, 2, '13', 0, 35, 35, 'D-2', 0, 0, 1, ''),
 (2, 1, 1, '20', 0, 20, 20, 'K-9', 0, 0, 1, ''),
 (3, 1, 2, '30', 0, 30, 30, 'D-7', 0, 0, 2, ''),
 (4, 1, 1, '14', 0, 10, 10, 'D-1', 0, 0, 1, ''),
 (5, 1, 1, '15', 0, 10, 10, 'D-1', 0, 0, 1, '');
