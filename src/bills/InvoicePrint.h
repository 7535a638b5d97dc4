#pragma once

#include "bills/Letterhead.h"
#include "db/CompanyContext.h"

#include <QString>
#include <QStringList>
#include <vector>

// What the sale bill prints hand report file 117 over qry_Invoice: the formulas in their slot
// order, the selection of the bills and the copies of a print sent straight to the printer.
namespace InvoicePrint {

const QString ReportFile = QStringLiteral("\\RPTFiles\\117.rpt");
const QString SerialField = QStringLiteral("qry_Invoice.SerialNo");
// Copies one print sends to the printer at most.
constexpr int MaxCopies = 32767;

// The 18 formulas of the sale bill print, slot 0 first ("Title='SHAH TEXTILES'" ...). The
// "For" line names the company also on a firm's letterhead.
QStringList Formulas(const Letterhead& letterhead, const CompanyContext& company, const QString& companyName,
    bool printPartyName, bool printPartyAdd);
// The 16 formulas of several bills printed together: always the company's letterhead, party
// name and address always printed.
QStringList MultiFormulas(const CompanyContext& company, const QString& companyName);
// Slots 4 to 11 of every bill print: the tax numbers and dates, "For" the name given and the
// sale units.
QStringList TaxAndUnitFormulas(const CompanyContext& company, const QString& forName);

// The copies a copies text asks for: its leading number rounded half to even; 0 below 1 or
// without a number, MaxCopies + 1 for any count beyond MaxCopies.
int Copies(const QString& billCopies);
// Why a count of copies is not printed; "" for 1 to MaxCopies.
QString CopiesRefusal(int copies);

// The bills of serials `serials`: "{qry_Invoice.SerialNo} in [3, 5]" ("" for none).
QString SerialsSelection(const std::vector<int64_t>& serials);

} // namespace InvoicePrint
