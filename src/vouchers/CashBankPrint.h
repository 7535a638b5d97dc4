#pragma once

#include "db/CompanyContext.h"

#include <QString>
#include <map>

// The voucher print (report file 127, the voucher's settled-bill lines under its values) and the
// cheque print (138, formulas only) of the cash and bank voucher window. Both take the window's
// values as they are shown, so a cheque prints from a voucher not saved yet.
namespace CashBankPrint {

// The window's values as shown.
struct Values {
    QString Type; // "CIR", "CEP", "BSB", "BCB"
    QString FirstName; // the first account field's name
    QString SecondName; // the second account field's name
    QString DateText; // the voucher date in the short date format
    QString AmountText;
    QString VBNo;
    QString AmountInWords;
    QString Remarks;
    QString ChqDdNo;
    QString SerialText;
    bool ACPay = false; // "A/C Pay" ticked (cheque book)
};

const QString VoucherReport = QStringLiteral("\\RPTFILES\\127.rpt");
const QString ChequeReport = QStringLiteral("\\RPTFILES\\138.rpt");

// The formula texts by slot ("Title='SHAH TEXTILES'" ...). `companyName` is the name panel 4
// of the status bar shows.
std::map<int, QString> VoucherFormulas(
    const Values& v, const CompanyContext& company, const QString& companyName);
std::map<int, QString> ChequeFormulas(
    const Values& v, const CompanyContext& company, const QString& companyName);

// The voucher's bill lines: "{qry_CashBankEntryReports.SrNo} =7 and {qry_CashBankEntryReports.Type} = 'CIR'".
QString VoucherSelection(const QString& type, int64_t srNo);
// The cheque selects nothing of its own: "{@SlipNo}={@SlipNo}", or "{@ACPay}={@ACPay}" when ticked.
QString ChequeSelection(bool acPay);

// The last formula slot the prints use.
constexpr int LastSlot = 17;

} // namespace CashBankPrint
