#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <array>

class ChosenNames;

// The rules of the monthly outstanding report without its window: thirteen month columns up to
// the month of the bill date, filled from the outstanding table party by party.
namespace OutStandingDueMonthly {

inline const QString Table = QStringLiteral("tbl_TempOutStandingSalPurMonthly");
inline const QString InUseColumn = QStringLiteral("TempOutStandingSalPurMonthly");
inline const QString NoPartySelected = QStringLiteral("No Party Selected...");
inline const QString ReportFile = QStringLiteral("\\RPTFILES\\85.rpt");

// Column 13 is the month of the bill date, 2 the month eleven before it, and 1 everything
// older: its date the last day before column 2's month, labelled "Prior " + column 2's month
// without a blank ("Prior Apr10"). The others are labelled "Mon YY" from tbl_Month.
struct Buckets {
    std::array<QDate, 13> Dates;
    std::array<QString, 13> Labels;
};
Buckets MonthBuckets(const Database& db, const QDate& upToBillDate);

// Writes the monthly table from the outstanding table just filled: a row per party (all, or
// the chosen ones) numbered in name order, each bill month's balance added into its column and
// every month before column 2 into Month1. Answers the parties written.
int Fill(const Database& db, const Buckets& buckets, const ChosenNames* parties);

// Formula 1's text: the selection's wording, the dates, and for "&Due" the due-by date; both
// books say "Recd. As On".
QString SubHeader(bool due, const QDate& to, const QDate& asOn, const QDate& dueAsOn);
// Formula 2's text by book and selection.
QString SubHeaderMain(bool sales, bool due);

} // namespace OutStandingDueMonthly
