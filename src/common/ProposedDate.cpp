/*
 * Fits a proposed date into the company's year by falling through in order: the given day, the
 * newest document's date, the nearer end of the year. ForDocument and Today supply the clock's
 * day; the rest work from their arguments and the database, and no state is kept between calls.
 */
#include "common/ProposedDate.h"

#include "db/CompanyContext.h"
#include "platform/Clock.h"
#include "platform/Database.h"

#include <algorithm>

namespace ProposedDate {

namespace {
bool Inside(const CompanyContext& c, const QDate& d)
{
    // An invalid date fails here, so an omitted `latest` simply falls through in Within.
    return d.isValid() && d >= c.CompanyFromDate && d <= c.CompanyToDate;
}
bool HasYear(const CompanyContext& c)
{
    return c.CompanyFromDate.isValid() && c.CompanyToDate.isValid() && c.CompanyFromDate <= c.CompanyToDate;
}
} // namespace

QDate Within(const CompanyContext& company, const QDate& today, const QDate& latest)
{
    if (!HasYear(company) || Inside(company, today))
        return today;
    if (Inside(company, latest))
        return latest;
    return InYear(company, today);
}

QDate InYear(const CompanyContext& company, const QDate& date)
{
    if (!HasYear(company) || !date.isValid())
        return date;
    // std::clamp needs its bounds in order, which HasYear has ensured; with a year ending 31
    // March, 5 April becomes 31 March.
    return std::clamp(date, company.CompanyFromDate, company.CompanyToDate);
}

QDate Latest(const Database& db, const QString& table, const QString& dateColumn, const QString& typeColumn,
    const Value* type)
{
    // Table and column names are the program's own, never typed.
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(dateColumn, table);
    // The same test must guard the Bind below, since placeholder and value go together.
    if (!typeColumn.isEmpty() && type)
        sql += QStringLiteral(" WHERE %1 = ?").arg(typeColumn);
    // rowid settles equal SrNo values.
    sql += QStringLiteral(" ORDER BY SrNo DESC, rowid DESC LIMIT 1");
    Statement st = db.Prepare(sql);
    if (!typeColumn.isEmpty() && type)
        st.Bind(1, *type);
    if (!st.Step())
        return {};
    return st.Column(0).ToDate();
}

QDate ForDocument(const CompanyContext& c, const Database& db, const QString& table,
    const QString& dateColumn, const QString& typeColumn, const Value* type)
{
    const QDate today = Clock::Today();
    // The query runs only when its answer could matter.
    if (!HasYear(c) || Inside(c, today) || !db.IsOpen())
        return Within(c, today);
    return Within(c, today, Latest(db, table, dateColumn, typeColumn, type));
}

QDate Today(const CompanyContext& company)
{
    return InYear(company, Clock::Today());
}

} // namespace ProposedDate
