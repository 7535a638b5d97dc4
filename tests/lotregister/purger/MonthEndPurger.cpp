// Runs the month-end purge on a company, for the test of a program killed while it purges.
//   month_end_purger <company database> <yyyy-MM-dd> [nosync] [kill=<step>]
// "nosync" leaves out the flushes to disk, which a killed process does not need (the system
// keeps what it wrote); locks and journal stay as they are. "kill=<step>" kills the program just
// before that step of its file writes (KillPoints). The program writes "READY" once the company
// is open and "DONE <steps>" once the purge is committed, with the file steps it took.
#include "KillableProgram.h"
#include "db/CompanyFiles.h"
#include "lotregister/MonthEndPurge.h"

#include <QDate>
#include <cstdio>

int main(int argc, char** argv)
{
    return KillableProgram::Main(argc, argv, 3, "month_end_purger <company database> <yyyy-MM-dd> [nosync]",
        [](const QStringList& args) {
            const Database db = CompanyFiles::OpenCompanyDatabase(args[1]);
            if (args.mid(3).contains(QStringLiteral("nosync")))
                db.ExecScript(QStringLiteral("PRAGMA synchronous=OFF;"));
            std::printf("READY\n");
            std::fflush(stdout);
            MonthEndPurge::Run(db, QDate::fromString(args[2], Qt::ISODate));
        });
}
