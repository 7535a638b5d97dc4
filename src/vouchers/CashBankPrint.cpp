/*
 * Turns the values shown in the voucher window into numbered formula texts and a record selection
 * for the voucher and cheque prints. Both prints share one builder for the common slots; the
 * cheque adds its own on top. Nothing is read from the database here, and a slot that does not
 * apply is absent from the map instead of being empty.
 */
#include "vouchers/CashBankPrint.h"

#include "report/ReportExpression.h"
#include "vouchers/CashBankBook.h"

namespace CashBankPrint {
namespace {

using Expression::FormulaText;

// Slots 0 to 16 of both prints; slot 8 only when `billNoAlways` or a number was typed.
std::map<int, QString> Common(
    const Values& v, const CompanyContext& c, const QString& companyName, bool billNoAlways)
{
    // A type that belongs to no book gives nullptr; the first name is then printed as the party.
    const CashBankBook* book = CashBankBook::ForType(v.Type);
    const bool partyFirst = book ? book->PartyIsFirst() : true;
    // Normalised because the comparisons below are exact, whereas ForType trims and ignores case
    // itself: " cir" must reach the same book and heading.
    const QString type = v.Type.trimmed().toUpper();
    std::map<int, QString> f;
    f[0] = FormulaText(QStringLiteral("Title"), companyName);
    f[1] = FormulaText(QStringLiteral("CompanyBusinessType"), c.CurrentBusinessType);
    f[2] = FormulaText(QStringLiteral("CompanyAdd1"), c.CurrentCompanyAdd1);
    f[3] = FormulaText(QStringLiteral("CompanyAdd2"), c.CurrentCompanyAdd2);
    f[4] = FormulaText(QStringLiteral("CompanyCity"), c.CurrentCompanyCity);
    f[5] = FormulaText(QStringLiteral("PrintPartyName"), partyFirst ? v.FirstName : v.SecondName);
    f[6] = FormulaText(QStringLiteral("Date"), v.DateText);
    f[7] = FormulaText(QStringLiteral("Amount"), v.AmountText);
    // A voucher print always carries this slot, even with the bare "BillNo: " label; a cheque
    // print without a number has no entry 8.
    if (billNoAlways || !v.VBNo.isEmpty())
        f[8] = FormulaText(QStringLiteral("BillNo"), QStringLiteral("BillNo: ") + v.VBNo);
    f[9] = FormulaText(QStringLiteral("AmtInWords"), v.AmountInWords);
    f[10] = FormulaText(QStringLiteral("Remarks"), v.Remarks);
    f[11] = FormulaText(QStringLiteral("CompanyBusinessType"), c.CurrentBusinessType);
    QString heading;
    QString recIssue;
    if (type == QStringLiteral("CIR")) {
        heading = QStringLiteral("Cash Receipt Slip");
        recIssue = QStringLiteral("Receive From:");
    } else if (type == QStringLiteral("CEP")) {
        heading = QStringLiteral("Cash Payment Slip");
        recIssue = QStringLiteral("Pay To:");
    } else if (type == QStringLiteral("BSB")) {
        heading = QStringLiteral("Payment Receipt Slip");
        recIssue = QStringLiteral("Receive From:");
    } else if (type == QStringLiteral("BCB")) {
        heading = QStringLiteral("Payment Slip");
        recIssue = QStringLiteral("Pay To :");
    }
    // For a type outside the four codes both texts are still empty here, yet slots 12 and 13 are
    // set all the same.
    f[12] = FormulaText(QStringLiteral("CashHeading"), heading);
    f[13] = FormulaText(QStringLiteral("RecIssue"), recIssue);
    // Only the bank books fill slots 14 and 15, so a cash slip's map goes from 13 to 16.
    if (type == QStringLiteral("BSB") || type == QStringLiteral("BCB")) {
        f[14] = FormulaText(QStringLiteral("chqDDName"), QStringLiteral("Chq/DD No:"));
        // The formula name differs in its first letter's case between the two books.
        f[15] = FormulaText(
            type == QStringLiteral("BSB") ? QStringLiteral("ChqDDNo") : QStringLiteral("chqDDNo"), v.ChqDdNo);
    }
    f[16] = FormulaText(QStringLiteral("SlipNo"), v.SerialText);
    return f;
}

} // namespace

std::map<int, QString> VoucherFormulas(
    const Values& v, const CompanyContext& company, const QString& companyName)
{
    return Common(v, company, companyName, true);
}

std::map<int, QString> ChequeFormulas(
    const Values& v, const CompanyContext& company, const QString& companyName)
{
    std::map<int, QString> f = Common(v, company, companyName, false);
    // This text is already a complete formula with its quotes, so it bypasses FormulaText.
    if (v.ACPay)
        f[17] = QStringLiteral("ACPay='A/C Pay Only'");
    return f;
}

QString VoucherSelection(const QString& type, int64_t srNo)
{
    // Serials are matched together with the type, so serial 7 of "CIR" does not bring in serial 7
    // of "BCB".
    return QStringLiteral("{qry_CashBankEntryReports.SrNo} =") + QString::number(srNo)
        + QStringLiteral(" and {qry_CashBankEntryReports.Type} = ") + Expression::Quote(type.trimmed());
}

QString ChequeSelection(bool acPay)
{
    return acPay ? QStringLiteral("{@ACPay}={@ACPay}") : QStringLiteral("{@SlipNo}={@SlipNo}");
}

} // namespace CashBankPrint
