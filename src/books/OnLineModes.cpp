/*
 * Keeps a table of modes by key and builds the query for a party and period. Column names go into
 * the SQL text, while values are passed as parameters.
 */
#include "books/OnLineModes.h"

#include <map>

namespace OnLineModes {

namespace {

std::map<QString, OnLineMode>& Table()
{
    // Created on first use, so a registration made during program start finds it ready.
    static std::map<QString, OnLineMode> table;
    return table;
}

} // namespace

void Register(const OnLineMode& mode)
{
    // A second registration under the same key replaces the first.
    Table()[mode.Key] = mode;
}

const OnLineMode* Find(const QString& key)
{
    const auto it = Table().find(key);
    // The pointer holds until Clear; other registrations do not move map entries.
    return it == Table().end() ? nullptr : &it->second;
}

void Clear()
{
    Table().clear();
}

OnLineQuery PartyPeriod(const QString& selectList, const QString& source, const QString& partyColumn,
    const QString& party, const QString& dateColumn, const QDate& from, const QDate& to,
    const QStringList& orderColumns)
{
    // Names come from the registering code, never from what a user typed.
    OnLineQuery q;
    const QString column = source + u'.';
    q.Sql = QStringLiteral("SELECT ") + selectList + QStringLiteral(" FROM ") + source
        + QStringLiteral(" WHERE ");
    // Parameters must follow the question marks: party first, then the two dates.
    if (!party.isEmpty()) {
        q.Sql += u'(' + column + partyColumn + QStringLiteral(" = ?) AND ");
        q.Params.emplace_back(party);
    }
    q.Sql += u'(' + column + dateColumn + QStringLiteral(" >= ? AND ") + column + dateColumn
        + QStringLiteral(" <= ?)");
    q.Params.emplace_back(from);
    q.Params.emplace_back(to);
    if (!orderColumns.isEmpty()) {
        QStringList order;
        for (const QString& c : orderColumns)
            order << column + c;
        q.Sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    }
    return q;
}

} // namespace OnLineModes
