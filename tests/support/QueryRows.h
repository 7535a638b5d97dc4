#pragma once

#include "platform/Database.h"

#include <QStringList>
#include <initializer_list>

// The rows a query returns, each its cells' texts joined by `separator`.
inline QStringList QueryRows(const Database& db, const QString& sql, QChar separator = u'|')
{
    QStringList rows;
    Statement st = db.Query(sql);
    while (st.Step()) {
        QStringList cells;
        for (int i = 0; i < st.ColumnCount(); ++i)
            cells << st.Column(i).ToText();
        rows << cells.join(separator);
    }
    return rows;
}

// Every row of the tables in the order `orderBy` gives, as text: the state a refused or failed
// write must leave as it found.
inline QStringList TableRows(
    const Database& db, std::initializer_list<const char*> tables, const char* orderBy)
{
    QStringList rows;
    for (const char* table : tables)
        rows << QStringLiteral("%1:").arg(QLatin1String(table))
             << QueryRows(db,
                    QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                        .arg(QLatin1String(table), QLatin1String(orderBy)));
    return rows;
}

// Every row of the table as stored, in rowid order: each value as SQLite quotes it, so that a
// figure rewritten as another type (1235 as 1235.0) or a text as a number differs too.
inline QStringList ExactRows(const Database& db, const QString& table)
{
    QStringList quoted;
    Statement columns = db.Query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), table);
    while (columns.Step())
        quoted << QStringLiteral("quote(\"%1\")").arg(columns.Column(0).ToText());
    QStringList rows { table + u':' };
    rows << QueryRows(
        db, QStringLiteral("SELECT rowid, %1 FROM \"%2\" ORDER BY rowid").arg(quoted.join(u','), table));
    return rows;
}
