/*
 * Prepares what a sale bill print needs: its formula texts, the number of copies and the filter
 * that picks the bills. Both formula lists put four letterhead entries first, then the shared tax
 * and unit block, then their own tail. Position matters in these lists, so an entry added or moved
 * shifts the slot of those after it.
 */
#include "bills/InvoicePrint.h"

#include "common/NumberText.h"
#include "platform/Formats.h"
#include "report/ReportExpression.h"

namespace InvoicePrint {
namespace {

using Expression::FormulaText;

// An invalid date gives an empty text, so the formula is still present and keeps its slot.
QString DateText(const QDate& date)
{
    return date.isValid() ? Formats::FormatShortDate(date) : QString();
}

QString YesNo(bool on)
{
    return on ? QStringLiteral("YES") : QStringLiteral("NO");
}

} // namespace

QStringList TaxAndUnitFormulas(const CompanyContext& c, const QString& forName)
{
    return {
        FormulaText(QStringLiteral("CST"), c.CompanyCSTNo),
        FormulaText(QStringLiteral("CSTDated"), DateText(c.CompanyCSTDated)),
        FormulaText(QStringLiteral("GST"), c.CompanyGSTNo),
        FormulaText(QStringLiteral("GSTDated"), DateText(c.CompanyGSTDated)),
        FormulaText(QStringLiteral("For"), QStringLiteral("For  ") + forName),
        FormulaText(QStringLiteral("Quantity"), c.CompanySaleQtyUnit),
        FormulaText(QStringLiteral("Rate"), c.CompanySaleRateUnit),
        FormulaText(QStringLiteral("Pieces"), c.CompanySalePiecesUnit),
    };
}

// The title comes from the letterhead, while the company name reaches only the shared block. The
// slots add up as 4 + 8 + 6 = 18.
QStringList Formulas(const Letterhead& l, const CompanyContext& c, const QString& companyName,
    bool printPartyName, bool printPartyAdd)
{
    QStringList f {
        FormulaText(QStringLiteral("Title"), l.Title),
        FormulaText(QStringLiteral("CompanyAdd1"), l.Add1),
        FormulaText(QStringLiteral("CompanyAdd2"), l.Add2),
        FormulaText(QStringLiteral("CompanyCity"), l.City),
    };
    f << TaxAndUnitFormulas(c, companyName);
    f << QStringList {
        FormulaText(QStringLiteral("PrintPartyNameYesNo"), YesNo(printPartyName)),
        FormulaText(QStringLiteral("PrintPartyAddYesNo"), YesNo(printPartyAdd)),
        FormulaText(QStringLiteral("CompanyBusinessType"), c.CurrentBusinessType),
        FormulaText(QStringLiteral("CompanyPhone"), c.CurrentCompanyPhone),
        FormulaText(QStringLiteral("PANNo"), c.CompanyPANNo),
        FormulaText(QStringLiteral("TDSNo"), c.CompanyTDSNo),
    };
    return f;
}

// The tail differs in order from the single bill's: PANNo and TDSNo take slots 12 and 13 here, but
// 16 and 17 there.
QStringList MultiFormulas(const CompanyContext& c, const QString& companyName)
{
    QStringList f {
        FormulaText(QStringLiteral("Title"), companyName),
        FormulaText(QStringLiteral("CompanyAdd1"), c.CurrentCompanyAdd1),
        FormulaText(QStringLiteral("CompanyAdd2"), c.CurrentCompanyAdd2),
        FormulaText(QStringLiteral("CompanyCity"), c.CurrentCompanyCity),
    };
    f << TaxAndUnitFormulas(c, companyName);
    f << QStringList {
        FormulaText(QStringLiteral("PANNo"), c.CompanyPANNo),
        FormulaText(QStringLiteral("TDSNo"), c.CompanyTDSNo),
        FormulaText(QStringLiteral("PrintPartyNameYesNo"), YesNo(true)),
        FormulaText(QStringLiteral("PrintPartyAddYesNo"), YesNo(true)),
    };
    return f;
}

int Copies(const QString& billCopies)
{
    const Rounding::Decimal n = LeadingNumber(billCopies);
    if (n.Negative)
        return 0;
    // Half to even means "0.5" gives 0 and is refused, while "1.5" and "2.5" both give 2.
    const Rounding::Decimal whole = n.RoundedTo(0, Rounding::Mode::HalfEven);
    const double copies = whole.ToDouble();
    if (copies < 1)
        return 0;
    // The limit is tested while the count is still a double, because converting a value too large
    // for an int is undefined. A text of 40000 gives 32768.
    return copies > MaxCopies ? MaxCopies + 1 : int(copies);
}

// Both out-of-range results of Copies, 0 and MaxCopies + 1, get the message.
QString CopiesRefusal(int copies)
{
    if (copies >= 1 && copies <= MaxCopies)
        return {};
    return QStringLiteral("The Bill Is Not Printed: No Of Bill Copy Must Be From 1 To %1...").arg(MaxCopies);
}

QString SerialsSelection(const std::vector<int64_t>& serials)
{
    // Without this check an empty list would produce a formula with nothing between its brackets.
    if (serials.empty())
        return QString();
    QStringList numbers;
    for (int64_t s : serials)
        numbers << QString::number(s);
    return u'{' + SerialField + QStringLiteral("} in [") + numbers.join(QStringLiteral(", ")) + u']';
}

} // namespace InvoicePrint
