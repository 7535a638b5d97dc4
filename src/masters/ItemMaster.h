#pragma once

#include "db/MasterTable.h"

// The item master's table and the rows an item keeps elsewhere: its placeholder lines in the
// sale and purchase line tables (so that stock lists show every item) and the tables whose
// lines name it and so keep it from being deleted.
namespace ItemMaster {

// tbl_ItemMaster in code order, with the delete guards.
MasterTable::TableDef Table();
// One "ZZZ" line of quantity 0 in tbl_SalTrn and one in tbl_PurTrn.
void WritePlaceholderRows(const Database& db, const Value& itemCode);
// Deletes the first "ZZZ" line of the item in each of the two tables, if there is one.
void DeleteFromSalTrnPurTrn(const Database& db, const Value& itemCode);
// The name of an item group; "" when there is no such group.
QString GroupName(const Database& db, const Value& groupCode);

} // namespace ItemMaster
