#include "lotregister/frmDygIIFmt1LotRegisterInEntryReport.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QVBoxLayout>

using namespace LotEntryReports;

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
    List1->setModel(List1Items);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    List1->setUniformItemSizes(true);
    List1->setMinimumHeight(260);
    auto* lots = new QVBoxLayout(FrameLots);
    lots->addWidget(txt1);
    lots->addWidget(List1, 1);

    FrameReportOn = Named(new QGroupBox(QStringLiteral("Report On"), this), "FrameReportOn");
    optSelected = Named(new QRadioButton(QStringLiteral("&Selected"), FrameReportOn), "optSelected");
    optNotSelected
        = Named(new QRadioButton(QStringLiteral("&Not Selected"), FrameReportOn), "optNotSelected");
    auto* reportOn = new QHBoxLayout(FrameReportOn);
    reportOn->addWidget(optSelected);
    reportOn->addWidget(optNotSelected);

    FrameParty = Named(new QGroupBox(QStringLiteral("All / Particular Party"), this), "FrameParty");
    dbcParty = Named(new DataCombo(FrameParty), "dbcParty");
    dbcParty->setMinimumWidth(280);
    (new QVBoxLayout(FrameParty))->addWidget(dbcParty);

    MakePeriod(QStringLiteral("Date Selection"));

    FrameSort = Named(new QGroupBox(QStringLiteral("Sorting On"), this), "FrameSort");
    optPartyWise = Named(new QRadioButton(QStringLiteral("&Party Wise "), FrameSort), "optPartyWise");
    optDateWise = Named(new QRadioButton(QStringLiteral("&Date Wise "), FrameSort), "optDateWise");
    optLotNoWise = Named(new QRadioButton(QStringLiteral("&Lot No. Wise "), FrameSort), "optLotNoWise");
    optItemWise = Named(new QRadioButton(QStringLiteral("&Item Wise "), FrameSort), "optItemWise");
    auto* sorts = new QGridLayout(FrameSort);
    sorts->addWidget(optPartyWise, 0, 0);
    sorts->addWidget(optDateWise, 0, 1);
    sorts->addWidget(optLotNoWise, 1, 0);
    sorts->addWidget(optItemWise, 1, 1);

    MakeButtons();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOnline);
    buttons->addWidget(cmdReport);
    buttons->addWidget(cmdExit);

    auto* left = new QVBoxLayout;
    left->addWidget(FrameLots, 1);
    left->addWidget(FrameReportOn);
    auto* right = new QVBoxLayout;
    right->addWidget(FrameParty);
    right->addWidget(FrameDate);
    right->addWidget(FrameSort);
    right->addStretch(1);
    right->addLayout(buttons);
    auto* page = new QHBoxLayout(this);
    page->addLayout(left, 1);
    page->addLayout(right, 1);

    setTabOrder(txt1, List1);
    setTabOrder(List1, optSelected);
    setTabOrder(optSelected, optNotSelected);
    setTabOrder(optNotSelected, dbcParty);
    setTabOrder(dbcParty, dtFrom);
    setTabOrder(dtFrom, dtTo);
    setTabOrder(dtTo, optPartyWise);
    setTabOrder(optPartyWise, optDateWise);
    setTabOrder(optDateWise, optLotNoWise);
    setTabOrder(optLotNoWise, optItemWise);
    setTabOrder(optItemWise, cmdOnline);
    setTabOrder(cmdOnline, cmdReport);
    setTabOrder(cmdReport, cmdExit);

    // Opening: party wise, the year's start to today, every party and lot.
    optSelected->setChecked(true);
    optPartyWise->setChecked(true);
    OpenOnPeriod();
    dbcParty->SetLeaveCheck(QStringLiteral("Invalid Party..."), QStringLiteral("Report"));
    GuardUi(windowTitle(), [&] { dbcParty->SetList(InParties(State().CompanyConnection)); });

    txt1->installEventFilter(this);
    connect(txt1, &QLineEdit::textChanged, this, [this] { FillList(); });
    connect(List1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this] { ReturnSelectedItems(); });
    connect(optSelected, &QRadioButton::toggled, this, [this] { SetSelectionMode(); });

    auto* keys = new FieldOrder(this);
    keys->SetOrder({ dbcParty, dtFrom, dtTo });
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(cmdReport); });
    for (QWidget* w : std::initializer_list<QWidget*> { txt1, List1, cmdOnline, cmdReport, cmdExit })
        keys->Highlight(w);

    FillList();
}

void frmDygIIFmt1LotRegisterInEntryReport::FillList()
{
    QStringList lots;
    try {
        lots = InLots(State().CompanyConnection, txt1->text());
    } catch (const DbError& e) {
        MsgBox(e.Message());
        // An empty filter lists again; a failure without one leaves the list empty.
        if (!txt1->text().isEmpty()) {
            txt1->clear();
            return;
        }
    }
    {
        const QSignalBlocker block(List1->selectionModel());
        List1Items->setStringList(lots);
    }
    SelectionResults& s = State().Selection;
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
    s.SelectedItems = QStringList { QString() };
    // From the top of the list down.
    QModelIndexList chosen = List1->selectionModel()->selectedRows();
    std::sort(chosen.begin(), chosen.end(),
        [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& i : chosen)
        s.SelectedItems << i.data().toString();
    s.SelectedItemCount = int(s.SelectedItems.size()) - 1;
    LotsChosen = s.SelectedItemCount >= 1 ? QStringLiteral("YES") : QString();
}

QString frmDygIIFmt1LotRegisterInEntryReport::GetSelectiveData() const
{
    const SelectionResults& s = State().Selection;
    return LotClause(s.SelectedItems.mid(1, s.SelectedItemCount), s.SelectionMode);
}

InSort frmDygIIFmt1LotRegisterInEntryReport::Sort() const
{
    if (optDateWise->isChecked())
        return InSort::DateWise;
    if (optLotNoWise->isChecked())
        return InSort::LotNoWise;
    if (optItemWise->isChecked())
        return InSort::ItemWise;
    return InSort::PartyWise;
}

QString frmDygIIFmt1LotRegisterInEntryReport::Party() const
{
    return dbcParty->Text().trimmed();
}

QString frmDygIIFmt1LotRegisterInEntryReport::SelectionFormula() const
{
    const QString lots = LotsChosen == QStringLiteral("YES") ? GetSelectiveData() : QString();
    return InSelection(lots, Party(), dtFrom->Value(), dtTo->Value());
}

void frmDygIIFmt1LotRegisterInEntryReport::Report()
{
    RunReport(
        [this](ReportRunner& r) {
            // The lots chosen in the list as it stands now, under the option shown now.
            ReturnSelectedItems();
            SetSelectionMode();
            GetSubHeader(InSubHeader(Party(), Sort(), dtFrom->Value(), dtTo->Value()));
            r.SetSortFields(InSortFields(Sort()));
            r.SetReportFile(InReportFile);
            r.Control.SelectionFormula = SelectionFormula();
        },
        [](ReportRunner& r) { r.Control.ClearSortFields(2, 5); });
}

bool frmDygIIFmt1LotRegisterInEntryReport::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txt1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down) {
            List1->setFocus(Qt::OtherFocusReason);
            if (!List1->currentIndex().isValid() && List1Items->rowCount() > 0)
                List1->selectionModel()->setCurrentIndex(List1Items->index(0), QItemSelectionModel::NoUpdate);
            return true;
        }
        if (key == Qt::Key_Escape) {
            Exit();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
