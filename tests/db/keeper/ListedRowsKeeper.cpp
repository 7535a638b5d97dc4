// The first start of a program whose companies keep their name, year and passwords, for the test
// of such a start killed half-way (TAKABOOKS_HOME is the program folder).
//   listed_rows_keeper [kill=<step>]
// "kill=<step>" kills the program just before that step of its file writes (KillPoints). The
// program writes "DONE <steps>" once the start's work has landed, with the file steps it took.
#include "KillableProgram.h"
#include "db/CompanyFiles.h"
#include "db/CompanyMaintenance.h"

int main(int argc, char** argv)
{
    return KillableProgram::Main(argc, argv, 1, "listed_rows_keeper [kill=<step>]", [](const QStringList&) {
        const Database list = CompanyFiles::OpenCompanyList();
        CompanyMaintenance::KeepListedRowsInCompanies(list);
    });
}
