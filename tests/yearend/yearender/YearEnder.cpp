// Runs the year end of a company of the program folder (TAKABOOKS_HOME), for the test of a
// program killed while it runs.
//   year_ender <open folder> <new folder> <last day yyyy-MM-dd> [kill=<step>]
// "kill=<step>" kills the program just before that step of its file writes (KillPoints). The
// program writes "DONE <steps>" once the new company is shown, with the file steps it took.
#include "KillableProgram.h"
#include "db/CompanyFiles.h"
#include "platform/Paths.h"
#include "yearend/YearEnd.h"

#include <QDate>

int main(int argc, char** argv)
{
    return KillableProgram::Main(argc, argv, 4,
        "year_ender <open folder> <new folder> <yyyy-MM-dd> [kill=<step>]", [](const QStringList& args) {
            const Database list = CompanyFiles::OpenCompanyList();
            const Database company = CompanyFiles::OpenCompanyDatabase(Paths::CompanyDatabase(args[1]));
            YearEnd::Run(company, list, args[1], args[2], QDate::fromString(args[3], Qt::ISODate));
        });
}
