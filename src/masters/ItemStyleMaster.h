#pragma once

#include "db/MasterTable.h"

// The job-work rate of one job type on one item: tbl_DygIIFmt1ItemStyleMaster by serial, one
// row per pair of item and job type.
namespace ItemStyleMaster {

MasterTable::TableDef Table();
// Another row than `exceptSrNo` (any row for a new entry: NULL) holds the pair.
bool PairTaken(const Database& db, const Value& itemCode, const Value& styleCode, const Value& exceptSrNo);
// The names shown beside the codes; "" when the item or job type is gone.
QString ItemName(const Database& db, const Value& itemCode);
QString StyleName(const Database& db, const Value& styleCode);

} // namespace ItemStyleMaster
