// Calls every opening from last year's company into a company database, for the test of a
// program killed while it runs (TAKABOOKS_HOME is the program folder).
//   opening_caller <company database> <last year's folder> <last day yyyy-MM-dd> [kill=<step>]
// "kill=<step>" kills the program just before that step of its file writes (KillPoints). The
// program writes "DONE <steps>" once the run has landed, with the file steps it took.
#include "KillableProgram.h"
#include "db/CompanyFiles.h"
#include "yearend/CallOpeningBalances.h"

#include <QDate>

int main(int argc, char** argv)
{
    return KillableProgram::Main(argc, argv, 4,
        "opening_caller <database> <last year's folder> <yyyy-MM-dd> [kill=<step>]",
        [](const QStringList& args) {
            const Database list = CompanyFiles::OpenCompanyList();
            const Database company = CompanyFiles::OpenCompanyDatabase(args[1]);
            CallOpeningBalances::Run(company, list, QDate::fromString(args[3], Qt::ISODate), args[2],
                { true, true, true, true, true });
        });
}
