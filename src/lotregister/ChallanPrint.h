#pragma once

#include "bills/Letterhead.h"
#include "db/CompanyContext.h"

#include <QString>
#include <QStringList>

// What the dispatch challan print hands report file 116, or 191 whose first subreport takes the
// same settings: the formulas in their slot order and the field its serial range selects on.
namespace ChallanPrint {

const QString SmallReport = QStringLiteral("\\RPTFiles\\116.rpt");
const QString BigReport = QStringLiteral("\\RPTFiles\\191.rpt");
const QString SerialField = QStringLiteral("qry_DygIIFmt1InvoiceEntryReport.SrNo");

// The nine formulas, slot 0 first: the letterhead, the "For" line and the company's business
// type, phone, PAN and TDS numbers, which stay the company's on a firm's letterhead too.
QStringList Formulas(const Letterhead& letterhead, const CompanyContext& company, const QString& companyName);

} // namespace ChallanPrint
