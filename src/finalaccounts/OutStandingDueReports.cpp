/*
 * Turns the choices made for an outstanding bills report into the lists, limits, heading texts and
 * record selection that the fill and the report file work with. ForBook picks one row of a fixed
 * table, and that row then supplies the query names and wordings to the functions that differ by
 * book. LimitsOf narrows the bills while the temporary table is being filled, whereas
 * SelectionFormula narrows what the report prints from the filled table. The database is only read
 * here, and nothing but constant texts is kept between calls.
 */
#include "finalaccounts/OutStandingDueReports.h"

#include "common/ChosenNames.h"
#include "common/NumberText.h"
#include "platform/Formats.h"
#include "platform/Rounding.h"
#include "report/ReportExpression.h"

#include <array>

namespace OutStandingDueReports {

namespace {

// Blank names are dropped, but the trimming serves that test alone: a name is returned with its
// blanks as stored, so that it still equals the value in the tables.
QStringList OutStandingDueReportsNames(Statement st)
{
    QStringList out;
    while (st.Step()) {
        const QString name = st.Column(0).ToText();
        if (!name.trimmed().isEmpty())
            out << name;
    }
    return out;
}

// Opens a field reference that the user of it must finish with the column name and a closing
// brace, as in "{tbl_TempOutStandingSalPur.AccName}".
const QString Table = QStringLiteral("{tbl_TempOutStandingSalPur.");

} // namespace

// The key is matched without regard to case or outer blanks, so " grpur " finds the third row. The
// reference points into a static table and stays valid after the call.
const BookInfo& ForBook(const QString& outstandingBook)
{
    using B = OutStandingFill::Book;
    static const std::array<BookInfo, 3> books { {
        { QStringLiteral("Sales"), B::Sales, QStringLiteral("Out-Standing Sales Reports"),
            QStringLiteral("Recd As On :"), QStringLiteral("qry_SaleSummaryReport"),
            QStringLiteral("qry_OpPlusSalesBillWise"), QStringLiteral("  Recd. As On : "),
            QStringLiteral("Received"), QStringLiteral("Received Amts") },
        { QStringLiteral("Purchase"), B::Purchase, QStringLiteral("Out-Standing Purchase Reports"),
            QStringLiteral("Paid As On :"), QStringLiteral("qry_PurchaseSummaryReport"),
            QStringLiteral("qry_OpPlusPurchaseBillWise"), QStringLiteral("  Paid As On : "),
            QStringLiteral("Paid"), QStringLiteral("Paid Amts") },
        { QStringLiteral("GrPur"), B::GrPur, QStringLiteral("Out-Standing General Purchase Reports"),
            QStringLiteral("Paid As On :"), QString(), QStringLiteral("qry_OpPlusGenPurchaseBillWise"),
            QStringLiteral("  Paid As On : "), QStringLiteral("Paid"), QStringLiteral("Paid Amts") },
    } };
    for (const BookInfo& b : books)
        if (b.Key.compare(outstandingBook.trimmed(), Qt::CaseInsensitive) == 0)
            return b;
    // The fallback is taken by position, so the sale book has to stay first in the table.
    return books[0];
}

// With nothing typed the pattern is just "%", which matches every name that is not null.
QStringList Parties(const Database& db, const BookInfo& book, const QString& typed)
{
    // The source is one of the book table's names, never the user's text.
    return OutStandingDueReportsNames(db.Query(QStringLiteral("SELECT DISTINCT AccName FROM ")
            + book.PartySource + QStringLiteral(" WHERE AccName LIKE ? ESCAPE '\\' ORDER BY AccName"),
        Database::LikeEscaped(typed) + u'%'));
}

QStringList Agents(const Database& db, const BookInfo& book)
{
    // Without this return an empty source would leave the statement with no table after FROM, and
    // the query would fail.
    if (book.AgentSource.isEmpty())
        return {};
    return OutStandingDueReportsNames(db.Query(QStringLiteral("SELECT DISTINCT AgentName FROM ")
        + book.AgentSource + QStringLiteral(" ORDER BY AgentName")));
}

QStringList RefByNames(const Database& db)
{
    return OutStandingDueReportsNames(
        db.Query(QStringLiteral("SELECT DISTINCT RefBy FROM qry_AccountMasterReport ORDER BY RefBy")));
}

QString DaysAfterChange(const QString& text)
{
    // A sign alone is a number on its way.
    if (text.isEmpty() || text == QStringLiteral("-"))
        return text;
    if (!IsNumericText(text))
        return QString();
    // "-12" becomes "12", while a number without a minus goes back exactly as typed, outer blanks
    // included.
    const QString trimmed = text.trimmed();
    return trimmed.startsWith(u'-') ? trimmed.mid(1) : text;
}

int DaysOf(const QString& text)
{
    return int(LeadingWhole(text));
}

QString InterestRatePerDay(const QString& typed)
{
    // A yearly 18 gives 18 / 365 = 0.04931..., shown as "0.0493". The divisor is 365 in leap years
    // too.
    return Rounding::FormatFixed(LeadingNumber(typed).ToDouble() / 365.0, 4);
}

QString SubHeader(
    const BookInfo& book, Selection selection, const QDate& to, const QDate& asOn, const QDate& dueAsOn)
{
    // Indexed by the value of Selection, so the texts must keep the order OutStanding, Due, All.
    static const std::array<QString, 3> wording { QStringLiteral(
                                                      "Party-Wise (OutStanding)  Upto Bill Date : "),
        QStringLiteral("Party-Wise (Due)  Upto Bill Date : "),
        QStringLiteral("Party-Wise (All Cleared And Pending)  Upto Bill Date : ") };
    QString text = wording[size_t(selection)] + Formats::FormatShortDate(to) + book.AsOnWording
        + Formats::FormatShortDate(asOn);
    if (selection == Selection::Due)
        text += QStringLiteral("  Due As On : ") + Formats::FormatShortDate(dueAsOn);
    return text;
}

QString DisplayLedgerBal(const BookInfo& book, bool show)
{
    if (book.Book == OutStandingFill::Book::Sales)
        return show ? QStringLiteral("1") : QStringLiteral("0");
    return show ? QStringLiteral("YES") : QString();
}

// The as-on date comes before the bill date here, but after it in SubHeader. Both are QDate, so
// swapped arguments would compile unnoticed.
OutStandingFill::Limits LimitsOf(
    Selection selection, const QDate& asOn, const QDate& to, const QDate& dueAsOn)
{
    // Filled by position in the order of the Limits fields. A zero threshold keeps bills with a
    // balance above zero; the large negative one of AllBills lets cleared bills in as well.
    return { asOn, to, selection == Selection::Due ? dueAsOn : OutStandingFill::NoDueLimit,
        selection == Selection::All ? OutStandingFill::AllBills() : Money() };
}

// Each condition is put in its own brackets before joining, so the "and" between them cannot
// regroup what a condition contains.
QString SelectionFormula(const Filters& filters)
{
    QStringList parts;
    if (filters.Parties && !filters.Parties->IsEmpty())
        parts << u'(' + filters.Parties->Formula(Table + QStringLiteral("AccName}")) + u')';
    // Both ends are included: 30 to 60 keeps bills aged 30 and 60 days.
    if (filters.Days)
        parts << QStringLiteral("(%1AboveBillDays} >= %2 and %1AboveBillDays} <= %3)")
                     .arg(Table)
                     .arg(filters.FromDays)
                     .arg(filters.ToDays);
    if (!filters.Agent.trimmed().isEmpty())
        parts << u'(' + Table + QStringLiteral("AgentName} = ") + Expression::Quote(filters.Agent.trimmed())
                + u')';
    if (!filters.RefBy.trimmed().isEmpty())
        parts << u'(' + Table + QStringLiteral("RefBy} = ") + Expression::Quote(filters.RefBy.trimmed())
                + u')';
    return parts.join(QStringLiteral(" and "));
}

} // namespace OutStandingDueReports
