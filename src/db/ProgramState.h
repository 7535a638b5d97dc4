#pragma once

#include "db/CompanyContext.h"
#include "db/FormParameters.h"
#include "platform/Database.h"

// Program-wide values: the open company, the connections, the values windows hand each other.
// Windows pass parameters through these, not through arguments. Tests reset them.
struct ProgramState {
    CompanyContext Company;
    FormParameters Params;
    SelectionResults Selection;

    Database CompanyListConnection;
    Database CompanyConnection;
    QString ReportConnectString;
    QString CompanyConnectString;
    QString DatabasePath;
    QString DatabasePassword;
    QString CompanyDsnName;
    QString DsnFolderName;
    QString FirstCompanyType;

    // The open company's name as panel 4 of the status bar shows it; report titles take it.
    QString CompanyName;

    // Appended after each gathered validation message; each window sets its kind when it loads.
    QString MessageSeparator = QStringLiteral("\r\n\n");
};

ProgramState& State();
// A clean start: closes the connections and forgets every value.
void ResetProgramState();
// A company is open with "Read" access: the write guard of every company database and of the
// company list (CompanyFiles) refuses their writes.
bool ReadAccessRefusesWrites();
// The company list: the program's own connection while it is open, else one opened for the caller.
Database CompanyListOrOpen();

namespace Separators {
const QString Entry = QStringLiteral("\r\n\n"); // entry, master, print and processing windows
const QString Report = QStringLiteral("\r\n\r"); // report windows
const QString Journal = QStringLiteral("\r\n"); // the journal voucher entry
} // namespace Separators
