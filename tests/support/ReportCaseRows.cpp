/*
 * Reads a case's SQL text and, when its very first characters are the fixture tag, puts the text
 * of the named fixture before it.
 */
#include "ReportCaseRows.h"

#include "TestFolders.h"

#include <QFile>

namespace ReportCases {

namespace {

QString ReadFile(const QString& path, const QString& what)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw MissingFile(QStringLiteral("%1 %2 not found").arg(what, path).toStdString());
    return QString::fromUtf8(f.readAll());
}

} // namespace

QString Rows(const QString& sqlPath)
{
    const QString text = ReadFile(sqlPath, QStringLiteral("report case"));
    static const QString tag = QStringLiteral("-- fixture:");
    if (!text.startsWith(tag))
        return text;
    const qsizetype end = text.indexOf(u'\n');
    // Without a line break the name runs to the end of the text; trimming also drops the carriage
    // return of a CRLF line.
    const QString name = text.mid(tag.size(), end < 0 ? -1 : end - tag.size()).trimmed();
    const QString fixture = TestDataFolder() + QStringLiteral("/reports/fixtures/") + name;
    // The tag line stays in, as an SQL comment; the line break keeps it off the fixture's last
    // line.
    return ReadFile(fixture, QStringLiteral("fixture of ") + sqlPath + QStringLiteral(":")) + u'\n' + text;
}

} // namespace ReportCases
