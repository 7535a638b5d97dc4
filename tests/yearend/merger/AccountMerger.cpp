// Merges one account into another in a company database, for the test of a merge killed
// half-way.
//   account_merger <company database> <existing code> <replace code> [kill=<step>]
// "kill=<step>" kills the program just before that step of its file writes (KillPoints). The
// program writes "DONE <steps>" once the merge is committed.
#include "KillableProgram.h"
#include "db/CompanyFiles.h"
#include "yearend/MergeMasters.h"

int main(int argc, char** argv)
{
    return KillableProgram::Main(argc, argv, 4,
        "account_merger <company database> <existing> <replace> [kill=<step>]", [](const QStringList& args) {
            const Database db = CompanyFiles::OpenCompanyDatabase(args[1]);
            MergeMasters::Merge(db, MergeMasters::Kind::Accounts, { args[2], QStringLiteral("EXISTING") },
                { args[3], QStringLiteral("REPLACE") });
        });
}
