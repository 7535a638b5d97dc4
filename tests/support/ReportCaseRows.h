#pragma once

#include <QString>

#include <stdexcept>

namespace ReportCases {

// A case file, or the fixture it starts from, that is not there.
struct MissingFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The rows of a report case (tests/data/reports/<file>/<case>.sql) to run on a company. A case
// whose first line reads "-- fixture: <name>.sql" starts from the rows of that file of
// tests/data/reports/fixtures, shared by the cases that need the same company, and adds its own
// lines after them. Throws MissingFile naming a case or fixture file that is not there.
QString Rows(const QString& sqlPath);

} // namespace ReportCases
