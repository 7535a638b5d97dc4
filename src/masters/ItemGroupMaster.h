#pragma once

#include "db/MasterTable.h"

// The item groups: tbl_ItemGroupMaster in code order; a group named by an item stays.
namespace ItemGroupMaster {

MasterTable::TableDef Table();

} // namespace ItemGroupMaster
