/*
 * Collects the choices for a bill-wise payment report and turns them into one report job. The bill
 * type steers most of it: the agents offered, the party field, the heading and the detail file all
 * follow from it. Parties picked in the dialog arrive through the shared State().Selection, while
 * flag_ records that this window asked for them. Report hands the runner a check and a preparation
 * step, and the summary fills its table in that step. Once a run has passed its check the party
 * choice is spent and has to be made again.
 */
#include "books/frmCashBankEntryReports.h"

#include "books/BillWisePayments.h"
#include "common/ChosenNames.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "common/frmMultipleSelection.h"
#include "db/ProgramState.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using BillWisePayments::Bill;

frmCashBankEntryReports::frmCashBankEntryReports()
{
    setObjectName(QStringLiteral("frmCashBankEntryReports"));
    setWindowTitle(QStringLiteral("Bill Wise Payment Reports"));
    lblTitle = TitleLabel(this, windowTitle());
    FrameBillType = ChoiceFrame(this, QStringLiteral("Select Bill Type"), "FrameBillType",
        { { OptSAL, QStringLiteral("Sale &Invoice"), "OptSAL" },
            { OptPUR, QStringLiteral("&Purchase Invoice"), "OptPUR" },
            { OptGPR, QStringLiteral("&Gen Purchase"), "OptGPR" } });
    FrameSorting = Named(new QGroupBox(QStringLiteral("Select Sorting By"), this), "FrameSorting");
    optAllParty = Named(new QRadioButton(QStringLiteral("&All Parties"), FrameSorting), "optAllParty");
    cmdSelectiveParty = EnterButton(FrameSorting, QStringLiteral("&Selective Parties"), "cmdSelectiveParty");
    auto* sorting = new QHBoxLayout(FrameSorting);
    sorting->addWidget(optAllParty);
    sorting->addWidget(cmdSelectiveParty);
    sorting->addStretch();
    const PeriodFrame period = MakePeriodFrame(this, QStringLiteral("Select Payment Date"));
    FrameDate = period.Frame;
    dtFrom = period.From;
    dtTo = period.To;
    FrameAgent
        = Named(new QGroupBox(QStringLiteral("Select Particular Agent And Book "), this), "FrameAgent");
    dbcAgent = Named(new DataCombo(FrameAgent), "dbcAgent");
    dbcAgent->setMinimumWidth(260);
    auto* agent = new QHBoxLayout(FrameAgent);
    agent->addWidget(new QLabel(QStringLiteral("Agent :"), FrameAgent));
    agent->addWidget(dbcAgent, 1);
    FrameReportType = ChoiceFrame(this, QStringLiteral("Reports Type"), "FrameReportType",
        { { optDetailed, QStringLiteral("&Detailed"), "optDetailed" },
            { optSummary, QStringLiteral("S&ummary"), "optSummary" } });
    QHBoxLayout* buttons = ReportButtons(this, cmdReport, cmdExit);

    auto* page = new QVBoxLayout(this);
    page->addWidget(lblTitle);
    page->addWidget(FrameBillType);
    page->addWidget(FrameSorting);
    page->addWidget(FrameDate);
    page->addWidget(FrameAgent);
    page->addWidget(FrameReportType);
    page->addStretch(1);
    page->addLayout(buttons);

    // ChoiceFrame, EnterButton, MakePeriodFrame and ReportButtons supply the pointers listed here,
    // so the array can only be built after they have run.
    QWidget* order[] = { OptSAL, OptPUR, OptGPR, optAllParty, cmdSelectiveParty, dtFrom->Editor(),
        dtTo->Editor(), dbcAgent, optDetailed, optSummary, cmdReport, cmdExit };
    SetTabChain(order, std::size(order));
    auto* keys = new FieldOrder(this);
    keys->SetOrder({ dtFrom->Editor(), dtTo->Editor(), dbcAgent });
    keys->SetAfterLast([this] { optDetailed->setFocus(); });
    // optAllParty is the only radio button in its frame, so no sibling can clear it, yet Check and
    // GetSelectiveData both depend on its state.
    LoneOption(optAllParty, cmdSelectiveParty);

    Runner.LoadDefaults(dtFrom, dtTo);
    OptSAL->setChecked(true);
    optAllParty->setChecked(true);
    optDetailed->setChecked(true);
    dbcAgent->SetLeaveCheck(QStringLiteral("Invalid Agent..."), QStringLiteral("Report"));
    // The fill asks BillType, so the default bill type is checked before it.
    GuardUi(windowTitle(), [this] { FillAgentCombo(); });

    // Unlike toggled, clicked is not raised by setChecked, so only the user's own choice refills
    // the list. The agent's text is cleared because the agents offered depend on the bill type.
    for (QRadioButton* o : { OptSAL, OptPUR, OptGPR })
        Connect(o, &QRadioButton::clicked, this, [this] {
            dbcAgent->SetText(QString());
            GuardUi(windowTitle(), [this] { FillAgentCombo(); });
        });
    Connect(cmdSelectiveParty, &QPushButton::clicked, this, [this] { ShowSelection(); });
    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
    adjustSize();
    OptSAL->setFocus();
}

Bill frmCashBankEntryReports::BillType() const
{
    // Sale is also the fallback: it is the answer whenever neither of the other two is checked.
    return OptPUR->isChecked() ? Bill::Purchase : OptGPR->isChecked() ? Bill::GenPurchase : Bill::Sale;
}

void frmCashBankEntryReports::FillAgentCombo()
{
    dbcAgent->SetList(BillWisePayments::Agents(State().CompanyConnection, BillType()));
}

void frmCashBankEntryReports::ShowSelection()
{
    State().Params.ReportKind = BillWisePayments::Of(BillType()).ReportKind;
    frmMultipleSelection d(this);
    d.exec();
    // Runs however the dialog was closed; a count of 0 still makes Check refuse the report.
    AfterSelection();
}

void frmCashBankEntryReports::AfterSelection()
{
    flag_ = QStringLiteral("YES");
}

// With All Parties off and three parties selected, this passes when flag_ is "YES" and fails when
// flag_ is empty.
void frmCashBankEntryReports::Check(ReportRunner& r)
{
    // A choice counts when made from this window since its last report: a count another window
    // left would otherwise print every party.
    if (!optAllParty->isChecked()
        && (flag_ != QLatin1String("YES") || State().Selection.SelectedItemCount == 0))
        r.Fail(QStringLiteral("No Parties Selected..."));
}

bool frmCashBankEntryReports::ValidateReport()
{
    Runner.BeginValidation();
    Check(Runner);
    return Runner.Passed();
}

QString frmCashBankEntryReports::GetSelectiveData() const
{
    // The same flag test as in Check, so names another window left in the shared selection do not
    // reach the formula.
    if (optAllParty->isChecked() || flag_ != QLatin1String("YES"))
        return {};
    return ChosenNames::FromSelection(State().Selection)
        .Formula(BillWisePayments::PartyField(BillType(), optSummary->isChecked()));
}

void frmCashBankEntryReports::Filltbl_TempBillWisePaymentReports()
{
    // Commit is reached only if Fill returns, so a fill that throws is never committed.
    Transaction tx(State().CompanyConnection);
    BillWisePayments::Fill(State().CompanyConnection, BillType(), dtFrom->Value(), dtTo->Value());
    tx.Commit();
}

void frmCashBankEntryReports::Report()
{
    const Bill bill = BillType();
    const bool summary = optSummary->isChecked();
    const QDate from = dtFrom->Value(), to = dtTo->Value();
    bool checked = false;
    ReportJob job;
    job.Caption = windowTitle();
    job.Validate = [this](ReportRunner& r) { Check(r); };
    job.Prepare = [&](ReportRunner& r) {
        // Set before the other steps, so the choice counts as used even if one of them fails.
        checked = true;
        r.GetSubHeader(
            BillWisePayments::Of(bill).SubHeaderLead + ReportRunner::PeriodText(from, to).mid(5), 1);
        // Only the summary needs this fill; the detailed report is set up without it.
        if (summary)
            Filltbl_TempBillWisePaymentReports();
        r.Control.SelectionFormula = BillWisePayments::Selection(
            bill, summary, GetSelectiveData(), dbcAgent->Text().trimmed(), from, to);
        r.SetReportFile(summary ? BillWisePayments::SummaryFile : BillWisePayments::Of(bill).DetailFile);
    };
    Runner.Run(job);
    // A run that got past its check has used the choice, whether or not it printed.
    if (checked) {
        // With both cleared, Check fails for chosen parties until the dialog has been used again;
        // All Parties is not affected.
        State().Selection.SelectedItemCount = 0;
        flag_.clear();
    }
}
