/*
 * Builds the texts that drive two registers printed from saved queries: selection formulas,
 * sub-header, and the sort fields and report file of each TDS order. A TDS run takes its file and
 * sorting from Settings() and its rows from TDSSelection(), while TDSSubHeader() reads the same
 * settings so that heading and sorting agree.
 */
#include "books/StatutoryRegisters.h"

#include "platform/Formats.h"
#include "report/ReportExpression.h"

namespace StatutoryRegisters {

namespace {

QString TDSField(const char* column)
{
    return u'{' + TDSQuery + u'.' + QLatin1String(column) + u'}';
}

TDSOrderSettings StatutoryRegistersMake(
    const char* text, std::initializer_list<const char*> columns, const char* file)
{
    TDSOrderSettings s;
    s.Text = QString::fromLatin1(text);
    // The order of the columns is the sort priority; "Date" becomes +{qry_TDSDetailsReport.Date}.
    for (const char* c : columns)
        s.SortFields << u'+' + TDSField(c);
    s.File = QStringLiteral("\\RPTFILES\\") + QString::fromLatin1(file);
    return s;
}

} // namespace

QString VATSelection(const QDate& from, const QDate& to)
{
    return u'(' + Expression::DateRange(VATQuery + QStringLiteral(".BillDate"), from, to) + u')';
}

const TDSOrderSettings& Settings(TDSOrder order)
{
    // The three settings are built on first use and live until the program ends, so a caller may
    // keep the returned reference.
    static const TDSOrderSettings byDate = StatutoryRegistersMake(
        "(Invoice Date Wise)   ", { "Date", "EffectiveBillNo", "AccName" }, "128.rpt");
    static const TDSOrderSettings byNo = StatutoryRegistersMake(
        "(Invoice No. Wise)   ", { "EffectiveBillNo", "Date", "AccName" }, "129.rpt");
    static const TDSOrderSettings byParty
        = StatutoryRegistersMake("(Party Wise)   ", { "AccName", "Date", "EffectiveBillNo" }, "130.rpt");
    switch (order) {
    case TDSOrder::InvoiceNo:
        return byNo;
    case TDSOrder::Party:
        return byParty;
    case TDSOrder::InvoiceDate:
        break;
    }
    return byDate;
}

QString TDSSubHeader(bool allParties, TDSOrder order, const QDate& from, const QDate& to)
{
    return (allParties ? QStringLiteral("All Parties   ") : QStringLiteral("Selective Parties   "))
        + Settings(order).Text + QStringLiteral("(From ") + Formats::FormatShortDate(from)
        + QStringLiteral(" to ") + Formats::FormatShortDate(to) + u')';
}

QString TDSSelection(const QString& type, const QString& parties, const QDate& from, const QDate& to)
{
    const QString typeTest = u'(' + TDSField("Type") + QStringLiteral(" = ") + Expression::Quote(type) + u')';
    const QString period = u'(' + Expression::DateRange(TDSQuery + QStringLiteral(".Date"), from, to) + u')';
    const QString both = typeTest + QStringLiteral(" and ") + period;
    // The party condition gets brackets of its own, so an "or" inside it cannot bypass the type
    // and period tests.
    return parties.isEmpty() ? both : u'(' + parties + QStringLiteral(") and ") + both;
}

QString TDSPartyField()
{
    return TDSField("AccName");
}

} // namespace StatutoryRegisters
