/*
 * Gives the ledger report windows their common controls, opening state and signal handling, and
 * runs the table build with the options the deriving window supplies. The Make functions create
 * the controls, and LayOutPage, OpenChoices and ConnectChoices then use them, so the Make
 * functions must come first. The title label is not made here; the deriving window sets it before
 * LayOutPage. Ticks and Report On travel through LedgerChoices into the shared selection state,
 * while the build takes its input from BuildOptions.
 */
#include "books/LedgerReportWindow.h"

#include "books/LedgerChoices.h"
#include "common/FormHelpers.h"
#include "common/TempTableClaim.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

LedgerReportWindow::LedgerReportWindow(const char* name)
    : kindKey_(State().Params.ReportKind)
{
    setObjectName(QString::fromLatin1(name));
}

void LedgerReportWindow::MakeAccountList(QWidget* listParent)
{
    const LedgerChoices::AccountList accounts
        = LedgerChoices::MakeAccountList(listParent, optSelected, optNotSelected);
    FrameList = accounts.Frame;
    txt1 = accounts.Filter;
    List1 = accounts.List;
    FrameReportOn = accounts.ReportOn;
    FrameSorting = ChoiceFrame(this, QStringLiteral("Select Sorting"), "FrameSorting",
        { { Option1, QStringLiteral("Selected &Parties"), "Option1" },
            { optAllParty, QStringLiteral("&All Parties"), "optAllParty" } });
    txt1->installEventFilter(this);
}

void LedgerReportWindow::MakePeriod()
{
    const PeriodFrame period = MakePeriodFrame(this, QStringLiteral("Select Date"));
    FrameDate = period.Frame;
    dtFrom = period.From;
    dtTo = period.To;
}

QHBoxLayout* LedgerReportWindow::MakePrintChoices(QGridLayout* options, int row)
{
    // The pointers are matched to BookChoices by position. Many share a type, so a swapped pair
    // would still compile and tie a choice to the wrong buttons.
    LedgerChoices::AddBookChoices(this, options, row,
        { FrameDetail, optDetailYes, optDetailNo, FrameWeek, optWeekYes, optWeekNo, FramePageWise,
            optNewAccNewPageYes, optNewAccNewPageNo, FrameNewPage, optNewPageYes, optNewPageNo });
    // These two are watched for focus rather than for a change of state; eventFilter adjusts the
    // day choice when either is reached.
    optNewPageYes->installEventFilter(this);
    optNewPageNo->installEventFilter(this);
    return ReportButtons(this, cmdReport, cmdExit);
}

void LedgerReportWindow::LayOutPage(QVBoxLayout* left, QHBoxLayout* buttons, QWidget* listPane)
{
    LedgerChoices::LayOutPage(
        this, lblTitle, left, buttons, { FrameList, txt1, List1, FrameReportOn }, listPane);
}

// Needs the account list, the period and the print choices made. Checking buttons in code gives
// them no focus, so days stay at Yes beside new page No until the user reaches that choice. If
// this runs before ConnectChoices, checking optSelected does not reach the shared selection mode.
void LedgerReportWindow::OpenChoices()
{
    const CompanyContext& c = State().Company;
    dtFrom->SetValue(c.CompanyFromDate);
    dtTo->SetValue(c.CompanyToDate);
    optSelected->setChecked(true);
    Option1->setChecked(true);
    optDetailYes->setChecked(true);
    optWeekYes->setChecked(true);
    optNewAccNewPageNo->setChecked(true);
    optNewPageNo->setChecked(true);
}

void LedgerReportWindow::ConnectChoices()
{
    // Each change of the filter text refills the list.
    Connect(txt1, &QLineEdit::textChanged, this, [this] { GuardUi(windowTitle(), [this] { FillList(); }); });
    Connect(List1, &QListWidget::itemChanged, this, [this] { ReturnSelectedItems(); });
    // One button is enough: the two exclude each other, so choosing Not Selected also toggles this
    // one.
    Connect(optSelected, &QRadioButton::toggled, this, [this] { SetSelectionMode(); });
    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
}

bool LedgerReportWindow::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        // A key that FilterKey takes stops here and never reaches the filter box; other keys go on
        // to it as typing.
        if (watched == txt1 && LedgerChoices::FilterKey(this, List1, event))
            return true;
        // The event is not consumed, so the button still receives its focus after the day choice
        // is adjusted.
        if (event->type() == QEvent::FocusIn && (watched == optNewPageYes || watched == optNewPageNo))
            LedgerChoices::NewPageFocus(watched == optNewPageYes, FrameWeek, optWeekYes, optWeekNo);
        return QWidget::eventFilter(watched, event);
    });
}

QStringList LedgerReportWindow::ListedAccounts() const
{
    return LedgerChoices::ListedNames(List1);
}

void LedgerReportWindow::SetSelectionMode()
{
    LedgerChoices::SetSelectionMode(optSelected->isChecked());
}

void LedgerReportWindow::ReturnSelectedItems()
{
    LedgerChoices::ReturnSelectedItems(List1);
}

bool LedgerReportWindow::VerifyTempTableInUse()
{
    return TempTableClaim::IsFree(State().CompanyConnection, LedgerBuild::InUseColumn);
}

void LedgerReportWindow::DeactiveLegderInUse()
{
    TempTableClaim::Release(State().CompanyConnection, LedgerBuild::InUseColumn);
}

// Supplies the transaction that Run expects of its caller, but not the in-use flag, which must be
// held before this is called. An exception from Run skips the commit. Run's line count is dropped,
// so an empty build is not reported here.
void LedgerReportWindow::Filltbl_TempLedger()
{
    Transaction tx(State().CompanyConnection);
    LedgerBuild::Run(State().CompanyConnection, BuildOptions());
    tx.Commit();
}
