#include "AppTestSupport.h"

#include "app/MenuDispatch.h"
#include "app/MenuTable.h"
#include "app/RegisterWindows.h"
#include "books/frmOnLine.h"
#include "common/DrillDown.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/MasterFormHost.h"
#include "common/MasterFormProtocol.h"
#include "common/MissingLines.h"
#include "common/OnLineModes.h"
#include "common/frmHelp.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"

#include "InjectedFaults.h"
#include "Waits.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <set>

namespace {

class EveryWindowUnderALockTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        RegisterWindows();
    }
};

// Every registered window opened while another workstation holds the company past the busy
// wait: a box that tells it is titled by the window that waited, never by the program or by
// what opened the window, and a window that could not read what it shows as it loads does not
// open at all (an entry window opens on a new entry, as its own refusal said).
TEST_F(EveryWindowUnderALockTest, AWindowOpensWholeOrNotAtAllAndTellsTheLockUnderItsTitle)
{
    // Shown only while no company is open.
    const QStringList notWithACompany { QStringLiteral("frmcompanymaster") };
    const QString opener = QStringLiteral("The Opener");
    dialogs->AgreeToEverything(true);
    ModalsCancelled cancelled;
    int refused = 0, told = 0;
    for (const QString& name : Forms::FactoryNames()) {
        if (notWithACompany.contains(name))
            continue;
        SCOPED_TRACE(name.toStdString());
        dialogs->Clear();
        Db().SetBusyTimeout(20);
        QPointer<QWidget> form;
        size_t toldLoading = 0;
        {
            HeldDatabase held(State().DatabasePath);
            bool loaded = false;
            GuardUi(opener, [&] {
                form = Forms::GetByName(name);
                loaded = true;
                toldLoading = dialogs->History().size();
                if (form)
                    ShowChild(form);
            });
            if (!loaded)
                toldLoading = dialogs->History().size();
            QApplication::processEvents();
        }
        Db().SetBusyTimeout(Database::BusyTimeoutMs);
        for (const auto& shown : dialogs->History()) {
            if (shown.Type != ScriptedDialogs::Shown::Kind::Message)
                continue;
            ++told;
            const MessageRequest& m = shown.Message;
            EXPECT_FALSE(m.Title.isEmpty() || m.Title == ProgramTitle() || m.Title == opener)
                << "\"" << m.Text.toStdString() << "\" under \"" << m.Title.toStdString() << "\"";
        }
        const bool open = form && FrameOf(form)->isVisible();
        if (toldLoading > 0 && !dynamic_cast<MasterFormHost*>(form.data())) {
            EXPECT_FALSE(open) << "open after its load was refused";
            refused += !open;
        }
        Forms::UnloadAllForms();
        QApplication::processEvents();
    }
    // The lock reached many windows as they loaded.
    EXPECT_GT(told, 50);
    EXPECT_GT(refused, 30);
}

// A lookup answered as a user picks the first row of its list.
struct FirstRowChosen : Lookup::Presenter {
    void Open(const QString& kind) override
    {
        frmHelp::Open(kind);
        if (!Forms::IsLoaded<frmHelp>())
            return;
        frmHelp& list = Forms::Get<frmHelp>();
        if (list.MSHFlexGrid1->Rows() > 1) {
            list.MSHFlexGrid1->SetCurrentCell(1, 0);
            list.GetNameFromGrid();
        }
        if (Forms::IsLoaded<frmHelp>())
            Forms::Unload<frmHelp>();
    }
};

// The windows one window opens from another: by its buttons and by Enter on a line of its grids,
// with its choices made as a user makes them.
// The registered window of that name shown as the program shows it; a window that does not open
// has told why.
QPointer<QWidget> OpenByName(const QString& name)
{
    QPointer<QWidget> form;
    GuardUi(name, [&] {
        form = Forms::GetByName(name);
        if (form)
            ShowChild(form);
    });
    QApplication::processEvents();
    return form;
}

class WindowsOpenedByWindowsUnderALockTest : public EveryWindowUnderALockTest {
protected:
    void SetUp() override
    {
        EveryWindowUnderALockTest::SetUp();
        FillWithEveryKind();
        // Windows open in the main window's area, as in the program.
        Main();
        Lookup::SetPresenter(std::make_unique<FirstRowChosen>());
        dialogs->AgreeToEverything(true);
    }
    void TearDown() override
    {
        if (other)
            delete FrameOf(other);
        Forms::UnloadAllForms();
        QApplication::processEvents();
        Lookup::Reset();
        EveryWindowUnderALockTest::TearDown();
    }

    // What a user does in a window to leave it for another: a button pressed, or Enter on the
    // first line of a grid.
    struct Move {
        QPointer<QWidget> Control;
        QString Name;
    };
    static std::vector<Move> MovesOf(QWidget* form)
    {
        static const QStringList leaving { QStringLiteral("Exit"), QStringLiteral("Close"),
            QStringLiteral("Cancel"), QStringLiteral("...") };
        std::vector<Move> moves;
        for (QPushButton* b : form->findChildren<QPushButton*>()) {
            const QString caption = b->text().remove(u'&').trimmed();
            if (b->isVisibleTo(form) && b->isEnabled() && !leaving.contains(caption, Qt::CaseInsensitive))
                moves.push_back({ b, caption });
        }
        for (FlexGrid* g : form->findChildren<FlexGrid*>())
            if (g->isVisibleTo(form) && g->isEnabled() && g->Rows() > g->FixedRows())
                moves.push_back({ g, QStringLiteral("Enter in ") + g->objectName() });
        return moves;
    }
    // The window's lookups answered by their first row (its "..." buttons); an entry window then
    // stands on its last stored entry, whose own buttons (Make Bill) act on it.
    static void Choose(QWidget* form)
    {
        const QPointer<QWidget> guard(form);
        for (QPushButton* b : form->findChildren<QPushButton*>())
            if (guard && b->isVisibleTo(form) && b->isEnabled() && b->text() == QStringLiteral("...")) {
                EXPECT_NO_THROW(b->click());
                QApplication::processEvents();
            }
        if (guard)
            OnStoredEntry(form);
    }
    // An entry window left on a new entry (New pressed) back on its last stored entry.
    static void OnStoredEntry(QWidget* form)
    {
        MasterFormProtocol* entries = form->findChild<MasterFormProtocol*>();
        if (!entries || !entries->IsAddState())
            return;
        GuardUi(form->windowTitle(), [&] { entries->MoveLast(); });
        QApplication::processEvents();
    }
    static void Make(const Move& m)
    {
        if (auto* g = qobject_cast<FlexGrid*>(m.Control.data())) {
            // A window another closed over a moment ago takes the keys back only when active.
            EXPECT_TRUE(Wait::ActiveAgain(g)) << g->window()->windowTitle().toStdString();
            g->setFocus(Qt::OtherFocusReason);
            g->SetCurrentCell(g->FixedRows(), std::min(g->FixedCols(), g->Cols() - 1) + (g->Cols() > 1));
            QTest::keyClick(g, Qt::Key_Return);
        } else if (auto* b = qobject_cast<QPushButton*>(m.Control.data())) {
            b->click();
        }
    }
    static std::vector<QPointer<QWidget>> Loaded()
    {
        std::vector<QPointer<QWidget>> loaded;
        for (QWidget* w : Forms::Loaded())
            loaded.emplace_back(w);
        return loaded;
    }
    // The windows loaded since `before`, last first, unloaded.
    static void UnloadSince(const std::vector<QPointer<QWidget>>& before)
    {
        const std::vector<QPointer<QWidget>> now = Loaded();
        for (auto w = now.rbegin(); w != now.rend(); ++w)
            if (*w && std::find(before.begin(), before.end(), *w) == before.end())
                Forms::Unload(*w);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->isWindow() && !top->inherits("mdimain"))
                top->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The move made while another workstation holds the company past the busy wait: every box
    // that tells the lock is titled by a window, and a window the move loaded that told as it
    // loaded that it could not read what it shows is not open, or shows its lines missing (an
    // entry window opens on a new entry). Answers whether the move reaches another window: it
    // loaded one, or a box came under another window's title.
    bool UnderALock(const QString& road, QWidget* from, const Move& m)
    {
        SCOPED_TRACE(QString(road + QStringLiteral(" > ") + m.Name).toStdString());
        const QString fromTitle = from->windowTitle();
        const std::vector<QPointer<QWidget>> before = Loaded();
        dialogs->Clear();
        Db().SetBusyTimeout(20);
        {
            HeldDatabase held(State().DatabasePath);
            // A click or a key lets nothing out into Qt's frames: the window tells what failed.
            EXPECT_NO_THROW(Make(m));
            QApplication::processEvents();
        }
        Db().SetBusyTimeout(Database::BusyTimeoutMs);
        QApplication::processEvents();
        bool reaches = false;
        QStringList titles, toldLoading;
        for (const auto& shown : dialogs->History()) {
            if (shown.Type != ScriptedDialogs::Shown::Kind::Message)
                continue;
            const MessageRequest& msg = shown.Message;
            if (msg.Text == Busy) {
                EXPECT_FALSE(msg.Title.isEmpty() || msg.Title == ProgramTitle())
                    << "\"" << msg.Text.toStdString() << "\" under \"" << msg.Title.toStdString() << "\"";
            }
            titles << msg.Title;
            if (shown.WhileLoading)
                toldLoading << msg.Title;
            reaches = reaches || (msg.Title != fromTitle && msg.Title != road);
        }
        for (const QPointer<QWidget>& w : Loaded()) {
            if (!w || std::find(before.begin(), before.end(), w) != before.end())
                continue;
            reaches = true;
            reached.insert(w->metaObject()->className());
            const bool open = FrameOf(w)->isVisible();
            // What it told as it loaded: what it shows could not be read.
            const bool told = toldLoading.contains(w->windowTitle());
            const MissingLines* note = w->findChild<MissingLines*>();
            if (open && told && !dynamic_cast<MasterFormHost*>(w.data())) {
                EXPECT_TRUE(note && note->isVisible())
                    << w->objectName().toStdString() << " open without what it could not read";
            }
        }
        UnloadSince(before);
        return reaches;
    }

    // A window that says where its lines stand that they are missing, read again under a lock (it
    // becomes the active window again; a choice of view is made): what it told is said in its
    // area, each of its buttons that hands its lines over (Export, Print, Reports) is refused in
    // words and hands nothing over; Read Again once the lock has gone reads them.
    void ReadAgainUnderALock(const QString& road, QWidget* form, const std::function<void()>& again)
    {
        MissingLines* note = form->findChild<MissingLines*>();
        if (!note)
            return;
        SCOPED_TRACE(road.toStdString());
        dialogs->Clear();
        Db().SetBusyTimeout(20);
        {
            HeldDatabase held(State().DatabasePath);
            GuardUi(form->windowTitle(), again);
            QApplication::processEvents();
            // Told by the window, of its own lines.
            const bool told = !dialogs->History().empty();
            if (!told || !form->isVisible())
                return Db().SetBusyTimeout(Database::BusyTimeoutMs);
            ++missing;
            EXPECT_TRUE(note->isVisible())
                << form->objectName().toStdString() << " shows lines it could not read";
            for (QPushButton* b : form->findChildren<QPushButton*>()) {
                const QString caption = b->text().remove(u'&');
                if (!b->isVisibleTo(form) || !b->isEnabled()
                    || !(caption.contains(QStringLiteral("Export"))
                        || caption.contains(QStringLiteral("Print"))
                        || caption.contains(QStringLiteral("Report"))))
                    continue;
                SCOPED_TRACE(caption.toStdString());
                dialogs->Clear();
                const size_t tops = QApplication::topLevelWidgets().size();
                EXPECT_NO_THROW(b->click());
                QApplication::processEvents();
                ASSERT_EQ(dialogs->History().size(), 1u);
                EXPECT_EQ(dialogs->LastMessage().Text, MissingLines::Refusal);
                EXPECT_EQ(QApplication::topLevelWidgets().size(), tops) << "a preview opened";
            }
        }
        Db().SetBusyTimeout(Database::BusyTimeoutMs);
        dialogs->Clear();
        note->cmdReadAgain->click();
        QApplication::processEvents();
        EXPECT_FALSE(note->isVisible()) << dialogs->Texts().join(u'\n').toStdString();
    }

    // Each move of the window under a lock; a move that reaches another window is made again
    // without it, and that window's own moves are made under a lock in their turn.
    void Walk(const QString& road, QWidget* form, int depth)
    {
        // Read again as it becomes the active window again.
        ReadAgainUnderALock(road, form, [this, form] {
            if (!other) {
                other = new QWidget;
                ShowChild(other);
            }
            QMdiArea* area = MainArea();
            area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FrameOf(other)));
            area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FrameOf(form)));
        });
        std::vector<QPointer<QRadioButton>> choices { nullptr };
        for (QRadioButton* o : form->findChildren<QRadioButton*>())
            if (o->isVisibleTo(form) && o->isEnabled())
                choices.emplace_back(o);
        const QPointer<QWidget> guard(form);
        for (const QPointer<QRadioButton>& choice : choices) {
            if (!guard)
                return;
            if (choice) {
                if (!choice->isVisibleTo(form) || !choice->isEnabled())
                    continue;
                choice->click();
                QApplication::processEvents();
                // A view chosen under a lock, after another one.
                if (choices.size() > 2)
                    ReadAgainUnderALock(road + QStringLiteral(" > ") + choice->text(), form, [&] {
                        for (const QPointer<QRadioButton>& other : choices)
                            if (other && other != choice && other->isEnabled()) {
                                other->click();
                                break;
                            }
                        choice->click();
                    });
            }
            Choose(form);
            for (const Move& m : MovesOf(form)) {
                if (!guard)
                    return;
                OnStoredEntry(form);
                if (!m.Control || !m.Control->isVisibleTo(form) || !m.Control->isEnabled())
                    continue;
                ++made;
                if (!UnderALock(road, form, m) || !guard)
                    continue;
                const std::vector<QPointer<QWidget>> before = Loaded();
                EXPECT_NO_THROW(Make(m));
                QApplication::processEvents();
                // Deeper, only what the move opens without the lock is noted (a line's document
                // does not open under it).
                for (const QPointer<QWidget>& w : Loaded())
                    if (w && std::find(before.begin(), before.end(), w) == before.end()
                        && FrameOf(w)->isVisible()
                        && (depth > 0 ? (reached.insert(w->metaObject()->className()), false)
                                      : walked.insert(w->metaObject()->className()).second))
                        Walk(road + QStringLiteral(" > ") + m.Name, w, depth + 1);
                UnloadSince(before);
            }
        }
    }

    const QString Busy = QStringLiteral("Company Database Is Busy. Please Retry...");
    // The windows walked (opened without the lock by a move), and those a move under the lock
    // loaded.
    std::set<QString> walked, reached;
    int made = 0, missing = 0;
    QPointer<QWidget> other; // another window of the main window's area
};

// Every window that another window's button or line opens (the ledger of the editing-entry
// selection, its trial balance, a line's document, a report's on-line grid, Make Bill), opened
// while another workstation holds the company past the busy wait: as a window the menus open, it
// opens whole or not at all, and tells the lock under its own title.
TEST_F(WindowsOpenedByWindowsUnderALockTest, AWindowOpenedFromAnotherOpensWholeOrNotAtAll)
{
    const QStringList notWithACompany { QStringLiteral("frmcompanymaster"), QStringLiteral("frmhelp") };
    const ModalsCancelled cancelled;
    for (const QString& name : Forms::FactoryNames()) {
        if (notWithACompany.contains(name))
            continue;
        const QPointer<QWidget> form = OpenByName(name);
        if (form && FrameOf(form)->isVisible())
            Walk(name, form, 0);
        Forms::UnloadAllForms();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The walk reached the windows behind the buttons and lines: the ledger and the trial balance
    // of the selection, a report's on-line grid, a line's document, a bill made from a dispatch.
    for (const char* window :
        { "frmOnlineReport", "frmOnLineTrialBalance", "frmOnLine", "frmCashBankEntry", "frmSaleEntry" })
        EXPECT_TRUE(walked.count(QString::fromLatin1(window)) || reached.count(QString::fromLatin1(window)))
            << window;
    RecordProperty("Moves", made);
    // Windows that read their lines again: the ledger, the trial balance, the on-line grid, the
    // search panel, the reconciliation's views.
    EXPECT_GE(missing, 5);
}

// What an entry window shows: the text of each box and the value of each date, by name.
QStringList Shown(QWidget* form)
{
    QStringList shown;
    for (QLineEdit* box : form->findChildren<QLineEdit*>())
        if (box->isVisibleTo(form) && !qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
            shown << box->objectName() + u'=' + box->text();
    for (DatePicker* date : form->findChildren<DatePicker*>())
        if (date->isVisibleTo(form))
            shown << date->objectName() + u'=' + date->Value().toString(Qt::ISODate);
    return shown;
}

// Every entry window opened while another workstation holds the company past the busy wait opens
// on a new entry, as its refusal said; once the lock has gone it reads, without a step of the
// user's, what it shows when opened without one: its stored entry (a cash receipt's book with it)
// or the new entry's proposals. A user who typed into the new entry meanwhile keeps it.
TEST_F(WindowsOpenedByWindowsUnderALockTest, AnEntryWindowReadsWhatALockKeptOutOnceItGoes)
{
    const ModalsCancelled cancelled;
    auto close = [] {
        Forms::UnloadAllForms();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    int read = 0;
    for (const QString& name : Forms::FactoryNames()) {
        SCOPED_TRACE(name.toStdString());
        QPointer<QWidget> form = OpenByName(name);
        MasterFormProtocol* entries = form ? form->findChild<MasterFormProtocol*>() : nullptr;
        const QStringList whole = entries ? Shown(form) : QStringList();
        close();
        // A window whose entries and proposals are read as it opens, the same each time.
        if (!entries || (form = OpenByName(name), Shown(form) != whole)) {
            close();
            continue;
        }
        close();
        dialogs->Clear();
        Db().SetBusyTimeout(20);
        {
            HeldDatabase held(State().DatabasePath);
            form = OpenByName(name);
        }
        Db().SetBusyTimeout(Database::BusyTimeoutMs);
        // Open on a new entry, the lock told.
        if (form && FrameOf(form)->isVisible() && !dialogs->History().empty()) {
            ++read;
            EXPECT_TRUE(Wait::Until([&] { return !form || Shown(form) == whole; }));
            EXPECT_EQ(form ? Shown(form) : QStringList(), whole);
        }
        close();
    }
    EXPECT_GT(read, 20);
}

// What was typed into the new entry while the lock was held stays: nothing is read over it.
TEST_F(WindowsOpenedByWindowsUnderALockTest, ANewEntryTypedIntoUnderALockIsKept)
{
    State().Params.CashBankBook = QStringLiteral("CashReceipts");
    Db().SetBusyTimeout(20);
    QPointer<QWidget> form;
    {
        HeldDatabase held(State().DatabasePath);
        GuardUi(QString(), [&] {
            form = Forms::GetByName(QStringLiteral("frmCashBankEntry"));
            ShowChild(form);
        });
    }
    Db().SetBusyTimeout(Database::BusyTimeoutMs);
    ASSERT_TRUE(form);
    MasterFormProtocol* entries = form->findChild<MasterFormProtocol*>();
    ASSERT_TRUE(entries && entries->ReadingAgain());
    auto* narration = form->findChild<QLineEdit*>(QStringLiteral("txtDiscr"));
    ASSERT_TRUE(narration);
    narration->setFocus();
    QTest::keyClicks(narration, QStringLiteral("PAID AT THE COUNTER"));
    EXPECT_TRUE(Wait::Until([&] { return !entries->ReadingAgain(); }));
    EXPECT_EQ(narration->text(), QStringLiteral("PAID AT THE COUNTER"));
    EXPECT_TRUE(entries->IsNewEntry());
}

// A window opened to show one stored document: every kind of document a ledger's, the account
// tree's or the search panel's line opens, and every on-line grid's entry window. It shows the
// document asked for; one deleted at another workstation since its line was read is told, and no
// other document (nor a blank entry a correction would go into) stands in its place; while
// another workstation holds the company past the busy wait, the lock is told and it does not
// open.
TEST_F(WindowsOpenedByWindowsUnderALockTest, AWindowOpenedToShowADocumentShowsItOrNone)
{
    const ModalsCancelled cancelled;
    const QString busy = QStringLiteral("Company Database Is Busy. Please Retry...");
    const int64_t beyond = Db().Scalar(QStringLiteral("SELECT MAX(SrNo) FROM tbl_TrnMan")).ToInt() + 1000;
    const QString gone = QString::number(beyond);
    // The texts told and the windows of `name` left loaded by `open`, under a lock when asked.
    auto attempt = [&](const QString& name, bool locked, const std::function<void()>& open) {
        dialogs->Clear();
        Db().SetBusyTimeout(20);
        {
            std::optional<HeldDatabase> held;
            if (locked)
                held.emplace(State().DatabasePath);
            EXPECT_NO_THROW(open());
            QApplication::processEvents();
        }
        Db().SetBusyTimeout(Database::BusyTimeoutMs);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(DrillDown::LoadedWindow(name), nullptr) << "open on another document or a blank one";
        // Told under the title of the window asked to show it.
        for (const auto& shown : dialogs->History())
            EXPECT_FALSE(shown.Message.Title.isEmpty() || shown.Message.Title == ProgramTitle())
                << shown.Message.Text.toStdString();
        return dialogs->Texts();
    };

    int drills = 0;
    for (const DrillDown::Opener from :
        { DrillDown::Opener::OnLineReport, DrillDown::Opener::TreeView, DrillDown::Opener::SearchPanel }) {
        const QPointer<QWidget> opener = OpenByName(DrillDown::Def(from).Window);
        ASSERT_TRUE(opener) << DrillDown::Def(from).Window.toStdString();
        for (const QString& type : DrillDown::Types()) {
            const QString road = DrillDown::Def(from).Window + QStringLiteral(" > ") + type;
            SCOPED_TRACE(road.toStdString());
            const auto target = DrillDown::TargetForType(type);
            ASSERT_TRUE(target && Forms::HasFactory(target->Window));
            const Value stored
                = Db().Scalar(QStringLiteral("SELECT MAX(SrNo) FROM tbl_TrnMan WHERE Type = ?"), type);
            if (!stored.IsNull()) {
                // Shown as asked.
                dialogs->Clear();
                QWidget* shown = DrillDown::Open(from, opener, type, stored.ToText());
                ASSERT_TRUE(shown) << dialogs->Texts().join(u'\n').toStdString();
                const MasterFormProtocol* entries = shown->findChild<MasterFormProtocol*>();
                ASSERT_TRUE(entries);
                EXPECT_EQ(KeyText(entries->CurrentKey()), stored.ToText());
                EXPECT_FALSE(entries->IsAddState());
                Forms::Unload(shown);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            EXPECT_EQ(attempt(target->Window, false, [&] { DrillDown::Open(from, opener, type, gone); }),
                QStringList { MasterFormProtocol::NotStored });
            const QString serial = stored.IsNull() ? QStringLiteral("1") : stored.ToText();
            EXPECT_TRUE(attempt(target->Window, true, [&] {
                DrillDown::Open(from, opener, type, serial);
            }).contains(busy));
            EXPECT_EQ(State().Params.*(DrillDown::Def(from).Flag), QString());
            ++drills;
        }
        Forms::UnloadAllForms();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(drills, 3 * DrillDown::Types().size());

    const QStringList modes = OnLineModes::Keys();
    EXPECT_GE(modes.size(), 5);
    for (const QString& key : modes) {
        SCOPED_TRACE(key.toStdString());
        const OnLineMode* mode = OnLineModes::Find(key);
        ASSERT_TRUE(mode && Forms::HasFactory(mode->EntryWindow));
        frmOnLine* grid = nullptr;
        GuardUi(key, [&] { grid = frmOnLine::Open(key); });
        ASSERT_TRUE(grid);
        EXPECT_EQ(attempt(mode->EntryWindow, false, [&] { grid->OpenEntry(gone); }),
            QStringList { MasterFormProtocol::NotStored });
        EXPECT_TRUE(
            attempt(mode->EntryWindow, true, [&] { grid->OpenEntry(QStringLiteral("1")); }).contains(busy));
        Forms::UnloadAllForms();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Every road that waits for another workstation's lock waits under the one busy box ("Company
// Database Is Busy. Please Retry...", its Cancel giving the wait up), and the box goes by itself
// once the lock has gone: the window then opens as it opens without the lock, and no other box
// tells the lock. Each road is taken without the lock, then with it, the lock let go once the box
// has stood over the wait (or once the road is over, where no box stood).
class OneBusyBoxOnEveryRoadTest : public WindowsOpenedByWindowsUnderALockTest {
protected:
    // A lookup answered as a user answers it: the list shown first, then Enter on its first row.
    struct FirstRowChosenOnceShown : Lookup::Presenter {
        void Open(const QString& kind) override
        {
            frmHelp::Open(kind);
            QApplication::processEvents();
            if (!Forms::IsLoaded<frmHelp>())
                return;
            frmHelp& list = Forms::Get<frmHelp>();
            if (list.MSHFlexGrid1->Rows() > 1 && Wait::ActiveAgain(list.MSHFlexGrid1)) {
                list.MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
                list.MSHFlexGrid1->SetCurrentCell(1, 0);
                QTest::keyClick(list.MSHFlexGrid1, Qt::Key_Return);
            }
            if (Forms::IsLoaded<frmHelp>())
                Forms::Unload<frmHelp>();
        }
    };
    void SetUp() override
    {
        WindowsOpenedByWindowsUnderALockTest::SetUp();
        Lookup::SetPresenter(std::make_unique<FirstRowChosenOnceShown>());
        // A wait without the box shows as a failure soon, not after the whole busy wait.
        Db().SetBusyTimeout(1000);
    }
    void TearDown() override
    {
        dialogs->WhileStanding(nullptr);
        WindowsOpenedByWindowsUnderALockTest::TearDown();
    }

    // What a road left: each window it loaded, whether it is shown, shows its lines missing or
    // waits to read its entry again; and what the window it was taken from shows, when asked.
    static QStringList Left(const std::vector<QPointer<QWidget>>& before, QWidget* from)
    {
        QStringList left;
        for (const QPointer<QWidget>& w : Loaded()) {
            if (!w || std::find(before.begin(), before.end(), w) != before.end())
                continue;
            QString what = QString::fromLatin1(w->metaObject()->className());
            if (FrameOf(w)->isVisible())
                what += QStringLiteral(" shown");
            if (const MissingLines* note = w->findChild<MissingLines*>(); note && note->Missing())
                what += QStringLiteral(" without its lines");
            if (const MasterFormProtocol* entries = w->findChild<MasterFormProtocol*>();
                entries && entries->ReadingAgain())
                what += QStringLiteral(" reading again");
            left << what;
        }
        left.sort();
        if (from)
            left << Shown(from);
        return left;
    }

    struct Taken {
        QStringList Left;
        QStringList Order; // "stood", "let go", "gone": the box's and the lock's
        size_t Boxes = 0; // busy boxes that stood over a wait
        QStringList Told; // the titles of boxes that told the lock otherwise
    };
    // The road taken, under another workstation's lock when `locked`.
    Taken Take(const std::function<void()>& road, bool locked, QWidget* from)
    {
        Taken t;
        dialogs->Clear();
        const size_t stood = dialogs->Standing().size();
        const std::vector<QPointer<QWidget>> before = Loaded();
        std::unique_ptr<HeldDatabase> held;
        if (locked)
            held = std::make_unique<HeldDatabase>(State().DatabasePath);
        // A box that stands on long after the lock went is given up, and told.
        const int patience = Wait::Ms(10000) / 50;
        dialogs->WhileStanding([&](int waits) {
            if (waits == 0)
                t.Order << QStringLiteral("stood");
            if (held && waits > 0) {
                held.reset();
                t.Order << QStringLiteral("let go");
            }
            if (waits < patience)
                return true;
            t.Order << QStringLiteral("stood on");
            return false;
        });
        EXPECT_NO_THROW(road());
        QApplication::processEvents();
        if (held) {
            held.reset();
            t.Order << QStringLiteral("let go");
        }
        // What the road's windows read on threads of their own comes a moment later.
        Wait::Until([&] { return dialogs->StandingUp() == 0; });
        QApplication::processEvents();
        if (dialogs->StandingUp() == 0)
            t.Order << QStringLiteral("gone");
        dialogs->WhileStanding(nullptr);
        t.Boxes = dialogs->Standing().size() - stood;
        for (const auto& shown : dialogs->History())
            if (shown.Type == ScriptedDialogs::Shown::Kind::Message && shown.Message.Text == Busy)
                t.Told << shown.Message.Title;
        t.Left = Left(before, from);
        UnloadSince(before);
        return t;
    }
    // The road taken without and with the lock: with it, one box at most, gone once the lock
    // went, no other box, and the windows left as without it. False when the road opened no
    // window without the lock (and was not taken again), unless `always`.
    bool Compare(
        const QString& road, const std::function<void()>& take, QWidget* from = nullptr, bool always = false)
    {
        SCOPED_TRACE(road.toStdString());
        // A road that fills the window it was taken from is taken once first: the window is then as
        // each of the two runs below finds it (the keys where the road left them).
        if (from)
            Take(take, false, from);
        const Taken free = Take(take, false, from);
        if (!always && free.Left.isEmpty())
            return false;
        const Taken locked = Take(take, true, from);
        ++roads;
        for (const QString& w : locked.Left)
            if (locked.Boxes > 0 && w.endsWith(QStringLiteral(" shown")))
                waited.insert(w.section(u' ', 0, 0));
        lookups += from && locked.Boxes > 0;
        boxes += locked.Boxes;
        EXPECT_TRUE(locked.Told.isEmpty()) << "the lock told under " << locked.Told.join(u',').toStdString();
        EXPECT_LE(locked.Boxes, 1u);
        const QStringList order = locked.Boxes > 0
            ? QStringList { QStringLiteral("stood"), QStringLiteral("let go"), QStringLiteral("gone") }
            : QStringList { QStringLiteral("let go"), QStringLiteral("gone") };
        EXPECT_EQ(locked.Order.join(QStringLiteral(", ")).toStdString(),
            order.join(QStringLiteral(", ")).toStdString());
        EXPECT_EQ(locked.Left.join(u'\n').toStdString(), free.Left.join(u'\n').toStdString());
        return true;
    }

    int roads = 0;
    size_t boxes = 0;
    std::set<QString> waited; // the windows opened under a box
    int lookups = 0; // lookups whose list waited under one
};

// Every window a menu item opens, every window a button or a line of those opens (the editing
// entry's ledger among them), every lookup of their "..." buttons and every document a line's
// drill-down opens.
TEST_F(OneBusyBoxOnEveryRoadTest, EveryWindowOpenedUnderALockWaitsUnderOneBoxThatGoesWithIt)
{
    const ModalsCancelled cancelled;
    std::set<QString> opened;
    for (const MenuItemDef& item : MenuTable()) {
        if (item.Action != MenuActionKind::OpenWindow || item.StoredUnavailable)
            continue;
        SetCompany(item.LotRegisterOnly ? QStringLiteral("LOTREGISTER") : QString(),
            CompanyRights::Level::Administrator);
        const auto open
            = [&] { GuardUi(item.Control, [&] { MenuDispatch::Run(item, DispatchOrigin::Menu); }); };
        Compare(item.Control, open);
        // The window once more, its buttons, lines and lookups taken in their turn.
        open();
        QApplication::processEvents();
        QWidget* form = nullptr;
        for (const QPointer<QWidget>& w : Loaded())
            if (w && FrameOf(w)->isVisible())
                form = w;
        // Each window once for each of its kinds (a selection window opens the trial balance
        // or the ledger by the item it was opened for).
        if (form
            && opened
                   .insert(QString::fromLatin1(form->metaObject()->className()) + u'|' + form->windowTitle())
                   .second) {
            const QPointer<QWidget> guard(form);
            // Its choices made as a user makes them, so that its buttons have what they need.
            Choose(form);
            std::vector<Move> moves = guard ? MovesOf(form) : std::vector<Move>();
            for (QPushButton* b : guard ? form->findChildren<QPushButton*>() : QList<QPushButton*>())
                if (b->isVisibleTo(form) && b->isEnabled() && b->text() == QStringLiteral("..."))
                    moves.push_back({ b, QStringLiteral("...") + b->objectName() });
            for (const Move& m : moves) {
                if (!guard)
                    break;
                if (!m.Control || !m.Control->isVisibleTo(form) || !m.Control->isEnabled())
                    continue;
                const bool lookup = m.Name.startsWith(QStringLiteral("..."));
                // A button clicked takes the keys first, as under the mouse.
                const auto click = [&] {
                    if (qobject_cast<QPushButton*>(m.Control.data()))
                        m.Control->setFocus(Qt::MouseFocusReason);
                    Make(m);
                };
                Compare(
                    item.Control + QStringLiteral(" > ") + m.Name, click, lookup ? form : nullptr, lookup);
            }
        }
        Forms::UnloadAllForms();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A line's document, from each window whose lines open theirs.
    for (const DrillDown::Opener from :
        { DrillDown::Opener::OnLineReport, DrillDown::Opener::TreeView, DrillDown::Opener::SearchPanel }) {
        const QPointer<QWidget> opener = OpenByName(DrillDown::Def(from).Window);
        ASSERT_TRUE(opener);
        for (const QString& type : DrillDown::Types()) {
            const Value stored
                = Db().Scalar(QStringLiteral("SELECT MAX(SrNo) FROM tbl_TrnMan WHERE Type = ?"), type);
            if (stored.IsNull())
                continue;
            Compare(DrillDown::Def(from).Window + QStringLiteral(" > ") + type,
                [&] { DrillDown::Open(from, opener, type, stored.ToText()); });
        }
        Forms::UnloadAllForms();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The editing entry's ledger and trial balance, a line's document.
    for (const char* window :
        { "frmOnlineReport", "frmOnLineTrialBalance", "frmCashBankEntry", "frmSaleEntry" })
        EXPECT_TRUE(waited.count(QString::fromLatin1(window))) << window;
    EXPECT_GT(lookups, 20);
    RecordProperty("Roads", roads);
    // The lock met on many roads, each under its one box.
    EXPECT_GT(roads, 100);
    EXPECT_GT(boxes, 80u);
}

} // namespace
