#pragma once

#include "platform/Database.h"

#include <QStringList>

// The tables of a company that hold one row the program reads and rewrites in place: the report
// tables' in-use flags, the company's folder and terms, its tax information. Each is claimed or
// written by an update of that row, which finds nothing to change when the row is gone: without
// the flags' row every report answers "Report In Use. Please Retry..." for good.
namespace OneRowTables {

QStringList Names();
// Each table that lost its row (a damaged or hand-mended file) gets it back, as a new company
// has it. Runs as the company opens, inside its transaction.
void PutBack(const Database& db);

} // namespace OneRowTables
