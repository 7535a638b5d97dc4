/*
 * Limits a journal report either by serial numbers or by dates, and runs it. The serial side lives
 * in ucSelectBySrNo, whose Chosen signal switches the date side on or off through ChooseSerials.
 * Check gathers the messages of both sides, and Report passes it to the runner as the job's
 * validation. The preparation step then puts just one of the two limits into the selection
 * formula.
 */
#include "books/frmJournalEntryReport.h"

#include "books/LedgerBuild.h"
#include "books/ucSelectBySrNo.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/ReportRunner.h"
#include "common/TempTableClaim.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Prefix of both formula fields: adding ".Date" gives qry_JournalReport.Date.
const QString Query = QStringLiteral("qry_JournalReport");
}

// The kind is copied when the window opens, so a later change of the shared parameter does not
// alter it.
frmJournalEntryReport::frmJournalEntryReport()
    : kind_(State().Params.ReportKind)
{
    setObjectName(QStringLiteral("frmJournalEntryReport"));
    setWindowTitle(QStringLiteral("Journal Entry Reports"));
    BuildLayout();
    const CompanyContext& c = State().Company;
    dtFrom->SetValue(c.CompanyFromDate);
    dtTo->SetValue(c.CompanyToDate);

    setWindowTitle(QStringLiteral("Journal Reports"));
    lblTitle->setText(windowTitle());
    // Connected before the click below, so that a Chosen signal raised by that click already
    // reaches ChooseSerials.
    Connect(FrameSrNo, &ucSelectBySrNo::Chosen, this, [this](bool bySerial) { ChooseSerials(bySerial); });
    FrameSrNo->optAllSrNo->click();
    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
    adjustSize();
    dtFrom->Editor()->setFocus();
}

void frmJournalEntryReport::BuildLayout()
{
    lblTitle = TitleLabel(this);
    FrameSrNo = new ucSelectBySrNo(this);
    const PeriodFrame period = MakePeriodFrame(this, QStringLiteral("Select By Date"));
    FrameDate = period.Frame;
    dtFrom = period.From;
    dtTo = period.To;
    ReportRunner::DatesInYear(dtFrom, dtTo); // the year's dates only, as the report's rules hold them
    QHBoxLayout* buttons = ReportButtons(this, cmdReport, cmdExit);

    auto* page = new QVBoxLayout(this);
    page->addWidget(lblTitle);
    page->addWidget(FrameSrNo);
    page->addWidget(FrameDate);
    page->addStretch(1);
    page->addLayout(buttons);

    QWidget* order[] = { FrameSrNo->optAllSrNo, FrameSrNo->optSelectSrNo, FrameSrNo->txtFrom,
        FrameSrNo->txtTo, dtFrom->Editor(), dtTo->Editor(), cmdReport, cmdExit };
    SetTabChain(order, std::size(order));

    // Enter: From to To, the last serial or date to Reports.
    keys_ = new FieldOrder(this);
    keys_->SetOrder({ FrameSrNo->txtFrom, FrameSrNo->txtTo, dtFrom->Editor(), dtTo->Editor() });
    // Without this step Enter would go from the last serial to the dates, which are disabled while
    // serials are chosen.
    keys_->SetEnterStep(FrameSrNo->txtTo, [this] { cmdReport->setFocus(); });
    keys_->SetAfterLast([this] { cmdReport->setFocus(); });
}

// The dates are only disabled and keep their values, which Check still reads.
void frmJournalEntryReport::ChooseSerials(bool bySerial)
{
    FrameDate->setEnabled(!bySerial);
    dtFrom->setEnabled(!bySerial);
    dtTo->setEnabled(!bySerial);
}

// Messages add up, so one pass can report several faults. From 10 May to 5 May adds the date order
// message; equal dates do not.
void frmJournalEntryReport::Check(ReportRunner& r)
{
    // Every message but the last with the separator; the dates are checked by serial too.
    r.CheckFromDate(dtFrom->Value());
    r.CheckToDate(dtTo->Value());
    FrameSrNo->Check(r);
    if (dtTo->Value() < dtFrom->Value())
        r.ValidationMessage += ReportRunner::DateOrderMessage;
}

bool frmJournalEntryReport::ValidateReport()
{
    Runner.BeginValidation();
    Check(Runner);
    return Runner.Passed();
}

// True means the flag is free, although the name suggests the reverse.
bool frmJournalEntryReport::VerifyTempTableInUse()
{
    return TempTableClaim::IsFree(State().CompanyConnection, LedgerBuild::InUseColumn);
}

void frmJournalEntryReport::DeactiveLegderInUse()
{
    TempTableClaim::Release(State().CompanyConnection, LedgerBuild::InUseColumn);
}

void frmJournalEntryReport::Report()
{
    const QDate from = dtFrom->Value();
    const QDate to = dtTo->Value();
    ReportJob job;
    job.Caption = windowTitle();
    // No table is written, but no ledger is built while the journal prints.
    job.TempTableColumn = LedgerBuild::InUseColumn;
    job.Validate = [this](ReportRunner& r) { Check(r); };
    job.Prepare = [&](ReportRunner& r) {
        r.GetSubHeaderMain(QStringLiteral("Journal Reports"));
        r.GetSubHeader(ReportRunner::PeriodText(from, to));
        r.SetReportFile(QStringLiteral("\\RPTFILES\\77.rpt"));
        // The limits are never combined: by serial, the dates do not narrow the rows.
        r.Control.SelectionFormula = FrameSrNo->BySerial()
            ? FrameSrNo->Selection(Query + QStringLiteral(".SrNo"))
            : ReportRunner::DateRange(Query + QStringLiteral(".Date"), from, to);
    };
    Runner.Run(job);
}
