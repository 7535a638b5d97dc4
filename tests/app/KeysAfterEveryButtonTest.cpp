// After every button of every registered window, pressed as the user presses it (its access key,
// else Space with the keys on it), every question answered with its default and every window it
// opened over this one closed by Esc: the keys are somewhere the user sees, the next character
// typed is not lost, and the press acted once.
#include "AppTestSupport.h"
#include "KeyRefusalSpy.h"
#include "LookupRecorder.h"
#include "ScriptedDialogs.h"
#include "Waits.h"

#include "app/RegisterWindows.h"
#include "app/frmLogo.h"
#include "app/mdimain.h"
#include "common/FormHelpers.h"
#include "common/GridEntryEditor.h"
#include "common/ItemDetailsPanel.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "common/frmHelp.h"
#include "platform/FlexGrid.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

namespace {

class KeysAfterEveryButtonTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        FillWithEveryKind();
        RegisterWindows();
        Main();
    }
};

QString CaptionOf(const QAbstractButton* b)
{
    return b->text().remove(u'&').trimmed();
}

// A button whose caption says it leaves the window.
bool Leaves(const QAbstractButton* b)
{
    const QString caption = CaptionOf(b);
    for (const char* way : { "Exit", "Close", "Cancel", "Quit" })
        if (caption.compare(QLatin1String(way), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A button whose action needs a printer.
bool Prints(const QAbstractButton* b)
{
    return CaptionOf(b).contains(QStringLiteral("Print"), Qt::CaseInsensitive);
}

QString Named(const QWidget* w)
{
    if (!w)
        return QStringLiteral("nowhere");
    QString name = QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        name += QStringLiteral(" \"") + CaptionOf(b) + u'"';
    return name + QStringLiteral(" of ") + (w->window() ? w->window()->windowTitle() : QString());
}

// The windows shown now: top-level ones and the children of the main window's area.
std::set<QWidget*> ShownWindows()
{
    std::set<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown.insert(w);
    if (QMdiArea* area = MainArea())
        for (QMdiSubWindow* sub : area->subWindowList())
            if (sub->isVisible())
                shown.insert(sub);
    return shown;
}

// The keys are put in the window, on the first control that takes them, when they are not in it.
void KeysInto(QWidget* form)
{
    (void)Wait::ActiveAgain(form);
    if (QMdiArea* area = MainArea())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(FrameOf(form)); sub && area->activeSubWindow() != sub)
            area->setActiveSubWindow(sub);
    if (form->isAncestorOf(QApplication::focusWidget()))
        return;
    for (QWidget* w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain())
        if (form->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            break;
        }
    QApplication::processEvents();
}

// Pressed as a user presses it: its access key from wherever the keys are in its window, else
// Space with the keys on it.
void Press(QPushButton* b)
{
    QWidget* keys = QApplication::focusWidget();
    const QKeySequence key = b->shortcut();
    if (!key.isEmpty() && keys && keys->window() == b->window()) {
        QTest::keyClick(keys, Qt::Key(key[0].key()), Qt::AltModifier);
        WaitForAccessKeyClicks();
    } else {
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b, Qt::Key_Space);
    }
    QApplication::processEvents();
}

// While one stands, a window that holds the program until it closes (a selection, a list) is
// closed as the user closes it, by Esc, once the desktop shows it active; each one shown is counted.
class ModalsEscaped {
public:
    ModalsEscaped()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != last_) {
                last_ = modal;
                ++shown;
            }
            if (!modal || !modal->isActiveWindow())
                return;
            QWidget* keys = QApplication::focusWidget();
            QTest::keyClick(keys && modal->isAncestorOf(keys) ? keys : modal, Qt::Key_Escape);
        });
        timer_.start(10);
    }
    int shown = 0;

private:
    QPointer<QWidget> last_;
    QTimer timer_;
};

// Every window shown since `before` closed as the user closes it: Esc where it has the keys,
// else its close box. Answers whether one was closed.
bool CloseOpenedSince(const std::set<QWidget*>& before)
{
    bool closed = false;
    for (int round = 0; round < 8; ++round) {
        QPointer<QWidget> opened;
        for (QWidget* w : ShownWindows())
            if (!before.count(w) && !w->inherits("mdimain"))
                opened = w;
        if (!opened)
            break;
        closed = true;
        (void)Wait::Active(opened, 500);
        QWidget* keys = QApplication::focusWidget();
        if (keys && (keys == opened || opened->isAncestorOf(keys)))
            QTest::keyClick(keys, Qt::Key_Escape);
        QApplication::processEvents();
        if (opened && opened->isVisible())
            opened->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return closed;
}

// Where the keys are now, checked: a control shown, enabled, in the active window; one character
// typed there lands, or is refused in words, or the control holds keys that type nothing (a
// button, a grid, a list). Empty when all is well, else what is wrong.
QString KeysHeld(const ScriptedDialogs* dialogs)
{
    if (!Wait::KeysSomewhere(1000))
        return QStringLiteral("the keys are nowhere (active window: ") + Named(QApplication::activeWindow())
            + u')';
    QWidget* keys = QApplication::focusWidget();
    if (!keys->isVisible() || !keys->isEnabled())
        return QStringLiteral("the keys are in a hidden or disabled ") + Named(keys);
    if (keys->window() != QApplication::activeWindow())
        return QStringLiteral("the keys are in ") + Named(keys)
            + QStringLiteral(", not in the active window ") + Named(QApplication::activeWindow());
    // A button or a tab takes no character: one typed there is refused with its sign.
    if (qobject_cast<QAbstractButton*>(keys) || qobject_cast<QTabBar*>(keys)) {
        const KeyRefusalSpy refusals;
        QTest::keyClicks(keys, QStringLiteral("1"));
        QApplication::processEvents();
        return refusals.Count() > 0 ? QString()
                                    : QStringLiteral("a character typed on ") + Named(keys)
                + QStringLiteral(" went nowhere unsignalled");
    }
    if (qobject_cast<FlexGrid*>(keys) || qobject_cast<QAbstractItemView*>(keys)
        || qobject_cast<QAbstractSpinBox*>(keys) || qobject_cast<QAbstractSpinBox*>(keys->parentWidget())
        || (qobject_cast<QComboBox*>(keys) && !static_cast<QComboBox*>(keys)->isEditable()))
        return {};
    auto* line = qobject_cast<QLineEdit*>(keys);
    auto* plain = qobject_cast<QPlainTextEdit*>(keys);
    auto* rich = qobject_cast<QTextEdit*>(keys);
    if (auto* combo = qobject_cast<QComboBox*>(keys))
        line = combo->lineEdit();
    if (!line && !plain && !rich)
        return {};
    auto text = [&] { return line ? line->text() : plain ? plain->toPlainText() : rich->toPlainText(); };
    const QString before = text();
    const KeyRefusalSpy refusals;
    const int told = dialogs->Texts().size();
    QTest::keyClicks(keys, QStringLiteral("1"));
    QApplication::processEvents();
    const QString after = text();
    // A character a box takes, or refuses by its sign, raises no box of words over the typing.
    if (dialogs->Texts().size() > told)
        return QStringLiteral("a character typed into ") + Named(keys) + QStringLiteral(" raised: ")
            + dialogs->Texts().mid(told).join(u'|');
    if (after != before) {
        // Taken back, so that the walk goes on over the window as it stood.
        if (line)
            line->setText(before);
        else if (plain)
            plain->setPlainText(before);
        else
            rich->setPlainText(before);
        return {};
    }
    if (refusals.Count() > 0)
        return {};
    return QStringLiteral("a character typed into ") + Named(keys) + QStringLiteral(" was lost");
}

TEST_F(KeysAfterEveryButtonTest, AfterEveryButtonTheKeysAreSomewhereSeenAndTheNextKeyLands)
{
    QElapsedTimer clock;
    clock.start();
    QStringList faults;
    int pressed = 0;
    ModalsEscaped modals;
    ForEveryWindow([&](const QString& opener, QWidget* shown, bool) {
        // Every question answered with its default, every file dialog cancelled.
        dialogs->AgreeToEverything(false);
        const QPointer<QWidget> form = shown;
        // The shortcut list stands behind every window, as in the program.
        if (!Forms::IsLoaded<frmLogo>() && !form->inherits("frmLogo")) {
            Main().ShowShortcutList();
            if (auto* sub = qobject_cast<QMdiSubWindow*>(FrameOf(form)))
                MainArea()->setActiveSubWindow(sub);
        }
        std::vector<QPointer<QPushButton>> buttons, leaving;
        for (QPushButton* b : form->findChildren<QPushButton*>()) {
            if (b->window() != form->window() || !b->isVisible() || !b->isEnabled() || Prints(b))
                continue;
            (Leaves(b) ? leaving : buttons).emplace_back(b);
        }
        auto where = [&](QPushButton* b) {
            const QString button = b ? QString(CaptionOf(b) + u' ' + b->objectName()) : QString();
            return QString(opener + QStringLiteral(" > ") + button + QStringLiteral(": "));
        };
        // The window's own buttons, then one way out of it.
        if (!leaving.empty())
            buttons.push_back(leaving.front());
        for (const QPointer<QPushButton>& b : buttons) {
            if (!form || !form->isVisible())
                break;
            if (!b || !b->isVisible() || !b->isEnabled())
                continue;
            KeysInto(form);
            const std::set<QWidget*> before = ShownWindows();
            auto clicks = std::make_shared<int>(0);
            const auto counted = QObject::connect(b, &QAbstractButton::clicked, [clicks] { ++*clicks; });
            const QString at = where(b);
            ++pressed;
            const int modalsBefore = modals.shown;
            dialogs->Clear();
            Press(b);
            QObject::disconnect(counted);
            if (*clicks != 1)
                faults << at + QStringLiteral("pressed once, acted %1 times").arg(*clicks);
            // Back from a window over this one, the user is at this one again: where the desktop
            // leaves no window active, the user clicks it.
            const bool over = CloseOpenedSince(before) || modals.shown != modalsBefore;
            if (over || !Wait::Until([] { return QApplication::activeWindow() != nullptr; }, 200))
                (void)Wait::ActiveAgain(form && form->isVisible() ? static_cast<QWidget*>(form) : &Main());
            if (QString held = KeysHeld(dialogs); !held.isEmpty())
                faults << at + held + QStringLiteral(" (told: ") + dialogs->Texts().join(u'|') + u')';
            dialogs->Clear();
        }
        dialogs->AgreeToEverything(true);
    });
    std::printf("buttons pressed: %d in %lld ms\n", pressed, static_cast<long long>(clock.elapsed()));
    EXPECT_GT(pressed, 300);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u'\n').toStdString();
}

// Every lookup cell of every line grid of every window, Enter pressed there (its list, opened on
// what the cell shows, closed again by Esc), and every key that leaves the lines (Tab and Shift+Tab,
// from the box over a cell and from the grid itself, at the first typed column, each lookup cell
// and the last column): after each the keys are in a control shown and enabled, where one
// character typed lands or is refused with a sign.
TEST_F(KeysAfterEveryButtonTest, AfterEveryLookupCellAndEveryKeyOutOfTheLinesTheNextKeyLands)
{
    QStringList faults;
    int lookups = 0, exits = 0;
    ModalsEscaped modals;
    ForEveryWindow([&](const QString& opener, QWidget* shown, bool) {
        dialogs->AgreeToEverything(false);
        const QPointer<QWidget> form = shown;
        for (const QPointer<GridEntryEditor> lines : form->findChildren<GridEntryEditor*>()) {
            const int columns = int(lines->Columns().size());
            for (int c = 1; c < columns; ++c) {
                if (!form || !form->isVisible() || !lines)
                    break;
                const bool lookup = lines->Columns()[size_t(c)].Type == GridEntryEditor::Column::Kind::Lookup;
                if (lines->Grid()->ColWidth(c) <= 0
                    || (!lookup && c != lines->FirstTypedColumn() && c != columns - 1))
                    continue;
                const QString at = opener + u'/' + lines->Grid()->objectName() + u'/'
                    + lines->Grid()->TextMatrix(0, c) + QStringLiteral(": ");
                // The box over the cell, as Enter from the cell before brings it.
                auto placed = [&] {
                    KeysInto(form);
                    ShowPagesOf(lines->Grid());
                    lines->BeginAt(1, c);
                    QApplication::processEvents();
                    return lines->Box()->hasFocus() && lines->Grid()->Col() == c;
                };
                auto check = [&](const QString& what, const std::set<QWidget*>& before, int modalsBefore) {
                    const bool over = CloseOpenedSince(before) || modals.shown != modalsBefore;
                    if (over || !Wait::Until([] { return QApplication::activeWindow() != nullptr; }, 200))
                        (void)Wait::ActiveAgain(
                            form && form->isVisible() ? static_cast<QWidget*>(form) : &Main());
                    if (QString held = KeysHeld(dialogs); !held.isEmpty())
                        faults << at + what + QStringLiteral(": ") + held + QStringLiteral(" (told: ")
                                + dialogs->Texts().join(u'|') + u')';
                    dialogs->Clear();
                };
                if (lookup && placed()) {
                    ++lookups;
                    const std::set<QWidget*> before = ShownWindows();
                    const int modalsBefore = modals.shown;
                    QTest::keyClick(lines->Box(), Qt::Key_Return);
                    QApplication::processEvents();
                    check(QStringLiteral("Enter"), before, modalsBefore);
                }
                for (const bool fromGrid : { false, true })
                    for (const Qt::Key key : { Qt::Key_Tab, Qt::Key_Backtab }) {
                        if (!form || !form->isVisible() || !lines || !placed())
                            continue;
                        if (fromGrid) {
                            QTest::keyClick(lines->Box(), Qt::Key_Escape);
                            if (QApplication::focusWidget() != lines->Grid())
                                continue;
                        }
                        ++exits;
                        const std::set<QWidget*> before = ShownWindows();
                        const int modalsBefore = modals.shown;
                        QTest::keyClick(QApplication::focusWidget(), key,
                            key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                        QApplication::processEvents();
                        check(QString(fromGrid ? QStringLiteral("grid ") : QStringLiteral("box "))
                                + (key == Qt::Key_Tab ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab")),
                            before, modalsBefore);
                    }
            }
        }
        dialogs->AgreeToEverything(true);
    });
    std::printf("lookup cells: %d, keys out of the lines: %d\n", lookups, exits);
    EXPECT_GT(lookups, 10);
    EXPECT_GT(exits, 40);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u'\n').toStdString();
}

// Every grid of every window, over a row of what it lists (a tree beside it walked to an entry that
// lists rows): Enter and Esc coming up there after going down elsewhere (on the box that stood
// over it, or in the window that closed and gave it the keys back) open nothing, ask nothing and
// leave the keys in the grid. A grid that opens a document acts on the key going down over it.
TEST_F(KeysAfterEveryButtonTest, AKeyComingUpOverAGridAfterGoingDownElsewhereActsNowhere)
{
    QStringList faults;
    int grids = 0;
    ModalsEscaped modals;
    ForEveryWindow([&](const QString& opener, QWidget* shown, bool) {
        dialogs->AgreeToEverything(false);
        const QPointer<QWidget> form = shown;
        auto listing = [&] {
            std::vector<QPointer<FlexGrid>> found;
            for (FlexGrid* g : form->findChildren<FlexGrid*>())
                if (g->window() == form->window() && g->isVisible() && g->isEnabled()
                    && g->Rows() > g->FixedRows())
                    found.emplace_back(g);
            return found;
        };
        // A tree chooses what its grid lists: its entries in order until one lists rows.
        for (QTreeWidget* tree : form->findChildren<QTreeWidget*>()) {
            int tried = 0;
            for (QTreeWidgetItemIterator it(tree, QTreeWidgetItemIterator::NoChildren); *it && tried < 40;
                 ++it, ++tried) {
                tree->setCurrentItem(*it);
                QApplication::processEvents();
                bool rows = false;
                for (const QPointer<FlexGrid>& g : listing())
                    rows = rows || (g && g->TextMatrix(g->FixedRows(), 1).trimmed().size() > 0);
                if (rows)
                    break;
            }
        }
        for (const QPointer<FlexGrid>& grid : listing()) {
            for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape }) {
                if (!form || !form->isVisible() || !grid || !grid->isVisible())
                    break;
                const QString at = opener + u'/' + grid->objectName() + QStringLiteral(": ")
                    + QKeySequence(key).toString() + QStringLiteral(" coming up: ");
                KeysInto(form);
                int column = 1;
                while (column + 1 < grid->Cols() && grid->ColWidth(column) <= 0)
                    ++column;
                grid->SetCurrentCell(grid->FixedRows(), std::min(column, grid->Cols() - 1));
                grid->setFocus(Qt::OtherFocusReason);
                QApplication::processEvents();
                if (!grid->hasFocus())
                    continue;
                ++grids;
                const std::set<QWidget*> before = ShownWindows();
                const int modalsBefore = modals.shown;
                dialogs->Clear();
                QTest::keyRelease(grid, key);
                QApplication::processEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                const bool opened = CloseOpenedSince(before) || modals.shown != modalsBefore;
                if (opened || !dialogs->Texts().isEmpty() || !form || !form->isVisible())
                    faults << at
                            + (opened ? QStringLiteral("a window opened")
                                    : !dialogs->Texts().isEmpty()
                                    ? QStringLiteral("told: ") + dialogs->Texts().join(u'|')
                                    : QStringLiteral("the window closed"));
                else if (QApplication::focusWidget() != grid)
                    faults << at + QStringLiteral("the keys went to ") + Named(QApplication::focusWidget());
                dialogs->Clear();
            }
        }
        dialogs->AgreeToEverything(true);
    });
    std::printf("grids: %d\n", grids);
    EXPECT_GT(grids, 30);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u'\n').toStdString();
}

// The buttons of a window beside its protocol's and its line panel's: its own actions and lookups.
std::vector<QPointer<QPushButton>> OwnButtons(QWidget* form)
{
    std::set<QAbstractButton*> known;
    for (MasterFormProtocol* protocol : form->findChildren<MasterFormProtocol*>()) {
        known.insert(protocol->cmd.begin(), protocol->cmd.end());
        known.insert(protocol->cmdExit);
    }
    for (ItemDetailsPanel* lines : form->findChildren<ItemDetailsPanel*>())
        known.insert({ lines->cmdTrnNew, lines->cmdTrnSave, lines->cmdTrnUpdate, lines->cmdTrnDelete,
            lines->cmdTrnRefresh });
    std::vector<QPointer<QPushButton>> own;
    for (QPushButton* b : form->findChildren<QPushButton*>())
        if (!known.count(b) && b->window() == form->window() && !Leaves(b) && !Prints(b))
            own.emplace_back(b);
    return own;
}

// The lines of a window the control belongs to: a line grid, the box over its cells or its date
// picker; null for any other control.
GridEntryEditor* LinesHolding(QWidget* form, const QWidget* control)
{
    if (!control)
        return nullptr;
    for (GridEntryEditor* lines : form->findChildren<GridEntryEditor*>())
        if (control == lines->Grid() || control == lines->Box() || lines->Grid()->isAncestorOf(control)
            || (lines->Picker() && lines->Picker()->isAncestorOf(control)))
            return lines;
    return nullptr;
}

// The first box of the header a user types into that stands after `from` in the window's Tab
// order, before its lines; null when the lines (or nothing typed) come first.
QWidget* HeaderBoxAfter(QWidget* form, QWidget* from)
{
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (!form->isAncestorOf(w) || !w->isVisible() || !w->isEnabled()
            || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (LinesHolding(form, w))
            return nullptr;
        auto* line = qobject_cast<QLineEdit*>(w);
        auto* area = qobject_cast<QPlainTextEdit*>(w);
        if ((line && !line->isReadOnly() && line->echoMode() == QLineEdit::Normal
                && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            || (area && !area->isReadOnly()))
            return w;
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())
            || qobject_cast<QComboBox*>(w))
            return nullptr; // another step of the header (a lookup, a date) comes first
    }
    return nullptr;
}

// Every lookup a button of a window's header opens (a party, a book, a firm), a row of it chosen by
// Enter in its list: the keys never skip into the window's lines past a box of the header that
// comes after the button (the remarks), but go to that box, where the user looks next.
TEST_F(KeysAfterEveryButtonTest, AfterALookupOfTheHeaderTheKeysGoToItsNextBoxNotIntoTheLines)
{
    // A row in every list a header's button opens: the parties of both sides, a firm, an
    // employee, a narration, a department.
    Db().ExecScript(QStringLiteral(
        "INSERT OR IGNORE INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode) VALUES "
        "('KP', 'KEYS PURCHASE PARTIES', 1003, '6000'), ('KS', 'KEYS SALE PARTIES', 1003, '6500');"
        "INSERT OR IGNORE INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES "
        "(9601, 'AAA JOBWORKER', 'KP', 0), (9602, 'AAA MILL', 'KS', 0);"
        "INSERT OR IGNORE INTO tbl_FirmMaster (Code, Name, Firmcode) VALUES (1, 'SHAH PROCESSORS', 'SP/');"
        "INSERT OR IGNORE INTO tbl_NarrationMaster (Code, Name) VALUES (1, 'BY CHEQUE');"
        "INSERT OR IGNORE INTO tbl_DeptMaster (Code, Name) VALUES (1, 'STORES');"
        "INSERT OR IGNORE INTO tbl_ItemGroupMaster (Code, Name) VALUES (1, 'GREY');"
        "INSERT OR IGNORE INTO tbl_EmployeeTypeMaster (Code, Name) VALUES (1, 'WEAVER');"
        "INSERT OR IGNORE INTO tbl_LoomsEmployeeMaster (Code, Name, EmployeeTypeCode, SalaryPerDay, "
        "JoiningDate) VALUES (1, 'RAMU', 1, 300, '2025-01-01');"));
    QStringList faults;
    int picked = 0, beforeLines = 0;
    ModalsEscaped modals;
    ForEveryWindow([&](const QString& opener, QWidget* shown, bool) {
        dialogs->AgreeToEverything(false);
        const QPointer<QWidget> form = shown;
        if (form->findChildren<GridEntryEditor*>().isEmpty())
            return; // a window without lines of entry: nothing to skip into
        // Which of its buttons open a lookup, and which.
        std::vector<std::pair<QPointer<QPushButton>, QString>> lookups;
        {
            QStringList opened;
            RecordLookups(opened);
            for (const QPointer<QPushButton>& b : OwnButtons(form)) {
                if (!form || !form->isVisible())
                    break;
                ShowPagesOf(b);
                if (!b || !b->isVisible() || !b->isEnabled() || LinesHolding(form, b))
                    continue;
                opened.clear();
                const std::set<QWidget*> before = ShownWindows();
                b->click();
                QApplication::processEvents();
                CloseOpenedSince(before);
                if (opened.size() == 1)
                    lookups.emplace_back(b, opened.front());
            }
            frmHelp::InstallAsPresenter();
        }
        for (const auto& [b, kind] : lookups) {
            if (!form || !form->isVisible() || !b)
                break;
            ShowPagesOf(b);
            if (!b->isVisible() || !b->isEnabled())
                continue;
            const QString at = opener + u'/' + b->objectName() + u' ' + kind + QStringLiteral(": ");
            KeysInto(form);
            b->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            const QPointer<QWidget> box = HeaderBoxAfter(form, b);
            std::set<QWidget*> before = ShownWindows();
            QTest::keyClick(b, Qt::Key_Space);
            QApplication::processEvents();
            if (!Forms::IsLoaded<frmHelp>() || !Wait::Until([] { return Forms::Get<frmHelp>().isVisible(); }))
                continue;
            frmHelp& list = Forms::Get<frmHelp>();
            if (list.LookupListRecordset.RecordCount() == 0) {
                faults << at + QStringLiteral("its list is empty in the walk's company");
                Forms::Unload<frmHelp>();
                continue;
            }
            (void)Wait::Active(&list);
            list.MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
            list.MSHFlexGrid1->SetCurrentCell(1, 0);
            QTest::keyClick(list.MSHFlexGrid1, Qt::Key_Return);
            QApplication::processEvents();
            ++picked;
            CloseOpenedSince(before);
            (void)Wait::KeysSomewhere(1000);
            QWidget* keys = QApplication::focusWidget();
            if (box) {
                ++beforeLines;
                if (form && LinesHolding(form, keys))
                    faults << at + QStringLiteral("the keys went into the lines (") + Named(keys)
                            + QStringLiteral("), past ") + Named(box);
            }
            dialogs->Clear();
        }
        dialogs->AgreeToEverything(true);
    });
    std::printf("header lookups chosen: %d, %d of them with a box before the lines\n", picked, beforeLines);
    EXPECT_GT(picked, 20);
    EXPECT_GT(beforeLines, 3);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u'\n').toStdString();
}

} // namespace
