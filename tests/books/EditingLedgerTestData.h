#pragma once

#include <QString>

// A small ledger for the editing-entry grid: KAPOOR without opening balance or rows, MEHTA with
// an opening credit of 250 and no rows, PATEL with rows before, in and after May (one of half a
// paisa), two accounts named SHAH FABRICS.
inline const QString EditingLedgerData
    = QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES"
                     " (201, 'KAPOOR SILK', 'SUND', 0), (202, 'MEHTA DYES', 'SUND', -2500000),"
                     " (203, 'PATEL & SONS', 'SUND', 1000000), (204, 'SHAH FABRICS', 'SUND', 0),"
                     " (205, 'SHAH FABRICS', 'SUND', 3000000);"
                     "INSERT INTO tbl_TrnMan (Type, Date, AccCode, Damt, Camt) VALUES"
                     " ('ZZZ', NULL, 201, 0, 0), ('ZZZ', NULL, 202, 0, 0), ('ZZZ', NULL, 203, 0, 0),"
                     " ('ZZZ', NULL, 204, 0, 0), ('ZZZ', NULL, 205, 0, 0);"
                     "INSERT INTO tbl_TrnMan (Type, SrNo, Date, AccCode, RefAccCode, Damt, Camt, "
                     "InvoiceNo, Discr, BVNo) "
                     "VALUES"
                     " ('CIR', 1, '2026-04-10', 203, 1, 0, 4000000, NULL, 'ADVANCE', '1'),"
                     " ('SAL', 3, '2026-05-02', 203, 2, 12345000, 0, '17', NULL, '17'),"
                     " ('CEP', 2, '2026-05-20', 203, 1, 0, 2000050, NULL, 'PART', '2'),"
                     " ('JOU', 1, '2026-06-01', 203, -1, 500000, 0, NULL, 'LATER', 'J1'),"
                     " ('CIR', 4, '2026-05-05', 204, 1, 0, 700000, NULL, '', '4'),"
                     " ('CEP', 5, '2026-05-06', 205, 1, 100000, 0, NULL, '', '5'),"
                     " ('CIR', 6, '2026-05-07', 204, 1, 0, 100000, NULL, '', '6');");
