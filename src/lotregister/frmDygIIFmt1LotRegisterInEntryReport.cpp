/*
 * Builds the window that picks lots, party, dates and order for the lot register in report, and
 * turns them into a selection formula and sort fields. Typing in the filter box lists the lots
 * again and drops the choice; each change of selection copies the chosen lots into the
 * program-wide selection results, where the lot clause reads them back. Those results are shared,
 * so the report run copies the selection and the option again before it builds the formula. The
 * on-line lines leave the lots out and use party, order and period only.
 */
#include "lotregister/frmDygIIFmt1LotRegisterInEntryReport.h"

#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QVBoxLayout>

frmDygIIFmt1LotRegisterInEntryReport::frmDygIIFmt1LotRegisterInEntryReport()
    : LotReportWindow(QStringLiteral("DygIIFmt1LotRegisterInEntryReports"))
{
    setObjectName(QStringLiteral("frmDygIIFmt1LotRegisterInEntryReport"));
    setWindowTitle(QStringLiteral("Lot Register (In) Entry Reports"));

    FrameLots = Named(new QGroupBox(QStringLiteral("Select Lot List(Blank for All)"), this), "FrameLots");
    txt1 = Named(new QLineEdit(FrameLots), "txt1");
    // A plain list over a model: tens of thousands of lots are listed again at every key typed.
    List1 = Named(new QListView(FrameLots), "List1");
    List1Items = new QStringListModel(List1);
    // The view gets its selection model here, so the connection to selectionChanged further down
    // has to come after this call.
    List1->setModel(List1Items);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each click switches one lot on or off and leaves the other chosen lots alone.
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    // With equal heights the view need not measure every row, which matters with a list this long.
    List1->setUniformItemSizes(true);
    List1->setMinimumHeight(260);
    auto* lots = new QVBoxLayout(FrameLots);
    lots->addWidget(txt1);
    lots->addWidget(List1, 1);

    FrameReportOn = ChoiceFrame(this, QStringLiteral("Report On"), "FrameReportOn",
        { { optSelected, QStringLiteral("&Selected"), "optSelected" },
            { optNotSelected, QStringLiteral("&Not Selected"), "optNotSelected" } },
        2);
    FrameParty = ParticularFrame(QStringLiteral("Party"), dbcParty);
    MakePeriod(QStringLiteral("Date Selection"));
    FrameSort = InSortFrame(optPartyWise, optDateWise, optLotNoWise, optItemWise);
    MakeButtons();

    auto* left = new QVBoxLayout;
    left->addWidget(FrameLots, 1);
    left->addWidget(FrameReportOn);
    auto* right = new QVBoxLayout;
    right->addWidget(FrameParty);
    right->addWidget(FrameDate);
    right->addWidget(FrameSort);
    right->addStretch(1);
    right->addLayout(ButtonRow());
    auto* page = new QHBoxLayout(this);
    page->addLayout(left, 1);
    page->addLayout(right, 1);
    SetTabChain({ txt1, List1, optSelected, optNotSelected, dbcParty, dtFrom, dtTo, optPartyWise, optDateWise,
        optLotNoWise, optItemWise, cmdOnline, cmdReport, cmdExit });

    // Opening: party wise, the year's start to today, every party and lot.
    optSelected->setChecked(true);
    optPartyWise->setChecked(true);
    OpenOnPeriod();
    dbcParty->SetLeaveCheck(QStringLiteral("Invalid Party..."), QStringLiteral("Report"));

    txt1->installEventFilter(this);
    Connect(txt1, &QLineEdit::textChanged, this, [this] { GuardUi(windowTitle(), [this] { FillList(); }); });
    // Keeps the shared results and LotsChosen in step with each click in the list.
    Connect(List1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this] { ReturnSelectedItems(); });
    // The two options exclude each other, so this one button toggles whichever of them is picked.
    Connect(optSelected, &QRadioButton::toggled, this, [this] { SetSelectionMode(); });

    KeyOrder({ dbcParty, dtFrom, dtTo });

    // The database is read when the window is shown, not while it is being built.
    ReadListsWhenShown(windowTitle(), [this] {
        dbcParty->SetList(LotEntryReports::InParties(State().CompanyConnection));
        FillList();
    });
}

void frmDygIIFmt1LotRegisterInEntryReport::FillList()
{
    // A list that cannot be read stays as it was, and so does the filter (emptying it would read
    // again, and wait again on a busy database); the error goes to the caller.
    const QStringList lots = LotEntryReports::InLots(State().CompanyConnection, txt1->text());
    {
        // The new list drops the old selection; the block keeps ReturnSelectedItems from running
        // halfway through, and the shared count and LotsChosen are reset by hand below.
        const QSignalBlocker block(List1->selectionModel());
        List1Items->setStringList(lots);
    }
    SelectionResults& s = State().Selection;
    // The old names stay in SelectedItems, but a count of 0 makes GetSelectiveData take none of
    // them.
    s.SelectedItemCount = 0;
    LotsChosen.clear();
    SetSelectionMode();
}

QStringList frmDygIIFmt1LotRegisterInEntryReport::ListedLots() const
{
    return List1Items->stringList();
}

void frmDygIIFmt1LotRegisterInEntryReport::SetSelectionMode()
{
    State().Selection.SelectionMode
        = optSelected->isChecked() ? QStringLiteral("Selected") : QStringLiteral("NotSelected");
}

void frmDygIIFmt1LotRegisterInEntryReport::ReturnSelectedItems()
{
    SelectionResults& s = State().Selection;
    // Entry 0 is an empty filler, so the chosen lots count from 1. With rows 7 and 3 chosen the
    // list becomes filler, row 3, row 7, and the count is 3 - 1 = 2.
    s.SelectedItems = QStringList { QString() };
    // From the top of the list down.
    QModelIndexList chosen = List1->selectionModel()->selectedRows();
    // The selection model promises no row order, so the rows are sorted by position.
    std::sort(chosen.begin(), chosen.end(),
        [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& i : chosen)
        s.SelectedItems << i.data().toString();
    s.SelectedItemCount = int(s.SelectedItems.size()) - 1;
    LotsChosen = s.SelectedItemCount >= 1 ? QStringLiteral("YES") : QString();
}

QString frmDygIIFmt1LotRegisterInEntryReport::GetSelectiveData() const
{
    // Reads the shared results, not the list on screen, so ReturnSelectedItems and
    // SetSelectionMode must have run first. The lots start at entry 1, after the filler.
    const SelectionResults& s = State().Selection;
    return LotEntryReports::LotClause(s.SelectedItems.mid(1, s.SelectedItemCount), s.SelectionMode);
}

LotEntryReports::InSort frmDygIIFmt1LotRegisterInEntryReport::Sort() const
{
    // Party wise is not handed over; it is what is left when none of these three is set.
    return InSortChosen(optDateWise, optLotNoWise, optItemWise);
}

QString frmDygIIFmt1LotRegisterInEntryReport::Party() const
{
    return dbcParty->Text().trimmed();
}

QString frmDygIIFmt1LotRegisterInEntryReport::SelectionFormula() const
{
    // With no lot chosen the clause is empty under either option, so "Not Selected" has nothing to
    // leave out.
    const QString lots = LotsChosen == QStringLiteral("YES") ? GetSelectiveData() : QString();
    return LotEntryReports::InSelection(lots, Party(), dtFrom->Value(), dtTo->Value());
}

void frmDygIIFmt1LotRegisterInEntryReport::Report()
{
    // The formula is set last because it rests on LotsChosen and the shared results, which the
    // first two calls bring up to date.
    RunReport(
        [this](ReportRunner& r) {
            // The lots chosen in the list as it stands now, under the option shown now.
            ReturnSelectedItems();
            SetSelectionMode();
            GetSubHeader(LotEntryReports::InSubHeader(Party(), Sort(), dtFrom->Value(), dtTo->Value()));
            r.SetSortFields(LotEntryReports::InSortFields(Sort()));
            r.SetReportFile(LotEntryReports::InReportFile);
            r.Control.SelectionFormula = SelectionFormula();
        },
        [](ReportRunner& r) { r.Control.ClearSortFields(2, 5); });
}

// Its party, period and order, whatever lots are chosen.
OnLineQuery frmDygIIFmt1LotRegisterInEntryReport::Lines() const
{
    return LotEntryReports::InLines(Party(), Sort(), dtFrom->Value(), dtTo->Value());
}

bool frmDygIIFmt1LotRegisterInEntryReport::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if (watched == txt1 && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Down) {
                List1->setFocus(Qt::OtherFocusReason);
                // A list that was never entered has no current row, so the first becomes current
                // for the arrow keys to start from. NoUpdate keeps that move from choosing the
                // lot.
                if (!List1->currentIndex().isValid() && List1Items->rowCount() > 0)
                    List1->selectionModel()->setCurrentIndex(
                        List1Items->index(0), QItemSelectionModel::NoUpdate);
                // The key ends here and does not reach the filter box as well.
                return true;
            }
            if (key == Qt::Key_Escape) {
                Exit();
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    });
}
