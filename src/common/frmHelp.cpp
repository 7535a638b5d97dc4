#include "common/frmHelp.h"
#include "common/NumberText.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/LookupKinds.h"
#include "db/DatabaseFaults.h"
#include "db/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString DefaultCaption = QStringLiteral("Select For.......");

class HelpPresenter : public Lookup::Presenter {
public:
    void Open(const QString& kind) override { frmHelp::Open(kind); }
};

const Database& Connection(const LookupKindDef* def)
{
    return def && def->Source_ == LookupKindDef::Source::CompanyList ? State().CompanyListConnection
                                                                     : State().CompanyConnection;
}

} // namespace

frmHelp::frmHelp()
    : txt1(new QLineEdit(this))
    , MSHFlexGrid1(new FlexGrid(this))
    , cmdNew(new QPushButton(QStringLiteral("&New"), this))
    , cmdExit(new QPushButton(QStringLiteral("E&xit"), this))
    , kind_(State().Params.LookupKind)
    , def_(LookupKinds::Find(kind_))
{
    setObjectName(QStringLiteral("frmHelp"));
    setAttribute(Qt::WA_DeleteOnClose);
    txt1->setObjectName(QStringLiteral("txt1"));
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    cmdNew->setObjectName(QStringLiteral("cmdNew"));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    setWindowTitle(def_ && !def_->Caption.isEmpty() ? def_->Caption : DefaultCaption);
    MSHFlexGrid1->SetFixedRows(1);
    MSHFlexGrid1->SetFixedCols(0);
    MSHFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txt1);
    layout->addWidget(MSHFlexGrid1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdNew);
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);

    txt1->installEventFilter(this);
    MSHFlexGrid1->installEventFilter(this);
    Connect(txt1, &QLineEdit::textChanged, this, &frmHelp::FilterList);
    Connect(MSHFlexGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        GetNameFromGrid();
        CloseDialog();
    });
    Connect(cmdNew, &QPushButton::clicked, this, &frmHelp::NewMaster);
    Connect(cmdExit, &QPushButton::clicked, this, &frmHelp::CloseDialog);

    // New: never for the account lists, always off for the lists without a master of their own,
    // off with read-only access for the rest.
    const bool readOnly = State().Company.IsReadOnly();
    bool newOn = true;
    if (def_ && def_->Gate == LookupKindDef::NewGate::Always)
        newOn = false;
    else if (def_ && def_->Gate == LookupKindDef::NewGate::AtReadAccess && readOnly)
        newOn = false;
    else if (!def_ && readOnly)
        newOn = false;
    cmdNew->setEnabled(newOn);

    ApplyLayout();
    if (def_)
        listed_ = Bind(def_->ListSql, QString());
}

void frmHelp::ApplyLayout()
{
    const auto layout = def_ ? def_->Layout_ : LookupKindDef::Layout::Normal;
    int width = 6000;
    switch (layout) {
    case LookupKindDef::Layout::Account:
        width = 9300;
        break;
    case LookupKindDef::Layout::Wide:
    case LookupKindDef::Layout::Company:
        width = 11500;
        break;
    case LookupKindDef::Layout::Lot:
        width = 8000;
        break;
    case LookupKindDef::Layout::JobworkLot:
        width = 7000;
        break;
    case LookupKindDef::Layout::Normal:
        break;
    }
    resize(Twips(width), Twips(5400));
    if (def_ && layout == LookupKindDef::Layout::Wide)
        MSHFlexGrid1->setWordWrap(true);
}

bool frmHelp::Bind(const QString& sql, const QString& filter)
{
    if (!def_)
        return true;
    QMap<QString, Value> named;
    named.insert(QStringLiteral(":filter"), LookupKinds::Pattern(filter, def_->Match_));
    named.insert(QStringLiteral(":start"), LookupKinds::Pattern(filter, LookupKindDef::Match::Prefix));
    if (!def_->PartyForm.isEmpty()) {
        QString party;
        if (QWidget* caller = Forms::GetByName(def_->PartyForm))
            if (auto* box = caller->findChild<QLineEdit*>(def_->PartyBox))
                party = box->text().trimmed();
        named.insert(QStringLiteral(":party"), Value(int64_t(CodeNumber(party))));
    }
    try {
        LookupListRecordset = Recordset::OpenNamed(Connection(def_), sql, named);
    } catch (const DbError& e) {
        // Told once; the rows listed before stay (none when the dialog loads, which then does
        // not open: the next lookup reads afresh).
        DatabaseFaults::Tell(e, DatabaseFaults::ListNotRead, windowTitle());
        return false;
    }
    if (LookupListRecordset.RecordCount() == 0 && def_->Layout_ == LookupKindDef::Layout::Account) {
        // Nothing matches: the account titles over one empty row.
        MSHFlexGrid1->SetRows(2);
        MSHFlexGrid1->SetCols(4);
        MSHFlexGrid1->Clear();
        const QStringList titles { "Name", "Code", "Add", "CuBal" };
        for (int c = 0; c < 4; ++c)
            MSHFlexGrid1->SetTextMatrix(0, c, titles[c]);
    } else {
        MSHFlexGrid1->BindRecordset(LookupListRecordset, {}, {}, def_->Figures);
    }
    for (size_t c = 0; c < def_->WidthsTwips.size() && int(c) < MSHFlexGrid1->Cols(); ++c)
        MSHFlexGrid1->SetColWidth(int(c), def_->WidthsTwips[c]);
    // A figure shown whole is shown uncut: its column takes the room its longest one needs.
    std::vector<int> figures;
    for (int c = 0; c < MSHFlexGrid1->Cols(); ++c)
        if (MSHFlexGrid1->ColWidth(c) > 0 && def_->Figures.contains(LookupListRecordset.ColumnNames().value(c)))
            figures.push_back(c);
    if (!figures.empty() && MSHFlexGrid1->Rows() > 1) {
        const std::vector<int> needed = MSHFlexGrid1->ColWidthsForLongest(figures);
        for (size_t i = 0; i < figures.size(); ++i)
            MSHFlexGrid1->SetColWidth(figures[i], std::max(MSHFlexGrid1->ColWidth(figures[i]), needed[i]));
    }
    for (int c = 0; c < int(def_->Titles.size()) && c < MSHFlexGrid1->Cols() && MSHFlexGrid1->Rows() > 0; ++c)
        MSHFlexGrid1->SetTextMatrix(0, c, def_->Titles[c]);
    if (def_->RightAlignedColumn >= 0)
        MSHFlexGrid1->SetColAlignment(def_->RightAlignedColumn, Qt::AlignRight | Qt::AlignVCenter);
    if (MSHFlexGrid1->Rows() > 1)
        MSHFlexGrid1->SetCurrentCell(StartRow(), 0);
    return true;
}

int frmHelp::StartRow() const
{
    if (def_ && def_->StartsOn == LookupKindDef::Start::OpenCompany
        && LookupListRecordset.RecordCount() > 0) {
        const int folder = LookupListRecordset.ColumnNames().indexOf(QStringLiteral("FolderName"));
        const QString open = State().Company.CompanyFolderName.trimmed();
        for (int r = 1; folder >= 0 && !open.isEmpty() && r < MSHFlexGrid1->Rows(); ++r)
            if (MSHFlexGrid1->TextMatrix(r, folder).trimmed().compare(open, Qt::CaseInsensitive) == 0)
                return r;
    }
    return 1;
}

void frmHelp::FilterList(const QString& text)
{
    if (!def_ || text.startsWith(u'\''))
        return;
    // A kind that does not filter keeps its list whatever is typed.
    if (def_->Match_ == LookupKindDef::Match::None)
        return;
    Bind(def_->FilterSql, text);
}

void frmHelp::GetNameFromGrid()
{
    if (!def_ || LookupListRecordset.RecordCount() == 0)
        return;
    const int row = MSHFlexGrid1->Row();
    if (MSHFlexGrid1->Col() != 0 || row < 1)
        return;
    const int saved = LookupListRecordset.Position();
    Lookup::Choice choice;
    choice.Name = MSHFlexGrid1->TextMatrix(row, 0);
    switch (def_->Find) {
    case LookupKindDef::Finding::ByName:
        if (!LookupListRecordset.Find(LookupListRecordset.ColumnNames().value(0), Value(choice.Name))) {
            MsgBox(QStringLiteral("Record not found..."));
            LookupListRecordset.MoveTo(saved);
            return;
        }
        choice.Code = LookupListRecordset.Field(1).ToText();
        break;
    case LookupKindDef::Finding::Company:
        if (!LookupListRecordset.Find(
                QStringLiteral("FolderName"), Value(MSHFlexGrid1->TextMatrix(row, 1)))) {
            MsgBox(QStringLiteral("Company not found..."));
            LookupListRecordset.MoveTo(saved);
            return;
        }
        choice.Code = LookupListRecordset.GetText(QStringLiteral("FolderName"));
        break;
    case LookupKindDef::Finding::FromCells:
        LookupListRecordset.MoveTo(row - 1);
        choice.Code = MSHFlexGrid1->TextMatrix(row, def_->CodeColumn);
        break;
    }
    for (int c = 0; c < LookupListRecordset.ColumnCount(); ++c)
        choice.Columns.insert(LookupListRecordset.ColumnNames()[c], LookupListRecordset.Field(c));
    Tag = choice.Code;
    GuardUi(windowTitle(), [&] { Lookup::Deliver(kind_, choice); });
}

void frmHelp::SkipField()
{
    GuardUi(windowTitle(), [&] { Lookup::Skip(kind_); });
    CloseDialog();
}

void frmHelp::NewMaster()
{
    if (!def_ || def_->NewMaster.isEmpty() || !Forms::HasFactory(def_->NewMaster))
        return;
    int64_t rows = 0;
    if (!def_->NewCountSql.isEmpty()) {
        try {
            rows = State().CompanyConnection.Scalar(def_->NewCountSql).ToInt();
        } catch (const DbError&) {
        }
    }
    QWidget* master = Forms::GetByName(def_->NewMaster);
    ShowChild(master);
    FrameOf(master)->move(0, 0);
    if (def_->New == LookupKindDef::NewStep::PressNew && rows > 0) {
        for (auto* b : master->findChildren<QPushButton*>(QStringLiteral("cmd")))
            if (b->property("ControlIndex").toInt() == 0) {
                FieldOrder::FocusIfAble(b);
                b->click();
                break;
            }
    }
    ReturnAfterMaster(FrameOf(master), caller_, callerControl_, openBefore_);
    // LookupKind keeps the kind: the master reads it after its save. The master stays in front.
    caller_ = nullptr;
    CloseDialog();
}

void frmHelp::ReturnAfterMaster(QWidget* masterFrame, QMdiSubWindow* caller, QWidget* control,
    const std::vector<QPointer<QMdiSubWindow>>& before)
{
    QMdiArea* area = MainArea();
    if (!area || !caller || !control || masterFrame == caller)
        return;
    // Once the master is closed, the window that opened the list gets its keys back on the control
    // (a grid's cell) that opened it: left to itself the area would bring up another window, or
    // give the keys to the window's first button, the opener having lost its focus to the list.
    auto* watch = new QObject(area);
    const QPointer<QWidget> frame = masterFrame;
    const QPointer<QMdiSubWindow> back = caller;
    const QPointer<QWidget> target = control;
    // The area brings up the next window while the master's frame is still closing: looked at
    // once that is done.
    Connect(area, &QMdiArea::subWindowActivated, watch, [=] {
        QTimer::singleShot(0, watch, GuardedCall(watch, [=] {
            if (frame && frame->isVisible())
                return;
            watch->deleteLater();
            QMdiArea* area = MainArea();
            if (!area || !back || !target)
                return;
            QMdiSubWindow* active = area->activeSubWindow();
            const bool wasOpen = !active
                || std::any_of(before.begin(), before.end(), [active](const auto& b) { return b == active; });
            if (active != back && !wasOpen)
                return; // a window the master brought up stays in front
            if (active != back)
                area->setActiveSubWindow(back);
            // A grid's edit box put away hands the keys to its grid, which brings the box back.
            QWidget* to = target;
            while (
                to && to != back && !(to->isVisible() && to->isEnabled() && to->focusPolicy() != Qt::NoFocus))
                to = to->parentWidget();
            if (to && to != back && QApplication::focusWidget() != to)
                to->setFocus(Qt::OtherFocusReason);
        }));
    });
}

void frmHelp::CloseDialog()
{
    const QPointer<QMdiSubWindow> caller = caller_;
    const QPointer<QWidget> control = callerControl_;
    const std::vector<QPointer<QMdiSubWindow>> before = openBefore_;
    // The control a choice or skip put the caller's keys on while the list was in front; when
    // none did, the one that opened the list.
    const QPointer<QWidget> resume = caller ? caller->focusWidget() : nullptr;
    QWidget* frame = FrameOf(this);
    frame->close();
    // Closing the list activates whichever window comes next in the area (the shortcut list,
    // say): the keys go back to the window and control that opened it. A window a choice or New
    // brought up stays in front.
    QMdiArea* area = MainArea();
    if (!area || !caller)
        return;
    QMdiSubWindow* active = area->activeSubWindow();
    if (active == caller) {
        // The area gives the window back its keys on the control it had when it was left,
        // which is stale once a choice has moved on.
        const QPointer<QWidget> target = resume ? resume : control;
        if (target && caller->isAncestorOf(target) && target->isVisible() && target->isEnabled()
            && QApplication::focusWidget() != target)
            target->setFocus(Qt::OtherFocusReason);
        return;
    }
    const bool wasOpen = !active || active == frame
        || std::any_of(before.begin(), before.end(), [&](const auto& w) { return w == active; });
    if (!wasOpen)
        return;
    area->setActiveSubWindow(caller);
    if (control && caller->isAncestorOf(control) && control->isVisible() && control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

bool frmHelp::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == txt1) {
            if (key->key() == Qt::Key_Down) {
                MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
                if (MSHFlexGrid1->Rows() > 1)
                    MSHFlexGrid1->SetCurrentCell(StartRow(), 0);
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                CloseDialog();
                return true;
            }
            if (enter) {
                if (txt1->text().isEmpty())
                    SkipField();
                return true;
            }
            return false;
        }
        if (watched == MSHFlexGrid1) {
            if (enter && LookupListRecordset.RecordCount() == 0) {
                // Nothing to take: the list stays for another filter, which the keys go back to.
                txt1->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (enter) {
                GetNameFromGrid();
                CloseDialog();
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                CloseDialog();
                return true;
            }
        }
        return false;
    });
}

void frmHelp::Open(const QString& kind)
{
    State().Params.LookupKind = kind;
    QMdiArea* area = MainArea();
    const QPointer<QMdiSubWindow> caller = area ? area->activeSubWindow() : nullptr;
    const QPointer<QWidget> control = QApplication::focusWidget();
    std::vector<QPointer<QMdiSubWindow>> before;
    if (area)
        for (QMdiSubWindow* w : area->subWindowList())
            before.emplace_back(w);
    if (Forms::IsLoaded<frmHelp>())
        Forms::Unload<frmHelp>();
    frmHelp& dialog = Forms::Get<frmHelp>();
    if (!dialog.listed_) {
        // An empty list that would stay empty: the lookup is refused, the caller as it was.
        Forms::Unload<frmHelp>();
        State().Params.LookupKind.clear();
        return;
    }
    dialog.caller_ = caller;
    dialog.callerControl_ = control;
    dialog.openBefore_ = std::move(before);
    ShowChild(&dialog);
    // The lot lists stay at the dialog's design place; every other list goes to the top-left
    // corner of the client area.
    if (dialog.def_ && dialog.def_->Layout_ == LookupKindDef::Layout::Lot)
        FrameOf(&dialog)->move(DesignPosition());
    else
        FrameOf(&dialog)->move(0, 0);
    // A filter the caller gives (what was typed in its cell) stands in the box as typed there.
    if (const QString filter = Lookup::OpeningFilter(); !filter.isEmpty())
        dialog.txt1->setText(filter);
    dialog.txt1->setFocus(Qt::OtherFocusReason);
}

QPoint frmHelp::DesignPosition()
{
    return { Twips(1200), Twips(1200) };
}

void frmHelp::InstallAsPresenter()
{
    Lookup::SetPresenter(std::make_unique<HelpPresenter>());
}
