#pragma once

#include "db/MasterTable.h"

// Main groups: the table with its typed codes and its delete guard, and the repair that rebuilds
// the main groups from the groups.
namespace MainGroupMaster {

const QString Title = QStringLiteral("Main Group Master");

MasterTable::TableDef Definition();

// Every group becomes its own main group (same code and name) and every other main group, "6000"
// and "6500" among them, is removed. All of it in one transaction, or nothing.
void RebuildFromGroups(const Database& db);

} // namespace MainGroupMaster
