#pragma once

#include "db/MasterTable.h"

#include <array>

// Account groups: the table with its typed codes and its delete guard, the statement categories
// behind the window's options, the place of a new group in the reports and its main group's name.
namespace GroupMaster {

const QString Title = QStringLiteral("Group Master");

MasterTable::TableDef Definition();

// The categories of the options in their order: trading account, profit and loss account,
// balance sheet. A stored category none of them holds shows as the last.
constexpr std::array<int, 3> Categories { 1001, 1002, 1003 };

// Puts a group just added after every other group (their highest Sequence + 1); the first group
// keeps the column's default. Runs inside the save's transaction.
void PlaceLast(const Database& db, const Value& code);

// The main group's name; "" when there is no such main group.
QString MainGroupName(const Database& db, const QString& code);

} // namespace GroupMaster
