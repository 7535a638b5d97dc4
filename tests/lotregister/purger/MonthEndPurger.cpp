// Runs the month-end purge on a company, for the test of a program killed while it purges.
//   month_end_purger <company database> <yyyy-MM-dd> [nosync] [kill=<step>]
// "nosync" leaves out the flushes to disk, which a killed process does not need (the system
// keeps what it wrote); locks and journal stay as they are. "kill=<step>" kills the program just
// before that step of its file writes (KillPoints). The program writes "READY" once the company
// is open and "DONE <steps>" once the purge is committed, with the file steps it took.
#include "KillPoints.h"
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
        int killAt = 0;
        for (const QString& option : args.mid(3))
            if (option.startsWith(QStringLiteral("kill=")))
                killAt = option.mid(5).toInt();
        KillPoints::Arm(killAt);
        const Database db = CompanyFiles::OpenCompanyDatabase(args[1]);
        if (args.mid(3).contains(QStringLiteral("nosync")))
            db.ExecScript(QStringLiteral("PRAGMA synchronous=OFF;"));
        std::printf("READY\n");
        std::fflush(stdout);
        MonthEndPurge::Run(db, QDate::fromString(args[2], Qt::ISODate));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("DONE %d\n", KillPoints::Steps());
    std::fflush(stdout);
    return 0;
}
