/*
 * Prints tax deducted at source for sale or general purchase bills, for all or chosen parties in
 * one of three orders. The party choice is made in a separate dialog and kept in the program-wide
 * State().Selection, while chosen_ records that it was made from this window. Check() and
 * GetSelectiveData() consult both the option button and that flag. After a run the count and the
 * flag are reset, so a choice serves one report.
 */
#include "books/frmTDSDetails.h"

#include "books/StatutoryRegisters.h"
#include "common/ChosenNames.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "common/frmMultipleSelection.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"

#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using StatutoryRegisters::TDSOrder;

frmTDSDetails::frmTDSDetails()
{
    setObjectName(QStringLiteral("frmTDSDetails"));
    setWindowTitle(QStringLiteral("TDS Details"));
    lblTitle = TitleLabel(this, windowTitle());
    FrameType = ChoiceFrame(this, QStringLiteral("Select Type"), "FrameType",
        { { OptSaleEntry, QStringLiteral("&From Sale Entry"), "OptSaleEntry" },
            { OptGenPur, QStringLiteral("&General Purchase Entry"), "OptGenPur" } });
    const PeriodFrame period = MakePeriodFrame(this, QStringLiteral("Select Invoice Date"));
    FrameDate = period.Frame;
    dtFrom = period.From;
    dtTo = period.To;
    FrameParty = Named(new QGroupBox(QStringLiteral("Select Sorting By"), this), "FrameParty");
    optAllParty = Named(new QRadioButton(QStringLiteral("&All Parties"), FrameParty), "optAllParty");
    cmdSelectiveParty = EnterButton(FrameParty, QStringLiteral("&Selective Parties"), "cmdSelectiveParty");
    auto* party = new QHBoxLayout(FrameParty);
    party->addWidget(optAllParty);
    party->addWidget(cmdSelectiveParty);
    party->addStretch();
    FrameSorting = ChoiceFrame(this, QStringLiteral("Select Sorting"), "FrameSorting",
        { { optInvoiceDateWise, QStringLiteral("&Invoice Date Wise Report"), "optInvoiceDateWise" },
            { optInvoiceNoWise, QStringLiteral("Invoice &No. Wise Report"), "optInvoiceNoWise" },
            { optPartyWise, QStringLiteral("&Party Wise Report"), "optPartyWise" } });
    FrameOnline = OnlineFrame(this, cmdOnline, QStringLiteral("&Editing Entry"));
    cmdOnline->setEnabled(false);
    QHBoxLayout* buttons = ReportButtons(this, cmdReport, cmdExit);
    buttons->insertWidget(0, FrameOnline);
    auto* page = new QVBoxLayout(this);
    page->addWidget(lblTitle);
    page->addWidget(FrameType);
    page->addWidget(FrameDate);
    page->addWidget(FrameParty);
    page->addWidget(FrameSorting);
    page->addStretch(1);
    page->addLayout(buttons);

    // The tab order follows this array, so it has to be kept in step with the layout above when
    // controls are added or moved.
    QWidget* order[]
        = { OptSaleEntry, OptGenPur, dtFrom->Editor(), dtTo->Editor(), optAllParty, cmdSelectiveParty,
              optInvoiceDateWise, optInvoiceNoWise, optPartyWise, cmdOnline, cmdReport, cmdExit };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    auto* keys = new FieldOrder(this);
    // Only the two dates are in this field order; leaving the last one puts the focus on All
    // Parties.
    keys->SetOrder({ dtFrom->Editor(), dtTo->Editor() });
    keys->SetAfterLast([this] { optAllParty->setFocus(); });
    LoneOption(optAllParty, cmdSelectiveParty);

    Runner.LoadDefaults(dtFrom, dtTo);
    // One option per group is set at the start, which matches the fallbacks in Report(): sale
    // entry, all parties and invoice date order.
    OptSaleEntry->setChecked(true);
    optAllParty->setChecked(true);
    optInvoiceDateWise->setChecked(true);
    // The report kind is stored in the shared parameters before the dialog is constructed, so it
    // is in place when the dialog opens. The result of exec() is not looked at: AfterSelection()
    // runs however the dialog closed, and Check() catches an empty choice by its count.
    Connect(cmdSelectiveParty, &QPushButton::clicked, this, [this] {
        State().Params.ReportKind = QStringLiteral("SaleSummaryReport");
        frmMultipleSelection d(this);
        d.exec();
        AfterSelection();
    });
    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
    adjustSize();
    OptSaleEntry->setFocus();
}

// Marks the shared selection as made from this window. Without the flag, names left over from
// another window's dialog would pass as this report's parties.
void frmTDSDetails::AfterSelection()
{
    chosen_ = true;
}

// Adds its failures to the runner, so the same rules serve ValidateReport() and the report job.
// With All Parties off, both the flag and a count above zero are needed: a count of 3 left by
// another window fails while chosen_ is false, and so does a choice of no names.
void frmTDSDetails::Check(ReportRunner& r)
{
    r.CheckDateOrder(dtFrom->Value(), dtTo->Value());
    // A choice counts when made from this window since its last report.
    if (!optAllParty->isChecked() && (!chosen_ || State().Selection.SelectedItemCount == 0))
        r.Fail(QStringLiteral("No Parties Selected..."));
}

// Runs the rules without printing. BeginValidation() starts a new pass on the runner and Passed()
// reads its outcome, so the three calls must keep this order.
bool frmTDSDetails::ValidateReport()
{
    Runner.BeginValidation();
    Check(Runner);
    return Runner.Passed();
}

// An empty result stands for no party condition, given when All Parties is set or nothing was
// chosen here. Otherwise the names in the shared selection become a condition on the TDS party
// field.
QString frmTDSDetails::GetSelectiveData() const
{
    if (optAllParty->isChecked() || !chosen_)
        return {};
    return ChosenNames::FromSelection(State().Selection).Formula(StatutoryRegisters::TDSPartyField());
}

void frmTDSDetails::Report()
{
    const QDate from = dtFrom->Value(), to = dtTo->Value();
    // Invoice date is the fallback when neither of the other two options is set.
    const TDSOrder order = optInvoiceNoWise->isChecked() ? TDSOrder::InvoiceNo
        : optPartyWise->isChecked()                      ? TDSOrder::Party
                                                         : TDSOrder::InvoiceDate;
    ReportJob job;
    job.Caption = windowTitle();
    job.Validate = [this](ReportRunner& r) { Check(r); };
    // The company's details take formulas 2 to 6 and the subheader takes 1, so an added formula
    // needs a number outside that range.
    job.Prepare = [&](ReportRunner& r) {
        const CompanyContext& c = State().Company;
        r.SetFormula(2, QStringLiteral("CompanyAdd1"), c.CurrentCompanyAdd1);
        r.SetFormula(3, QStringLiteral("CompanyAdd2"), c.CurrentCompanyAdd2);
        r.SetFormula(4, QStringLiteral("CompanyCity"), c.CurrentCompanyCity);
        r.SetFormula(5, QStringLiteral("PANNo"), c.CompanyPANNo);
        r.SetFormula(6, QStringLiteral("TDSNo"), c.CompanyTDSNo);
        r.GetSubHeader(StatutoryRegisters::TDSSubHeader(optAllParty->isChecked(), order, from, to), 1);
        // Sort fields and report file come from one settings entry for the order, which keeps the
        // printed layout and the sorting matched.
        const StatutoryRegisters::TDSOrderSettings& s = StatutoryRegisters::Settings(order);
        r.SetSortFields(s.SortFields);
        r.SetReportFile(s.File);
        // The type code, party condition and dates are combined here into the one filter that the
        // report runs with.
        r.Control.SelectionFormula = StatutoryRegisters::TDSSelection(
            OptSaleEntry->isChecked() ? QStringLiteral("SAL") : QStringLiteral("GPR"), GetSelectiveData(),
            from, to);
    };
    // Drops the choice once it has been used. A second selective report then fails with "No
    // Parties Selected..." until the dialog has been opened again and names picked.
    job.AfterRun = [this](ReportRunner& r) {
        State().Selection.SelectedItemCount = 0;
        chosen_ = false;
        r.Control.ClearSortFields(2, 4);
    };
    Runner.Run(job);
}
