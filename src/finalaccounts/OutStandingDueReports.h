#pragma once

#include "finalaccounts/OutStandingFill.h"

#include <QDate>
#include <QString>
#include <QStringList>

class ChosenNames;

// The rules of the outstanding bills report without its window: the three books, the lists of
// its boxes, the limits each selection hands the fill and the formulas of report file 86.
namespace OutStandingDueReports {

struct BookInfo {
    QString Key; // OutstandingBook: "Sales", "Purchase", "GrPur"
    OutStandingFill::Book Book;
    QString Caption; // also the title and formula 1
    QString AsOnLabel; // lblAsOn
    QString AgentSource; // the summary query the agents come from; "" for none
    QString PartySource; // the bill-wise query the party list comes from
    QString AsOnWording; // of the sub-header
    QString RecPayDate; // formula 3
    QString RecPayAmt; // formula 4
};
// The book of `outstandingBook`; the sale book for any other text.
const BookInfo& ForBook(const QString& outstandingBook);

enum class Selection { OutStanding, Due, All };

inline const QString ReportTitle = QStringLiteral("OutStanding Reports");
inline const QString NoPartiesSelected = QStringLiteral("No Parties Selected...");
inline const QString InvalidAgent = QStringLiteral("Invalid Agent...");
inline const QString InvalidRefName = QStringLiteral("Invalid Ref Name...");
inline const QString DaysOrderMessage
    = QStringLiteral("Due Days (From) cannot be greater than Due Days (To)...");
inline const QString ReportFile = QStringLiteral("\\RPTFILES\\86.rpt");

// The book's parties whose names begin with `typed` (taken as written: wildcards match themselves).
QStringList Parties(const Database& db, const BookInfo& book, const QString& typed);
// The agents named on the book's bills; none for a book without an agent list.
QStringList Agents(const Database& db, const BookInfo& book);
// The ref-by names of the accounts.
QStringList RefByNames(const Database& db);

// A day box's text after a change: a text that is not a number is emptied, a negative number
// loses its sign (a minus typed first stays until the digits come).
QString DaysAfterChange(const QString& text);
// The number a day box stands for ("" is 0).
int DaysOf(const QString& text);

// Formula 6's per-day rate: the yearly rate the text begins with (0 when none) / 365, "#0.0000".
QString InterestRatePerDay(const QString& typed);
// Formula 2: the selection's wording, the bill date, the as-on wording and date, and for "&Due"
// the due-by date.
QString SubHeader(
    const BookInfo& book, Selection selection, const QDate& to, const QDate& asOn, const QDate& dueAsOn);
// Formula 5: "1"/"0" for the sale book, "YES"/"" for the purchase books.
QString DisplayLedgerBal(const BookInfo& book, bool show);
// The fill's four values for the selection.
OutStandingFill::Limits LimitsOf(
    Selection selection, const QDate& asOn, const QDate& to, const QDate& dueAsOn);

// The report's filters, all of them joined with "and": the chosen parties, the bill age in days,
// the agent and the ref-by name. "" when none applies.
struct Filters {
    const ChosenNames* Parties = nullptr; // none: every party
    bool Days = false;
    int FromDays = 0;
    int ToDays = 0;
    QString Agent;
    QString RefBy;
};
QString SelectionFormula(const Filters& filters);

} // namespace OutStandingDueReports
