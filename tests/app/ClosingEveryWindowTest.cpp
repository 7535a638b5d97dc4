// The ways out that close every window at once (Change Companys, Exit, the main window's close):
// every window is asked first, and nothing closes before all of them have agreed.
#include "AppTestSupport.h"

#include "TestFolders.h"
#include "app/CompanyClosing.h"
#include "app/RegisterWindows.h"
#include "app/frmCompanyMaster.h"
#include "app/frmLogo.h"
#include "app/mdimain.h"
#include "common/FormHelpers.h"
#include "common/MasterFormProtocol.h"
#include "db/ProgramState.h"
#include "platform/Forms.h"
#include "platform/Paths.h"
#include "yearend/frmYearEnd.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <functional>
#include <set>

namespace {
namespace ClosingEveryWindowCases {

class ClosingEveryWindowTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        RegisterWindows();
        // The main window is the program's first.
        Main();
    }
    // Types a figure into the window's first box that takes the keys, as the clerk would; the box,
    // or none.
    static QLineEdit* TypeIntoFirstBox(QWidget* form)
    {
        for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
            if (box->isReadOnly() || qobject_cast<QAbstractSpinBox*>(box->parentWidget())
                || qobject_cast<QComboBox*>(box->parentWidget()))
                continue;
            ShowPagesOf(box);
            if (!box->isVisible() || !box->isEnabled())
                continue;
            box->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (QApplication::focusWidget() != box)
                continue;
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("5"));
            QApplication::processEvents();
            // A list the typing opened closes first, as its own Esc does.
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            return box;
        }
        return nullptr;
    }
    static std::set<QWidget*> LoadedSet()
    {
        const auto loaded = Forms::Loaded();
        return { loaded.begin(), loaded.end() };
    }
};

// A way out that closes every window, and the question it asks first.
struct WayOut {
    const char* Name;
    QString Question;
    std::function<void(mdimain&)> Take;
};

const WayOut WaysOut[] = {
    { "Change Companys", QStringLiteral("Current Company Will Close..."),
        [](mdimain& main) { EXPECT_TRUE(main.Choose(QStringLiteral("mnuSelectCompany"))); } },
    { "Exit", QStringLiteral("Are you sure.....??"),
        [](mdimain& main) { EXPECT_TRUE(main.Choose(QStringLiteral("mnuExit"))); } },
    { "the main window's close", QStringLiteral("Are you sure......??"),
        [](mdimain& main) { EXPECT_FALSE(main.close()); } },
};

// Every function of the program that closes every window is one of the roads above: the calls
// of the closing of every window are in those roads only.
TEST_F(ClosingEveryWindowTest, EveryRoadThatClosesEveryWindowIsDriven)
{
    const QRegularExpression call(QStringLiteral("\\b(CloseOpenWindows|UnloadAllForms)\\(\\)(?!\\s*\\{)"));
    QStringList found;
    const QString root = SourceFolder();
    QDirIterator it(root + QStringLiteral("/src"), { QStringLiteral("*.cpp") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = call.globalMatch(text); m.hasNext();)
            found << path.mid(root.size() + 1) + u':' + m.next().captured(1);
    }
    found.sort();
    // The three roads of the company's closing each call CloseOpenWindows; it alone closes every
    // window (the helper of the windows' library only hands on).
    EXPECT_EQ(found,
        QStringList({ "src/app/CompanyClosing.cpp:CloseOpenWindows",
            "src/app/CompanyClosing.cpp:CloseOpenWindows", "src/app/CompanyClosing.cpp:CloseOpenWindows",
            "src/app/CompanyClosing.cpp:UnloadAllForms", "src/common/FormHelpers.cpp:UnloadAllForms" }));
    // The year end closes every window that holds work but its own (TheYearEndAsksEveryWindowFirst).
    const QRegularExpression work(QStringLiteral("\\bUnloadWorkWindows\\((?!const)"));
    QStringList closing;
    QDirIterator files(root + QStringLiteral("/src"), { QStringLiteral("*.cpp") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        if (QString::fromUtf8(f.readAll()).contains(work))
            closing << path.mid(root.size() + 1);
    }
    EXPECT_EQ(closing, QStringList { QStringLiteral("src/yearend/frmYearEnd.cpp") });
}

// The year end's Start, the folder name typed, with every window that asks before dropping what
// was typed into it open over the shortcut list: the window's own No keeps it as typed, every
// other window and the year end's, and runs no year end. A year end never runs beside an open
// entry, to be saved into this year after its balances were carried.
TEST_F(ClosingEveryWindowTest, TheYearEndAsksEveryWindowFirst)
{
    size_t asked = 0;
    ForEveryWindow([&](const QString& opener, QWidget* opened, bool) {
        if (QString::fromLatin1(opened->metaObject()->className()) == QStringLiteral("frmYearEnd"))
            return;
        QPointer<QWidget> form = opened;
        mdimain& main = Main();
        main.ApplyCompanyMenus();
        main.ShowShortcutList();
        QPointer<frmYearEnd> yearEnd = &Forms::Get<frmYearEnd>();
        ShowChild(yearEnd);
        yearEnd->txtNewCompanyFolderName->setText(QStringLiteral("NEXT"));
        FrameOf(form)->raise();
        ShowChild(form);
        QApplication::processEvents();
        QPointer<QLineEdit> box = TypeIntoFirstBox(form);
        if (!box)
            return;
        const QString typed = box->text();
        dialogs->AgreeToEverything(false);
        const auto agreeAgain = qScopeGuard([this] { dialogs->AgreeToEverything(true); });
        dialogs->Clear();
        FrameOf(form)->close();
        QApplication::processEvents();
        if (!form || !form->isVisible() || dialogs->Texts().isEmpty())
            return;
        const QStringList ownQuestions = dialogs->Texts();
        ++asked;
        SCOPED_TRACE(opener.toStdString());
        const std::set<QWidget*> before = LoadedSet();
        dialogs->Clear();
        ASSERT_TRUE(yearEnd);
        yearEnd->StartYearEnd();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(dialogs->Texts().join(u'|').toStdString(), ownQuestions.join(u'|').toStdString());
        EXPECT_EQ(LoadedSet(), before);
        ASSERT_TRUE(form && box);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(box->text(), typed);
        EXPECT_FALSE(QFileInfo::exists(Paths::CompanyFolder(QStringLiteral("NEXT"))));
    });
    EXPECT_GT(asked, 30U);
}

// Yes to each window's question: every window that holds work closes before the year end goes on
// (here to its backup question, cancelled), the shortcut list and the year end's own window stay.
TEST_F(ClosingEveryWindowTest, TheYearEndGoesOnOnlyOnceEveryWindowHasClosed)
{
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Administrator);
    mdimain& main = Main();
    main.ApplyCompanyMenus();
    main.ShowShortcutList();
    std::vector<QPointer<QWidget>> forms;
    QStringList questions;
    for (const char* item : { "mnuJournalEntry", "mnuAccountMaster" }) {
        ASSERT_TRUE(main.Choose(QString::fromLatin1(item))) << item;
        QApplication::processEvents();
        QWidget* form = MainArea()->activeSubWindow() ? MainArea()->activeSubWindow()->widget() : nullptr;
        ASSERT_TRUE(form) << item;
        forms.emplace_back(form);
        ASSERT_TRUE(TypeIntoFirstBox(form)) << item;
        questions << form->findChild<MasterFormProtocol*>()->Texts().Unsaved;
    }
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuYearEnd")));
    QApplication::processEvents();
    QPointer<frmYearEnd> yearEnd = &Forms::Get<frmYearEnd>();
    yearEnd->txtNewCompanyFolderName->setText(QStringLiteral("NEXT"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    dialogs->Answer(MsgResult::Yes);
    dialogs->Answer(MsgResult::Cancel);
    yearEnd->StartYearEnd();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs->Texts().join(u'|').toStdString(),
        (questions + QStringList { QStringLiteral("Take A Backup Of The Company First...?") })
            .join(u'|')
            .toStdString());
    for (const auto& form : forms)
        EXPECT_FALSE(form && form->isVisible());
    ASSERT_TRUE(yearEnd);
    EXPECT_TRUE(yearEnd->isVisible());
    EXPECT_TRUE(Forms::IsLoaded<frmLogo>());
    EXPECT_TRUE(State().CompanyConnection.IsOpen());
    EXPECT_FALSE(QFileInfo::exists(Paths::CompanyFolder(QStringLiteral("NEXT"))));
}

// Every window that asks before dropping what was typed into it, open over the shortcut list
// with a figure typed: each road's question answered Yes and the window's own No keeps the
// program, the company, the entry as typed and every other window (the shortcut list too).
TEST_F(ClosingEveryWindowTest, NoToOneWindowKeepsEveryWindowOnEveryRoad)
{
    size_t asked = 0;
    ForEveryWindow([&](const QString& opener, QWidget* opened, bool) {
        QPointer<QWidget> form = opened;
        mdimain& main = Main();
        main.ApplyCompanyMenus();
        main.ShowShortcutList();
        FrameOf(form)->raise();
        ShowChild(form);
        QApplication::processEvents();
        QPointer<QLineEdit> box = TypeIntoFirstBox(form);
        if (!box)
            return;
        const QString typed = box->text();
        // What the window's own close asks, each question answered by its default (No); a window
        // that goes without a question holds nothing typed. The walk agrees to everything again
        // as it unloads the window.
        dialogs->AgreeToEverything(false);
        const auto agreeAgain = qScopeGuard([this] { dialogs->AgreeToEverything(true); });
        dialogs->Clear();
        FrameOf(form)->close();
        QApplication::processEvents();
        if (!form || !form->isVisible() || dialogs->Texts().isEmpty())
            return;
        const QStringList ownQuestions = dialogs->Texts();
        ++asked;
        for (const WayOut& road : WaysOut) {
            SCOPED_TRACE(opener.toStdString() + " by " + road.Name);
            const std::set<QWidget*> before = LoadedSet();
            dialogs->Clear();
            dialogs->Answer(MsgResult::Yes);
            road.Take(main);
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(dialogs->Texts().join(u'|').toStdString(),
                (QStringList { road.Question } + ownQuestions).join(u'|').toStdString());
            EXPECT_TRUE(State().CompanyConnection.IsOpen());
            EXPECT_TRUE(main.isVisible());
            EXPECT_EQ(LoadedSet(), before);
            ASSERT_TRUE(form && box);
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(box->text(), typed);
            ASSERT_TRUE(Forms::IsLoaded<frmLogo>());
            EXPECT_TRUE(FrameOf(&Forms::Get<frmLogo>())->isVisible());
        }
    });
    EXPECT_GT(asked, 30U);
}

// Two entries typed into: Yes to the first window's question and No to the second's closes
// neither; Yes to both closes every window, each asked once, and the company goes.
TEST_F(ClosingEveryWindowTest, EveryWindowIsAskedBeforeAnyCloses)
{
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Administrator);
    mdimain& main = Main();
    main.ApplyCompanyMenus();
    main.ShowShortcutList();
    std::vector<QPointer<QWidget>> forms;
    std::vector<QPointer<QLineEdit>> boxes;
    QStringList typed;
    for (const char* item : { "mnuJournalEntry", "mnuAccountMaster" }) {
        ASSERT_TRUE(main.Choose(QString::fromLatin1(item))) << item;
        QApplication::processEvents();
        QWidget* form = MainArea()->activeSubWindow() ? MainArea()->activeSubWindow()->widget() : nullptr;
        ASSERT_TRUE(form) << item;
        forms.emplace_back(form);
        boxes.emplace_back(TypeIntoFirstBox(form));
        ASSERT_TRUE(boxes.back()) << item;
    }
    // Each window's own question, and what its box holds as the user leaves it.
    QStringList questions { "Current Company Will Close..." };
    for (size_t i = 0; i < forms.size(); ++i) {
        questions << forms[i]->findChild<MasterFormProtocol*>()->Texts().Unsaved;
        typed << boxes[i]->text();
    }
    dialogs->Answer(MsgResult::Yes);
    dialogs->Answer(MsgResult::Yes);
    dialogs->Answer(MsgResult::No);
    EXPECT_TRUE(main.Choose(QStringLiteral("mnuSelectCompany")));
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs->Texts().join(u'|').toStdString(), questions.join(u'|').toStdString());
    for (size_t i = 0; i < forms.size(); ++i) {
        ASSERT_TRUE(forms[i] && boxes[i]);
        EXPECT_TRUE(forms[i]->isVisible());
        EXPECT_EQ(boxes[i]->text(), typed[qsizetype(i)]);
    }
    EXPECT_TRUE(Forms::IsLoaded<frmLogo>());
    EXPECT_TRUE(State().CompanyConnection.IsOpen());

    dialogs->Clear();
    for (int i = 0; i < 3; ++i)
        dialogs->Answer(MsgResult::Yes);
    EXPECT_TRUE(main.Choose(QStringLiteral("mnuSelectCompany")));
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs->Texts().join(u'|').toStdString(), questions.join(u'|').toStdString());
    for (const auto& form : forms)
        EXPECT_FALSE(form && form->isVisible());
    EXPECT_FALSE(Forms::IsLoaded<frmLogo>());
    EXPECT_FALSE(State().CompanyConnection.IsOpen());
    EXPECT_TRUE(Forms::IsLoaded<frmCompanyMaster>());
}

} // namespace ClosingEveryWindowCases
} // namespace
