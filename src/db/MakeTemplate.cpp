// Builds the empty company database shipped with the program from the schema scripts:
//   make_template <output> <version> <script.sql>...
// Scripts run in the order of their leading number (10_, 20_, ..., 100_), all in one transaction.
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
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: make_template <output> <version> <script.sql>...\n");
        return 2;
    }
    const QString output = args[1];
    const int version = args[2].trimmed().toInt();
    QStringList scripts = args.mid(3);
    std::sort(scripts.begin(), scripts.end(), [](const QString& a, const QString& b) {
        return QFileInfo(a).fileName().section(u'_', 0, 0).toInt()
            < QFileInfo(b).fileName().section(u'_', 0, 0).toInt();
    });
    const QString temp = output + QStringLiteral(".tmp");
    QFile::remove(temp);
    try {
        Database db = Database::Open(temp, Database::Mode::ReadWriteCreate);
        {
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
        db.SetUserVersion(version);
        db.ExecScript(QStringLiteral("VACUUM"));
        db.Close();
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    QFile::remove(output);
    if (!QFile::rename(temp, output)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
