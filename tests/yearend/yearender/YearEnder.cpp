// Runs the year end of a company of the program folder (TAKABOOKS_HOME), for the test of a
// program killed while it runs.
//   year_ender <open folder> <new folder> <last day yyyy-MM-dd> [kill=<step>]
// "kill=<step>" kills the program just before that step of its file writes (KillPoints). The
// program writes "DONE <steps>" once the new company is shown, with the file steps it took.
#include "KillPoints.h"
#include "db/CompanyFiles.h"
#include "platform/Paths.h"
#include "yearend/YearEnd.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: year_ender <open folder> <new folder> <yyyy-MM-dd> [kill=<step>]\n");
        return 2;
    }
    try {
        int killAt = 0;
        for (const QString& option : args.mid(4))
            if (option.startsWith(QStringLiteral("kill=")))
                killAt = option.mid(5).toInt();
        KillPoints::Arm(killAt);
        const Database list = CompanyFiles::OpenCompanyList();
        const Database company = CompanyFiles::OpenCompanyDatabase(Paths::CompanyDatabase(args[1]));
        YearEnd::Run(company, list, args[1], args[2], QDate::fromString(args[3], Qt::ISODate));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("DONE %d\n", KillPoints::Steps());
    std::fflush(stdout);
    return 0;
}
