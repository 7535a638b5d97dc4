/*
 * Loads the SQL files compiled into the program once, on first use, into a shared table keyed by
 * lower-case name, and answers every later call from it. Loading splits a file's declarations from
 * its SQL, pastes in shared parts and notes whether the text takes parameters; a second pass then
 * gives queries that read parameterised ones their text as WITH tables. From there queries without
 * parameters can become TEMP views of a connection, while any query with text can be prepared by
 * name. Views must stand on the connection before a query that reads them is prepared.
 */
#include "db/SavedQueries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <functional>

namespace {

struct QueryFile {
    QString Name;
    QString Sql; // without comment lines and the closing semicolon
    QStringList Money;
    QStringList Dates;
    QStringList Reads; // other queries read by name, parameterised ones among them
    bool Parameterised = false;
};

// The names after the first colon, trimmed, with empty ones dropped: "-- money: Amount, ,
// InvoiceAmt" gives Amount and InvoiceAmt.
QStringList ListAfter(const QString& line)
{
    QStringList out;
    for (const QString& part : line.mid(line.indexOf(u':') + 1).split(u',', Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            out << part.trimmed();
    return out;
}

// A parameter is ?, :name, @name or $name outside texts, quoted names and comments.
bool HasParameters(const QString& sql)
{
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            // A doubled quote needs no case of its own: in 'it''s :x' the second quote closes the
            // text and the third reopens it, so :x still counts as text.
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`')
            quote = c;
        else if (c == u'[')
            quote = u']';
        else if (c == u'?')
            return true;
        else if ((c == u':' || c == u'@' || c == u'$') && i + 1 < sql.size()
            && (sql[i + 1].isLetter() || sql[i + 1] == u'_'))
            return true;
    }
    return false;
}

// The text of a part that queries share (queries/parts/<name>.sql) without its comment lines; a
// missing part leaves a text that fails where the query is prepared.
QString PartText(const QString& name)
{
    QFile f(QStringLiteral(":/sql/queries/parts/") + name + QStringLiteral(".sql"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("no part ") + name;
    QStringList body;
    for (const QString& raw : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (!raw.trimmed().startsWith(QStringLiteral("--")))
            body << raw;
    return body.join(u'\n').trimmed();
}

QueryFile Read(const QString& path)
{
    QFile f(path);
    QueryFile q;
    q.Name = QFileInfo(path).completeBaseName();
    if (!f.open(QIODevice::ReadOnly))
        return q;
    QStringList body;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    static const QRegularExpression money(
        QStringLiteral("^--\\s*money\\s*:"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dates(
        QStringLiteral("^--\\s*dates\\s*:"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reads(
        QStringLiteral("^--\\s*reads\\s*:"), QRegularExpression::CaseInsensitiveOption);
    // The part's name must be one plain word and end the line; otherwise the line is dropped as an
    // ordinary comment.
    static const QRegularExpression with(
        QStringLiteral("^--\\s*with\\s*:\\s*(\\w+)\\s*$"), QRegularExpression::CaseInsensitiveOption);
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        // Tested before the comment lines are dropped, since a "with" line is itself a comment and
        // its part would be lost.
        if (const auto part = with.match(line); part.hasMatch()) {
            body << PartText(part.captured(1));
            continue;
        }
        if (line.startsWith(QStringLiteral("--"))) {
            if (money.match(line).hasMatch())
                q.Money << ListAfter(line);
            else if (dates.match(line).hasMatch())
                q.Dates << ListAfter(line);
            else if (reads.match(line).hasMatch())
                q.Reads << ListAfter(line);
            continue;
        }
        body << raw;
    }
    q.Sql = body.join(u'\n').trimmed();
    // The text is later set inside parentheses or behind CREATE VIEW, where a closing semicolon
    // would end the statement early. The loop takes several, spaced or not: "SELECT 1; ;" becomes
    // "SELECT 1".
    while (q.Sql.endsWith(u';'))
        q.Sql = q.Sql.chopped(1).trimmed();
    // Judged after the parts are pasted in, so a parameter that stands only in a part counts too.
    q.Parameterised = HasParameters(q.Sql);
    return q;
}

const QHash<QString, QueryFile>& Queries()
{
    static const QHash<QString, QueryFile> queries = [] {
        QHash<QString, QueryFile> out;
        QDir dir(QStringLiteral(":/sql/queries"));
        // Names go into SQL as view names: only plain ones are taken.
        static const QRegularExpression plain(QStringLiteral("^qry_\\w+$"));
        for (const QString& file : dir.entryList({ QStringLiteral("*.sql") }, QDir::Files, QDir::Name)) {
            QueryFile q = Read(dir.filePath(file));
            if (!plain.match(q.Name).hasMatch())
                continue;
            out.insert(q.Name.toLower(), q);
        }
        // A query that reads another one with parameters cannot read it as a view: it gets that
        // query's text as a WITH table of the same name, sharing its parameters.
        QHash<QString, QueryFile> expanded = out;
        // The texts read are looked up in the untouched copy, so the result does not depend on the
        // order in which the hash is walked.
        for (QueryFile& q : expanded) {
            if (q.Reads.isEmpty())
                continue;
            QStringList tables;
            for (const QString& read : q.Reads) {
                // One level: a missing or itself reading query is left to fail where it is prepared.
                const auto dep = out.constFind(read.toLower());
                if (dep == out.constEnd() || !dep->Reads.isEmpty())
                    continue;
                tables << dep->Name + QStringLiteral(" AS (") + dep->Sql + u')';
            }
            if (tables.isEmpty())
                continue;
            static const QRegularExpression with(
                QStringLiteral("^WITH\\s+"), QRegularExpression::CaseInsensitiveOption);
            QString body = q.Sql;
            // A statement takes only one WITH, so the query's own keyword is removed and its
            // tables follow the added ones: "WITH a AS (...) SELECT ..." reading qry_B becomes
            // "WITH qry_B AS (...), a AS (...) SELECT ...".
            const bool ownWith = with.match(body).hasMatch();
            body.remove(with);
            q.Sql = QStringLiteral("WITH ") + tables.join(QStringLiteral(", "))
                + (ownWith ? QStringLiteral(", ") : QStringLiteral(" ")) + body;
            // A query with no parameter of its own takes on those of the query it reads, and must
            // then no longer be made a view.
            q.Parameterised = HasParameters(q.Sql);
        }
        return expanded;
    }();
    return queries;
}

// Ignores case and outer spaces; null when there is no such query. The pointer stays good for the
// whole run, because the table is never changed once built.
const QueryFile* Find(const QString& name)
{
    const auto it = Queries().constFind(name.trimmed().toLower());
    return it == Queries().constEnd() ? nullptr : &*it;
}

} // namespace

namespace SavedQueries {

QStringList Names()
{
    QStringList out;
    for (const QueryFile& q : Queries())
        out << q.Name;
    // The hash has no order of its own, so the names are sorted to give the same list each time.
    out.sort(Qt::CaseInsensitive);
    return out;
}

bool Exists(const QString& name)
{
    return Find(name) != nullptr;
}

QString Sql(const QString& name)
{
    const QueryFile* q = Find(name);
    return q ? q->Sql : QString();
}

bool IsParameterised(const QString& name)
{
    const QueryFile* q = Find(name);
    return q && q->Parameterised;
}

QStringList MoneyColumns(const QString& name)
{
    const QueryFile* q = Find(name);
    return q ? q->Money : QStringList();
}

QStringList DateColumns(const QString& name)
{
    const QueryFile* q = Find(name);
    return q ? q->Dates : QStringList();
}

// Works in rounds, because SQLite accepts a view whose sources do not exist yet and complains only
// when it is read. If A reads B and comes first, A fails and is dropped, B is made, and the second
// round makes A. A round that makes nothing ends the loop, so views that read each other cannot
// keep it running; the names answered are those of the last round.
QStringList CreateViews(const Database& db)
{
    QList<const QueryFile*> pending;
    for (const QueryFile& q : Queries())
        if (!q.Parameterised)
            pending << &q;
    // A view may read another view: repeat while some are still being made.
    QStringList failed;
    bool progress = true;
    while (!pending.isEmpty() && progress) {
        progress = false;
        failed.clear();
        QList<const QueryFile*> next;
        for (const QueryFile* q : pending) {
            try {
                db.ExecScript(QStringLiteral("CREATE TEMP VIEW IF NOT EXISTS \"") + q->Name
                    + QStringLiteral("\" AS ") + q->Sql);
                // Made is not enough: the view must also read.
                db.Prepare(QStringLiteral("SELECT * FROM \"") + q->Name + QStringLiteral("\" LIMIT 0"));
                progress = true;
            } catch (const DbError&) {
                // Otherwise the unreadable view would stay on the connection under its name. The
                // temp prefix keeps the drop away from a view of the same name stored in the
                // database.
                db.ExecScript(QStringLiteral("DROP VIEW IF EXISTS temp.\"") + q->Name + u'"');
                next << q;
                failed << q->Name;
            }
        }
        pending = next;
    }
    return failed;
}

// Unlike CreateViews it does not test the views: a broken one shows only when something reading it
// is prepared. The named query may itself take parameters, as no view is made of it here.
void CreateViewsRead(const Database& db, const QString& name)
{
    const QueryFile* query = Find(name);
    if (!query)
        return;
    // Depth first over the names the text mentions: a view is made after the views it reads.
    static const QRegularExpression word(
        QStringLiteral("\\bqry_\\w+"), QRegularExpression::CaseInsensitiveOption);
    QSet<QString> seen { query->Name.toLower() };
    const std::function<void(const QueryFile&)> make = [&](const QueryFile& q) {
        // The text searched already includes the WITH tables added at loading, so views read only
        // inside those are found as well.
        for (auto it = word.globalMatch(q.Sql); it.hasNext();) {
            const QueryFile* read = Find(it.next().captured());
            if (!read || read->Parameterised || seen.contains(read->Name.toLower()))
                continue;
            // Marked before going deeper, so that queries naming each other end the recursion
            // instead of repeating it.
            seen.insert(read->Name.toLower());
            make(*read);
            db.ExecScript(QStringLiteral("CREATE TEMP VIEW IF NOT EXISTS \"") + read->Name
                + QStringLiteral("\" AS ") + read->Sql);
        }
    };
    make(*query);
}

void CreateView(const Database& db, const QString& name)
{
    const QueryFile* query = Find(name);
    if (!query || query->Parameterised)
        return;
    CreateViewsRead(db, name);
    db.ExecScript(QStringLiteral("CREATE TEMP VIEW IF NOT EXISTS \"") + query->Name + QStringLiteral("\" AS ")
        + query->Sql);
}

} // namespace SavedQueries

Statement SavedQuery(const Database& db, const QString& name)
{
    const QString sql = SavedQueries::Sql(name);
    // An unknown name and a file without any SQL both give an empty text, and both are refused
    // here.
    if (sql.isEmpty())
        throw DbError(1, QStringLiteral("There is no saved query ") + name);
    return db.Prepare(sql);
}
