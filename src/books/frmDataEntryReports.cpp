#include "books/frmDataEntryReports.h"

#include "books/DataEntryReports.h"
#include "books/LedgerChoices.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/ReportRunner.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/Twips.h"
#include "report/ReportExpression.h"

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

frmDataEntryReports::frmDataEntryReports()
    : LedgerReportWindow("frmDataEntryReports")
    , kind_(DataEntryReports::Find(kindKey_))
{
    BuildLayout();
    ReportRunner::DatesInYear(dtFrom, dtTo); // the year's dates only, as the report's rules hold them

    OpenChoices();
    dbcCombo1->SetLeaveCheck(QStringLiteral("Invalid Entry..."), QStringLiteral("Report"));
    ApplyKind();
    ReadListsWhenShown(windowTitle(), [this] {
        FillGroupList();
        FillList();
    });

    ConnectChoices();
    // A group typed part way keeps the list; a group of the list, or none, lists its accounts.
    Connect(dbcCombo1, &QComboBox::currentTextChanged, this, [this] {
        if (dbcCombo1->MatchedWithList())
            GuardUi(windowTitle(), [this] { FillList(); });
    });
    Connect(
        Option1, &QRadioButton::clicked, this, [this] { GuardUi(windowTitle(), [this] { FillList(); }); });
    Connect(optAllParty, &QRadioButton::clicked, this, [this] {
        dbcCombo1->SetText(QString());
        GuardUi(windowTitle(), [this] { FillList(); });
    });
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
    MakeAccountList(listPane_);
    MakePeriod();
    dtFrom->Editor()->setObjectName(QStringLiteral("dtFrom"));
    dtTo->Editor()->setObjectName(QStringLiteral("dtTo"));

    // The choices on the left in a column of the kinds' narrow width; the account list on the
    // right, shown for the ledger only.
    auto* options = new QGridLayout;
    QHBoxLayout* buttons = MakePrintChoices(options, 0);
    auto* left = new QVBoxLayout;
    left->addWidget(FrameGroup);
    left->addWidget(FrameSorting);
    left->addWidget(FrameDate);
    left->addLayout(options);
    LayOutPage(left, buttons, listPane_);

    // Tab goes down the choices on the left, then the account list on the right, then the buttons.
    SetTabChain({ optNewPageYes, optNewPageNo, txt1, List1, optSelected, optNotSelected, cmdReport });

    // Enter: group, filter, list, the dates, then Reports.
    keys_ = new FieldOrder(this);
    keys_->SetOrder({ dbcCombo1, txt1, List1, dtFrom->Editor(), dtTo->Editor() });
    keys_->SetAfterLast([this] { cmdReport->setFocus(); });
}

void frmDataEntryReports::ApplyKind()
{
    const QString caption = kind_ ? kind_->Caption : QStringLiteral("Ledger Reports");
    setWindowTitle(caption);
    lblTitle->setText(caption);
    const bool list = kind_ && kind_->AccountList;
    FrameList->setEnabled(list);
    listPane_->setVisible(list);
    // Enter goes from the group to the dates when there is no list to tick.
    if (!list)
        keys_->SetOrder({ dbcCombo1, dtFrom->Editor(), dtTo->Editor() });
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

void frmDataEntryReports::FillGroupList()
{
    dbcCombo1->SetList(DataEntryReports::Groups(State().CompanyConnection));
}

void frmDataEntryReports::FillList()
{
    LedgerChoices::FillList(List1,
        kindKey_ == DataEntryReports::LedgerReport
            ? DataEntryReports::Accounts(State().CompanyConnection, dbcCombo1->Text().trimmed(), txt1->text())
            : QStringList());
    SetSelectionMode();
}

ChosenNames frmDataEntryReports::GetSelectiveData()
{
    const ChosenNames chosen = ChosenNames::FromSelection(State().Selection);
    PartyCondition = chosen.Formula(DataEntryReports::NameField);
    return chosen;
}

bool frmDataEntryReports::ValidateReport()
{
    // The window sets no separator of its own: the dates' messages take the program's current
    // one, and the names' message none.
    Runner.BeginValidation();
    Runner.CheckDates(dtFrom->Value(), dtTo->Value());
    if (kind_ && kind_->NeedsNames && State().Selection.SelectedItemCount == 0
        && (kindKey_ == DataEntryReports::BankEntry || !optAllParty->isChecked()))
        Runner.ValidationMessage += DataEntryReports::NoPartiesSelected;
    return Runner.Passed();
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
    // The ledgers flow into the report as it is laid out, read straight from the ledger in the
    // report's order: every account's or the named ones', a page a date putting the date first
    // within an account. Where no account is named the table is built (and stays empty).
    const bool journal = kind_ && kind_->Journal;
    std::optional<ReportRowStream> lines;
    if (builds && !journal)
        lines = LedgerBuild::ReportStream(State().CompanyConnection, State().DatabasePath, options,
            dateWise ? LedgerBuild::ReportOrder::DateFirst : LedgerBuild::ReportOrder::Lines);
    if (builds && !lines)
        job.Fill = [&options](const Database& db) { LedgerBuild::Run(db, options); };
    job.Prepare = [&](ReportRunner& r) {
        if (lines)
            r.Control.RowStream = *lines;
        r.SetTitle(group);
        // The title is the chosen group: the company's name heads the page above it, as in the
        // other books. The selection stays the one the sub-headers set.
        r.Control.SetFormula(3, Expression::FormulaText(QStringLiteral("CompanyName"), State().CompanyName));
        if (kind_) {
            r.GetSubHeaderMain(kind_->SubHeaderMain);
            r.GetSubHeader(kind_->SubHeaderLead + ReportRunner::PeriodText(options.From, options.To));
        }
        r.SetReportFile(DataEntryReports::ReportFile(journal, dateWise, pageWise, details));
        if (journal)
            r.Control.SelectionFormula
                = ReportRunner::DateRange(QStringLiteral("qry_JournalReport.Date"), options.From, options.To);
    };
    Runner.Run(job);
}
