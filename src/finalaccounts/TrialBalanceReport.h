#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The rules of the trial balance report without its window: the lists of its two boxes, the
// portrait report's selection and the two-sided table of the landscape one. A box's text counts
// as a filter when it is not empty and is compared with its blanks trimmed.
namespace TrialBalanceReport {

inline const QString Title = QStringLiteral("Trial Balance Report");
inline const QString DateOrderMessage = QStringLiteral("(To Date) Cannot be Greater than (From Date)...");
inline const QString InvalidMainGroup = QStringLiteral("Invalid Main Group Name...");
inline const QString InvalidGroup = QStringLiteral("Invalid Group Name...");
inline const QString TwoSidedTable = QStringLiteral("tbl_TempTFormatTrialBalanceUpto");
inline const QString PortraitFile = QStringLiteral("\\RPTFILES\\114.rpt");
inline const QString LandscapeFile = QStringLiteral("\\RPTFILES\\115.rpt");

// The main groups of the account groups, and the groups of one main group (all when empty).
QStringList MainGroups(const Database& db);
QStringList Groups(const Database& db, const QString& mainGroup);

// The portrait report's selection formula: accounts with a balance only (`notClear`), of the
// group and of the main group; "" for every account.
QString Selection(bool notClear, const QString& group, const QString& mainGroup);

// Formula 2: "As on " and the To date.
QString SubHeader(const QDate& to);

// Writes the two-sided table from the trial balance of the last build, for the group and main
// group filters: debit balances on the left, credit balances on the right (stored negative),
// each side from line 1 in group and account order with a heading line at each new group;
// accounts 4 and 6 and cleared accounts left out. The table has the N + 20 lines of the
// accounts passing the filters (N), or as many as the longer side needs. Answers the lines.
int Filltbl_TempTFormatTrialBalanceUpto(const Database& db, const QString& group, const QString& mainGroup);

} // namespace TrialBalanceReport
