/*
 * The window gathers the choices for a bank book report and hands them to the shared report runner
 * as one job. Filter text and kind key decide which accounts the list offers; the ticks reach the
 * report through the program's shared selection. Report() first stores the ticks, then turns the
 * controls into build options, and the job's callbacks fill the ledger table, check the rules and
 * pick the report file. The two-sided book is derived from the filled ledger table, so it has to
 * come after that fill.
 */
#include "books/FrmBankReports.h"

#include "books/DataEntryReports.h"
#include "books/LedgerChoices.h"
#include "books/ucSelectBySrNo.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/ReportRunner.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/Twips.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FrmBankReports::FrmBankReports()
    : LedgerReportWindow("FrmBankReports")
{
    BuildLayout();
    ReportRunner::DatesInYear(dtFrom, dtTo); // the year's dates only, as the report's rules hold them

    OpenChoices();
    OptFormat1->setChecked(true);
    optTFormatNo->setChecked(true);
    optBoth->setChecked(true);
    // Called outright because the buttons are connected to clicked, which setChecked() does not
    // emit; without it the frames would not match Format 1 when the window opens.
    ChooseFormat(true);

    const QString caption = BankBookReports::Caption(kindKey_);
    setWindowTitle(caption);
    lblTitle->setText(caption);
    // With this option off, BuildOptions() falls back on the ticked names, and Check() insists on
    // at least one.
    optAllParty->setEnabled(kindKey_ != BankBookReports::BankEntry);
    ReadListsWhenShown(caption, [this] { FillList(); });

    ConnectChoices();
    Connect(optAllParty, &QRadioButton::clicked, this,
        [this] { GuardUi(windowTitle(), [this] { FillList(); }); });
    Connect(OptFormat1, &QRadioButton::clicked, this, [this] { ChooseFormat(true); });
    Connect(OptFormat2, &QRadioButton::clicked, this, [this] { ChooseFormat(false); });
    adjustSize();
    txt1->setFocus();
}

void FrmBankReports::BuildLayout()
{
    lblTitle = TitleLabel(this);

    MakeAccountList(this);
    FrameFormat = ChoiceFrame(this, QStringLiteral("Select Format "), "FrameFormat",
        { { OptFormat1, QStringLiteral("Format &1"), "OptFormat1" },
            { OptFormat2, QStringLiteral("Format &2"), "OptFormat2" } });
    FrameTFormat = ChoiceFrame(this, QStringLiteral("&T- Format"), "FrameTFormat",
        { { optTFormatYes, QStringLiteral("Yes"), "optTFormatYes" },
            { optTFormatNo, QStringLiteral("No"), "optTFormatNo" } });
    FrameBookType = ChoiceFrame(this, QStringLiteral("Select Book Type"), "FrameBookType",
        { { optChqBook, QStringLiteral("&Chq Book"), "optChqBook" },
            { optSlipBook, QStringLiteral("S&lip Book"), "optSlipBook" },
            { optBoth, QStringLiteral("Bot&h"), "optBoth" } });
    FrameSrNo = new ucSelectBySrNo(this);
    // A and S are the parties' options here.
    FrameSrNo->optAllSrNo->setText(QStringLiteral("All SrN&o"));
    FrameSrNo->optSelectSrNo->setText(QStringLiteral("S&elect SrNo"));
    MakePeriod();

    // The choices on the left, the account list on the right.
    auto* options = new QGridLayout;
    options->addWidget(FrameSorting, 0, 0, 1, 2);
    options->addWidget(FrameFormat, 1, 0);
    options->addWidget(FrameTFormat, 1, 1);
    options->addWidget(FrameBookType, 2, 0, 1, 2);
    options->addWidget(FrameSrNo, 3, 0, 1, 2);
    options->addWidget(FrameDate, 4, 0, 1, 2);
    QHBoxLayout* buttons = MakePrintChoices(options, 5);
    auto* left = new QVBoxLayout;
    left->addLayout(options);
    LayOutPage(left, buttons);

    QWidget* order[] = { txt1, List1, optSelected, optNotSelected, Option1, optAllParty, OptFormat1,
        OptFormat2, optTFormatYes, optTFormatNo, optChqBook, optSlipBook, optBoth, FrameSrNo->optAllSrNo,
        FrameSrNo->optSelectSrNo, FrameSrNo->txtFrom, FrameSrNo->txtTo, dtFrom->Editor(), dtTo->Editor(),
        optDetailYes, optDetailNo, optWeekYes, optWeekNo, optNewAccNewPageYes, optNewAccNewPageNo,
        optNewPageYes, optNewPageNo, cmdReport, cmdExit };
    SetTabChain(order, std::size(order));

    // Enter: filter, list, the serials when chosen, the dates, then Reports.
    keys_ = new FieldOrder(this);
    keys_->SetOrder({ txt1, List1, FrameSrNo->txtFrom, FrameSrNo->txtTo, dtFrom->Editor(), dtTo->Editor() });
    keys_->SetAfterLast([this] { cmdReport->setFocus(); });
}

void FrmBankReports::ChooseFormat(bool format1)
{
    // The two-sided book is a ledger layout; the serial range limits the voucher lists only.
    FrameTFormat->setEnabled(format1);
    // The answer is not remembered: going to Format 2 and back leaves the two-sided book at No
    // until Yes is chosen again.
    if (!format1)
        optTFormatNo->setChecked(true);
    // Matches Check(), which tests the serials under Format 2 alone, so a disabled range cannot
    // hold up a ledger report.
    FrameSrNo->setEnabled(!format1);
}

void FrmBankReports::FillList()
{
    LedgerChoices::FillList(
        List1, BankBookReports::Accounts(State().CompanyConnection, kindKey_, txt1->text()));
    SetSelectionMode();
}

// Reads the shared selection, not the list itself, so the ticks must have been returned to it
// beforehand, as Report() does. Besides returning the names it refreshes PartyCondition and
// PartyNames.
ChosenNames FrmBankReports::GetSelectiveData()
{
    const ChosenNames chosen = ChosenNames::FromSelection(State().Selection);
    PartyCondition = chosen.Formula(DataEntryReports::NameField);
    PartyNames = BankBookReports::PartyNames(chosen.Names());
    return chosen;
}

void FrmBankReports::Check(ReportRunner& r)
{
    // The period's and serials' messages each with the separator; the date order and the names
    // without one.
    r.CheckFromDate(dtFrom->Value());
    r.CheckToDate(dtTo->Value());
    if (OptFormat2->isChecked())
        FrameSrNo->Check(r);
    // Equal dates pass, so a one-day period is allowed; from the 5th to the 4th adds the message.
    if (dtTo->Value() < dtFrom->Value())
        r.ValidationMessage += ReportRunner::DateOrderMessage;
    if (kindKey_ == BankBookReports::BankEntry && State().Selection.SelectedItemCount == 0)
        r.ValidationMessage += DataEntryReports::NoPartiesSelected;
}

bool FrmBankReports::ValidateReport()
{
    Runner.BeginValidation();
    Check(Runner);
    return Runner.Passed();
}

BankBookReports::Book FrmBankReports::BookType() const
{
    // Both is also the answer when none of the three buttons is checked.
    return optChqBook->isChecked() ? BankBookReports::Book::Cheque
        : optSlipBook->isChecked() ? BankBookReports::Book::Slip
                                   : BankBookReports::Book::Both;
}

LedgerBuild::Options FrmBankReports::BuildOptions()
{
    // A disabled radio button can still be checked, so being enabled is tested too. When all
    // parties are taken, GetSelectiveData() is skipped and PartyNames keeps whatever it held.
    const bool all = optAllParty->isEnabled() && optAllParty->isChecked();
    const ChosenNames names = all ? ChosenNames() : GetSelectiveData();
    return BankBookReports::LedgerOptions(BookType(), all, names, dtFrom->Value(), dtTo->Value(),
        optWeekYes->isChecked(), optDetailYes->isChecked());
}

// Emptying the table and refilling it are separate statements, committed together here. Debits and
// credits are numbered apart and paired by position: ledger lines of debit 100, credit 40 and
// debit 60 give a first row of 100 beside 40, a second of 60 beside nothing, and a third with both
// sides empty, as there is one row for every ledger line.
void FrmBankReports::Filltbl_TempTFormatLedger()
{
    Transaction tx(State().CompanyConnection);
    LedgerBuild::Filltbl_TempTFormatLedger(State().CompanyConnection);
    tx.Commit();
}

void FrmBankReports::Report()
{
    // The ticks as the list shows them now, under the option shown now.
    ReturnSelectedItems();
    SetSelectionMode();
    // Cleared before BuildOptions(), which sets it for ticked names but not for all parties; the
    // names of an earlier run would otherwise stay in the heading.
    PartyNames.clear();
    const bool builds = kindKey_ == BankBookReports::BankEntry;
    // The job's callbacks hold this and the locals below by reference, so they may run only while
    // Report() is still on the stack.
    const LedgerBuild::Options options = BuildOptions();
    const BankBookReports::Book book = BookType();
    const bool twoSided = OptFormat1->isChecked() && optTFormatYes->isChecked();
    const bool vouchers = OptFormat2->isChecked();

    ReportJob job;
    job.Caption = windowTitle();
    job.TempTableColumn = LedgerBuild::InUseColumn;
    // The bank ledger is built for every format, before the rules are checked.
    job.Validate = [this](ReportRunner& r) { Check(r); };
    // For other kinds no fill is set, and the subheadings are left alone as well.
    if (builds)
        job.Fill = [&options](const Database& db) { LedgerBuild::Run(db, options); };
    job.Prepare = [&](ReportRunner& r) {
        if (builds) {
            r.GetSubHeaderMain(QStringLiteral("Bank Book"));
            r.GetSubHeader(ReportRunner::PeriodText(options.From, options.To));
        }
        if (twoSided) {
            // Checked before the two-sided book is written; a failure is shown by the run.
            r.BeginValidation();
            Check(r);
            if (!r.Passed())
                return;
            // Reads the ledger table as the job's fill left it, so it cannot be moved ahead of the
            // run.
            Filltbl_TempTFormatLedger();
            r.SetFormula(3, QStringLiteral("PartyNames"), PartyNames);
            r.SetReportFile(QStringLiteral("\\RPTFILES\\132.rpt"));
        } else if (vouchers) {
            r.SetReportFile(BankBookReports::VoucherReport(book));
            // The period and names come from the options captured at the start, whereas the serial
            // range is read from its boxes at this moment.
            r.Control.SelectionFormula = BankBookReports::VoucherSelection(book, options.From, options.To,
                options.Names, FrameSrNo->BySerial(), FrameSrNo->txtFrom->text(), FrameSrNo->txtTo->text());
        } else {
            r.SetReportFile(DataEntryReports::ReportFile(false, optNewPageYes->isChecked(),
                optNewAccNewPageYes->isChecked(), optDetailYes->isChecked()));
        }
    };
    Runner.Run(job);
}
