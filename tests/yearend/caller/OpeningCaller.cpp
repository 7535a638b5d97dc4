// Calls every opening from last year's company into a company database, for the test of a
// program killed while it runs (TAKABOOKS_HOME is the program folder).
//   opening_caller <company database> <last year's folder> <last day yyyy-MM-dd> [kill=<step>]
// "kill=<step>" kills the program just before that step of its file writes (KillPoints). The
// program writes "DONE <steps>" once the run has landed, with the file steps it took.
#include "KillPoints.h"
#include "db/CompanyFiles.h"
#include "yearend/CallOpeningBalances.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(
            stderr, "usage: opening_caller <database> <last year's folder> <yyyy-MM-dd> [kill=<step>]\n");
        return 2;
    }
    try {
        int killAt = 0;
        for (const QString& option : args.mid(4))
            if (option.startsWith(QStringLiteral("kill=")))
                killAt = option.mid(5).toInt();
        KillPoints::Arm(killAt);
        const Database list = CompanyFiles::OpenCompanyList();
        const Database company = CompanyFiles::OpenCompanyDatabase(args[1]);
        CallOpeningBalances::Run(company, list, QDate::fromString(args[3], Qt::ISODate), args[2],
            { true, true, true, true, true });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("DONE %d\n", KillPoints::Steps());
    std::fflush(stdout);
    return 0;
}
