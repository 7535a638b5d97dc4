#include "lotregister/RegisterLotRegisterWindows.h"

#include "books/OnLineModes.h"
#include "db/SavedQueries.h"
#include "lotregister/LotEntryReports.h"
#include "lotregister/frmChallanPrintting.h"
#include "lotregister/frmDygIIFmt1InvoiceEntry.h"
#include "lotregister/frmDygIIFmt1InvoiceEntryReport.h"
#include "lotregister/frmDygIIFmt1LotRegisterInEntry.h"
#include "lotregister/frmDygIIFmt1LotRegisterInEntryReport.h"
#include "lotregister/frmDygIIFmt1LotRegisterInReturnEntry.h"
#include "lotregister/frmDygIIFmt1LotRegisterReport.h"
#include "lotregister/frmDygIIFmt1MonthEndProcess.h"
#include "lotregister/frmDygIIFmt1MutiplePmtRecdEntry.h"
#include "lotregister/frmInvoiceLotIssue.h"
#include "lotregister/frmInvoiceOther.h"
#include "lotregister/frmLotHistoryReport.h"
#include "lotregister/frmLotIssueReceiveRegister.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"

namespace {

// The on-line grid of the in-entry report: its party, period and order, whatever lots are chosen.
OnLineQuery InEntryLines()
{
    using namespace LotEntryReports;
    if (!Forms::IsLoaded<frmDygIIFmt1LotRegisterInEntryReport>())
        return {};
    const auto& r = Forms::Get<frmDygIIFmt1LotRegisterInEntryReport>();
    QString order;
    switch (r.Sort()) {
    case InSort::PartyWise:
        order = QStringLiteral("PartyName");
        break;
    case InSort::DateWise:
        order = QStringLiteral("ChallanDate");
        break;
    case InSort::LotNoWise:
        order = QStringLiteral("LotNo");
        break;
    case InSort::ItemWise:
        order = QStringLiteral("ItemName");
        break;
    }
    OnLineQuery q = OnLineModes::PartyPeriod(
        QStringLiteral("SrNo, ChallanNo, ChallanDate, PartyName, ItemName, LotNo, TotalMtrs AS Pics"),
        InQuery, QStringLiteral("PartyName"), r.Party(), QStringLiteral("ChallanDate"), r.dtFrom->Value(),
        r.dtTo->Value(), { order, QStringLiteral("SrNo"), QStringLiteral("RowNo") });
    q.DateColumns << QStringLiteral("ChallanDate");
    return q;
}

// The on-line grid of the out-entry report: its party, period and order, whatever firm and
// payment state are chosen.
OnLineQuery OutEntryLines()
{
    using namespace LotEntryReports;
    if (!Forms::IsLoaded<frmDygIIFmt1InvoiceEntryReport>())
        return {};
    const auto& r = Forms::Get<frmDygIIFmt1InvoiceEntryReport>();
    QString order;
    switch (r.Sort()) {
    case OutSort::PartyWise:
        order = QStringLiteral("PartyName");
        break;
    case OutSort::DateWise:
    case OutSort::ChallanWise:
        order = QStringLiteral("InvoiceDate");
        break;
    case OutSort::LotNoWise:
        order = QStringLiteral("LotNo");
        break;
    case OutSort::ItemWise:
        order = QStringLiteral("ItemName");
        break;
    }
    OnLineQuery q = OnLineModes::PartyPeriod(QStringLiteral("*"), OutQuery, QStringLiteral("PartyName"),
        r.Party(), QStringLiteral("InvoiceDate"), r.dtFrom->Value(), r.dtTo->Value(),
        { order, QStringLiteral("SrNo"), QStringLiteral("RowNo") });
    q.MoneyColumns = SavedQueries::MoneyColumns(OutQuery);
    q.DateColumns = SavedQueries::DateColumns(OutQuery);
    return q;
}

} // namespace

void RegisterLotRegisterWindows()
{
    Forms::RegisterFactory(QStringLiteral("frmDygIIFmt1LotRegisterInEntry"),
        [] { return &Forms::Get<frmDygIIFmt1LotRegisterInEntry>(); });
    Forms::RegisterFactory(QStringLiteral("frmDygIIFmt1LotRegisterInReturnEntry"),
        [] { return &Forms::Get<frmDygIIFmt1LotRegisterInReturnEntry>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmDygIIFmt1InvoiceEntry"), [] { return &Forms::Get<frmDygIIFmt1InvoiceEntry>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmChallanPrintting"), [] { return &Forms::Get<frmChallanPrintting>(); });
    Forms::RegisterFactory(QStringLiteral("frmDygIIFmt1LotRegisterReport"),
        [] { return &Forms::Get<frmDygIIFmt1LotRegisterReport>(); });
    Forms::RegisterFactory(QStringLiteral("frmLotIssueReceiveRegister"),
        [] { return &Forms::Get<frmLotIssueReceiveRegister>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmInvoiceLotIssue"), [] { return &Forms::Get<frmInvoiceLotIssue>(); });
    Forms::RegisterFactory(QStringLiteral("frmInvoiceOther"), [] { return &Forms::Get<frmInvoiceOther>(); });
    Forms::RegisterFactory(QStringLiteral("frmDygIIFmt1MonthEndProcess"),
        [] { return &Forms::Get<frmDygIIFmt1MonthEndProcess>(); });
    Forms::RegisterFactory(QStringLiteral("frmDygIIFmt1MutiplePmtRecdEntry"),
        [] { return &Forms::Get<frmDygIIFmt1MutiplePmtRecdEntry>(); });
    Forms::RegisterFactory(QStringLiteral("frmDygIIFmt1LotRegisterInEntryReport"),
        [] { return &Forms::Get<frmDygIIFmt1LotRegisterInEntryReport>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmLotHistoryReport"), [] { return &Forms::Get<frmLotHistoryReport>(); });

    OnLineMode in;
    in.Key = QStringLiteral("DygIIFmt1LotRegisterInEntryReports");
    in.Query = InEntryLines;
    in.EntryWindow = QStringLiteral("frmDygIIFmt1LotRegisterInEntry");
    in.Find = [](QWidget* entry, const QString& serial) {
        if (auto* f = qobject_cast<LotChallanEntryForm*>(entry))
            f->FindRecordFromOnLine(serial);
    };
    OnLineModes::Register(in);

    Forms::RegisterFactory(QStringLiteral("frmDygIIFmt1InvoiceEntryReport"),
        [] { return &Forms::Get<frmDygIIFmt1InvoiceEntryReport>(); });
    OnLineMode out;
    out.Key = QStringLiteral("DygIIFmt1InvoiceEntryReports");
    out.Query = OutEntryLines;
    out.EntryWindow = QStringLiteral("frmDygIIFmt1InvoiceEntry");
    out.Find = [](QWidget* entry, const QString& serial) {
        if (auto* f = qobject_cast<frmDygIIFmt1InvoiceEntry*>(entry))
            f->FindRecordFromOnLine(serial);
    };
    OnLineModes::Register(out);
}
