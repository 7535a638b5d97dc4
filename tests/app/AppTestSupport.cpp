/*
 * Supports tests that drive the real main window and its menus without starting outside programs.
 * AppTest resets process-wide registries around each test, hands out the main window, and fills an
 * open company from two generated databases. Test windows record their loads in a shared table
 * that SetUp clears. ForEveryWindow ties the pieces together: it opens windows through the menu
 * table, then through the remaining factories, and passes the visible ones to a check. Windows
 * must be registered before that walk, or it finds too few and fails.
 */
#include "AppTestSupport.h"
#include "ShowActive.h"

#include "BillBenchCompany.h"
#include "LotBenchCompany.h"

#include "app/MenuActions.h"
#include "app/MenuDispatch.h"
#include "app/MenuTable.h"
#include "app/ProgramLauncher.h"
#include "app/mdimain.h"
#include "common/FormHelpers.h"
#include "common/PlainTextPrintout.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <array>
#include <set>

// One table shared by the whole process, returned by reference so a window's constructor and a
// test see the same entry. Window numbers run from 0 to 31; at() throws for anything else.
WindowStats& StatsOf(int window)
{
    static std::array<WindowStats, 32> stats;
    return stats.at(window);
}

TestWindowBase::TestWindowBase(int number)
{
    // Counted in the constructor, so Loads rises once per window built, not each time it is shown;
    // AtLoad holds the parameters of the latest build.
    WindowStats& s = StatsOf(number);
    ++s.Loads;
    s.AtLoad = State().Params;
    auto* grid = new QGridLayout(this);
    int row = 0;
    auto add = [&](QWidget* w, const QString& name) {
        w->setObjectName(name);
        grid->addWidget(w, row++, 0);
        return w;
    };
    add(new QLineEdit, QStringLiteral("DTPicker1"));
    add(new QLineEdit, QStringLiteral("txtBillNo"));
    add(new QPushButton(QStringLiteral("...")), QStringLiteral("cmdGetBookName"));
    add(new QComboBox, QStringLiteral("dbcEmpType"));
    add(new QLabel(QStringLiteral("Title")), QStringLiteral("lblTitle"));
    add(new QLineEdit, QStringLiteral("dtFrom"));
    add(new QLabel(QStringLiteral("To :")), QStringLiteral("lblToDate"));
    add(new QRadioButton(QStringLiteral("Ledger")), QStringLiteral("optLedger"));
    add(new QRadioButton(QStringLiteral("Trial Balance")), QStringLiteral("optTrialBalance"));
    add(new QPushButton(QStringLiteral("Party")), QStringLiteral("cmdSelectParty"));
    add(new QLabel(QStringLiteral("Code")), QStringLiteral("lblCode"));
    add(new QLabel(QStringLiteral("Name")), QStringLiteral("lblName"));
    add(new QLineEdit, QStringLiteral("txtCode"));
    add(new QLineEdit, QStringLiteral("txtName"));
    auto* cmdNew = new QPushButton(QStringLiteral("&New"));
    SetControlIndex(cmdNew, QStringLiteral("cmd"), 0);
    grid->addWidget(cmdNew, row++, 0);
    auto* cmdSearch = new QPushButton(QStringLiteral("&Search"));
    SetControlIndex(cmdSearch, QStringLiteral("cmd"), 10);
    grid->addWidget(cmdSearch, row++, 0);
    add(new QPushButton(QStringLiteral("E&xit")), QStringLiteral("cmdExit"));
    resize(300, 420);
}

void TestWindowBase::closeEvent(QCloseEvent* event)
{
    // Read when the close arrives, so a test can set RefuseClose on a window already open; an
    // ignored event leaves it open.
    RefuseClose ? event->ignore() : event->accept();
}

void AppTest::SetUp()
{
    CompanyTest::SetUp();
    Forms::ClearFactories();
    MenuActions::Clear();
    MenuDispatch::Reset();
    // The bound matches the size of the table in StatsOf: a larger one would throw, a smaller one
    // would carry counts over from an earlier test.
    for (int i = 0; i < 32; ++i)
        StatsOf(i) = {};
    // Reports success without starting anything. The lambda holds this fixture, which is why
    // TearDown has to remove it before the fixture goes.
    ProgramLauncher::SetStarter([this](const QString& program, const QString&) {
        startedPrograms.push_back(program);
        return true;
    });
    // The plain-text viewer too: a printout is written, its viewer only recorded.
    PlainTextPrintout::SetLauncher([this](const QString& viewer, const QStringList&, const QString&) {
        startedPrograms.push_back(viewer);
        return true;
    });
}

void AppTest::TearDown()
{
    CompanyTest::TearDown();
    Forms::ClearFactories();
    MenuActions::Clear();
    MenuDispatch::Reset();
    ProgramLauncher::SetStarter(nullptr);
    PlainTextPrintout::SetLauncher(nullptr);
}

mdimain& AppTest::Main()
{
    mdimain& main = Forms::Get<mdimain>();
    // Sized and shown only while hidden, so repeated calls within a test keep whatever size and
    // state the window has since been given.
    if (!main.isVisible()) {
        main.resize(1200, 800);
        EXPECT_TRUE(ShowActive(&main));
    }
    return main;
}

void AppTest::RegisterWindow(const QString& name, std::function<QWidget*()> factory)
{
    Forms::RegisterFactory(name, std::move(factory));
    // Menus are refreshed only if the main window is already loaded, so registering a window
    // doesn't ask for one.
    if (Forms::IsLoaded<mdimain>())
        Forms::Get<mdimain>().RefreshMenus();
}

void AppTest::RegisterEverything()
{
    for (const MenuItemDef& s : MenuTable()) {
        // A factory registered earlier is kept, so a test can register its own windows first. The
        // placeholders give a null widget: they satisfy HasFactory but can't be shown.
        for (const QString& window : { s.Target, s.Needs })
            if (s.Action == MenuActionKind::OpenWindow && !window.isEmpty() && !Forms::HasFactory(window))
                Forms::RegisterFactory(window, [] { return static_cast<QWidget*>(nullptr); });
        if (s.Action == MenuActionKind::NamedAction)
            MenuActions::Register(s.Target, [] {});
    }
    if (Forms::IsLoaded<mdimain>())
        Forms::Get<mdimain>().RefreshMenus();
}

void AppTest::SetCompany(const QString& type, std::optional<CompanyRights::Level> access)
{
    State().Company.CurrentCompanyType = type;
    State().Company.AccessRight = access;
}

ModalsCancelled::ModalsCancelled()
{
    // Fires inside a modal dialog's own event loop too, which is what lets it end a blocking
    // exec(). One dialog is closed per tick, so nested ones go from the top down.
    QObject::connect(&timer_, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    timer_.start(50);
}

void AppTest::FillWithEveryKind()
{
    BillBenchShape bills;
    bills.Company.Accounts = 12;
    bills.Company.Vouchers = 12;
    bills.Items = 4;
    bills.Bills = 4;
    bills.LinesPerBill = 2;
    LotBenchShape lots;
    lots.Parties = 4;
    lots.Items = 4;
    lots.Rounds = 12;
    FillWithEveryKind(bills, lots);
}

void AppTest::FillWithEveryKind(const BillBenchShape& bills, const LotBenchShape& lots)
{
    // The open connection is closed before the company file is built anew at the same path, then
    // reopened on the result.
    State().CompanyConnection.Close();
    const QString path = Paths::CompanyDatabase(QString::fromLatin1(Folder));
    MakeBillBenchCompany(path, bills).Close();
    const QString lotPath = TempPath(QStringLiteral("lots.Zorb"));
    MakeLotBenchCompany(lotPath, lots).Close();
    State().CompanyConnection = CompanyFiles::OpenCompanyDatabase(path);
    // The copy below uses SELECT *, which pairs columns by position, so each table needs the same
    // column order in both databases.
    Db().Execute(QStringLiteral("ATTACH DATABASE ? AS lots"), lotPath);
    // The lot company's masters may share a code with the bill company's: the first one stands.
    for (const char* table :
        { "tbl_DygIIFmt1StyleMaster", "tbl_DygIIFmt1LotRegInMan", "tbl_DygIIFmt1LotRegInTrn",
            "tbl_DygIIFmt1InvoiceMan", "tbl_DygIIFmt1InvoiceTrn", "tbl_DygIIFmt1InvoiceTrnTakaDet" })
        Db().ExecScript(QStringLiteral("INSERT OR IGNORE INTO main.%1 SELECT * FROM lots.%1")
                            .arg(QString::fromLatin1(table)));
    Db().ExecScript(QStringLiteral("DETACH DATABASE lots"));
}

void ShowPagesOf(QWidget* control)
{
    // Climbs from the control to its window, so nested pages are all brought forward. A tab page's
    // parent is the QStackedWidget inside the QTabWidget; switching through the tab widget keeps
    // its tab bar in step.
    for (QWidget* page = control; page && page->parentWidget(); page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (!stack)
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(page);
        else
            stack->setCurrentWidget(page);
    }
    QApplication::processEvents();
}

void AppTest::ForEveryWindow(
    const std::function<void(const QString&, QWidget*, bool byMenu)>& check, WindowWalk walk)
{
    dialogs->AgreeToEverything(true);
    const ModalsCancelled cancelled;
    // Holds the Qt class names of windows already shown. Classes without Q_OBJECT, such as
    // TestWindow, report their base's name and count as one. If two menu items open one class,
    // OncePerWindow checks the first only, EveryMenuItem both.
    std::set<QString> seen;
    for (const MenuItemDef& item : MenuTable()) {
        if (item.Action != MenuActionKind::OpenWindow || item.StoredUnavailable)
            continue;
        SetCompany(item.LotRegisterOnly ? QStringLiteral("LOTREGISTER") : QString(),
            CompanyRights::Level::Administrator);
        // QPointer turns null if the window is deleted while events run, so the test after it
        // never touches a dead form.
        QPointer<QWidget> form;
        GuardUi(item.Control, [&] { form = MenuDispatch::Run(item, DispatchOrigin::ShortcutList); });
        QApplication::processEvents();
        // A window may close as it opens (nothing to show): there is nothing to check.
        if (form && form->isVisible()
            && (seen.insert(form->metaObject()->className()).second || walk == WindowWalk::EveryMenuItem))
            check(item.Control, form, true);
        Forms::UnloadAllForms();
        QApplication::processEvents();
    }
    // The second pass covers windows no menu item showed. It runs under the company type and
    // rights left by the last item opened.
    for (const QString& name : Forms::FactoryNames()) {
        QPointer<QWidget> form;
        bool fresh = false;
        GuardUi(name, [&] {
            form = Forms::GetByName(name);
            fresh = form && !seen.count(form->metaObject()->className());
            if (fresh)
                ShowChild(form);
        });
        QApplication::processEvents();
        if (form && fresh && form->isVisible() && seen.insert(form->metaObject()->className()).second)
            check(name, form, false);
        Forms::UnloadAllForms();
        QApplication::processEvents();
    }
    // Guards against a walk that passes because it opened almost nothing.
    EXPECT_GT(seen.size(), 100U);
}
