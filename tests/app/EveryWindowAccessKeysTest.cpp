#include "AppTestSupport.h"

#include "app/MenuDispatch.h"
#include "app/MenuTable.h"
#include "app/RegisterWindows.h"
#include "app/mdimain.h"
#include "common/FormHelpers.h"
#include "jobwork/frmJobworkSendEntry.h"
#include "masters/frmGroupMaster.h"
#include "platform/DatePicker.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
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

// The keys that reach more than one thing in the window, each with what holds it, and the
// options without the key their captions were given, with each page of each tab widget shown.
QStringList KeyProblems(QWidget* form)
{
    QStringList problems;
    auto collect = [&] {
        const WindowKeys keys = KeysOf(form);
        for (const auto& [key, holders] : keys.Holders)
            if (holders.size() > 1)
                problems << QStringLiteral("%1 (%2)").arg(key, holders.join(QStringLiteral(" / ")));
        for (const QString& dead : keys.Dead)
            problems << QStringLiteral("no key: ") + dead;
    };
    collect();
    for (QTabWidget* tabs : form->findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i)
            if (i != shown && tabs->isTabEnabled(i) && tabs->isTabVisible(i)) {
                tabs->setCurrentIndex(i);
                collect();
            }
        tabs->setCurrentIndex(shown);
    }
    problems.removeDuplicates();
    return problems;
}

// Every window a menu item opens, under the item's own values, and then every other registered
// window: no two of its controls, shortcuts or actions answer one key, every key a caption shows
// is answered, and no title shows the doubled "&" a caption escapes it with.
TEST_F(EveryWindowAccessKeysTest, EachKeyReachesOneControlAndTitlesShowOneAmpersand)
{
    Main();
    dialogs->AgreeToEverything(true);
    const ModalsCancelled cancelled;
    std::set<QString> seen;
    QStringList clashes, titles;
    auto check = [&](const QString& opener, QWidget* form) {
        seen.insert(form->metaObject()->className());
        for (const QString& c : KeyProblems(form))
            clashes << opener + QStringLiteral(": ") + c;
        if (form->windowTitle().contains(QStringLiteral("&&")))
            titles << opener + QStringLiteral(": ") + form->windowTitle();
    };
    for (const MenuItemDef& item : MenuTable()) {
        if (item.Action != MenuActionKind::OpenWindow || item.StoredUnavailable)
            continue;
        SetCompany(item.LotRegisterOnly ? QStringLiteral("LOTREGISTER") : QString(),
            QStringLiteral("Administrator"));
        QPointer<QWidget> form;
        GuardUi(item.Control, [&] { form = MenuDispatch::Run(item, DispatchOrigin::ShortcutList); });
        QApplication::processEvents();
        if (form)
            check(item.Control, form);
        Forms::UnloadAllForms();
        QApplication::processEvents();
    }
    for (const QString& name : Forms::FactoryNames()) {
        QPointer<QWidget> form;
        GuardUi(name, [&] {
            form = Forms::GetByName(name);
            if (form && !seen.count(form->metaObject()->className()))
                ShowChild(form);
        });
        QApplication::processEvents();
        if (form && !seen.count(form->metaObject()->className()))
            check(name, form);
        Forms::UnloadAllForms();
        QApplication::processEvents();
    }
    EXPECT_GT(seen.size(), 100U);
    EXPECT_TRUE(clashes.isEmpty()) << clashes.join(u'\n').toStdString();
    EXPECT_TRUE(titles.isEmpty()) << titles.join(u'\n').toStdString();
}

// Alt+S in a new job-work challan presses Save ("Sin&gle" has a key of its own).
TEST_F(EveryWindowAccessKeysTest, AltSSavesTheJobworkChallan)
{
    mdimain& main = Main();
    SetCompany(QStringLiteral("LOTREGISTER"), QStringLiteral("Administrator"));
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
    SetCompany(QString(), QStringLiteral("Administrator"));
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

} // namespace
