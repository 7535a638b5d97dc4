#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

class ChosenNames;

// The monthly account figures without their window: the twelve month columns of every account
// for a period, and the texts and selection of report 3.
namespace AccountFiguresMonthly {

inline const QString Caption = QStringLiteral("Account Monthly Reports");
inline const QString Table = QStringLiteral("tbl_TempAccountValuesMonthly");
inline const QString InUseColumn = QStringLiteral("TempAccountValuesMonthly");
inline const QString ReportFile = QStringLiteral("\\RPTFILES\\3.rpt");

// qry_AccountValuesMonthly of the period copied into the table (its columns "1" to "12" into
// Field1 to Field12), in one statement, under the caller's claim. Answers the rows.
int Filltbl_TempAccountValuesMonthly(const Database& db, const QDate& from, const QDate& to);

// "All Groups & All Accounts   " ... "Selective Groups & Selective Accounts   ", then
// "(Invoice Date Wise)   (From <from> to <to>)".
QString SubHeader(bool allGroups, bool allAccounts, const QDate& from, const QDate& to);

// The selection formula of a run whose choices were made: the chosen groups' and accounts'
// conditions for the options not ticked, each parenthesised; "" when both options are ticked.
QString Selection(bool allGroups, bool allAccounts, const ChosenNames& groups, const ChosenNames& accounts);

// The twelve month headings from the month of From: "Apr 26", "May 26" ...
QStringList MonthHeads(const QDate& from);

} // namespace AccountFiguresMonthly
