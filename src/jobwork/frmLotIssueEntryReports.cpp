#include "jobwork/frmLotIssueEntryReports.h"

#include "books/OnLineModes.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "jobwork/JobworkEntryReports.h"
#include "jobwork/frmLotIssueEntry.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace LotEntryReports;
using namespace JobworkEntryReports;

frmLotIssueEntryReports::frmLotIssueEntryReports()
    : LotReportWindow(QStringLiteral("LotIssueEntryReports"))
{
    setObjectName(QStringLiteral("frmLotIssueEntryReports"));
    setWindowTitle(QStringLiteral("Lot Issue Entry Reports"));

    FrameParty = Named(new QGroupBox(QStringLiteral("All / Particular Party"), this), "FrameParty");
    dbcParty = Named(new DataCombo(FrameParty), "dbcParty");
    dbcParty->setMinimumWidth(280);
    (new QVBoxLayout(FrameParty))->addWidget(dbcParty);

    MakePeriod(QStringLiteral("Date Selection"));

    FrameSort = Named(new QGroupBox(QStringLiteral("Sorting On"), this), "FrameSort");
    optPartyWise = Named(new QRadioButton(QStringLiteral("&Party Wise "), FrameSort), "optPartyWise");
    optDateWise = Named(new QRadioButton(QStringLiteral("&Date Wise "), FrameSort), "optDateWise");
    optLotNoWise = Named(new QRadioButton(QStringLiteral("&Lot No. Wise "), FrameSort), "optLotNoWise");
    optItemWise = Named(new QRadioButton(QStringLiteral("&Item Wise "), FrameSort), "optItemWise");
    auto* sorts = new QGridLayout(FrameSort);
    sorts->addWidget(optPartyWise, 0, 0);
    sorts->addWidget(optDateWise, 0, 1);
    sorts->addWidget(optLotNoWise, 1, 0);
    sorts->addWidget(optItemWise, 1, 1);

    MakeButtons();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOnline);
    buttons->addWidget(cmdReport);
    buttons->addWidget(cmdExit);

    auto* page = new QVBoxLayout(this);
    page->addWidget(FrameParty);
    page->addWidget(FrameDate);
    page->addWidget(FrameSort);
    page->addStretch(1);
    page->addLayout(buttons);

    QWidget* order[] = { dbcParty, dtFrom, dtTo, optPartyWise, optDateWise, optLotNoWise, optItemWise,
        cmdOnline, cmdReport, cmdExit };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Opening: party wise, the year's start to today, every party.
    optPartyWise->setChecked(true);
    OpenOnPeriod();
    dbcParty->SetLeaveCheck(QStringLiteral("Invalid Party..."), QStringLiteral("Report"));
    GuardUi(windowTitle(), [&] { dbcParty->SetList(IssueParties(State().CompanyConnection)); });

    auto* keys = new FieldOrder(this);
    keys->SetOrder({ dbcParty, dtFrom, dtTo });
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(cmdReport); });
    for (QWidget* w : std::initializer_list<QWidget*> { cmdOnline, cmdReport, cmdExit })
        keys->Highlight(w);
}

InSort frmLotIssueEntryReports::Sort() const
{
    if (optDateWise->isChecked())
        return InSort::DateWise;
    if (optLotNoWise->isChecked())
        return InSort::LotNoWise;
    if (optItemWise->isChecked())
        return InSort::ItemWise;
    return InSort::PartyWise;
}

QString frmLotIssueEntryReports::Party() const
{
    return dbcParty->Text().trimmed();
}

void frmLotIssueEntryReports::Report()
{
    RunReport(
        [this](ReportRunner& r) {
            GetSubHeader(InSubHeader(Party(), Sort(), dtFrom->Value(), dtTo->Value()));
            r.SetSortFields(InSortFields(Sort(), IssueQuery));
            r.SetReportFile(IssueReportFile);
            r.Control.SelectionFormula = IssueSelection(Party(), dtFrom->Value(), dtTo->Value());
        },
        [](ReportRunner& r) { r.Control.ClearSortFields(2, 5); });
}

namespace {

// The challans of the window's party and period, in its order, one row per line.
OnLineQuery IssueLines()
{
    if (!Forms::IsLoaded<frmLotIssueEntryReports>())
        return {};
    const auto& r = Forms::Get<frmLotIssueEntryReports>();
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
        IssueQuery, QStringLiteral("PartyName"), r.Party(), QStringLiteral("ChallanDate"), r.dtFrom->Value(),
        r.dtTo->Value(), { order, QStringLiteral("SrNo"), QStringLiteral("RowNo") });
    q.DateColumns << QStringLiteral("ChallanDate");
    return q;
}

} // namespace

void frmLotIssueEntryReports::RegisterOnLineMode()
{
    OnLineMode m;
    m.Key = QStringLiteral("LotIssueEntryReports");
    m.Query = IssueLines;
    m.EntryWindow = QStringLiteral("frmLotIssueEntry");
    m.Find = [](QWidget* entry, const QString& serial) {
        if (auto* f = qobject_cast<LotChallanEntryForm*>(entry))
            f->FindRecordFromOnLine(serial);
    };
    OnLineModes::Register(m);
}
