/*
 * Splits each account's time in the period into stretches of unchanged balance and works out the
 * interest on each. The fill method reads the saved query's rows into memory, then walks them in
 * account and date order with a running balance. A row gives a stretch its start, and the next row
 * of the same account, or the period's end, closes it. InterestAmt and FromToDateStr supply the
 * figures and the text of the row written.
 */
#include "finalaccounts/InterestCalculation.h"

#include "books/LedgerBuild.h"
#include "common/ChosenNames.h"
#include "db/SavedQueries.h"
#include "platform/Formats.h"

#include <cstdlib>
#include <vector>

const QString InterestCalculation::Caption = QStringLiteral("Interest Calculation Report");
const QString InterestCalculation::Table = QStringLiteral("tbl_TempInterestCalculation");
const QString InterestCalculation::InUseColumn = QStringLiteral("TempInterestCalculation");
const QString InterestCalculation::Query = QStringLiteral("qry_InterestCal");
const QString InterestCalculation::ReportFile = QStringLiteral("\\RPTFILES\\52.rpt");

namespace {

struct Row {
    QString Name;
    int64_t AccCode = 0;
    QDate Date; // null: the opening row
    Money Debit, Credit;
};

} // namespace

int InterestCalculation::Filltbl_TempInterestCalculation(const Database& db, const Options& o)
{
    // Emptied before the check for an empty choice, so rows of an earlier run do not remain when
    // nothing is chosen.
    db.Execute(QStringLiteral("DELETE FROM tbl_TempInterestCalculation"));
    if (o.Names && o.Names->IsEmpty())
        return 0;

    // Two accounts of one name are kept apart by their codes.
    std::vector<Value> names;
    // AND binds tighter than OR, so this takes undated rows and those from From to To, both days
    // included. The outer brackets keep the OR together when the name condition is put in front.
    QString where = QStringLiteral("(TrnDate IS NULL OR TrnDate >= :From AND TrnDate <= :To)");
    if (o.Names)
        where = u'(' + o.Names->Sql(QStringLiteral("Name"), names) + QStringLiteral(") AND ") + where;
    // SQLite sorts NULL first, so an account's undated opening row comes ahead of its dated ones.
    // The loop below relies on this.
    Statement st
        = db.Prepare(QStringLiteral("SELECT Name, AccCode, TrnDate, DateWiseDamtTot, DateWiseCamtTot FROM (")
            + SavedQueries::Sql(Query) + QStringLiteral(") WHERE ") + where
            + QStringLiteral(" ORDER BY Name, AccCode, TrnDate"));
    // Parameters other than :From and :To take the chosen names in the order they stand in the
    // SQL.
    size_t next = 0;
    for (int i = 1; i <= st.ParameterCount(); ++i) {
        const QString name = st.ParameterName(i);
        if (name == QLatin1String(":From"))
            st.Bind(i, o.From);
        else if (name == QLatin1String(":To"))
            st.Bind(i, o.To);
        else
            st.Bind(i, names.at(next++));
    }
    // Each stretch ends at the next row's date: the rows are read before any is written.
    std::vector<Row> rows;
    while (st.Step())
        rows.push_back({ st.Column(0).ToText(), st.Column(1).ToInt(), st.Column(2).ToDate(),
            st.Column(3).ToMoney(), st.Column(4).ToMoney() });
    if (rows.empty())
        return 0;

    Statement insert = db.Prepare(
        QStringLiteral("INSERT INTO tbl_TempInterestCalculation (TempTableRowNo, Name, AccCode, TrnDate, "
                       "DateWiseBalance, FromToDateStr, Days, InterestAmt) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // The opening position stands the day before the period begins.
    const QDate openingDate = o.From.addDays(-1);
    Money balance;
    for (size_t k = 0; k < rows.size(); ++k) {
        const Row& r = rows[k];
        // The balance starts afresh when the code changes, so nothing carries over from one
        // account to the next.
        if (k == 0 || rows[k - 1].AccCode != r.AccCode)
            balance = LedgerBuild::OpeningBalance(db, r.AccCode, o.From);
        balance += r.Debit - r.Credit;
        const QDate start = r.Date.isNull() ? openingDate : r.Date;
        // The next row closes this stretch only if it is dated and of the same account; otherwise
        // the stretch runs to the end of the period.
        const bool nextOfAccount
            = k + 1 < rows.size() && rows[k + 1].AccCode == r.AccCode && !rows[k + 1].Date.isNull();
        const QDate end = nextOfAccount ? rows[k + 1].Date : o.To;
        // For 1 to 30 April with movements on the 5th and 12th, the stretches are 31 March to 5
        // April (5 days), 5 to 12 April (7) and 12 to 30 April (18), 30 days in all.
        const int days = int(std::llabs(start.daysTo(end)));
        insert.BindAll(int64_t(k + 1), r.Name, r.AccCode, start, balance, FromToDateStr(start, end), days,
            InterestAmt(days, balance, o.Rate));
        insert.Exec();
        insert.Reset();
    }
    return int(rows.size());
}

// A balance of 10,000 at 12 percent for 7 days gives about 23.01. The divisor stays 365 in a leap
// year too.
double InterestCalculation::InterestAmt(int days, Money balance, double rate)
{
    return days * (balance.ToDouble() * rate / 100 / 365);
}

QString InterestCalculation::FromToDateStr(const QDate& start, const QDate& end)
{
    return start.toString(QStringLiteral("dd-MM-yy")) + QStringLiteral("   To   ")
        + end.toString(QStringLiteral("dd-MM-yy"));
}

// The rate is printed as the text passed in, not formatted from the number used in the
// calculation.
QString InterestCalculation::SubHeader(const QDate& from, const QDate& to, const QString& rateText)
{
    return QStringLiteral("From ") + Formats::FormatShortDate(from) + QStringLiteral(" to ")
        + Formats::FormatShortDate(to) + QStringLiteral("   (Interest = ") + rateText + QStringLiteral("%)");
}
