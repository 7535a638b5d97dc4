#pragma once

#include "platform/Database.h"

#include <QCryptographicHash>
#include <QStringList>

// Every table of a company database, row by row, each value quoted by the database itself: two
// equal digests are two equal companies.
inline QByteArray CompanyDigest(const Database& db)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    Statement tables
        = db.Query(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' ORDER BY name"));
    while (tables.Step()) {
        const QString t = tables.GetText(QStringLiteral("name"));
        QStringList columns { QStringLiteral("quote(rowid)") };
        Statement info = db.Query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), t);
        while (info.Step())
            columns << QStringLiteral("quote(\"%1\")").arg(info.GetText(QStringLiteral("name")));
        Statement rows = db.Query(QStringLiteral("SELECT %1 FROM main.\"%2\" ORDER BY rowid")
                                      .arg(columns.join(QStringLiteral(" || '|' || ")), t));
        hash.addData(t.toUtf8());
        while (rows.Step())
            hash.addData(rows.Column(0).ToText().toUtf8());
    }
    return hash.result();
}
