/*
 * Keeps one program-wide set of values, built on the first call of State(), and answers from it
 * whether a company is open or read-only and which company list connection to use.
 */
#include "db/ProgramState.h"

#include "db/CompanyFiles.h"
#include "db/DatabaseFaults.h"

ProgramState& State()
{
    static ProgramState state;
    return state;
}

void ResetProgramState()
{
    ProgramState& s = State();
    s.CompanyConnection.Close();
    s.CompanyListConnection.Close();
    s = ProgramState {};
}

bool ReadAccessRefusesWrites()
{
    const ProgramState& s = State();
    return s.Company.IsReadOnly() && s.CompanyConnection.IsOpen();
}

Database CompanyListOrOpen()
{
    const ProgramState& s = State();
    return s.CompanyListConnection.IsOpen() ? s.CompanyListConnection : CompanyFiles::OpenCompanyList();
}

DatabaseFaults::OpenCompany DatabaseFaults::OpenNow()
{
    const ProgramState& s = State();
    // Without an open connection the result is empty, even if CompanyName still holds a name.
    if (!s.CompanyConnection.IsOpen())
        return {};
    return { s.CompanyConnection.Path(), s.CompanyName };
}
