#include "AppTestSupport.h"
#include "Waits.h"

#include "app/MenuActions.h"
#include "app/MenuTable.h"
#include "app/frmLogo.h"
#include "app/mdimain.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <map>

namespace {

// What a menu item did: the window it opened, with the shared values it was loaded under, the
// action it ran or the program it started.
struct Done {
    QString What;
    FormParameters AtLoad;
};

class MenuKeysTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        for (const MenuItemDef& item : MenuTable()) {
            if (item.Action == MenuActionKind::OpenWindow)
                for (const QString& window : { item.Target, item.Needs })
                    if (!window.isEmpty() && !Forms::HasFactory(window))
                        RegisterWindow(window, [this, window] {
                            auto* w = new QWidget;
                            w->setObjectName(window);
                            w->resize(200, 120);
                            opened.push_back(w);
                            done.push_back({ window, State().Params });
                            return w;
                        });
            if (item.Action == MenuActionKind::NamedAction)
                MenuActions::Register(item.Target, [this, name = item.Target] {
                    done.push_back({ name, {} });
                });
        }
        for (const char* key : { "CALCULATOR", "CONVERTER" })
            ASSERT_TRUE(IniFile::WriteIniValue(Settings::Section, QString::fromLatin1(key),
                QStringLiteral("/bin/") + (QByteArray(key) == "CALCULATOR" ? "true" : "false"),
                Paths::ConfigFile()));
        Main().RefreshMenus();
    }

    void TearDown() override
    {
        CloseOpened();
        AppTest::TearDown();
    }

    void CloseOpened()
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        for (const QPointer<QWidget>& w : opened)
            if (w)
                delete FrameOf(w);
        opened.clear();
        QApplication::processEvents();
    }

    // A window holding every letter on its buttons, so that no Alt letter reaches the menu bar,
    // with the keys in its box.
    QLineEdit* OpenLetterWindow()
    {
        auto* window = new QWidget;
        auto* layout = new QVBoxLayout(window);
        auto* box = new QLineEdit(window);
        layout->addWidget(box);
        for (char c = 'A'; c <= 'Z'; ++c)
            layout->addWidget(
                new QPushButton(QStringLiteral("&") + QLatin1Char(c) + QStringLiteral(" button"), window));
        ShowChild(window);
        return box;
    }

    // The keys a user presses for an item: F10, then the letter of each menu above it and its own.
    void PressKeysOf(const MenuItemDef& item)
    {
        std::vector<QString> path { item.Control };
        for (const MenuItemDef* p = FindMenuItem(item.Parent); p; p = FindMenuItem(p->Parent))
            path.insert(path.begin(), p->Control);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        for (const QString& control : path) {
            QWidget* receiver = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                                  : QApplication::focusWidget();
            ASSERT_NE(receiver, nullptr) << control.toStdString();
            const QKeySequence letter = QKeySequence::mnemonic(Main().MenuAction(control)->text());
            ASSERT_FALSE(letter.isEmpty()) << control.toStdString();
            QTest::keyClick(receiver, letter[0].key());
        }
        QApplication::processEvents();
    }

    std::vector<QPointer<QWidget>> opened;
    std::vector<Done> done;
};

// Within each menu, greyed, hidden and unavailable entries included, every entry shows a letter
// and no two share one: the first press of a letter acts whatever the company.
TEST_F(MenuKeysTest, EveryMenuEntryHoldsALetterOfItsOwn)
{
    std::map<QString, std::map<QString, QStringList>> byMenu;
    QStringList faults;
    for (const MenuItemDef& entry : MenuTable()) {
        if (entry.Kind == MenuEntryKind::Separator)
            continue;
        const QKeySequence letter = QKeySequence::mnemonic(Main().MenuAction(entry.Control)->text());
        if (letter.isEmpty())
            faults << QStringLiteral("no letter: ") + entry.Caption;
        else
            byMenu[entry.Parent][letter.toString()] << entry.Caption;
    }
    for (const auto& [menu, letters] : byMenu)
        for (const auto& [letter, captions] : letters)
            if (captions.size() > 1)
                faults << (menu.isEmpty() ? QStringLiteral("menu bar") : menu) + u' ' + letter + u' '
                        + captions.join(QStringLiteral(" / "));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Every item that can be chosen, in every state of the menu bar, is chosen by F10 and the
// letters of its menus and its own, while a window whose buttons hold every Alt letter has the
// keys: its own window opens under its own values (or its action or program runs), and nothing
// else. Items that do nothing in the open company's type open nothing.
TEST_F(MenuKeysTest, EveryMenuItemIsReachedByItsKey)
{
    mdimain& main = Main();
    struct Variant {
        const char* Name;
        bool Company;
        const char* Type;
        std::optional<CompanyRights::Level> Access;
    };
    const Variant variants[] = {
        { "no company", false, "", std::nullopt },
        { "lot register, Administrator", true, "LOTREGISTER", CompanyRights::Level::Administrator },
        { "lot register, Read", true, "LOTREGISTER", CompanyRights::Level::Read },
        { "other type, Write", true, "ACCOUNT", CompanyRights::Level::Write },
        { "other type, Read", true, "ACCOUNT", CompanyRights::Level::Read },
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.Name);
        if (v.Company) {
            SetCompany(QString::fromLatin1(v.Type), v.Access);
            main.ApplyCompanyMenus();
        } else {
            main.ApplyCompanyListMenus();
        }
        QLineEdit* box = OpenLetterWindow();
        QWidget* letters = FrameOf(box->parentWidget());
        QStringList faults;
        int reached = 0;
        for (const MenuItemDef& item : MenuTable()) {
            if (item.Kind != MenuEntryKind::Item || !main.IsReachable(item.Control))
                continue;
            SCOPED_TRACE(item.Control.toStdString());
            CloseOpened();
            done.clear();
            startedPrograms.clear();
            State().Params = {};
            main.activateWindow();
            QApplication::setActiveWindow(&main);
            ASSERT_TRUE(Wait::Active(&main));
            main.Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(letters));
            box->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), box);
            PressKeysOf(item);
            const bool idle = item.LotRegisterOnly && QLatin1String(v.Type) != QLatin1String("LOTREGISTER");
            QString did = done.empty() ? QString() : done.front().What;
            if (item.Action == MenuActionKind::StartProgram)
                did = startedPrograms.empty() ? QString() : startedPrograms.front();
            const QString expected = idle ? QString()
                : item.Action == MenuActionKind::StartProgram
                ? QStringLiteral("/bin/") + (item.Target == QStringLiteral("CALCULATOR") ? "true" : "false")
                : item.Target;
            if (did != expected || done.size() + startedPrograms.size() > (idle ? 0U : 1U)) {
                faults << QStringLiteral("%1 \"%2\": %3 instead of %4")
                              .arg(item.Control, item.Caption,
                                  did.isEmpty() ? QStringLiteral("nothing") : did,
                                  expected.isEmpty() ? QStringLiteral("nothing") : expected);
                continue;
            }
            if (!idle)
                ++reached;
            if (item.Action != MenuActionKind::OpenWindow || idle)
                continue;
            for (const ParameterValue& p : item.Parameters)
                if (done.front().AtLoad.*(p.Field) != p.Value)
                    faults << item.Control + QStringLiteral(": opened under ")
                            + done.front().AtLoad.*(p.Field);
            if (main.Area()->activeSubWindow() != FrameOf(opened.front()))
                faults << item.Control + QStringLiteral(": its window is not in front");
        }
        // The window's own letters still win over the menu bar's.
        CloseOpened();
        // The user is back at the main window once the last menu has closed.
        ASSERT_TRUE(Wait::ActiveAgain(&main));
        main.Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(letters));
        box->setFocus();
        int pressed = 0;
        for (QPushButton* b : box->parentWidget()->findChildren<QPushButton*>())
            QObject::connect(b, &QPushButton::clicked, [&pressed] { ++pressed; });
        QTest::keyClick(box, Qt::Key_R, Qt::AltModifier);
        WaitForAccessKeyClicks();
        EXPECT_EQ(pressed, 1);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        delete letters;
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        // Every item of the table is tried in one state or another: all but the unavailable ones
        // with a lot register company open at full access.
        if (v.Access == CompanyRights::Level::Administrator) {
            int available = 0;
            for (const MenuItemDef& item : MenuTable())
                available += item.Kind == MenuEntryKind::Item && !item.StoredUnavailable ? 1 : 0;
            EXPECT_EQ(reached, available);
        } else {
            EXPECT_GT(reached, 0);
        }
    }
}

// Alt and the letter of each top menu of the bar, walked from the bar itself, open that menu
// from the shortcut list and from an open window none of whose own controls holds the letter.
TEST_F(MenuKeysTest, EveryTopMenuOpensByItsLetterFromTheShortcutListAndAWindow)
{
    mdimain& main = Main();
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Administrator);
    main.ApplyCompanyMenus();
    main.ShowShortcutList();
    QListWidget* list = Forms::Get<frmLogo>().Lvproduct;
    auto* window = new QWidget;
    window->setObjectName(QStringLiteral("plain"));
    auto* box = new QLineEdit(window);
    (new QVBoxLayout(window))->addWidget(box);
    opened.push_back(window);
    struct From {
        const char* Name;
        std::function<QWidget*()> Focus;
    };
    const From froms[] = {
        { "shortcut list",
            [&]() -> QWidget* {
                window->parentWidget() ? FrameOf(window)->hide() : void();
                main.Area()->setActiveSubWindow(
                    qobject_cast<QMdiSubWindow*>(FrameOf(&Forms::Get<frmLogo>())));
                list->setFocus();
                return list;
            } },
        { "a window",
            [&]() -> QWidget* {
                if (!window->parentWidget())
                    ShowChild(window);
                FrameOf(window)->show();
                main.Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FrameOf(window)));
                box->setFocus();
                return box;
            } },
    };
    int menus = 0;
    for (const From& from : froms)
        for (QAction* top : main.menuBar()->actions()) {
            if (!top->menu() || !top->isVisible() || !top->isEnabled())
                continue;
            const QKeySequence letter = QKeySequence::mnemonic(top->text());
            ASSERT_FALSE(letter.isEmpty()) << top->text().toStdString();
            SCOPED_TRACE(std::string(from.Name) + " " + top->text().toStdString());
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            main.activateWindow();
            ASSERT_TRUE(Wait::Active(&main));
            QWidget* focus = from.Focus();
            ASSERT_EQ(QApplication::focusWidget(), focus);
            // As a keyboard sends them: Alt down, the letter, Alt up.
            QTest::keyPress(focus, Qt::Key_Alt);
            QTest::keyClick(QApplication::focusWidget(), letter[0].key(), Qt::AltModifier);
            if (QWidget* now = QApplication::focusWidget())
                QTest::keyRelease(now, Qt::Key_Alt, Qt::AltModifier);
            EXPECT_TRUE(Wait::Until([&] { return QApplication::activePopupWidget() == top->menu(); }, 2000));
            ++menus;
        }
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    EXPECT_GT(menus, 2);
}

} // namespace
