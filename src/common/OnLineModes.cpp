/*
 * Holds the registered modes in one map for the whole program and builds the bound SELECTs that
 * modes can use. PartyPeriod only puts the source's name before its columns and leaves the rest to
 * ParticularPeriod. There the parameters must be pushed in the order in which their question marks
 * are written.
 */
#include "common/OnLineModes.h"

#include <map>

namespace OnLineModes {

namespace {

std::map<QString, OnLineMode>& OnLineModesTable()
{
    // Made at the first call, so a mode registered while the program's statics are still being set
    // up finds the table ready.
    static std::map<QString, OnLineMode> table;
    return table;
}

} // namespace

void Register(const OnLineMode& mode)
{
    OnLineModesTable()[mode.Key] = mode;
}

const OnLineMode* Find(const QString& key)
{
    // The pointer outlives the adding of other keys, as a std::map does not move its entries;
    // Clear ends it.
    const auto it = OnLineModesTable().find(key);
    return it == OnLineModesTable().end() ? nullptr : &it->second;
}

QStringList Keys()
{
    QStringList keys;
    for (const auto& [key, mode] : OnLineModesTable())
        keys << key;
    return keys;
}

void Clear()
{
    OnLineModesTable().clear();
}

OnLineQuery ParticularPeriod(const QString& selectList, const QString& from, const QString& column,
    const QString& value, const QString& dateColumn, const QDate& fromDate, const QDate& toDate,
    const QStringList& orderColumns)
{
    // Names come from the registering code, never from what a user typed. A value without a
    // chosen column keeps the period.
    OnLineQuery q;
    q.Sql = QStringLiteral("SELECT ") + selectList + QStringLiteral(" FROM ") + from
        + QStringLiteral(" WHERE ");
    // With both given, Params holds value, fromDate and toDate for three question marks; otherwise
    // just the two dates.
    if (!column.isEmpty() && !value.isEmpty()) {
        q.Sql += u'(' + column + QStringLiteral(" = ?) AND ");
        q.Params.emplace_back(value);
    }
    q.Sql += u'(' + dateColumn + QStringLiteral(" >= ? AND ") + dateColumn + QStringLiteral(" <= ?)");
    q.Params.emplace_back(fromDate);
    q.Params.emplace_back(toDate);
    if (!orderColumns.isEmpty())
        q.Sql += QStringLiteral(" ORDER BY ") + orderColumns.join(QStringLiteral(", "));
    return q;
}

OnLineQuery PartyPeriod(const QString& selectList, const QString& source, const QString& partyColumn,
    const QString& party, const QString& dateColumn, const QDate& from, const QDate& to,
    const QStringList& orderColumns)
{
    // Source "qry_X" and column "Party" give "qry_X.Party".
    const QString prefix = source + u'.';
    QStringList order;
    for (const QString& c : orderColumns)
        order << prefix + c;
    return ParticularPeriod(
        selectList, source, prefix + partyColumn, party, prefix + dateColumn, from, to, order);
}

} // namespace OnLineModes
