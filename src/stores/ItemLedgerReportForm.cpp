/*
 * Builds the window of an item ledger report from its Setup and runs the report. The constructor
 * lays out the period, the item choice and the buttons; Report then reads the choices and hands
 * CrystalReport1 a job made of callbacks that fill, prepare, validate and tidy up. The chosen
 * items come from State().Selection and not from a control of this window. Setup's Ledger flag
 * decides which of the two fills is used.
 */
#include "stores/ItemLedgerReportForm.h"

#include "common/ChosenNames.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/ReportRunner.h"
#include "common/WindowParts.h"
#include "common/frmMultipleSelection.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "stores/ItemLedgerFill.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ItemLedgerReportForm::ItemLedgerReportForm(Setup setup)
    : setup_(std::move(setup))
{
    // The parameter has been moved from, so everything here has to read setup_ and not setup.
    setObjectName(QString::fromLatin1(setup_.Name));
    setWindowTitle(setup_.Caption);

    const PeriodFrame period = MakePeriodFrame(this, setup_.DateFrame);
    dtFrom = period.From;
    dtTo = period.To;
    ReportRunner::DatesInYear(dtFrom, dtTo); // the year's dates only, as the report's rules hold them

    auto* items = Named(new QGroupBox(setup_.ItemFrame, this), "FrameItems");
    optAllItem = Named(new QRadioButton(setup_.AllItems, items), "optAllItem");
    cmdSelectiveItems = EnterButton(items, QStringLiteral("&Selective Items"), "cmdSelectiveItems");
    auto* itemRow = new QHBoxLayout(items);
    itemRow->addWidget(optAllItem);
    itemRow->addWidget(cmdSelectiveItems);
    itemRow->addStretch();

    auto* buttons = RightRow({ ButtonFrame(this, QStringLiteral("Reports"), "FrameReports", cmdReport,
                                   QStringLiteral("&Reports"), "cmdReport"),
        OnlineFrame(this, cmdOnline),
        ButtonFrame(
            this, QStringLiteral("Exit"), "FrameExit", cmdExit, QStringLiteral("E&xit"), "cmdExit") });
    cmdOnline->setEnabled(false);
    // Added to the page while still empty, which fixes its place; a derived class can put its own
    // frames into it after this constructor has run.
    Options = new QVBoxLayout;
    auto* page = new QVBoxLayout(this);
    page->addWidget(TitleLabel(this, setup_.Caption));
    page->addWidget(period.Frame);
    page->addWidget(items);
    page->addLayout(Options);
    page->addLayout(buttons);

    auto* keys = new FieldOrder(this);
    keys->SetOrder({ dtFrom->Editor(), dtTo->Editor() });
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(optAllItem); });
    LoneOption(optAllItem, cmdSelectiveItems);

    // Opening: the year; neither all items nor a selection.
    CrystalReport1.LoadDefaults(dtFrom, dtTo);

    Connect(cmdSelectiveItems, &QPushButton::clicked, this, [this] {
        frmMultipleSelection d(this);
        d.exec();
    });
    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
}

void ItemLedgerReportForm::Report()
{
    const QDate from = dtFrom->Value(), to = dtTo->Value();
    const bool all = optAllItem->isChecked();
    const ChosenNames chosen = ChosenNames::FromSelection(State().Selection, this);
    // No value means every item, while an empty ChosenNames is still a value, so the fill can tell
    // "all" from "nothing chosen".
    const ItemLedgerFill::Items items = all ? ItemLedgerFill::Items() : ItemLedgerFill::Items(chosen);
    ReportJob job;
    job.Caption = setup_.Caption;
    job.TempTableColumn = QStringLiteral("TempItemLedgerInUse");
    // The callbacks hold the local dates and items by reference, so they may run only while Report
    // itself has not returned. The answer of the fill is dropped here, as Validate finds an empty
    // choice by itself.
    job.Fill = [&](const Database& db) {
        setup_.Ledger ? ItemLedgerFill::FillLedger(db, from, to, items)
                      : ItemLedgerFill::FillDateWise(db, from, to, items);
    };
    job.Prepare = [&](ReportRunner& r) {
        r.GetSubHeaderMain(setup_.SubHeaderMain, 1);
        r.GetSubHeader(ReportRunner::PeriodText(from, to), 2);
        // ReportFile is virtual and is asked when the report runs; called from the constructor, it
        // would not yet reach a derived class's override.
        r.SetReportFile(ReportFile());
    };
    // Checked on the filled table; the last three are told without a separator.
    job.Validate = [&](ReportRunner& r) {
        r.CheckFromDate(from);
        r.CheckToDate(to);
        // Messages are appended one after another, so a reversed period with no items chosen gives
        // both texts in this order, with nothing put between them here.
        if (to < from)
            r.ValidationMessage += ReportRunner::DateOrderMessage;
        if (!all && chosen.IsEmpty())
            r.ValidationMessage += QStringLiteral("No Items Selected...");
        if (State()
                .CompanyConnection.Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempItemLedger"))
                .ToInt()
            == 0)
            r.ValidationMessage += ReportRunner::NoRecordsMessage;
    };
    // A selection serves one report.
    job.AfterRun = [](ReportRunner&) { State().Selection.SelectedItemCount = 0; };
    CrystalReport1.Run(job);
}
