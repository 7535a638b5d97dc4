// Builds the empty company database shipped with the program:
//   make_template <output> <script.sql>...
// The first release's scripts run in the order of their leading number (10_, 20_, ..., 100_), all
// in one transaction, giving version 1; then every structure step brings it to the latest.
#include "db/Migrations.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: make_template <output> <script.sql>...\n");
        return 2;
    }
    const QString output = args[1];
    QStringList scripts = args.mid(2);
    // Compares the numbers, not the text, or 100_ would run before 20_. Only the file name counts,
    // not its folder; a name without a leading number reads as 0 and sorts first.
    std::sort(scripts.begin(), scripts.end(), [](const QString& a, const QString& b) {
        return QFileInfo(a).fileName().section(u'_', 0, 0).toInt()
            < QFileInfo(b).fileName().section(u'_', 0, 0).toInt();
    });
    // Building beside the output leaves an existing template untouched until the new one is
    // complete. A leftover from a failed run is removed, or the scripts would run against its
    // tables.
    const QString temp = output + QStringLiteral(".tmp");
    QFile::remove(temp);
    try {
        Database db = Database::Open(temp, Database::Mode::ReadWriteCreate);
        {
            // The block ends this transaction before Migrations::Run opens its own for each step.
            Transaction tx(db);
            for (const QString& script : scripts) {
                QFile f(script);
                if (!f.open(QIODevice::ReadOnly)) {
                    std::fprintf(stderr, "cannot read %s\n", qPrintable(script));
                    return 1;
                }
                try {
                    db.ExecScript(QString::fromUtf8(f.readAll()));
                } catch (const DbError& e) {
                    std::fprintf(stderr, "%s: %s\n", qPrintable(script), qPrintable(e.Message()));
                    return 1;
                }
            }
            tx.Commit();
        }
        // The steps start at 2, so version 1 makes Run apply them all.
        db.SetUserVersion(1);
        Migrations::Run(db, Migrations::Target::Company);
        // SQLite refuses VACUUM inside a transaction, so it waits until the steps are committed.
        db.ExecScript(QStringLiteral("VACUUM"));
        db.Close();
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    // QFile::rename does not overwrite an existing file, so the old output has to go first.
    QFile::remove(output);
    if (!QFile::rename(temp, output)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
