// Merges one account into another in a company database, for the test of a merge killed
// half-way.
//   account_merger <company database> <existing code> <replace code> [kill=<step>]
// "kill=<step>" kills the program just before that step of its file writes (KillPoints). The
// program writes "DONE <steps>" once the merge is committed.
#include "KillPoints.h"
#include "db/CompanyFiles.h"
#include "yearend/MergeMasters.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: account_merger <company database> <existing> <replace> [kill=<step>]\n");
        return 2;
    }
    try {
        int killAt = 0;
        for (const QString& option : args.mid(4))
            if (option.startsWith(QStringLiteral("kill=")))
                killAt = option.mid(5).toInt();
        KillPoints::Arm(killAt);
        const Database db = CompanyFiles::OpenCompanyDatabase(args[1]);
        MergeMasters::Merge(db, MergeMasters::Kind::Accounts, { args[2], QStringLiteral("EXISTING") },
            { args[3], QStringLiteral("REPLACE") });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("DONE %d\n", KillPoints::Steps());
    std::fflush(stdout);
    return 0;
}
