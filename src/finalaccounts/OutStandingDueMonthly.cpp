/*
 * Spreads the parties' monthly bill balances over thirteen columns: one for everything earlier and
 * twelve for the months up to the bill date's. MonthBuckets sets the columns' dates and labels,
 * and Fill uses those dates to choose the column for each balance. Fill first writes one row per
 * party and then adds the months to it by account code, so the party rows must be there before the
 * updates run. The two header functions only put together the report's texts.
 */
#include "finalaccounts/OutStandingDueMonthly.h"

#include "common/ChosenNames.h"
#include "platform/Formats.h"

#include <vector>

namespace OutStandingDueMonthly {

// For a bill date of 20 July 2010, column 13 is 1 July 2010, column 2 is 1 August 2009 and column
// 1 holds 31 July 2009, the day before. Column n is kept at index n - 1.
Buckets MonthBuckets(const Database& db, const QDate& upToBillDate)
{
    Buckets b;
    const QDate last(upToBillDate.year(), upToBillDate.month(), 1);
    Statement name = db.Prepare(QStringLiteral("SELECT MonthName FROM tbl_Month WHERE MonthNo = ?"));
    // The name is taken out before Reset, which ends the row it is read from. A month not found in
    // the table gives an empty text.
    const auto mon = [&](const QDate& d) {
        name.Bind(1, d.month());
        const QString text = name.Step() ? name.Column(0).ToText().left(3) : QString();
        name.Reset();
        return text;
    };
    // Two digits with a leading zero, so 2009 gives 09.
    const auto yy = [](const QDate& d) { return QString::number(d.year() % 100).rightJustified(2, u'0'); };
    for (int i = 13; i >= 2; --i) {
        const QDate d = last.addMonths(i - 13);
        b.Dates[size_t(i - 1)] = d;
        b.Labels[size_t(i - 1)] = mon(d) + u' ' + yy(d);
    }
    b.Dates[0] = b.Dates[1].addDays(-1);
    // Names the first month that has its own column, meaning everything before it.
    b.Labels[0] = QStringLiteral("Prior ") + mon(b.Dates[1]) + yy(b.Dates[1]);
    return b;
}

int Fill(const Database& db, const Buckets& buckets, const ChosenNames* parties)
{
    std::vector<Value> params;
    const QString where
        = parties ? QStringLiteral(" WHERE ") + parties->Sql(QStringLiteral("AccName"), params) : QString();
    Transaction tx(db);
    db.Execute(QStringLiteral("DELETE FROM ") + Table);
    // The table is already emptied here, so the commit leaves it without rows for an empty choice.
    if (parties && parties->IsEmpty()) {
        tx.Commit();
        return 0;
    }
    // Both reads carry the same party condition, so each statement needs the same names bound
    // again, counted from 1.
    const auto query = [&](const QString& sql) {
        Statement st = db.Prepare(sql);
        for (size_t i = 0; i < params.size(); ++i)
            st.Bind(int(i) + 1, params[i]);
        return st;
    };
    // A party can have many month rows in the query; max takes its ledger balance once instead of
    // adding up the repeats.
    Statement partyRows = query(QStringLiteral("SELECT AccName, AccCode, max(LedgerBal) AS LedgerBal FROM "
                                               "qry_OutStandingDueMonthlyReport")
        + where + QStringLiteral(" GROUP BY AccCode, AccName ORDER BY AccName, AccCode"));
    Statement insert = db.Prepare(QStringLiteral("INSERT INTO ") + Table
        + QStringLiteral(" (TempTableRowNo, AccName, AccCode, LedgerBal) VALUES (?, ?, ?, ?)"));
    int rows = 0;
    while (partyRows.Step()) {
        insert.BindAll(++rows, partyRows.Column(0), partyRows.Column(1), partyRows.Column(2));
        insert.Exec();
        insert.Reset();
    }
    Statement months
        = query(QStringLiteral("SELECT AccCode, InvoiceMonthFirstDate, TotMonthlyPartyWiseBalAmt FROM "
                               "qry_OutStandingDueMonthlyReport")
            + where + QStringLiteral(" ORDER BY AccName, InvoiceMonthLastDate, DueMonthLastDate"));
    while (months.Step()) {
        const QDate month = months.GetDate(QStringLiteral("InvoiceMonthFirstDate"));
        int column = 0;
        // A row without a valid month goes to the first column along with the early ones.
        if (!month.isValid() || month < buckets.Dates[0])
            column = 1;
        // The match is on the exact date, which works because columns 2 to 13 hold the first day
        // of their month.
        for (int i = 2; i <= 13 && column == 0; ++i)
            if (month == buckets.Dates[size_t(i - 1)])
                column = i;
        if (column == 0)
            continue; // after the bill date's month
        // Each month's balance is added, so two rows of one month never replace each other.
        const QString col = QStringLiteral("Month%1").arg(column);
        // A column name cannot be a bound parameter, so it is built from the number 1 to 13 found
        // above. The insert sets no month column, and coalesce lets an empty one start from 0.
        db.Execute(QStringLiteral("UPDATE ") + Table + QStringLiteral(" SET ") + col
                + QStringLiteral(" = coalesce(") + col + QStringLiteral(", 0) + ? WHERE AccCode = ?"),
            months.Column(QStringLiteral("TotMonthlyPartyWiseBalAmt")),
            months.Column(QStringLiteral("AccCode")));
    }
    tx.Commit();
    return rows;
}

// The due date is used only for the due report; for the other, dueAsOn has no effect.
QString SubHeader(bool due, const QDate& to, const QDate& asOn, const QDate& dueAsOn)
{
    QString text = (due ? QStringLiteral("Party-Wise (Due)  Upto Bill Date : ")
                        : QStringLiteral("Party-Wise (OutStanding)  Upto Bill Date : "))
        + Formats::FormatShortDate(to) + QStringLiteral("  Recd. As On : ") + Formats::FormatShortDate(asOn);
    if (due)
        text += QStringLiteral("  Due As On : ") + Formats::FormatShortDate(dueAsOn);
    return text;
}

// With both flags true this reads "Due Sales Monthly Report".
QString SubHeaderMain(bool sales, bool due)
{
    return QStringLiteral("%1 %2 Monthly Report")
        .arg(due ? QStringLiteral("Due") : QStringLiteral("OutStanding"),
            sales ? QStringLiteral("Sales") : QStringLiteral("Purchase"));
}

} // namespace OutStandingDueMonthly
