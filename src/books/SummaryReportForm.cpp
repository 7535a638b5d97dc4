/*
 * Runs the window behind the sale and purchase summaries, from building its controls to starting
 * the report. The kind picked at construction decides which controls exist, and the later methods
 * test those pointers instead of asking for the kind again. Chosen names travel through the
 * program-wide State().Selection, so two flags record whether this window opened each dialog since
 * its last successful run. Report() reads the controls once, then hands ReportRunner the
 * validation, preparation and clean-up steps as callbacks.
 */
#include "books/SummaryReportForm.h"

#include "common/ChosenNames.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "common/frmMultipleSelection.h"
#include "db/ProgramState.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// kind_ must be set before BuildLayout(), which reads it to decide which controls to create. It
// points into the static table of KindOf(), so it stays valid for the life of the window.
SummaryReportForm::SummaryReportForm(SummarySelection::Book book, const QString& caption,
    const QString& title, const QString& mainHeader, const QString& sortingCaption)
    : kind_(&SummarySelection::KindOf(book))
    , mainHeader_(mainHeader)
{
    setWindowTitle(caption);
    BuildLayout(sortingCaption);
    lblTitle->setText(title);
    Runner.LoadDefaults(dtFrom, dtTo);
    optInvoiceDateWise->setChecked(true);
    if (cmdOnline)
        cmdOnline->setEnabled(false);
    if (dbcBook)
        GuardUi(windowTitle(), [this] { FillBookList(); });

    Connect(cmdSelectiveParty, &QPushButton::clicked, this, [this] { ChooseParties(); });
    if (cmdSelectiveItem)
        Connect(cmdSelectiveItem, &QPushButton::clicked, this, [this] { ChooseItems(); });
    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
}

void SummaryReportForm::BuildLayout(const QString& sortingCaption)
{
    lblTitle = TitleLabel(this);
    const PeriodFrame period = MakePeriodFrame(this, QStringLiteral("Select Invoice Date"));
    FrameDate = period.Frame;
    dtFrom = period.From;
    dtTo = period.To;
    auto* page = new QVBoxLayout(this);
    page->addWidget(lblTitle);
    page->addWidget(FrameDate);
    // A kind has either the book box or the item controls, not both. The members of the group left
    // out stay nullptr, so code using them has to test the pointer first.
    if (!kind_->WithItems) {
        FrameBook = Named(new QGroupBox(QStringLiteral("Select Particular Book "), this), "FrameBook");
        dbcBook = Named(new DataCombo(FrameBook), "dbcBook");
        auto* row = new QHBoxLayout(FrameBook);
        row->addWidget(new QLabel(QStringLiteral("Book :"), FrameBook));
        row->addWidget(dbcBook, 1);
        page->addWidget(FrameBook);
    }
    FrameParties = ChoiceFrame(this,
        kind_->WithItems ? QStringLiteral("Selective Parties") : QStringLiteral("Select Sorting By"),
        "FrameParties", { { optAllParty, QStringLiteral("&All Parties"), "optAllParty" } });
    cmdSelectiveParty = EnterButton(FrameParties, QStringLiteral("&Selective Parties"), "cmdSelectiveParty");
    // The cast relies on ChoiceFrame() laying its options out in a QHBoxLayout; with another
    // layout class there, it would be undefined behaviour.
    static_cast<QHBoxLayout*>(FrameParties->layout())->addWidget(cmdSelectiveParty);
    LoneOption(optAllParty, cmdSelectiveParty);
    page->addWidget(FrameParties);
    if (kind_->WithItems) {
        FrameItems = ChoiceFrame(this, QStringLiteral("Selective Items"), "FrameItems",
            { { optAllItem, QStringLiteral("A&ll Items"), "optAllItem" } });
        cmdSelectiveItem = EnterButton(FrameItems, QStringLiteral("Selective I&tems"), "cmdSelectiveItem");
        static_cast<QHBoxLayout*>(FrameItems->layout())->addWidget(cmdSelectiveItem);
        LoneOption(optAllItem, cmdSelectiveItem);
        page->addWidget(FrameItems);
    }
    FrameSorting = Named(new QGroupBox(sortingCaption, this), "FrameSorting");
    auto* orders = new QGridLayout(FrameSorting);
    optInvoiceDateWise = Named(
        new QRadioButton(QStringLiteral("&Invoice Date Wise Report"), FrameSorting), "optInvoiceDateWise");
    optInvoiceNoWise = Named(
        new QRadioButton(QStringLiteral("Invoice &No. Wise Report"), FrameSorting), "optInvoiceNoWise");
    optPartyWise
        = Named(new QRadioButton(QStringLiteral("&Party Wise Report"), FrameSorting), "optPartyWise");
    orders->addWidget(optInvoiceDateWise, 0, 0);
    orders->addWidget(optInvoiceNoWise, 0, 1);
    orders->addWidget(optPartyWise, 1, 0);
    if (kind_->WithItems) {
        optItemWise
            = Named(new QRadioButton(QStringLiteral("Ite&m Wise Report"), FrameSorting), "optItemWise");
        orders->addWidget(optItemWise, 1, 1);
    }
    page->addWidget(FrameSorting);
    if (kind_->WithItems) {
        FrameOnline = OnlineFrame(this, cmdOnline);
        page->addWidget(FrameOnline);
    }
    QHBoxLayout* buttons = ReportButtons(this, cmdReport, cmdExit);
    page->addStretch(1);
    page->addLayout(buttons);
}

// Invoice date order is the fallback, returned when no other button is checked. optItemWise is
// tested for nullptr because bill-wise windows do not have it.
SummarySelection::Order SummaryReportForm::CurrentOrder() const
{
    if (optInvoiceNoWise->isChecked())
        return SummarySelection::Order::InvoiceNo;
    if (optPartyWise->isChecked())
        return SummarySelection::Order::Party;
    if (optItemWise && optItemWise->isChecked())
        return SummarySelection::Order::Item;
    return SummarySelection::Order::InvoiceDate;
}

void SummaryReportForm::FillBookList()
{
    if (!dbcBook)
        return;
    QStringList books;
    Statement st = State().CompanyConnection.Query(QStringLiteral("SELECT DISTINCT BookName FROM ")
        + kind_->Query + QStringLiteral(" ORDER BY BookName"));
    // DISTINCT still returns one row for bills without a book name; that row is skipped so the box
    // gets no entry for it.
    while (st.Step())
        if (!st.IsNull(QStringLiteral("BookName")))
            books << st.GetText(QStringLiteral("BookName"));
    dbcBook->SetList(books);
}

// ReportKind is set before the dialog is created, to tell it which list is wanted. The result of
// exec() is not read: partiesChosen_ only records that the dialog was opened, and
// ListChoice::Counts() later decides whether any names were picked.
void SummaryReportForm::ChooseParties()
{
    State().Params.ReportKind = kind_->PartyKind;
    SelectionDialogUsed = QStringLiteral("YES");
    partiesChosen_ = true;
    frmMultipleSelection d(this);
    d.exec();
}

// Works as ChooseParties() does but raises its own flag, so opening the item dialog does not make
// party names left in the shared selection count.
void SummaryReportForm::ChooseItems()
{
    State().Params.ReportKind = kind_->ItemKind;
    SelectionDialogUsed = QStringLiteral("YES");
    itemsChosen_ = true;
    frmMultipleSelection d(this);
    d.exec();
}

// Gives nullptr for names this window did not ask for, which keeps a selection left in the shared
// state out of the report. The result points at the caller's object, so `chosen` must outlive it.
SummarySelection::ListChoice SummaryReportForm::Parties(const ChosenNames& chosen) const
{
    return { optAllParty->isChecked(), partiesChosen_ ? &chosen : nullptr };
}

// A window without item controls answers "all items", so neither the validation nor the formula
// asks for item names.
SummarySelection::ListChoice SummaryReportForm::Items(const ChosenNames& chosen) const
{
    return { !optAllItem || optAllItem->isChecked(), itemsChosen_ ? &chosen : nullptr };
}

// Checks the current controls and shared selection afresh. BeginValidation() comes first, then the
// joined messages are stored in the runner, and Passed() gives the verdict. The runner's own
// separator wins over the program's when it is set.
bool SummaryReportForm::ValidateReport()
{
    const ChosenNames parties = ChosenNames::FromSelection(State().Selection);
    const ChosenNames items = ChosenNames::FromSecondSelection(State().Selection);
    Runner.BeginValidation();
    const QString failed
        = SummarySelection::Validate(*kind_, dtFrom->Value(), dtTo->Value(), Parties(parties), Items(items),
            Runner.Separator.isEmpty() ? State().MessageSeparator : Runner.Separator);
    Runner.ValidationMessage = failed;
    return Runner.Passed();
}

void SummaryReportForm::Report()
{
    const ChosenNames parties = ChosenNames::FromSelection(State().Selection);
    const ChosenNames items = ChosenNames::FromSecondSelection(State().Selection);
    const QDate from = dtFrom->Value();
    const QDate to = dtTo->Value();
    const SummarySelection::Order order = CurrentOrder();
    const SummarySelection::OrderSpec spec = SummarySelection::OrderOf(*kind_, order);
    // Stays empty for item-wise kinds and for a blank box, and an empty book adds no condition to
    // the formula.
    const QString book = dbcBook ? dbcBook->Text().trimmed() : QString();

    ReportJob job;
    job.Caption = windowTitle();
    // The returned bool is dropped here, since the outcome reaches the runner through
    // ValidationMessage.
    job.Validate = [this](ReportRunner&) { ValidateReport(); };
    // Captures the locals above by reference, so it may only be called while Report() is still
    // running. Order, period and names were all read before the run, which keeps sub-header,
    // sorting and formula consistent with each other.
    job.Prepare = [&](ReportRunner& r) {
        if (!mainHeader_.isEmpty())
            r.SetFormula(2, QStringLiteral("SubHeaderMain"), mainHeader_);
        r.SetFormula(1, QStringLiteral("SubHeader"),
            SummarySelection::SubHeader(
                *kind_, order, optAllParty->isChecked(), !optAllItem || optAllItem->isChecked(), from, to));
        for (int i = 0; i < spec.SortFields.size(); ++i)
            r.Control.SetSortField(i, spec.SortFields[i]);
        r.SetReportFile(spec.ReportFile);
        r.Control.SelectionFormula
            = SummarySelection::SelectionFormula(*kind_, Parties(parties), Items(items), book, from, to);
    };
    // Zeroes both counts in the shared selection, so the names picked for this run are not carried
    // into the next one.
    job.AfterRun = [this](ReportRunner& r) {
        State().Selection.SelectedItemCount = 0;
        State().Selection.SelectedItemCount2 = 0;
        r.Control.ClearSortFields(2, 4);
    };
    // The flags fall only when Run() returns true; otherwise both lists still count as opened from
    // this window.
    if (Runner.Run(job)) {
        SelectionDialogUsed.clear();
        partiesChosen_ = itemsChosen_ = false;
    }
}
