/*
 * Builds the surroundings a test runs in: first a temporary program folder with a fixed clock and
 * scripted boxes, then, for tests that want one, a company opened into the program-wide State().
 * The company fixture runs the folder fixture's SetUp first, because the company is created under
 * the folders set there. Code under test and the helpers here meet through State(), which is reset
 * before and after each test. The last two functions question live widgets instead: whether
 * access-key clicks are still due, and whether a box's text fits.
 */
#include "TestFixtures.h"
#include "Waits.h"

#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "platform/ButtonKeys.h"
#include "platform/Clock.h"
#include "platform/Forms.h"
#include "platform/PasswordHash.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

void ProgramFolderTest::SetUp()
{
    ASSERT_TRUE(root_.isValid());
    const QString home = root_.filePath(QStringLiteral("home"));
    const QString program = root_.filePath(QStringLiteral("program"));
    QDir().mkpath(home);
    // Set before the settings are reloaded and the program folder is prepared, so that both find
    // the temporary folders.
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("TAKABOOKS_HOME", program.toLocal8Bit());
    Forms::Reset();
    ResetProgramState();
    Settings::Reload();
    // This day lies inside the year CompanyTest gives its company, 1 April 2026 to 31 March 2027.
    Clock::SetFixed(QDateTime(QDate(2026, 6, 15), QTime(10, 30, 0)));
    // Argon2 at its interactive cost takes a good part of a second per password.
    PasswordHash::SetCost(PasswordHash::Cost::Minimum);
    dialogs = &ScriptedDialogs::Install();
    CompanyFiles::PrepareProgramFolder();
}

void ProgramFolderTest::TearDown()
{
    Forms::Reset();
    ResetProgramState();
    SetDialogs(nullptr);
    Clock::SetFixed({});
}

QString ProgramFolderTest::ProgramFolder() const
{
    return Paths::ProgramFolder();
}

void MakeAndOpenCompany(const QString& folder, const QString& name, const QDate& from)
{
    const QString error = CompanyFiles::CreateCompanyFolder(folder);
    // Thrown rather than asserted: an assertion would leave this function only, and the caller
    // would go on without a company.
    if (!error.isEmpty())
        throw std::runtime_error(error.toStdString());
    ProgramState& s = State();
    // A list connection already open is kept, so a second company in one test adds its row through
    // it.
    if (!s.CompanyListConnection.IsOpen())
        s.CompanyListConnection = CompanyFiles::OpenCompanyList();
    // A year from 1 April 2026 is 1 April 2027; one day less gives 31 March 2027, the last day
    // included.
    const QDate to = from.addYears(1).addDays(-1);
    s.CompanyListConnection.Execute(
        QStringLiteral("INSERT INTO tbl_CompanyMaster (CompanyName, FolderName, FromDate, ToDate, "
                       "CompanyType, FolderExists) VALUES (?, ?, ?, ?, 'LOTREGISTER', 'YES')"),
        name, folder, from, to);
    s.DatabasePath = Paths::CompanyDatabase(folder);
    s.DatabasePassword = Settings::DatabasePassword();
    s.CompanyDsnName = folder;
    s.CompanyConnection = CompanyFiles::OpenCompanyDatabase(s.DatabasePath);
    s.CompanyName = name;
    s.Company.CompanyFolderName = folder;
    s.Company.CompanyFromDate = from;
    s.Company.CompanyToDate = to;
    s.Company.CurrentCompanyType = QStringLiteral("LOTREGISTER");
    s.Company.AccessRight = CompanyRights::Level::Administrator;
}

void AddListedCompany(const QString& folder, const QString& name, const QDate& from)
{
    ASSERT_EQ(CompanyFiles::CreateCompanyFolder(folder), QString());
    // Uses the list connection as it stands and changes nothing else in State(), so the company
    // already open stays the current one.
    State().CompanyListConnection.Execute(
        QStringLiteral("INSERT INTO tbl_CompanyMaster (CompanyName, FolderName, FromDate, ToDate, "
                       "FolderExists) VALUES (?, ?, ?, ?, 'YES')"),
        name, folder, from, from.addYears(1).addDays(-1));
}

void CompanyTest::SetUp()
{
    ProgramFolderTest::SetUp();
    MakeAndOpenCompany(QString::fromLatin1(Folder), QStringLiteral("TEST COMPANY"), QDate(2026, 4, 1));
}

const Database& CompanyTest::Db() const
{
    return State().CompanyConnection;
}

void WaitForAccessKeyClicks()
{
    auto anyPressed = [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            // findChildren gives only descendants, so a button that is itself a window is checked
            // here.
            if (auto* b = qobject_cast<QAbstractButton*>(top); b && b->isDown())
                return true;
            for (QAbstractButton* b : top->findChildren<QAbstractButton*>())
                if (b->isDown())
                    return true;
        }
        return false;
    };
    EXPECT_TRUE(Wait::Until([&] { return !anyPressed() && AccessKeyClicksToCome() == 0; }))
        << "a button pressed by its access key never clicked";
}

bool ShowsWholeText(const QLineEdit* box)
{
    QStyleOptionFrame o;
    o.initFrom(box);
    // initFrom fills only the fields common to all widgets; the style needs the frame's width to
    // work out the contents.
    o.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, box);
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &o, box);
    const QMargins m = box->textMargins();
    // The box keeps 2 pixels each side of its text.
    return box->fontMetrics().horizontalAdvance(box->text()) <= contents.width() - m.left() - m.right() - 4;
}
