#pragma once

#include "bills/Letterhead.h"
#include "db/CompanyContext.h"

#include <QString>
#include <map>
#include <optional>

// What the lot issue print hands report file 185 over qry_LotIssueEntryReport: the formulas of
// the sale bill print by slot, and the field its serial range selects on.
namespace LotIssuePrint {

const QString ReportFile = QStringLiteral("\\RPTFiles\\185.rpt");
const QString SerialField = QStringLiteral("qry_LotIssueEntryReport.SrNo");

// The sale bill entry's two party options, when a sale bill print hands them on.
struct PartyOptions {
    bool PrintName = true;
    bool PrintAdd = true;
};

// The formulas of the sale bill print by slot. Without party options slots 12 and 13 are left
// out, so that the report keeps what its last run set there.
std::map<int, QString> Formulas(const Letterhead& letterhead, const CompanyContext& company,
    const QString& companyName, const std::optional<PartyOptions>& options);

} // namespace LotIssuePrint
