/*
 * Builds the selection formula for entries whose debit, credit or either amount lies in a range,
 * optionally for chosen parties, and picks the matching report file. HasRows compiles such a
 * formula to SQL and tells whether the query has a row for it. The amounts arrive as the text of
 * their boxes and are read by their leading number.
 */
#include "finalaccounts/AmountSelectionRange.h"

#include "common/ChosenNames.h"
#include "common/NumberText.h"
#include "report/ReportData.h"
#include "report/ReportExpression.h"
#include "report/SelectionFormula.h"

namespace AmountSelectionRange {

namespace {

const QString Field = u'{' + Query + u'.';

// The amount to two places, as the box shows it once left.
__int128 Cents(const QString& box)
{
    // Gives whole hundredths, halves rounded away from zero: 12.345 becomes 1235.
    return LeadingNumber(box).ScaledTo(2, Rounding::Mode::HalfAwayFromZero);
}

QString Range(const char* column, const QString& from, const QString& to)
{
    const QString f = Field + QString::fromLatin1(column) + u'}';
    return u'(' + f + QStringLiteral(" >= ") + from + QStringLiteral(" and ") + f + QStringLiteral(" <= ")
        + to + u')';
}

QString NotZero(const char* column)
{
    return u'(' + Field + QString::fromLatin1(column) + QStringLiteral("} <> 0)");
}

} // namespace

QString Word(Columns columns)
{
    switch (columns) {
    case Columns::Debit:
        return QStringLiteral("Debit");
    case Columns::Credit:
        return QStringLiteral("Credit");
    case Columns::Both:
        break;
    }
    return QStringLiteral("Both");
}

QString PlainAmount(const QString& box)
{
    return PlainNumber(LeadingNumber(box));
}

// Compares at two places, so 10.001 to 10.00 does not count as reversed.
bool AmountsReversed(const QString& fromBox, const QString& toBox)
{
    return Cents(toBox) < Cents(fromBox);
}

QString SelectionFormula(Columns columns, const QDate& from, const QDate& to, const QString& fromBox,
    const QString& toBox, const ChosenNames* parties)
{
    const QString f = PlainAmount(fromBox);
    const QString t = PlainAmount(toBox);
    const QString date = u'(' + Expression::DateRange(Query + QStringLiteral(".EntDate"), from, to) + u')';
    const QString party = parties && !parties->IsEmpty()
        ? u'(' + parties->Formula(Field + QStringLiteral("AccName}")) + u')'
        : QString();
    const QString and_ = QStringLiteral(" and ");
    switch (columns) {
    case Columns::Debit:
    case Columns::Credit: {
        const char* column = columns == Columns::Debit ? "Damt" : "Camt";
        // A range starting at 0 would otherwise also take the entries that have nothing in this
        // column.
        return date + and_ + Range(column, f, t) + and_ + (party.isEmpty() ? QString() : party + and_)
            + NotZero(column);
    }
    case Columns::Both:
        break;
    }
    // Each column is paired with its own test for zero, so an entry counts when either amount is
    // in the range and not zero. The callers' parentheses around the "or" keep the date and party
    // conditions binding on both halves.
    const QString either = u'(' + Range("Damt", f, t) + and_ + NotZero("Damt") + QStringLiteral(") or (")
        + Range("Camt", f, t) + and_ + NotZero("Camt") + u')';
    if (party.isEmpty())
        return date + QStringLiteral(" and (") + either + u')';
    return u'(' + date + QStringLiteral(") and (") + either + QStringLiteral(") and (") + party + u')';
}

QString ReportFile(Columns columns, bool details, bool reference)
{
    // Each choice of columns has four files in a row: Both 13 to 16, Credit 17 to 20, Debit 21 to
    // 24. Credit with details and reference is 17 + 1 + 2 = 20.
    const int first = columns == Columns::Both ? 13 : columns == Columns::Credit ? 17 : 21;
    const int file = first + (details ? 1 : 0) + (reference ? 2 : 0);
    return QStringLiteral("\\RPTFILES\\%1.rpt").arg(file);
}

bool HasRows(const Database& db, const QString& formula)
{
    const ReportData shape = ReportData::Describe(db, Query);
    // The formula may use only the query's own columns; a name that needs a value from elsewhere
    // throws ReportError.
    const SqlCondition where
        = SelectionFormula::Compile(formula, shape, [](const QString& name) -> ReportValue {
              throw ReportError(QStringLiteral("The formula %1 has no value here.").arg(name));
          });
    Statement st = db.Prepare(QStringLiteral("SELECT 1 FROM ") + Query
        + (where.Sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.Sql)
        + QStringLiteral(" LIMIT 1"));
    // SQL parameters count from 1, the vector from 0.
    for (size_t i = 0; i < where.Params.size(); ++i)
        st.Bind(int(i) + 1, where.Params[i]);
    return st.Step();
}

} // namespace AmountSelectionRange
