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
