#pragma once

#include "db/MasterTable.h"

// The firms under which the company does job work: tbl_FirmMaster in code order. A firm named
// by a lot dispatch or a lot receipt stays: firm codes are reused (highest + 1), so a document
// left naming a deleted firm would come to name the next firm saved.
namespace FirmMaster {

MasterTable::TableDef Table();

} // namespace FirmMaster
