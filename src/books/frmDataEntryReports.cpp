#include "books/frmDataEntryReports.h"

#include "books/DataEntryReports.h"
#include "books/LedgerChoices.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/TempTableClaim.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/Twips.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace DataEntryReports;

frmDataEntryReports::frmDataEntryReports()
    : kindKey_(State().Params.ReportKind)
    , kind_(Find(kindKey_))
{
    setObjectName(QStringLiteral("frmDataEntryReports"));
    BuildLayout();

    // Opening: the company's year, details and days printed, no new pages, the ticked accounts.
    const CompanyContext& c = State().Company;
    dtFrom->SetValue(c.CompanyFromDate);
    dtTo->SetValue(c.CompanyToDate);
    optSelected->setChecked(true);
    Option1->setChecked(true);
    optDetailYes->setChecked(true);
    optWeekYes->setChecked(true);
    optNewAccNewPageNo->setChecked(true);
    optNewPageNo->setChecked(true);
    dbcCombo1->SetLeaveCheck(QStringLiteral("Invalid Entry..."), QStringLiteral("Report"));
    ApplyKind();
    GuardUi(windowTitle(), [this] {
        FillGroupList();
        FillList();
    });

    connect(txt1, &QLineEdit::textChanged, this, [this] { GuardUi(windowTitle(), [this] { FillList(); }); });
    connect(List1, &QListWidget::itemChanged, this, [this] { ReturnSelectedItems(); });
    // A group typed part way keeps the list; a group of the list, or none, lists its accounts.
    connect(dbcCombo1, &QComboBox::currentTextChanged, this, [this] {
        if (dbcCombo1->MatchedWithList())
            GuardUi(windowTitle(), [this] { FillList(); });
    });
    connect(
        Option1, &QRadioButton::clicked, this, [this] { GuardUi(windowTitle(), [this] { FillList(); }); });
    connect(optAllParty, &QRadioButton::clicked, this, [this] {
        dbcCombo1->SetText(QString());
        GuardUi(windowTitle(), [this] { FillList(); });
    });
    connect(optSelected, &QRadioButton::toggled, this, [this] { SetSelectionMode(); });
    connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
}

void frmDataEntryReports::BuildLayout()
{
    lblTitle = Named(new QLabel(this), "lblTitle");
    QFont big = lblTitle->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    lblTitle->setFont(big);
    lblTitle->setAlignment(Qt::AlignCenter);

    FrameGroup = Named(new QGroupBox(QStringLiteral("Select Account Group"), this), "FrameGroup");
    dbcCombo1 = Named(new DataCombo(FrameGroup), "dbcCombo1");
    (new QVBoxLayout(FrameGroup))->addWidget(dbcCombo1);

    listPane_ = new QWidget(this);
    const LedgerChoices::AccountList accounts
        = LedgerChoices::MakeAccountList(listPane_, optSelected, optNotSelected);
    FrameList = accounts.Frame;
    txt1 = accounts.Filter;
    List1 = accounts.List;
    FrameReportOn = accounts.ReportOn;
    FrameSorting = ChoiceFrame(this, QStringLiteral("Select Sorting"), "FrameSorting",
        { { Option1, QStringLiteral("Selected Parties"), "Option1" },
            { optAllParty, QStringLiteral("All Parties"), "optAllParty" } });
    const PeriodFrame period = MakePeriodFrame(this, QStringLiteral("Select Date"));
    FrameDate = period.Frame;
    dtFrom = period.From;
    dtTo = period.To;
    dtFrom->Editor()->setObjectName(QStringLiteral("dtFrom"));
    dtTo->Editor()->setObjectName(QStringLiteral("dtTo"));

    // The choices on the left in a column of the kinds' narrow width; the account list on the
    // right, shown for the ledger only.
    auto* options = new QGridLayout;
    LedgerChoices::AddBookChoices(this, options, 0,
        { FrameDetail, optDetailYes, optDetailNo, FrameWeek, optWeekYes, optWeekNo, FramePageWise,
            optNewAccNewPageYes, optNewAccNewPageNo, FrameNewPage, optNewPageYes, optNewPageNo });
    QHBoxLayout* buttons = ReportButtons(this, cmdReport, cmdExit);
    auto* left = new QVBoxLayout;
    left->addWidget(FrameGroup);
    left->addWidget(FrameSorting);
    left->addWidget(FrameDate);
    left->addLayout(options);
    left->addStretch(1);
    left->addLayout(buttons);
    auto* right = new QVBoxLayout(listPane_);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(FrameList, 1);
    right->addWidget(FrameReportOn);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(listPane_, 1);
    auto* page = new QVBoxLayout(this);
    page->addWidget(lblTitle);
    page->addLayout(columns, 1);

    // Tab follows the order the controls are made in, which is this one. Moving a date picker's
    // box by setTabOrder leaves the picker itself behind in the chain, and Tab from the control
    // after it would go back to the date.
    QWidget* order[] = { dbcCombo1, txt1, List1, optSelected, optNotSelected, Option1, optAllParty,
        dtFrom->Editor(), dtTo->Editor(), optDetailYes, optDetailNo, optWeekYes, optWeekNo,
        optNewAccNewPageYes, optNewAccNewPageNo, optNewPageYes, optNewPageNo, cmdReport, cmdExit };

    // Enter: group, filter, list, the dates, then Reports.
    keys_ = new FieldOrder(this);
    keys_->SetOrder({ dbcCombo1, txt1, List1, dtFrom->Editor(), dtTo->Editor() });
    keys_->SetAfterLast([this] { cmdReport->setFocus(); });
    for (QWidget* w : order)
        keys_->Highlight(w);
    txt1->installEventFilter(this);
    optNewPageYes->installEventFilter(this);
    optNewPageNo->installEventFilter(this);
}

void frmDataEntryReports::ApplyKind()
{
    const QString caption = kind_ ? kind_->Caption : QStringLiteral("Ledger Reports");
    setWindowTitle(caption);
    lblTitle->setText(caption);
    const bool list = kind_ && kind_->AccountList;
    FrameList->setEnabled(list);
    listPane_->setVisible(list);
    optAllParty->setEnabled(list);
    FrameSorting->setEnabled(!kind_ || kind_->Sorting);
    if (kind_ && !kind_->PageWise) {
        Choose(optNewAccNewPageYes, optNewAccNewPageNo, false);
        FramePageWise->setEnabled(false);
    }
    if (kind_ && !kind_->PrintDays) {
        LedgerChoices::ClearBoth(optWeekYes, optWeekNo);
        FrameWeek->setEnabled(false);
    }
    adjustSize();
    if (kind_ && kind_->WidthTwips > 0)
        resize(std::max(Twips(kind_->WidthTwips), minimumSizeHint().width()), height());
    (list ? static_cast<QWidget*>(txt1) : dtFrom->Editor())->setFocus();
}

void frmDataEntryReports::Choose(QRadioButton* yes, QRadioButton* no, bool on)
{
    (on ? yes : no)->setChecked(true);
}

bool frmDataEntryReports::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txt1 && LedgerChoices::FilterKey(this, List1, event))
        return true;
    if (event->type() == QEvent::FocusIn && (watched == optNewPageYes || watched == optNewPageNo))
        LedgerChoices::NewPageFocus(watched == optNewPageYes, FrameWeek, optWeekYes, optWeekNo);
    return QWidget::eventFilter(watched, event);
}

void frmDataEntryReports::FillGroupList()
{
    dbcCombo1->SetList(Groups(State().CompanyConnection));
}

void frmDataEntryReports::FillList()
{
    LedgerChoices::FillList(List1,
        kindKey_ == LedgerReport
            ? Accounts(State().CompanyConnection, dbcCombo1->Text().trimmed(), txt1->text())
            : QStringList());
    SetSelectionMode();
}

QStringList frmDataEntryReports::ListedAccounts() const
{
    return LedgerChoices::ListedNames(List1);
}

void frmDataEntryReports::SetSelectionMode()
{
    LedgerChoices::SetSelectionMode(optSelected->isChecked());
}

void frmDataEntryReports::ReturnSelectedItems()
{
    LedgerChoices::ReturnSelectedItems(List1);
}

ChosenNames frmDataEntryReports::GetSelectiveData()
{
    const ChosenNames chosen = ChosenNames::FromSelection(State().Selection);
    PartyCondition = chosen.Formula(NameField);
    return chosen;
}

bool frmDataEntryReports::ValidateReport()
{
    // The window sets no separator of its own: the dates' messages take the program's current
    // one, and the names' message none.
    Runner.BeginValidation();
    Runner.CheckDates(dtFrom->Value(), dtTo->Value());
    if (kind_ && kind_->NeedsNames && State().Selection.SelectedItemCount == 0
        && (kindKey_ == BankEntry || !optAllParty->isChecked()))
        Runner.ValidationMessage += NoPartiesSelected;
    return Runner.Passed();
}

bool frmDataEntryReports::VerifyTempTableInUse()
{
    return TempTableClaim::IsFree(State().CompanyConnection, LedgerBuild::InUseColumn);
}

void frmDataEntryReports::DeactiveLegderInUse()
{
    TempTableClaim::Release(State().CompanyConnection, LedgerBuild::InUseColumn);
}

LedgerBuild::Options frmDataEntryReports::BuildOptions()
{
    LedgerBuild::Options o;
    o.From = dtFrom->Value();
    o.To = dtTo->Value();
    o.PrintDays = optWeekYes->isChecked();
    o.BookDetails = optDetailYes->isChecked();
    if (kind_ && kind_->CashAccount) {
        o.Which = LedgerBuild::Accounts::Cash;
    } else if (kind_ && kind_->AccountList && optAllParty->isChecked()) {
        o.Which = LedgerBuild::Accounts::All;
    } else {
        o.Which = LedgerBuild::Accounts::Chosen;
        o.Names = GetSelectiveData();
    }
    return o;
}

void frmDataEntryReports::Filltbl_TempLedger()
{
    Transaction tx(State().CompanyConnection);
    LedgerBuild::Run(State().CompanyConnection, BuildOptions());
    tx.Commit();
}

void frmDataEntryReports::Report()
{
    // The ticks as the list shows them now, under the option shown now.
    ReturnSelectedItems();
    SetSelectionMode();
    const bool builds = kind_ && kind_->Builds;
    const LedgerBuild::Options options = BuildOptions();
    const QString group = dbcCombo1->Text().trimmed();
    const bool dateWise = optNewPageYes->isChecked();
    const bool pageWise = optNewAccNewPageYes->isChecked();
    const bool details = optDetailYes->isChecked();

    ReportJob job;
    job.Caption = windowTitle();
    job.TempTableColumn = LedgerBuild::InUseColumn;
    // The table is built before the rules are checked: it is this connection's own.
    job.Validate = [this](ReportRunner&) { ValidateReport(); };
    if (builds)
        job.Fill = [&options](const Database& db) { LedgerBuild::Run(db, options); };
    job.Prepare = [&](ReportRunner& r) {
        r.SetTitle(group);
        if (kind_) {
            r.GetSubHeaderMain(kind_->SubHeaderMain);
            r.GetSubHeader(kind_->SubHeaderLead + ReportRunner::PeriodText(options.From, options.To));
        }
        const bool journal = kind_ && kind_->Journal;
        r.SetReportFile(ReportFile(journal, dateWise, pageWise, details));
        if (journal)
            r.Control.SelectionFormula
                = ReportRunner::DateRange(QStringLiteral("qry_JournalReport.Date"), options.From, options.To);
    };
    Runner.Run(job);
}
