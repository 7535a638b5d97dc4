#include "AppTestSupport.h"

#include "app/MenuDispatch.h"
#include "app/MenuTable.h"
#include "app/RegisterWindows.h"
#include "app/mdimain.h"
#include "common/FormHelpers.h"
#include "jobwork/frmJobworkSendEntry.h"
#include "masters/frmGroupMaster.h"
#include "platform/ButtonKeys.h"
#include "platform/DatePicker.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <map>
#include <set>

namespace {

class EveryWindowAccessKeysTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        RegisterWindows();
    }
};

// What in a window answers an Alt key: each control whose caption shows a key (buttons, options,
// check boxes, labels with a buddy, group boxes, tabs) and each shortcut or action of the window.
// A caption that shows a key the control does not answer, and an option that gave its key up to
// a button, are listed in `Dead`.
struct WindowKeys {
    std::map<QString, QStringList> Holders;
    QStringList Dead;
};

QString Named(QObject* o, const QString& caption)
{
    return QStringLiteral("%1 \"%2\"")
        .arg(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName(),
            caption);
}

WindowKeys KeysOf(QWidget* form)
{
    WindowKeys keys;
    auto hold = [&](const QKeySequence& key, const QString& what) {
        if (!key.isEmpty())
            keys.Holders[key.toString()] << what;
    };
    auto shown = [form](QWidget* w) { return w == form || w->isVisibleTo(form); };
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!shown(w))
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            const QKeySequence marked = QKeySequence::mnemonic(b->text());
            if (!marked.isEmpty() && b->shortcut() != marked)
                keys.Dead << Named(b, b->text());
            if (b->property("GaveUpKey").isValid())
                keys.Dead << Named(b, b->text()) + QStringLiteral(" gave ")
                        + b->property("GaveUpKey").toString() + QStringLiteral(" up to a button");
            hold(b->shortcut(), Named(b, b->text()));
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->buddy())
                hold(QKeySequence::mnemonic(l->text()), Named(l, l->text()));
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            hold(QKeySequence::mnemonic(g->title()), Named(g, g->title()));
        } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i))
                    hold(QKeySequence::mnemonic(bar->tabText(i)), Named(bar, bar->tabText(i)));
        } else if (auto* menus = qobject_cast<QMenuBar*>(w)) {
            for (QAction* a : menus->actions())
                if (a->isVisible())
                    hold(QKeySequence::mnemonic(a->text()), Named(menus, a->text()));
        }
    }
    QList<QAction*> actions = form->findChildren<QAction*>();
    actions += form->actions();
    std::set<QAction*> once;
    for (QAction* a : actions) {
        if (!once.insert(a).second || qobject_cast<QMenu*>(a->parent()) || !a->isVisible())
            continue;
        for (const QKeySequence& k : a->shortcuts())
            if (k[0].keyboardModifiers() == Qt::AltModifier)
                hold(k, Named(a, a->text()));
    }
    for (QShortcut* s : form->findChildren<QShortcut*>())
        if (s->isEnabled() && s->key()[0].keyboardModifiers() == Qt::AltModifier)
            hold(s->key(), Named(s, s->key().toString()));
    return keys;
}

// Runs `look` on the window as it opens and then with each other page of each of its tab widgets
// shown: a page's controls answer their keys only while the page is shown, so a letter may come
// again on another page of the same tabs, never beside the tabs or outside them.
void ForEachView(QWidget* form, const std::function<void()>& look)
{
    look();
    for (QTabWidget* tabs : form->findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i)
            if (i != shown && tabs->isTabEnabled(i) && tabs->isTabVisible(i)) {
                tabs->setCurrentIndex(i);
                look();
            }
        tabs->setCurrentIndex(shown);
    }
}

// The keys that reach more than one thing in the window, each with what holds it, and the
// options without the key their captions were given, in every view of the window.
QStringList KeyProblems(QWidget* form)
{
    QStringList problems;
    ForEachView(form, [&] {
        const WindowKeys keys = KeysOf(form);
        for (const auto& [key, holders] : keys.Holders)
            if (holders.size() > 1)
                problems << QStringLiteral("%1 (%2)").arg(key, holders.join(QStringLiteral(" / ")));
        for (const QString& dead : keys.Dead)
            problems << QStringLiteral("no key: ") + dead;
    });
    problems.removeDuplicates();
    return problems;
}

// The keys a caption could show: one for each letter or digit in it.
QStringList PossibleKeys(const QString& caption)
{
    QStringList keys;
    for (const QChar c : WithoutAccessKey(caption))
        if (c.isLetterOrNumber())
            keys << QKeySequence::mnemonic(QStringLiteral("&") + c).toString();
    keys.removeDuplicates();
    return keys;
}

// The controls a user presses that show no letter of their own although their caption has one
// another control of the window leaves free, in every view of the window. A button whose caption
// has no letter ("...") is reached from its box; an option may take its letter from its frame,
// whose key puts the keys on the frame's chosen option. Boxes are reached by Tab and Enter: a
// label gives its box a letter where it shows one (and then no other control holds it).
QStringList MissingLetters(QWidget* form)
{
    // Each control without a letter, with the keys held beside it in any view that shows it: a
    // control outside the tabs can only take a letter free on every page.
    struct Lacking {
        QString Name;
        QStringList Possible;
        std::set<QString> Held;
    };
    std::map<std::pair<QObject*, int>, Lacking> lacking;
    ForEachView(form, [&] {
        const WindowKeys keys = KeysOf(form);
        auto note = [&](QObject* o, int tab, const QString& caption, bool holds) {
            if (holds)
                return;
            Lacking& l = lacking[{ o, tab }];
            l.Name = Named(o, caption);
            l.Possible = PossibleKeys(caption);
            for (const auto& [key, holders] : keys.Holders)
                l.Held.insert(key);
        };
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(form))
                continue;
            if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                bool holds = !b->shortcut().isEmpty();
                if (auto* frame = qobject_cast<QGroupBox*>(b->parentWidget());
                    frame && qobject_cast<QRadioButton*>(b))
                    holds = holds || !QKeySequence::mnemonic(frame->title()).isEmpty();
                note(b, -1, b->text(), holds);
            } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
                for (int i = 0; i < bar->count(); ++i)
                    if (bar->isTabVisible(i))
                        note(bar, i, bar->tabText(i), !QKeySequence::mnemonic(bar->tabText(i)).isEmpty());
            }
        }
    });
    QStringList missing;
    for (const auto& [control, l] : lacking) {
        QStringList free;
        for (const QString& key : l.Possible)
            if (!l.Held.count(key))
                free << key.right(1);
        if (!free.isEmpty())
            missing << l.Name + QStringLiteral(" holds no letter (free: ") + free.join(QStringLiteral(", ")) + u')';
    }
    return missing;
}

// Every window a menu item opens, under the item's own values, and then every other registered
// window: no two of its controls, shortcuts or actions answer one key, every key a caption shows
// is answered, and no title shows the doubled "&" a caption escapes it with.
TEST_F(EveryWindowAccessKeysTest, EachKeyReachesOneControlAndTitlesShowOneAmpersand)
{
    Main();
    QStringList clashes, titles;
    ForEveryWindow(
        [&](const QString& opener, QWidget* form, bool) {
            for (const QString& c : KeyProblems(form))
                clashes << opener + QStringLiteral(": ") + c;
            if (form->windowTitle().contains(QStringLiteral("&&")))
                titles << opener + QStringLiteral(": ") + form->windowTitle();
        },
        WindowWalk::EveryMenuItem);
    clashes.removeDuplicates();
    EXPECT_TRUE(clashes.isEmpty()) << clashes.join(u'\n').toStdString();
    EXPECT_TRUE(titles.isEmpty()) << titles.join(u'\n').toStdString();
}

// Every button, option, check box and tab of every window, opened by each menu item (the kinds
// of one window show different controls) and then by name, shows a letter that is its own in
// the window: Alt+letter reaches it. A control goes without only when every letter of its
// caption is another control's.
TEST_F(EveryWindowAccessKeysTest, EveryControlAUserPressesHoldsALetter)
{
    Main();
    QStringList missing;
    ForEveryWindow(
        [&](const QString& opener, QWidget* form, bool) {
            for (const QString& m : MissingLetters(form))
                missing << opener + QStringLiteral(": ") + m;
        },
        WindowWalk::EveryMenuItem);
    missing.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
}

// Alt+S in a new job-work challan presses Save ("Sin&gle" has a key of its own).
TEST_F(EveryWindowAccessKeysTest, AltSSavesTheJobworkChallan)
{
    mdimain& main = Main();
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Administrator);
    main.ApplyCompanyMenus();
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuJobworkSendEntry")));
    auto& f = Forms::Get<frmJobworkSendEntry>();
    f.optMultipleLot->setChecked(true);
    f.txtRemarks->setFocus();
    dialogs->Clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    WaitForAccessKeyClicks();
    EXPECT_FALSE(dialogs->History().empty()) << "Save was not pressed";
    EXPECT_TRUE(f.optMultipleLot->isChecked());
    EXPECT_NE(QApplication::focusWidget(), f.optSingleLot);
}

// Group categories: each option is chosen by its own key, on a stored group and on a new one,
// and Alt+P stays Previous, which shows the group before. A group made by keys alone as a profit
// and loss group is stored with that category.
TEST_F(EveryWindowAccessKeysTest, GroupCategoriesAndTheButtonsKeys)
{
    mdimain& main = Main();
    SetCompany(QString(), CompanyRights::Level::Administrator);
    main.ApplyCompanyMenus();
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuGroupMaster")));
    auto& f = Forms::Get<frmGroupMaster>();
    auto alt = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        WaitForAccessKeyClicks();
    };
    const std::pair<Qt::Key, int> keys[]
        = { { Qt::Key_G, 0 }, { Qt::Key_O, 1 }, { Qt::Key_B, 2 }, { Qt::Key_G, 0 } };
    // A stored group shown: Last, then Previous by its key.
    f.cmd()[8]->click();
    const QString last = f.txtCode->text();
    f.txtName->setFocus();
    alt(Qt::Key_P);
    EXPECT_NE(f.txtCode->text(), last);
    const QString shown = f.txtCode->text();
    for (const auto& [key, option] : keys) {
        alt(key);
        EXPECT_TRUE(f.optCategory[size_t(option)]->isChecked()) << option;
        EXPECT_EQ(f.txtCode->text(), shown);
    }

    // A new group: the name, Enter to the first option, each key chooses its category.
    f.cmd()[0]->click();
    QTest::keyClicks(f.txtCode, QStringLiteral("PL1"));
    QTest::keyClick(f.txtCode, Qt::Key_Return);
    QTest::keyClicks(f.txtName, QStringLiteral("RATE DIFFERENCE"));
    QTest::keyClick(f.txtName, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f.optCategory[0]);
    // Green marks the option that has the focus, not the whole frame.
    EXPECT_TRUE(IsHighlighted(f.optCategory[0]));
    EXPECT_FALSE(IsHighlighted(f.optCategory[1]));
    EXPECT_FALSE(IsHighlighted(f.optCategory[2]));
    for (const auto& [key, option] : keys) {
        alt(key);
        EXPECT_TRUE(f.optCategory[size_t(option)]->isChecked()) << option;
        EXPECT_EQ(QApplication::focusWidget(), f.optCategory[size_t(option)]);
    }
    alt(Qt::Key_O);
    alt(Qt::Key_S);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Category FROM tbl_GroupMaster WHERE Code = ?"),
                      QStringLiteral("PL1"))
                  .ToInt(),
        1002);
}

// A letter reaches its control from the keys wherever the focus is in the window: an option is
// chosen, a check box turns, a frame's letter puts the keys on the frame's chosen option, a tab
// shows its page. None of them is taken by the menu of the same letter.
TEST_F(EveryWindowAccessKeysTest, ALetterReachesItsControlBeforeTheMenus)
{
    mdimain& main = Main();
    struct Case {
        const char* Type;
        const char* Menu;
        Qt::Key Key;
        const char* Control;
    };
    const Case cases[] = {
        { "", "mnuBankEntryReports", Qt::Key_L, "optSlipBook" },
        { "", "mnuBankEntryReports", Qt::Key_T, "FrameTFormat" },
        { "", "mnuBalanceSheet", Qt::Key_P, "optTFormatNo" },
        { "", "mnuAccountMaster", Qt::Key_I, "optDebit" },
        { "", "mnuAnalysisArray(900)", Qt::Key_C, "optCreditColumn" },
        { "", "mnuAnalysisArray(900)", Qt::Key_F, "FrameReference" },
        { "LOTREGISTER", "mnuJobworkSendEntry", Qt::Key_K, "chkPrnTakaNo" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Menu) + " " + c.Control);
        SetCompany(QString::fromLatin1(c.Type), CompanyRights::Level::Administrator);
        main.ApplyCompanyMenus();
        const MenuItemDef* item = FindMenuItem(QString::fromLatin1(c.Menu));
        ASSERT_NE(item, nullptr);
        QPointer<QWidget> form = MenuDispatch::Run(*item, DispatchOrigin::ShortcutList);
        ASSERT_TRUE(form && form->isVisible());
        ASSERT_EQ(main.Area()->activeSubWindow(), form->parentWidget());
        auto* control = form->findChild<QWidget*>(QString::fromLatin1(c.Control));
        ASSERT_NE(control, nullptr);
        auto* option = qobject_cast<QRadioButton*>(control);
        auto* frame = qobject_cast<QGroupBox*>(control);
        auto* box = qobject_cast<QCheckBox*>(control);
        const bool ticked = box && box->isChecked();
        // Start from another choice so that the key's own shows.
        if (option)
            for (QRadioButton* other : option->parentWidget()->findChildren<QRadioButton*>())
                if (other != option && other->isEnabled() && other->group() == option->group()) {
                    other->setChecked(true);
                    break;
                }
        ASSERT_TRUE(!option || !option->isChecked());
        ASSERT_TRUE(control->isVisible() && control->isEnabled());
        QWidget* from = form->focusWidget() ? form->focusWidget() : form.data();
        QTest::keyClick(from, c.Key, Qt::AltModifier);
        WaitForAccessKeyClicks();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu took the key";
        QWidget* focus = QApplication::focusWidget();
        if (option) {
            EXPECT_TRUE(option->isChecked());
            EXPECT_EQ(focus, option) << (focus ? qPrintable(focus->objectName()) : "none");
        } else if (box) {
            EXPECT_NE(box->isChecked(), ticked);
            EXPECT_EQ(focus, box);
        } else if (frame) {
            auto* chosen = qobject_cast<QRadioButton*>(focus);
            ASSERT_TRUE(chosen && frame->isAncestorOf(chosen)) << (focus ? qPrintable(focus->objectName()) : "none");
            EXPECT_TRUE(chosen->isChecked());
        }
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        Forms::UnloadAllForms();
        QApplication::processEvents();
    }
}

// Every tab of every window with tab pages: its letter, pressed wherever the keys are in the
// window, shows its page with the keys on the page's first control that takes them, as Ctrl+PgDn
// leaves them (Alt+O in a sale bill puts them on the first box of Other Tax Details).
TEST_F(EveryWindowAccessKeysTest, ATabsLetterPutsTheKeysOnItsPagesFirstControl)
{
    Main();
    size_t tabs = 0;
    QStringList elsewhere;
    ForEveryWindow(
        [&](const QString& opener, QWidget* form, bool) {
            for (QTabWidget* pages : form->findChildren<QTabWidget*>()) {
                if (!pages->isVisible())
                    continue;
                for (int i = 0; i < pages->count(); ++i) {
                    const QKeySequence key = QKeySequence::mnemonic(pages->tabText(i));
                    QWidget* page = pages->widget(i);
                    if (key.isEmpty() || !pages->isTabEnabled(i) || !pages->isTabVisible(i))
                        continue;
                    // A page without a control that takes keys keeps them on its tab.
                    bool takes = false;
                    for (QWidget* w : page->findChildren<QWidget*>())
                        takes = takes || ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden());
                    if (!takes)
                        continue;
                    // From another page, the keys on a control outside this one.
                    pages->setCurrentIndex(i == 0 ? 1 : 0);
                    QApplication::processEvents();
                    QWidget* from = QApplication::focusWidget();
                    if (!from || page->isAncestorOf(from) || !form->isAncestorOf(from))
                        from = form;
                    QTest::keyClick(from, key[0].key(), Qt::AltModifier);
                    WaitForAccessKeyClicks();
                    QApplication::processEvents();
                    ++tabs;
                    QWidget* keys = QApplication::focusWidget();
                    if (pages->currentIndex() != i || !keys || !page->isAncestorOf(keys))
                        elsewhere << opener + QStringLiteral(" ") + WithoutAccessKey(pages->tabText(i))
                                + QStringLiteral(" -> ")
                                + (keys ? keys->objectName() + u' ' + keys->metaObject()->className()
                                        : QStringLiteral("none"));
                }
            }
        },
        WindowWalk::EveryMenuItem);
    elsewhere.removeDuplicates();
    EXPECT_GT(tabs, 5U);
    EXPECT_TRUE(elsewhere.isEmpty()) << elsewhere.join(u'\n').toStdString();
}

} // namespace
