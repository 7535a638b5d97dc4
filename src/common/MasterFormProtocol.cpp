#include "common/MasterFormProtocol.h"

#include "common/DateRules.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/GridEntryEditor.h"
#include "common/Lookup.h"
#include "common/NumberText.h"
#include "common/ProposedText.h"
#include "common/ShowingStored.h"
#include "common/WindowParts.h"
#include "db/DatabaseFaults.h"
#include "db/DocumentStamp.h"
#include "db/LedgerRows.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Recordset.h"
#include "platform/WaitCursor.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <set>
#include <utility>

namespace {
const QString NothingToDelete = QStringLiteral("Nothing To Delete..");
const QString DeletionDenied = QStringLiteral("Deletion Denied...");

// The line a rule's message names ("...  Row No. = 3").
const QRegularExpression& RowNo()
{
    static const QRegularExpression pattern(QStringLiteral("Row No\\. = (\\d+)"));
    return pattern;
}

bool SameKey(const Value& a, const Value& b)
{
    // Keys are compared as text, as the windows find them.
    return !a.IsNull() && !b.IsNull() && a.ToText().compare(b.ToText(), Qt::CaseInsensitive) == 0;
}
} // namespace

const QString MasterFormProtocol::NotStored = QStringLiteral("This SrNo. Does Not Exists...");

const QString MasterFormProtocol::DeletedElsewhere
    = QStringLiteral("This Record Has Been Deleted By Another User...");

QString KeyText(const Value& key)
{
    return key.ToText();
}

MasterFormProtocol::MasterFormProtocol(QWidget* form, MasterFormHost* host, Variant variant, Options options)
    : QObject(form)
    , form_(form)
    , host_(host)
    , variant_(variant)
    , options_(std::move(options))
    , keyboard_(new FieldOrder(form))
    , changes_(new TypedChanges(form, options_.Unsaved))
{
    keyboard_->SetAfterLast([this] { FocusSaveOrUpdate(); });
    if (!options_.SearchKind.isEmpty())
        Lookup::RegisterReturn(
            options_.SearchKind, [this](const Lookup::Choice& c) { FindChosen(c.Code); }, form_);
}

std::array<MasterFormProtocol::ButtonDef, 12> MasterFormProtocol::DefaultButtons()
{
    std::array<ButtonDef, 12> defs;
    // One key each: F is First's and S Save's, so Refresh shows H and Search A.
    const char* captions[12] = { "&New", "&Save", "&Update", "&Previous", "Nex&t", "&Delete", "Refres&h",
        "&First", "&Last", "&Reports", "Se&arch", "" };
    for (int i = 0; i < 12; ++i)
        defs[size_t(i)].Caption = QString::fromLatin1(captions[i]);
    defs[Extra].Present = false;
    return defs;
}

void MasterFormProtocol::CreateButtons(QWidget* parent, std::array<ButtonDef, 12> defs)
{
    buttons_ = std::move(defs);
    for (int i = 0; i < 12; ++i) {
        const ButtonDef& s = buttons_[size_t(i)];
        if (!s.Present)
            continue;
        auto* b = new QPushButton(s.Caption, parent);
        SetControlIndex(b, QStringLiteral("cmd"), i);
        b->setAutoDefault(true); // Enter on a focused button presses it
        Connect(b, &QPushButton::clicked, this, [this, i] { Clicked(i); });
        cmd[size_t(i)] = b;
    }
    cmdExit = new QPushButton(QStringLiteral("E&xit"), parent);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(true);
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(form_)->close(); });
    changes_->CloseOnEsc();
    form_->installEventFilter(this);
}

void MasterFormProtocol::ButtonsAsShown()
{
    // Windows lay the buttons out in rows and frames of their own, in another order than they
    // are made, and put buttons of their own beside them: Tab goes along each row as it stands,
    // from the left, row after row.
    std::set<QWidget*> rows;
    for (QPushButton* b : cmd)
        if (b)
            rows.insert(b->parentWidget());
    rows.insert(cmdExit->parentWidget());
    // The window's own buttons beside them: those of the same frames (the window's own frame
    // holds its lookup buttons too, which stay where they are).
    std::set<QWidget*> ours(cmd.begin(), cmd.end());
    ours.insert(cmdExit);
    std::vector<QWidget*> buttons;
    for (QWidget* row : rows)
        for (QPushButton* b : row->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
            if ((row != form_ || ours.count(b)) && b->isVisibleTo(form_) && (b->focusPolicy() & Qt::TabFocus))
                buttons.push_back(b);
    auto place = [this](const QWidget* w) { return QRect(w->mapTo(form_, QPoint(0, 0)), w->size()); };
    std::sort(buttons.begin(), buttons.end(),
        [&](const QWidget* a, const QWidget* b) { return place(a).center().y() < place(b).center().y(); });
    // Buttons level with the first of a row, within half a height, stand in that row.
    std::vector<QWidget*> order;
    for (size_t first = 0; first < buttons.size();) {
        const QRect head = place(buttons[first]);
        size_t end = first + 1;
        while (
            end < buttons.size() && place(buttons[end]).center().y() - head.center().y() < head.height() / 2)
            ++end;
        std::vector<QWidget*> row(
            buttons.begin() + std::ptrdiff_t(first), buttons.begin() + std::ptrdiff_t(end));
        std::sort(row.begin(), row.end(),
            [&](const QWidget* a, const QWidget* b) { return place(a).left() < place(b).left(); });
        order.insert(order.end(), row.begin(), row.end());
        first = end;
    }
    SetTabChain(order.data(), order.size());
}

void MasterFormProtocol::Clicked(int index)
{
    std::optional<WaitCursor> busy;
    if (options_.BusyCursor)
        busy.emplace();
    GuardUi(options_.Title, [&] {
        try {
            Run(index);
        } catch (const RecordChangedError& e) {
            // A step of the window's own that found the entry changed or gone elsewhere.
            TellRefusal(e.Message(), MsgIcon::Information, options_.Title);
        } catch (const DbError& e) {
            // A read the step needed failed (a busy or damaged database): the step stops there,
            // told once, instead of going on to fail or wait again.
            DatabaseFaults::Tell(e, NotDone(index), options_.Title);
        }
    });
}

QString MasterFormProtocol::NotDone(int index)
{
    switch (index) {
    case New:
        return DatabaseFaults::NewEntryNotStarted;
    case Save:
        return DatabaseFaults::EntryNotSaved;
    case Update:
        return DatabaseFaults::EntryNotUpdated;
    case Delete:
        return DatabaseFaults::EntryNotDeleted;
    case Refresh:
        return DatabaseFaults::ListNotRead;
    case Previous:
    case Next:
    case First:
    case Last:
    case Search:
        return DatabaseFaults::EntryNotShown;
    default:
        return DatabaseFaults::ActionNotCompleted;
    }
}

void MasterFormProtocol::Run(int index)
{
    const ButtonDef& s = buttons_[size_t(index)];
    if (s.Inert)
        return;
    // Save and Update store what the line grids show: a box typed into and not yet left puts
    // its text into its cell first, and a text its cell refuses stops them.
    if (index == Save || index == Update)
        for (GridEntryEditor* lines : form_->findChildren<GridEntryEditor*>())
            if (!lines->TakeBox())
                return;
    if (s.Action) {
        s.Action();
        return;
    }
    switch (index) {
    case New:
        AddRecord();
        FieldOrder::FocusIfAble(host_->FirstField());
        break;
    case Save:
        SaveRecord();
        break;
    case Update:
        UpdateRecord();
        break;
    case Previous:
        MovePrevious();
        break;
    case Next:
        MoveNext();
        break;
    case Delete:
        DeleteRecord();
        break;
    case Refresh:
        RefreshRecords();
        break;
    case First:
        MoveFirst();
        break;
    case Last:
        MoveLast();
        break;
    case Reports:
        if (variant_ == Variant::HeldRows)
            AllowLan();
        host_->ShowReports();
        break;
    case Search:
        SearchRecord();
        break;
    default:
        break;
    }
}

QString MasterFormProtocol::TitleFor(const QString& specific) const
{
    return specific.isEmpty() ? options_.Title : specific;
}

void MasterFormProtocol::AddButtons()
{
    addState_ = true;
    for (int i = 0; i < 12; ++i)
        if (QPushButton* b = cmd[size_t(i)])
            b->setEnabled((i == Save || i == Refresh) && !buttons_[size_t(i)].Inert);
    host_->ButtonsChanged(true);
    MarkShown();
}

void MasterFormProtocol::BrowseButtons()
{
    addState_ = false;
    for (int i = 0; i < 12; ++i)
        if (QPushButton* b = cmd[size_t(i)])
            b->setEnabled(i != Save && i != Refresh && !buttons_[size_t(i)].Inert);
    host_->ButtonsChanged(false);
    MarkShown();
}

void MasterFormProtocol::FocusNewOrFirst()
{
    if (!FieldOrder::FocusIfAble(cmd[New]))
        FieldOrder::FocusIfAble(host_->FirstField());
}

void MasterFormProtocol::FocusSaveOrUpdate()
{
    if (!FieldOrder::FocusIfAble(cmd[Save]))
        FieldOrder::FocusIfAble(cmd[Update]);
}

bool MasterFormProtocol::IsNewEntry() const
{
    if (options_.UnsavedWhenSaveEnabled)
        return cmd[Save] && cmd[Save]->isEnabled();
    return host_->KeyBoxText().trimmed().isEmpty();
}

int MasterFormProtocol::IndexOfCurrent() const
{
    for (size_t i = 0; i < keys_.size(); ++i)
        if (SameKey(keys_[i], current_))
            return int(i);
    return -1;
}

void MasterFormProtocol::ShowKey(const Value& key)
{
    // The key shown moves only once its row is on screen: a row that could not be read leaves
    // the fields and the key they belong to together (an update must not write one row's fields
    // over another). Its amounts stand as stored.
    {
        const ShowingStored shown(form_);
        host_->ShowRecord(key);
    }
    current_ = key;
    stale_ = false;
    MarkShown();
}

void MasterFormProtocol::Open(const std::optional<Value>& start, const Shown& shown)
{
    State().MessageSeparator = Separators::Entry;
    try {
        OpenRows(start, shown);
    } catch (const DbError& e) {
        // Told once; the window opens empty in the add state and its next step reads again.
        DatabaseFaults::Tell(e, DatabaseFaults::ListNotRead, options_.Title);
        // Opened to show one stored document: a blank entry in its place would take what the
        // user types for a correction of it.
        if (start) {
            NotOpened();
            return;
        }
        keys_.clear();
        current_ = Value();
        AddButtons();
        // What it proposes in a new entry (the book of the voucher it would have shown, the date)
        // was not read either: nothing is left blank once the lock has gone.
        if (e.IsBusy())
            OpenWhenReadable();
    }
}

void MasterFormProtocol::NotOpened()
{
    if (Forms::Loading())
        throw WindowNotOpened();
    closing_ = true;
    FrameOf(form_)->close();
}

bool MasterFormProtocol::ReadingAgain() const
{
    return openAgain_ && openAgain_->isActive();
}

void MasterFormProtocol::OpenWhenReadable()
{
    if (!openAgain_) {
        openAgain_ = new QTimer(this);
        // A look a few times a second that never waits: the window answers meanwhile.
        openAgain_->setInterval(250);
        Connect(openAgain_, &QTimer::timeout, this, [this] { OpenIfReadable(); });
    }
    openAgain_->start();
}

void MasterFormProtocol::OpenIfReadable()
{
    // The user took the entry over (typed into it, read its rows by a step of their own): it is
    // theirs.
    if (!addState_ || !current_.IsNull() || !keys_.empty() || HasTypedChanges()) {
        openAgain_->stop();
        return;
    }
    if (!Database::ReadableNow(State().CompanyConnection.Path()))
        return;
    openAgain_->stop();
    try {
        OpenRows(std::nullopt, {});
    } catch (const DbError& e) {
        // Taken again meanwhile: looked for once more; any other failure is told.
        if (e.IsBusy())
            openAgain_->start();
        else
            DatabaseFaults::Tell(e, DatabaseFaults::ListNotRead, options_.Title);
    }
}

void MasterFormProtocol::OpenRows(const std::optional<Value>& start, const Shown& shown)
{
    const Database& db = State().CompanyConnection;
    std::optional<ReadSnapshot> reads;
    reads.emplace(db);
    keys_ = host_->ReadKeys();
    if (start) {
        // The document is shown from the read that found it standing as the opener's line showed it.
        for (const Value& k : keys_)
            if (SameKey(k, *start)) {
                if (shown && !shown(db)) {
                    reads.reset();
                    // Its serial was drawn again after it was deleted, or it was changed since its
                    // line was read: what stands under the serial now is not what the line showed.
                    MsgBox(RecordChangedError::Text, MsgButtons::Ok, MsgIcon::Information, options_.Title);
                    NotOpened();
                    return;
                }
                ShowKey(k);
                reads.reset();
                BrowseButtons();
                return;
            }
        reads.reset();
        // Deleted at another workstation since its line was read: no other document stands in
        // for it.
        MsgBox(NotStored, MsgButtons::Ok, MsgIcon::Information, options_.Title);
        NotOpened();
        return;
    }
    reads.reset();
    if (variant_ == Variant::KeyList || int(keys_.size()) < options_.OpenInAddStateBelow || keys_.empty()) {
        AddRecord();
        return;
    }
    ShowKey(keys_.front());
    BrowseButtons();
}

void MasterFormProtocol::AddRecord()
{
    {
        // The new entry's defaults are read under one lock, taken before anything is cleared: a
        // database held at another workstation refuses New with the window as it was.
        const ReadSnapshot reads(State().CompanyConnection);
        const ShowingStored emptied(form_);
        host_->ClearForNew();
    }
    current_ = Value();
    stale_ = false;
    AddButtons();
}

void MasterFormProtocol::ReRead()
{
    if (variant_ == Variant::HeldRows)
        AllowLan();
    else
        NavigateRecordSet();
}

void MasterFormProtocol::ReOpenRecSet()
{
    keys_ = host_->ReadKeys();
}

void MasterFormProtocol::NavigateRecordSet()
{
    keys_ = host_->ReadKeys();
}

bool MasterFormProtocol::AllowLan()
{
    // A failed re-read ends the step that asked for it (DbError): it would otherwise act on
    // rows it could not read, or wait for the same lock again.
    ReOpenRecSet();
    if (keys_.empty() && !addState_ && options_.CloseWhenEmptied) {
        // Another workstation emptied the book: nothing is left to show.
        current_ = Value();
        closing_ = true;
        MsgBox(DeletedElsewhere, MsgButtons::Ok, MsgIcon::Information, options_.Title);
        FrameOf(form_)->close();
        return false;
    }
    if (current_.IsNull() || IndexOfCurrent() >= 0)
        return true;
    // The shown row was deleted elsewhere: back to the first row (none when the list is empty).
    current_ = keys_.empty() ? Value() : keys_.front();
    return false;
}

bool MasterFormProtocol::RowStillThere()
{
    return variant_ == Variant::HeldRows ? AllowLan()
                                         : (NavigateRecordSet(), IndexOfCurrent() >= 0 || current_.IsNull());
}

void MasterFormProtocol::LeaveGoneRow()
{
    // Nothing of the gone entry stays on the screen, what New keeps neither.
    {
        const ShowingStored emptied(form_);
        host_->ClearGone();
    }
    if (variant_ == Variant::KeyList)
        current_ = keys_.empty() ? Value() : keys_.front();
    if (current_.IsNull()) {
        AddRecord();
    } else {
        ShowKey(current_);
        BrowseButtons();
    }
}

bool MasterFormProtocol::ReReadForMove()
{
    if (RowStillThere())
        return true;
    if (closing_)
        return false;
    // What was typed into the gone row cannot be stored: it goes with the row, and the fields
    // never stand over another row's key.
    MsgBox(DeletedElsewhere, MsgButtons::Ok, MsgIcon::Information, options_.Title);
    LeaveGoneRow();
    return true;
}

bool MasterFormProtocol::ShownRowStillThere()
{
    if (RowStillThere())
        return true;
    if (closing_)
        return false;
    // Nothing is written over, or deleted instead of, a row another workstation removed.
    if (options_.RowGone.isEmpty())
        MsgBox(RecordChangedError::Text, MsgButtons::Ok, MsgIcon::Information, options_.Title);
    else
        MsgBox(options_.RowGone, MsgButtons::Ok, MsgIcon::Critical, options_.Title);
    LeaveGoneRow();
    return false;
}

void MasterFormProtocol::TellRefusal(const QString& text, MsgIcon icon, const QString& title)
{
    MsgBox(text, MsgButtons::Ok, icon, title);
    if (text == RecordChangedError::Text)
        AfterChangedElsewhere();
}

void MasterFormProtocol::AfterChangedElsewhere()
{
    bool there = true;
    try {
        there = RowStillThere();
    } catch (const DbError&) {
        // Not read now: Refresh reads it later.
    }
    if (closing_)
        return;
    if (!there) {
        LeaveGoneRow();
        if (!FieldOrder::FocusIfAble(cmd[New]))
            FieldOrder::FocusIfAble(host_->FirstField());
        return;
    }
    OfferRefresh();
}

void MasterFormProtocol::LoadRecord()
{
    if (variant_ == Variant::HeldRows) {
        AllowLan();
        if (!current_.IsNull())
            ShowKey(current_);
        return;
    }
    const QString text = host_->KeyBoxText().trimmed();
    if (text.isEmpty())
        return;
    ShowKey(Value(text));
    BrowseButtons();
}

void MasterFormProtocol::ShowEnd(bool first)
{
    MsgBox(first ? options_.FirstRecord : options_.LastRecord, MsgButtons::Ok, MsgIcon::Information,
        options_.EndTitle);
}

void MasterFormProtocol::Step(int delta)
{
    const bool forward = delta > 0;
    if (variant_ == Variant::HeldRows) {
        if (!ReReadForMove() || keys_.empty())
            return;
        // Past either end: the message, and the end row shown again.
        const int i = std::max(IndexOfCurrent(), 0) + delta;
        if (i < 0 || i >= int(keys_.size())) {
            ShowEnd(!forward);
            // The end row is shown again, unless that would drop what was typed into it.
            const Value& end = forward ? keys_.back() : keys_.front();
            if (SameKey(end, current_) && HasTypedChanges())
                return;
            if (MayLeave())
                ShowKey(end);
            return;
        }
        if (MayLeave())
            ShowKey(keys_[size_t(i)]);
        return;
    }
    if (host_->KeyBoxText().trimmed().isEmpty())
        return;
    if (!ReReadForMove() || keys_.empty())
        return;
    // A key not in the list counts as standing after the last one.
    int current = IndexOfCurrent();
    if (current < 0)
        current = int(keys_.size());
    const int i = current + delta;
    if (i < 0 || i >= int(keys_.size())) {
        ShowEnd(!forward); // the shown row stays
        return;
    }
    if (!MayLeave())
        return;
    ShowKey(keys_[size_t(i)]);
    BrowseButtons();
}

void MasterFormProtocol::MovePrevious()
{
    Step(-1);
}

void MasterFormProtocol::MoveNext()
{
    Step(+1);
}

void MasterFormProtocol::MoveToEnd(bool last)
{
    if (!ReReadForMove() || keys_.empty() || !MayLeave())
        return;
    ShowKey(last ? keys_.back() : keys_.front());
    if (variant_ == Variant::KeyList)
        BrowseButtons();
}

void MasterFormProtocol::MoveFirst()
{
    MoveToEnd(false);
}

void MasterFormProtocol::MoveLast()
{
    MoveToEnd(true);
}

bool MasterFormProtocol::ValidateRecord()
{
    ValidationMessage.clear();
    if (variant_ == Variant::HeldRows && !AllowLan() && closing_)
        return false;
    // A date box holding a typed text that is no date: no document sees it, the window says it.
    failed_ = TypedDateRefusals(form_);
    failed_ << host_->CheckRules();
    for (const QString& m : failed_)
        ValidationMessage += m + State().MessageSeparator;
    return failed_.isEmpty();
}

void MasterFormProtocol::NameFields(std::vector<std::pair<QString, QWidget*>> fields)
{
    ruleFields_ = std::move(fields);
}

void MasterFormProtocol::NameCells(
    GridEntryEditor* lines, const std::vector<std::pair<QString, int>>& columns)
{
    for (const auto& [text, column] : columns)
        ruleCells_.push_back({ lines, text, column });
}

std::function<void()> MasterFormProtocol::NamedField(const QStringList& messages) const
{
    for (const QString& m : messages) {
        if (QWidget* field = host_->FieldOfRule(m))
            return [field = QPointer<QWidget>(field)] { FocusNamedField(field); };
        // A date box's own refusal, or a rule that refuses the date it holds as the box does.
        for (DatePicker* box : form_->findChildren<DatePicker*>())
            if (box->isEnabled() && ShownOrOnAPage(box, form_) && box->HeldRefusal() == m)
                return [field = QPointer<QWidget>(box->Editor())] { FocusNamedField(field); };
        // A message of a line names its cell before a box of the same words.
        const QRegularExpressionMatch row = RowNo().match(m);
        std::function<void()> cell;
        for (const RuleCell& c : ruleCells_)
            if (m.startsWith(c.Text)) {
                const int line = row.hasMatch() ? row.captured(1).toInt() : 1;
                cell = [lines = QPointer<GridEntryEditor>(c.Lines), line, column = c.Column] {
                    if (lines)
                        lines->BeginAt(line, column);
                };
                break;
            }
        if (cell && row.hasMatch())
            return cell;
        // A rule may name one of two boxes, only one of which the window shows or enables.
        QWidget* named = nullptr;
        for (const auto& [text, field] : ruleFields_)
            if (m.startsWith(text) && ShownOrOnAPage(field, form_) && (!named || !named->isEnabled()))
                named = field;
        if (named)
            return [field = QPointer<QWidget>(named)] { FocusNamedField(field); };
        if (cell)
            return cell;
        if (auto byName = NamedByItsName(m))
            return byName;
    }
    return {};
}

std::function<void()> MasterFormProtocol::NamedByItsName(const QString& message) const
{
    // "Paid Amount Cannot Be Negative...", "BillAmt Cannot Be Negative...  Row No. = 1": a message
    // that begins with a box's name, or with the heading of a line grid's typed column, names that
    // box or that line's cell. The longest name that fits wins.
    auto begins = [&message](const QString& name) {
        const QString n = name.trimmed();
        return !n.isEmpty() && message.startsWith(n)
            && (message.size() == n.size() || !message.at(n.size()).isLetterOrNumber());
    };
    qsizetype longest = 0;
    std::function<void()> keys;
    const QRegularExpressionMatch row = RowNo().match(message);
    if (row.hasMatch())
        for (GridEntryEditor* lines : form_->findChildren<GridEntryEditor*>()) {
            const auto& columns = lines->Columns();
            for (int c = 0; c < int(columns.size()); ++c) {
                using Kind = GridEntryEditor::Column::Kind;
                const Kind kind = columns[size_t(c)].Type;
                const QString& title = columns[size_t(c)].Title;
                if (kind == Kind::RowNo || kind == Kind::Code || kind == Kind::Computed
                    || columns[size_t(c)].WidthTwips == 0 || !begins(title)
                    || title.trimmed().size() <= longest)
                    continue;
                longest = title.trimmed().size();
                keys = [lines = QPointer<GridEntryEditor>(lines), line = row.captured(1).toInt(), c] {
                    if (lines)
                        lines->BeginAt(line, c);
                };
            }
        }
    if (keys)
        return keys;
    QWidget* box = nullptr;
    for (QWidget* w : form_->findChildren<QWidget*>()) {
        // A box's name is its caption, without the caption's colon.
        QString name = w->accessibleName().trimmed();
        while (name.endsWith(u':'))
            name = name.chopped(1).trimmed();
        if (name.size() > longest && begins(name) && ShownOrOnAPage(w, form_)) {
            longest = name.size();
            box = w;
        }
    }
    if (!box)
        return {};
    return [field = QPointer<QWidget>(box)] { FocusNamedField(field); };
}

void MasterFormProtocol::Refuse(
    const QString& text, const QString& title, const std::function<void()>& keysTo)
{
    MsgBox(text, MsgButtons::Ok, MsgIcon::Critical, title);
    if (keysTo)
        keysTo();
}

bool MasterFormProtocol::VerifyTable()
{
    ValidationMessage.clear();
    if (current_.IsNull())
        return true;
    QStringList failed = host_->FailedGuards(current_);
    // Several columns of one kind of document name the record once.
    failed.removeDuplicates();
    for (const QString& m : failed)
        ValidationMessage += m + QStringLiteral("\r\n");
    return failed.isEmpty();
}

void MasterFormProtocol::RecheckRules()
{
    // Rules that read other rows (a unique name, a bill number) again under the write lock, so
    // that a row saved meanwhile at another workstation cannot slip past them.
    ValidationMessage.clear();
    const QStringList failed = host_->CheckRules();
    if (failed.isEmpty())
        return;
    for (const QString& m : failed)
        ValidationMessage += m + State().MessageSeparator;
    throw WriteRefused { ValidationMessage, TitleFor(options_.ValidationTitle), NamedField(failed) };
}

QString MasterFormProtocol::DeniedText() const
{
    // Each holder is named: a record held by an opening lot or a receipt's book shows in no ledger,
    // and the user would have nothing to look for.
    return ValidationMessage.isEmpty() ? DeletionDenied
                                       : DeletionDenied + QStringLiteral("\r\n") + ValidationMessage;
}

bool MasterFormProtocol::RunWrite(const QString& notDone, const std::function<void(const Database&)>& write)
{
    const Database& db = State().CompanyConnection;
    // Whatever ends the write before its commit, the window hears of it.
    struct Undo {
        MasterFormHost* host;
        bool committed = false;
        ~Undo()
        {
            if (!committed)
                host->WriteFailed();
        }
    } undo { host_ };
    try {
        Transaction tx(db, Transaction::Kind::Immediate);
        write(db);
        tx.Commit();
        undo.committed = true;
        return true;
    } catch (const WriteRefused& refused) {
        // A rule or guard that another workstation broke since the checks before the write.
        Refuse(refused.Text, refused.Title, refused.KeysTo);
    } catch (const RecordChangedError& e) {
        TellRefusal(e.Message(), MsgIcon::Information, options_.Title);
    } catch (const LedgerRows::UnbalancedDocument& e) {
        // Ledger rows that would not balance are refused by the posting before anything lands.
        MsgBox(e.Why(), MsgButtons::Ok, MsgIcon::Critical, options_.Title);
    } catch (const DbError& e) {
        DatabaseFaults::Tell(e, notDone, options_.Title);
    }
    return false;
}

bool MasterFormProtocol::ValidateOrSay()
{
    if (ValidateRecord())
        return true;
    // A window closing because another workstation emptied its book has said so already.
    if (!closing_)
        Refuse(ValidationMessage, TitleFor(options_.ValidationTitle), NamedField(failed_));
    return false;
}

void MasterFormProtocol::SaveRecord()
{
    if (!CheckWriteAccess(options_.Title))
        return;
    Value key;
    {
        const HeldDocument held(host_);
        if (!ValidateOrSay())
            return;
        if (!RunWrite(DatabaseFaults::EntryNotSaved, [&](const Database& db) {
                RecheckRules();
                key = host_->WriteNew(db);
            }))
            return;
    }
    current_ = key;
    host_->SetKeyBox(key);
    try {
        ReOpenRecSet();
    } catch (const DbError&) {
        // Saved: the list is read again at the next step.
        keys_.push_back(key);
    }
    BrowseButtons();
    // The keys are on New before the window's after-step: a print it shows gives them back there
    // when it closes, never to the button next to Save (the cheque's print).
    FieldOrder::FocusIfAble(cmd[New]);
    AfterWrite([&] { host_->AfterSave(); });
    MarkShown();
    if (options_.CloseAfterSaveKinds.contains(State().Params.LookupKind)) {
        FrameOf(form_)->close();
        return;
    }
    FieldOrder::FocusIfAble(cmd[New]);
}

void MasterFormProtocol::UpdateRecord()
{
    if (!CheckWriteAccess(options_.Title))
        return;
    if (!ShownRowStillThere())
        return;
    {
        const HeldDocument held(host_);
        if (!ValidateOrSay())
            return;
        if (!Confirm(options_.Confirm, QStringLiteral("Update Current Record")))
            return;
        if (!ShownRowStillThere())
            return;
        const Value key = current_.IsNull() ? Value(host_->KeyBoxText().trimmed()) : current_;
        if (!RunWrite(DatabaseFaults::EntryNotUpdated, [&](const Database& db) {
                RecheckRules();
                host_->WriteUpdate(db, key);
            }))
            return;
    }
    AfterWrite([&] { host_->AfterUpdate(); });
    MarkShown();
}

void MasterFormProtocol::AfterWrite(const std::function<void()>& then)
{
    // What follows a write shows the entry as it is now stored.
    const ShowingStored shown(form_);
    try {
        then();
    } catch (const DbError& e) {
        // The write landed; only showing what it left failed, and is told as that.
        DatabaseFaults::Tell(e, DatabaseFaults::EntryNotShown, options_.Title);
    }
}

void MasterFormProtocol::DeleteRecord()
{
    if (!CheckWriteAccess(options_.Title))
        return;
    if (options_.GuardsBeforeConfirm && !current_.IsNull() && (!ShownRowStillThere() || !DeleteAllowed()))
        return;
    if (!Confirm(options_.Confirm, QStringLiteral("Delete Current Record"))) {
        if (options_.NothingToDeleteOnNo)
            MsgBox(NothingToDelete);
        return;
    }
    if (!ShownRowStillThere())
        return;
    if (keys_.empty() || current_.IsNull()) {
        MsgBox(NothingToDelete);
        return;
    }
    if (!DeleteAllowed())
        return;
    const int at = IndexOfCurrent();
    const Value key = current_;
    const QString second = host_->DeleteQuestion(key);
    if (!second.isEmpty() && !Confirm(second, QStringLiteral("Delete Current Record")))
        return;
    if (!RunWrite(DatabaseFaults::EntryNotDeleted, [&](const Database& db) {
            // The guards again, under the write lock: another workstation may have posted a row
            // naming this key since they were read.
            if (!VerifyTable())
                throw WriteRefused { DeniedText(), TitleFor(options_.GuardTitle), {} };
            if (second.isEmpty() && !host_->DeleteQuestion(key).isEmpty())
                throw RecordChangedError();
            host_->WriteDelete(db, key);
        }))
        return;
    try {
        variant_ == Variant::HeldRows ? ReOpenRecSet() : NavigateRecordSet();
    } catch (const DbError&) {
        // Deleted: the list read before stands without the key until the next step reads it.
        if (at >= 0 && at < int(keys_.size()))
            keys_.erase(keys_.begin() + at);
    }
    AfterWrite([&] { ShowAfterDelete(at); });
}

void MasterFormProtocol::ShowAfterDelete(int at)
{
    host_->AfterDelete();
    // A new entry after a delete: the Delete button that had the keys is disabled now, and
    // they would fall to Exit, where Enter closes the window.
    auto newEntry = [this] {
        AddRecord();
        FieldOrder::FocusIfAble(host_->FirstField());
    };
    if (keys_.empty() || options_.NewAfterDelete) {
        newEntry();
        return;
    }
    // The row before the deleted one; when the first went, the next row (held rows) or a new
    // entry (key list).
    if (variant_ == Variant::KeyList && at <= 0) {
        newEntry();
        return;
    }
    ShowKey(keys_[size_t(std::clamp(at - 1, 0, int(keys_.size()) - 1))]);
    BrowseButtons();
    // Left on Delete, the keys would be one Enter from deleting the row shown now.
    FocusNewOrFirst();
}

bool MasterFormProtocol::DeleteAllowed()
{
    const QString refusal = host_->DeleteRefusal(current_);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MsgButtons::Ok, MsgIcon::Critical, options_.Title);
        return false;
    }
    if (!VerifyTable()) {
        MsgBox(DeniedText(), MsgButtons::Ok, MsgIcon::Critical, TitleFor(options_.GuardTitle));
        return false;
    }
    return true;
}

void MasterFormProtocol::OfferRefresh()
{
    QPushButton* refresh = cmd[Refresh];
    if (addState_ || current_.IsNull() || !refresh || buttons_[Refresh].Inert)
        return;
    stale_ = true;
    refresh->setEnabled(true);
}

void MasterFormProtocol::RefreshRecords()
{
    if (variant_ == Variant::HeldRows && !AllowLan() && closing_)
        return;
    if (stale_ && !current_.IsNull()) {
        // The row another workstation changed is loaded again as it stands now (the first row
        // when it is gone), once what was typed into it may go.
        if (!MayLeave())
            return;
        if (variant_ == Variant::KeyList)
            NavigateRecordSet();
        if (keys_.empty()) {
            AddRecord();
        } else {
            ShowKey(IndexOfCurrent() >= 0 ? current_ : keys_.front());
            BrowseButtons();
        }
        if (!FieldOrder::FocusIfAble(host_->FirstField()))
            FieldOrder::FocusIfAble(cmd[New]);
        return;
    }
    if (ConfirmNotSaved() != QStringLiteral("YES"))
        return;
    variant_ == Variant::HeldRows ? ReOpenRecSet() : NavigateRecordSet();
    if (keys_.empty()) {
        AddRecord();
    } else {
        ShowKey(keys_.front());
        BrowseButtons();
    }
    // Refresh itself is disabled now: the keys go to the first field (or New), not on to Exit,
    // where the next Enter would close the window.
    if (!FieldOrder::FocusIfAble(host_->FirstField()))
        FieldOrder::FocusIfAble(cmd[New]);
}

void MasterFormProtocol::SearchRecord()
{
    if (!options_.SearchKind.isEmpty()) {
        Lookup::Show(options_.SearchKind);
        return;
    }
    if (options_.SearchPrompt.isEmpty())
        return;
    const auto answer = Dialogs().Input(options_.SearchPrompt, QStringLiteral("Search Entry"), QString());
    if (!answer || answer->trimmed().isEmpty() || (!options_.SearchByText && !IsNumericText(*answer)))
        return;
    const std::optional<Value> key = host_->FindDocument(answer->trimmed());
    if (!key) {
        MsgBox(options_.SearchNotFound, MsgButtons::Ok, MsgIcon::None, QStringLiteral("Search Entry"));
        return;
    }
    ReRead();
    ShowKey(*key);
    BrowseButtons();
}

void MasterFormProtocol::FindRecord(const QString& tag)
{
    if (variant_ == Variant::KeyList) {
        // The key-list masters close on an empty choice and start a new entry on an unknown one.
        if (tag.trimmed().isEmpty()) {
            FrameOf(form_)->close();
            return;
        }
        NavigateRecordSet();
        for (const Value& k : keys_)
            if (SameKey(k, Value(tag.trimmed()))) {
                ShowKey(k);
                BrowseButtons();
                State().Params.LookupKind.clear();
                return;
            }
        AddRecord();
        State().Params.LookupKind.clear();
        return;
    }
    AllowLan();
    for (const Value& k : keys_)
        if (SameKey(k, Value(tag.trimmed()))) {
            ShowKey(k);
            BrowseButtons();
            break;
        }
    State().Params.LookupKind.clear();
}

void MasterFormProtocol::FindChosen(const QString& tag)
{
    if (!MayLeave()) {
        State().Params.LookupKind.clear();
        return;
    }
    FindRecord(tag);
}

QString MasterFormProtocol::ConfirmNotSaved()
{
    return ConfirmLeaving();
}

bool MasterFormProtocol::AskUnsaved()
{
    return changes_->Ask();
}

bool MasterFormProtocol::ShowFromSearch(const QString& serial, const QString& title,
    const std::function<bool(qlonglong)>& exists, const std::function<bool()>& unsavedInput)
{
    bool shown = false;
    // Asked of this search only, whatever becomes of it.
    const Shown expected = std::exchange(expected_, nullptr);
    GuardUi(title, [&] {
        const QString s = serial.trimmed();
        if (s.isEmpty()) {
            FrameOf(form_)->close();
            return;
        }
        bool ok = false;
        const qlonglong srNo = s.toLongLong(&ok);
        if (!ok || !exists(srNo)) {
            MsgBox(NotStored, MsgButtons::Ok, MsgIcon::Information, title);
            return;
        }
        if ((unsavedInput() || HasTypedChanges()) && !AskUnsaved())
            return;
        bool stands = true;
        {
            const Database& db = State().CompanyConnection;
            const ReadSnapshot reads(db);
            stands = !expected || expected(db);
            if (stands) {
                host_->SetKeyBox(Value(srNo));
                LoadRecord();
            }
        }
        if (!stands) {
            // Another document took the serial of the one the line showed, or it changed since.
            MsgBox(RecordChangedError::Text, MsgButtons::Ok, MsgIcon::Information, title);
            return;
        }
        shown = true;
    });
    return shown;
}

bool MasterFormProtocol::ActOnStored(const std::function<void()>& act)
{
    if (current_.IsNull() || IsNewEntry()) {
        act();
        return true;
    }
    bool stands = false;
    {
        const Database& db = State().CompanyConnection;
        const ReadSnapshot reads(db);
        if (const DocumentStamp* stamp = host_->ShownStamp(); stamp && stamp->IsTaken()) {
            try {
                stamp->CheckStands(db);
                stands = true;
            } catch (const RecordChangedError&) {
            }
        } else {
            const std::vector<Value> keys = host_->ReadKeys();
            stands
                = std::any_of(keys.begin(), keys.end(), [&](const Value& k) { return SameKey(k, current_); });
        }
    }
    if (!stands) {
        TellRefusal(RecordChangedError::Text, MsgIcon::Information, options_.Title);
        return false;
    }
    act();
    return true;
}

bool MasterFormProtocol::HasTypedChanges() const
{
    return changes_->HasChanges();
}

void MasterFormProtocol::LeaveOut(QWidget* box)
{
    changes_->LeaveOut(box);
}

void MasterFormProtocol::MarkShown()
{
    changes_->MarkShown();
    // What a stored entry shows is the user's, as typed: no proposal takes its place.
    ShownAsStored(form_, !current_.IsNull());
}

QString MasterFormProtocol::ConfirmLeaving()
{
    if (!HasTypedChanges())
        return QStringLiteral("YES");
    return AskUnsaved() ? QStringLiteral("YES") : QStringLiteral("NO");
}

bool MasterFormProtocol::CanClose()
{
    return ConfirmLeaving() == QStringLiteral("YES");
}

void MasterFormProtocol::AnswerUnload(QEvent* query)
{
    if (!closing_)
        changes_->AnswerUnload(query);
}

void MasterFormProtocol::AskBeforeClosing()
{
    changes_->AskBeforeClosing([this] { return closing_; });
}

bool MasterFormProtocol::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if (watched == form_ && event->type() == QEvent::Show)
            ButtonsAsShown();
        return QObject::eventFilter(watched, event);
    });
}
