// Runs the month-end purge on a company, for the test of a program killed while it purges.
//   month_end_purger <company database> <yyyy-MM-dd> [nosync]
// "nosync" leaves out the flushes to disk, which a killed process does not need (the system
// keeps what it wrote); locks and journal stay as they are. The program writes "READY" once the
// company is open and "DONE" once the purge is committed.
#include "db/CompanyFiles.h"
#include "lotregister/MonthEndPurge.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: month_end_purger <company database> <yyyy-MM-dd> [nosync]\n");
        return 2;
    }
    try {
        const Database db = CompanyFiles::OpenCompanyDatabase(args[1]);
        if (args.size() > 3 && args[3] == QStringLiteral("nosync"))
            db.ExecScript(QStringLiteral("PRAGMA synchronous=OFF;"));
        std::printf("READY\n");
        std::fflush(stdout);
        MonthEndPurge::Run(db, QDate::fromString(args[2], Qt::ISODate));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("DONE\n");
    std::fflush(stdout);
    return 0;
}
