/*
 * Takes a period of challan dates, a sorting and one particular, and runs the report or opens the
 * on-line view. The two radio groups live in arrays whose index is cast to the enums of
 * OpeningMillLotsReport, so the order of the buttons is part of the logic. Another particular
 * refills the combo with its own list. Report checks the combo, then gives CrystalReport1 a job
 * that checks the dates and prepares sub header, sort fields and selection.
 */
#include "yearend/frmOpLotsWithJobworkMasterReport.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/Twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString OpLotsWithJobworkMasterReportCaption = QStringLiteral("Opening Mills Lots Master Report");
} // namespace

frmOpLotsWithJobworkMasterReport::frmOpLotsWithJobworkMasterReport()
{
    setObjectName(QStringLiteral("frmOpLotsWithJobworkMasterReport"));
    setWindowTitle(OpLotsWithJobworkMasterReportCaption);
    auto* title = TitleLabel(this, OpLotsWithJobworkMasterReportCaption);
    const PeriodFrame period = MakePeriodFrame(this, QStringLiteral("Select Challan Date"));
    dtFrom = period.From;
    dtTo = period.To;

    // Builds one frame of radios, three to a row, and stores them in list order: index 4 goes to
    // row 1, column 1. The list must not be longer than the array. The radios have their frame as
    // parent, which makes each group exclusive by itself.
    auto options = [this](const char* caption, const char* frameName,
                       std::initializer_list<std::pair<const char*, const char*>> items, auto& into) {
        auto* frame = Named(new QGroupBox(QString::fromLatin1(caption), this), frameName);
        auto* grid = new QGridLayout(frame);
        size_t i = 0;
        for (const auto& [text, name] : items) {
            into[i] = Named(new QRadioButton(QString::fromLatin1(text), frame), name);
            grid->addWidget(into[i], int(i / 3), int(i % 3));
            ++i;
        }
        return frame;
    };
    // The place in this list becomes the value of Order, so an item moved here without the enum
    // would sort by something else. The particulars below depend on their enum in the same way.
    auto* sorting = options("Select Sorting On", "FrameSorting",
        { { "&Challan Date Wise ", "optChallanDateWise" }, { "&Mill Wise", "optMillWise" },
            { "&Weaver Wise", "optWeaverWise" }, { "&Item Wise", "optItemWise" },
            { "O&ur LotNo. Wise", "optOurLotNoWise" }, { "Mill LotNo Wi&se", "optMillLotNoWise" } },
        orders_);
    // One key each; the sorting's Mill LotNo leaves L for Mill.
    auto* particular = options("Select Particular", "FrameParticular",
        { { "C&hl No.", "optAllParticularChallanNo" }, { "Mi&ll", "optAllParticularMill" },
            { "We&aver", "optAllParticularWeaver" }, { "It&em", "optAllParticularItem" },
            { "Our Lot&No", "optAllParticularOurLotNo" }, { "Mill Lo&tNo", "optAllParticularMillLotNo" } },
        particulars_);
    // The named pointers are second names for the array slots and have to follow the order of the
    // two lists above.
    optChallanDateWise = orders_[0];
    optMillWise = orders_[1];
    optWeaverWise = orders_[2];
    optItemWise = orders_[3];
    optOurLotNoWise = orders_[4];
    optMillLotNoWise = orders_[5];
    optAllParticularChallanNo = particulars_[0];
    optAllParticularMill = particulars_[1];
    optAllParticularWeaver = particulars_[2];
    optAllParticularItem = particulars_[3];
    optAllParticularOurLotNo = particulars_[4];
    optAllParticularMillLotNo = particulars_[5];
    dbcCombo1 = Named(new DataCombo(particular), "dbcCombo1");
    dbcCombo1->setMinimumWidth(Twips(4200));
    // Six radios fill rows 0 and 1, so the combo takes row 2 across the three columns. The cast
    // holds because options gives the frame a QGridLayout.
    static_cast<QGridLayout*>(particular->layout())->addWidget(dbcCombo1, 2, 0, 1, 3);

    QHBoxLayout* buttons = ReportButtons(this, OnlineFrame(this, cmdOnline), cmdReport, cmdExit);
    auto* page = new QVBoxLayout(this);
    page->addWidget(title);
    page->addWidget(period.Frame);
    page->addWidget(sorting);
    page->addWidget(particular);
    page->addLayout(buttons);

    auto* keys = new FieldOrder(this);
    keys->SetOrder({ dtFrom->Editor(), dtTo->Editor(), dbcCombo1 });
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(cmdReport); });

    State().MessageSeparator = QStringLiteral("\r\n\r");
    CrystalReport1.LoadDefaults(dtFrom, dtTo);
    optChallanDateWise->setChecked(true);
    optAllParticularMill->setChecked(true);
    dbcCombo1->SetLeaveCheck(QStringLiteral("Invalid Entry..."), QStringLiteral("Report"));
    // The first radios are checked before toggled is connected, so this first fill has to be
    // called directly.
    GuardUi(OpLotsWithJobworkMasterReportCaption, [this] { FillParticularList(); });
    for (QRadioButton* o : particulars_)
        Connect(o, &QRadioButton::toggled, this, [this](bool on) {
            // A new choice toggles two radios, one off and one on; reacting to the one switched on
            // fills the list once.
            if (on)
                GuardUi(OpLotsWithJobworkMasterReportCaption, [this] { FillParticularList(); });
        });

    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    // Failed dates show their messages and stop here. OnLineMode has to be set before frmOnLine is
    // opened, as nothing else in this call tells that window what to show.
    Connect(cmdOnline, &QPushButton::clicked, this, [this] {
        if (!ValidateReport()) {
            CrystalReport1.ShowValidation();
            return;
        }
        State().Params.OnLineMode = QStringLiteral("ClothTdgOpLotsWithMillMstReport");
        ShowChildByName(QStringLiteral("frmOnLine"));
    });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
}

// Turns the checked button's index into the enum. The constructor checks one from the start, so
// the return after the loop is a fallback.
OpeningMillLotsReport::Order frmOpLotsWithJobworkMasterReport::Order() const
{
    for (size_t i = 0; i < orders_.size(); ++i)
        if (orders_[i]->isChecked())
            return OpeningMillLotsReport::Order(i);
    return OpeningMillLotsReport::Order::ChallanDate;
}

// Works as Order does; the fallback is the particular that is checked at the start.
OpeningMillLotsReport::Particular frmOpLotsWithJobworkMasterReport::Particular() const
{
    for (size_t i = 0; i < particulars_.size(); ++i)
        if (particulars_[i]->isChecked())
            return OpeningMillLotsReport::Particular(i);
    return OpeningMillLotsReport::Particular::Mill;
}

// The text is emptied before the list changes, so an entry of the old particular isn't held
// against the new list, and again afterwards, so the combo starts blank.
void frmOpLotsWithJobworkMasterReport::FillParticularList()
{
    dbcCombo1->SetText(QString());
    dbcCombo1->SetList(OpeningMillLotsReport::ParticularList(State().CompanyConnection, Particular()));
    dbcCombo1->SetText(QString());
}

// BeginValidation opens the round, so it has to come before the check and before Passed. The
// on-line button uses this; Report gives its job a date check of its own.
bool frmOpLotsWithJobworkMasterReport::ValidateReport()
{
    CrystalReport1.BeginValidation();
    CrystalReport1.CheckDateOrder(dtFrom->Value(), dtTo->Value());
    return CrystalReport1.Passed();
}

void frmOpLotsWithJobworkMasterReport::GetSubHeader()
{
    CrystalReport1.GetSubHeader(
        OpeningMillLotsReport::SubHeader(dbcCombo1->Text(), dtFrom->Value(), dtTo->Value(), Order()), 1);
}

void frmOpLotsWithJobworkMasterReport::Report()
{
    // An entry the combo can't match ends the run before a job is made.
    if (!dbcCombo1->CheckMatched())
        return;
    // Read once, so the check and the selection work on the same period.
    const QDate from = dtFrom->Value(), to = dtTo->Value();
    ReportJob job;
    job.Caption = OpLotsWithJobworkMasterReportCaption;
    job.Validate = [from, to](ReportRunner& r) { r.CheckDateOrder(from, to); };
    // Captures the local dates by reference, so it must not be called after Report has returned.
    job.Prepare = [&](ReportRunner& r) {
        GetSubHeader();
        r.SetSortFields(OpeningMillLotsReport::SortFields(Order()));
        r.SetReportFile(OpeningMillLotsReport::ReportFile);
        r.Control.SelectionFormula
            = OpeningMillLotsReport::Selection(Particular(), dbcCombo1->Text(), from, to);
    };
    CrystalReport1.Run(job);
    // The next run starts from its own order's fields.
    CrystalReport1.Control.ClearSortFields(2, 6);
}
