#include "app/CompanySettings.h"
#include "app/CompanyClosing.h"
#include "app/CompanyList.h"
#include "app/CompanyOpening.h"
#include "app/StartUp.h"
#include "app/frmAbout.h"
#include "app/frmCompanyMaster.h"
#include "app/frmcompanysetting.h"
#include "app/mdimain.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "common/frmHelp.h"
#include "db/CompanyIdentity.h"
#include "db/CompanyListRows.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"
#include "platform/PasswordHash.h"
#include "platform/Paths.h"
#include "platform/Recordset.h"

#include "MainWindowArea.h"
#include "TestFixtures.h"
#include "TestFolders.h"
#include "report/ReportExpression.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QTest>
#include <functional>

namespace {

using CompanyRights::Level;

class SettingsTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // TEST is the open company; SECOND another of the list. Every row holds the list's one
        // Administrator password, "boss".
        AddListedCompany(QStringLiteral("SECOND"), QStringLiteral("SECOND CO"), QDate(2026, 4, 1));
        List().Execute(
            QStringLiteral(
                "UPDATE tbl_CompanyMaster SET PasswordRead = ?, PasswordWrite = ? WHERE FolderName = "
                "'TEST'"),
            PasswordHash::Hash(QStringLiteral("reader")), PasswordHash::Hash(QStringLiteral("writer")));
        List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordAdministrator = ?"),
            PasswordHash::Hash(QStringLiteral("boss")));
    }
    const Database& List() { return State().CompanyListConnection; }
    FieldValues Row(const char* folder) { return *CompanyList::Read(List(), QString::fromLatin1(folder)); }
    frmcompanysetting& Open(const char* folder)
    {
        frmcompanysetting& f = Forms::Get<frmcompanysetting>();
        f.FindRecord(QString::fromLatin1(folder));
        return f;
    }
};

TEST_F(SettingsTest, WhoMayChangeWhichPassword)
{
    struct Case {
        const char* folder;
        Level level;
        const char* typed;
        bool may;
    };
    const auto check = [this](const Case& c, const CompanyRights::ListPasswords& list) {
        EXPECT_EQ(
            CompanySettings::MayChangePassword(c.level, QString::fromLatin1(c.typed), Row(c.folder), list),
            c.may)
            << c.folder << " " << int(c.level) << " " << c.typed;
    };
    const CompanyRights::ListPasswords list = CompanyRights::ReadListPasswords(List());
    ASSERT_TRUE(PasswordHash::Verify(QStringLiteral("boss"), list.Administrator));
    for (const Case& c : std::initializer_list<Case> {
             { "TEST", Level::Read, "reader", true },
             { "TEST", Level::Read, "boss", true },
             { "TEST", Level::Read, "writer", true }, // a Read/Write holder manages Read
             { "TEST", Level::Write, "writer", true },
             { "TEST", Level::Write, "boss", true },
             { "TEST", Level::Write, "reader", false },
             { "TEST", Level::Administrator, "boss", true },
             { "TEST", Level::Administrator, "writer", false },
             { "TEST", Level::Read, "", false },
             { "SECOND", Level::Administrator, "boss", true },
             { "SECOND", Level::Read, "boss", true },
             // Its read password is still empty, and so is its write password: setting one would shut
             // out whoever opens it without a password, which needs its administrator's rights.
             { "SECOND", Level::Read, "", false },
         })
        check(c, list);

    // A row that holds another Administrator password (a company listed again with its own): the
    // list has none, and each company's own opens that company alone, however old its row.
    List().Execute(
        QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordAdministrator = ? WHERE FolderName = 'SECOND'"),
        PasswordHash::Hash(QStringLiteral("other")));
    const CompanyRights::ListPasswords split = CompanyRights::ReadListPasswords(List());
    EXPECT_EQ(split.Administrator, QString());
    for (const Case& c : std::initializer_list<Case> {
             { "TEST", Level::Administrator, "boss", true },
             { "TEST", Level::Administrator, "other", false },
             { "TEST", Level::Read, "other", false },
             { "SECOND", Level::Administrator, "other", true },
             { "SECOND", Level::Administrator, "boss", false },
             { "SECOND", Level::Read, "boss", false },
             { "SECOND", Level::Read, "other", true },
         })
        check(c, split);
}

// A level's password is changed only by one who types that level's password, or the list's
// administrator password when one is set: the empty entry never stands for a kept password, and
// with no administrator password in the list nothing else does either.
TEST_F(SettingsTest, APasswordIsChangedOnlyByOneWhoKnowsIt)
{
    const QString boss = PasswordHash::Hash(QStringLiteral("boss"));
    const QString own = PasswordHash::Hash(QStringLiteral("own"));
    for (const bool listAdministrator : { false, true }) {
        for (const Level level : { Level::Read, Level::Write }) {
            for (const bool kept : { false, true }) {
                List().Execute(
                    QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordRead = '', PasswordWrite = "
                                   "'', PasswordAdministrator = ?"),
                    listAdministrator ? boss : QString());
                if (kept)
                    List().Execute(
                        QStringLiteral("UPDATE tbl_CompanyMaster SET %1 = ? WHERE FolderName = 'TEST'")
                            .arg(level == Level::Read ? "PasswordRead" : "PasswordWrite"),
                        own);
                const CompanyRights::ListPasswords list = CompanyRights::ReadListPasswords(List());
                // A level without a password gets one from the next level up that keeps one: here
                // the administrator's, and nothing typed holds it only while the list has none.
                const struct {
                    const char* Typed;
                    bool May;
                } cases[] = {
                    { "", !kept && !listAdministrator },
                    { "wrong", false },
                    { kept ? "own" : "", kept || !listAdministrator }, // the level's own password
                    { "boss", listAdministrator },
                };
                for (const auto& c : cases)
                    EXPECT_EQ(CompanySettings::MayChangePassword(
                                  level, QString::fromLatin1(c.Typed), Row("TEST"), list),
                        c.May)
                        << "list administrator " << listAdministrator << ", level " << int(level) << ", kept "
                        << kept << ", typed \"" << c.Typed << '"';
            }
        }
    }
}

// A level without a password of its own is no free-for-all: it is changed by whom it opens to.
// While the list has no administrator password, the first one is set by whom the company opens to
// at its highest level, and only for the companies that opens: never one that keeps a password the
// text typed does not hold.
TEST_F(SettingsTest, ALevelWithoutItsOwnPasswordIsChangedByWhomItOpensTo)
{
    const QString boss = PasswordHash::Hash(QStringLiteral("boss"));
    const QString reader = PasswordHash::Hash(QStringLiteral("reader"));
    const struct {
        const char* Name;
        QString Read, Administrator; // of TEST (every row holds the administrator's); write is empty
        QString SecondRead; // of SECOND
        Level Changed;
        const char* Typed;
        bool May;
    } cases[] = {
        // Read/Write is given by the administrator password only.
        { "write under a read password", reader, boss, "", Level::Write, "", false },
        { "write under a read password", reader, boss, "", Level::Write, "reader", false },
        { "write under a read password", reader, boss, "", Level::Write, "boss", true },
        // Read/Write opens to anyone without a password: setting one shuts them out, which needs the
        // administrator password.
        { "write open to all", "", boss, "", Level::Write, "", false },
        { "write open to all", "", boss, "", Level::Write, "boss", true },
        { "first administrator", "", "", "", Level::Administrator, "", true },
        { "first administrator", "", "", "", Level::Administrator, "x", false },
        { "administrator", reader, boss, "", Level::Administrator, "", false },
        { "administrator", reader, boss, "", Level::Administrator, "boss", true },
        { "first administrator while another company keeps a password", "", "", reader, Level::Administrator,
            "", true },
        { "first administrator while another company keeps a password", "", "", reader, Level::Administrator,
            "reader", false },
    };
    for (const auto& c : cases) {
        List().Execute(
            QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordWrite = '', PasswordAdministrator = ?"),
            c.Administrator);
        List().Execute(
            QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordRead = ? WHERE FolderName = 'TEST'"),
            c.Read);
        List().Execute(
            QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordRead = ? WHERE FolderName = 'SECOND'"),
            c.SecondRead);
        const CompanyRights::ListPasswords list = CompanyRights::ReadListPasswords(List());
        EXPECT_EQ(
            CompanySettings::MayChangePassword(c.Changed, QString::fromLatin1(c.Typed), Row("TEST"), list),
            c.May)
            << c.Name << ", typed \"" << c.Typed << '"';
    }
    // That first administrator password is for TEST alone: SECOND keeps its own read password.
    const CompanyRights::ListPasswords list = CompanyRights::ReadListPasswords(List());
    const auto targets = CompanySettings::AdministratorTargets(QString(), list);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets.front().Folder, QStringLiteral("TEST"));
    // The refusal of a text TEST does not keep says what sets it.
    EXPECT_EQ(CompanySettings::ChangeRefusal(Level::Administrator, Row("TEST"), list),
        QStringLiteral(
            "Password Does Not Tally...\nThe company list has no Administrator password yet, and TEST "
            "COMPANY keeps no password: leave Password empty to set its Administrator password."));
}

// Through the window: a change allowed on one company does not carry over to the next one chosen,
// and a password set elsewhere meanwhile is not written over.
TEST_F(SettingsTest, AnAllowedChangeStaysWithItsCompanyAndItsPassword)
{
    MainWindowArea main;
    frmcompanysetting& f = Open("SECOND"); // its read password is empty: open to anyone
    f.SSTab1->setCurrentIndex(2);
    auto& read = f.Passwords[0];
    read.Password->setText(QStringLiteral("boss"));
    read.Password->setFocus();
    QTest::keyClick(read.Password, Qt::Key_P, Qt::AltModifier);
    WaitForAccessKeyClicks();
    ASSERT_TRUE(read.Retype->isEnabled());
    f.FindRecord(QStringLiteral("TEST"));
    EXPECT_FALSE(read.Retype->isEnabled());
    read.Password->setText(QStringLiteral("mine"));
    dialogs->Answer(MsgResult::Yes);
    QTest::keyClick(read.Password, Qt::Key_A, Qt::AltModifier);
    WaitForAccessKeyClicks();
    EXPECT_TRUE(PasswordHash::Verify(
        QStringLiteral("reader"), Row("TEST").value(QStringLiteral("PasswordRead")).ToText()));

    // Allowed on SECOND's empty password, which another workstation then sets.
    f.FindRecord(QStringLiteral("SECOND"));
    f.SSTab1->setCurrentIndex(2);
    read.Password->setText(QStringLiteral("boss"));
    read.Password->setFocus();
    QTest::keyClick(read.Password, Qt::Key_P, Qt::AltModifier);
    WaitForAccessKeyClicks();
    ASSERT_TRUE(read.Retype->isEnabled());
    List().Execute(
        QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordRead = ? WHERE FolderName = 'SECOND'"),
        PasswordHash::Hash(QStringLiteral("theirs")));
    QTest::keyClicks(read.Password, QStringLiteral("mine"));
    QTest::keyClick(read.Password, Qt::Key_Tab);
    QTest::keyClicks(read.Retype, QStringLiteral("mine"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    QTest::keyClick(read.Retype, Qt::Key_A, Qt::AltModifier);
    WaitForAccessKeyClicks();
    EXPECT_TRUE(dialogs->Texts().contains(
        QStringLiteral("This Record Has Been Changed By Another User. Please Refresh...")))
        << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(PasswordHash::Verify(
        QStringLiteral("theirs"), Row("SECOND").value(QStringLiteral("PasswordRead")).ToText()));
}

TEST_F(SettingsTest, ACompanyGoneFromTheListIsNotReportedAsWritten)
{
    CompanySettings::Changes changes;
    changes.Columns.insert(QStringLiteral("City"), QStringLiteral("SURAT"));
    changes.NewAdministrator = QStringLiteral("taken");
    EXPECT_THROW(CompanySettings::Apply(List(), QStringLiteral("GONE"), changes), RecordChangedError);
    // Nothing at all was written, not even the administrator password of the other rows.
    EXPECT_TRUE(PasswordHash::Verify(
        QStringLiteral("boss"), Row("TEST").value(QStringLiteral("PasswordAdministrator")).ToText()));
    // Through the window: the failure is told, not a success.
    frmcompanysetting& f = Open("SECOND");
    List().Execute(QStringLiteral("DELETE FROM tbl_CompanyMaster WHERE FolderName = 'SECOND'"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    f.UpdateRecord();
    EXPECT_EQ(dialogs->Texts().value(1),
        QStringLiteral("This Record Has Been Changed By Another User. Please Refresh..."));
}

// A company is changed only with the rights to it. The open company's settings go by the access
// it was opened with; another company's need what opens it at Read/Write, typed in Enter Password,
// unless that level opens without a password. A level's password is changed by one who types what
// opens that company at that level or above (a Read/Write holder manages Read), or the list's
// Administrator password; a password set on a level that keeps none needs what opens the next
// level up that keeps one, never nothing because the level opens without one: the same for the
// open company and any other.
TEST_F(SettingsTest, ACompanyIsChangedOnlyWithTheRightsToIt)
{
    MainWindowArea main;
    enum class Change { ReadPassword, WritePassword, Settings };
    enum class Typed { Nothing, Wrong, Own, Higher, ListAdministrator };
    const char* typedNames[] = { "nothing", "wrong", "own", "higher level's", "list Administrator's" };
    const char* changeNames[] = { "Read Only password", "Read/Write password", "settings" };
    auto hash = [](const char* p) { return *p ? PasswordHash::Hash(QString::fromLatin1(p)) : QString(); };
    // Every row holds the list's Administrator password, "boss".
    const char* administrator = "boss";
    for (const char* folder : { "TEST", "SECOND" }) {
        const bool open = QString::fromLatin1(folder) == QStringLiteral("TEST");
        for (const Change change : { Change::ReadPassword, Change::WritePassword, Change::Settings }) {
            const Level level = change == Change::ReadPassword ? Level::Read : Level::Write;
            for (const bool kept : { true, false }) {
                // Empty: the level, and those below it, open without a password.
                const char* read = kept ? "r" : "";
                const char* write = kept || level == Level::Read ? "w" : "";
                for (const Typed typed :
                    { Typed::Nothing, Typed::Wrong, Typed::Own, Typed::Higher, Typed::ListAdministrator }) {
                    SCOPED_TRACE(std::string(folder) + ", " + changeNames[int(change)]
                        + (kept ? ", kept" : ", empty") + ", typed " + typedNames[int(typed)]);
                    List().Execute(
                        QStringLiteral("UPDATE tbl_CompanyMaster SET City = 'OLD', PasswordRead = ?, "
                                       "PasswordWrite = ? WHERE FolderName = ?"),
                        hash(read), hash(write), QString::fromLatin1(folder));
                    const char* own = level == Level::Read ? read : write;
                    const char* higher = level == Level::Read ? "w" : administrator;
                    const char* text[] = { "", "guess", own, higher, "boss" };
                    const QString entry = QString::fromLatin1(text[int(typed)]);
                    // The settings need Read/Write, which opens to anyone where it keeps no password.
                    const bool maySettings = (typed != Typed::Nothing || !kept) && typed != Typed::Wrong;
                    // A password on a level that keeps none needs the next level up's rights: what
                    // opens the empty level (nothing, or its own empty text) is not enough.
                    const bool may = kept ? typed != Typed::Nothing && typed != Typed::Wrong
                                          : typed == Typed::Higher || typed == Typed::ListAdministrator;

                    Forms::Unload<frmcompanysetting>();
                    frmcompanysetting& f = Open(folder);
                    EXPECT_EQ(f.fraCompanyPassword->isVisibleTo(&f), !open);
                    dialogs->Clear();
                    if (change == Change::Settings) {
                        f.txtCity->setText(QStringLiteral("NEW"));
                        if (!open)
                            f.txtCompanyPassword->setText(entry);
                        dialogs->Answer(MsgResult::Yes);
                        f.UpdateRecord();
                        // The open company's settings go by the access it was opened with.
                        const bool applied = open || maySettings;
                        EXPECT_EQ(Row(folder).value(QStringLiteral("City")).ToText(),
                            applied ? QStringLiteral("NEW") : QStringLiteral("OLD"));
                        if (!applied) {
                            EXPECT_EQ(dialogs->Texts(),
                                QStringList {
                                    CompanySettings::SettingsRefusal(QStringLiteral("SECOND CO")) });
                            EXPECT_EQ(QApplication::focusWidget(), f.txtCompanyPassword);
                        }
                        continue;
                    }
                    auto& frame = f.Passwords[size_t(level)];
                    frame.Password->setText(entry);
                    f.ChangePassword(level);
                    EXPECT_EQ(frame.Retype->isEnabled(), may);
                    if (!may) {
                        ASSERT_EQ(dialogs->Texts().size(), 1);
                        EXPECT_TRUE(
                            dialogs->Texts()[0].startsWith(QStringLiteral("Password Does Not Tally...")));
                        // A level without a password names whose password it needs.
                        EXPECT_EQ(dialogs->Texts()[0].contains(QStringLiteral("has no password")), !kept);
                        continue;
                    }
                    frame.Password->setText(QStringLiteral("fresh"));
                    frame.Retype->setText(QStringLiteral("fresh"));
                    dialogs->Answer(MsgResult::Yes);
                    f.UpdateRecord();
                    const QString column = level == Level::Read ? "PasswordRead" : "PasswordWrite";
                    EXPECT_TRUE(
                        PasswordHash::Verify(QStringLiteral("fresh"), Row(folder).value(column).ToText()))
                        << dialogs->Texts().join(u'|').toStdString();
                    // A password alone asks no rights to the settings, and writes none.
                    EXPECT_EQ(Row(folder).value(QStringLiteral("City")).ToText(), QStringLiteral("OLD"));
                }
            }
        }
    }
}

// On the open company and on another of the list, a read or write password cleared (Change
// Password on its own password, both boxes left empty, Apply) is refused, naming the password it
// needs, and stands in the list and in the company's database; Change Password again on the
// password of the level above, it is cleared in both.
TEST_F(SettingsTest, ClearingAPasswordNeedsTheLevelAbove)
{
    List().Execute(
        QStringLiteral(
            "UPDATE tbl_CompanyMaster SET PasswordRead = ?, PasswordWrite = ?, PasswordAdministrator "
            "= ? WHERE FolderName = 'SECOND'"),
        PasswordHash::Hash(QStringLiteral("r2")), PasswordHash::Hash(QStringLiteral("w2")),
        PasswordHash::Hash(QStringLiteral("boss")));
    auto keptInDatabase = [](const char* folder, Level level) {
        const Database db
            = Database::Open(Paths::CompanyDatabase(QString::fromLatin1(folder)), Database::Mode::ReadOnly);
        const auto identity = CompanyIdentity::Read(db);
        if (!identity || !identity->Hashes)
            return Value();
        return level == Level::Read ? identity->Hashes->Read : identity->Hashes->Write;
    };
    const struct {
        const char* Folder;
        Level Of;
        const char *Own, *Above, *Needed;
    } cases[] = {
        { "TEST", Level::Read, "reader", "writer", "Read/Write" },
        { "TEST", Level::Write, "writer", "boss", "Administrator" },
        { "SECOND", Level::Read, "r2", "w2", "Read/Write" },
        { "SECOND", Level::Write, "w2", "boss", "Administrator" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.Folder, CompanyRights::Name(c.Of)).toStdString());
        const QString column = CompanyRights::Column(c.Of);
        const QString kept = Row(c.Folder).value(column).ToText();
        CompanyListRows(List()).KeepInCompany(QString::fromLatin1(c.Folder));
        Forms::Unload<frmcompanysetting>();
        frmcompanysetting& f = Open(c.Folder);
        auto& frame = f.Passwords[size_t(c.Of)];
        frame.Password->setText(QString::fromLatin1(c.Own));
        f.ChangePassword(c.Of);
        ASSERT_TRUE(frame.Retype->isEnabled()); // its own password changes it
        dialogs->Clear();
        dialogs->Answer(MsgResult::Yes);
        f.UpdateRecord();
        ASSERT_EQ(dialogs->Texts().size(), 1) << dialogs->Texts().join(u'|').toStdString();
        EXPECT_TRUE(dialogs->Texts()[0].startsWith(QStringLiteral("Password (%1) Needed: ").arg(c.Needed)))
            << dialogs->Texts()[0].toStdString();
        EXPECT_EQ(Row(c.Folder).value(column).ToText(), kept);
        EXPECT_EQ(keptInDatabase(c.Folder, c.Of).ToText(), kept);

        frame.Password->setText(QString::fromLatin1(c.Above));
        f.ChangePassword(c.Of);
        ASSERT_TRUE(frame.Retype->isEnabled());
        dialogs->Clear();
        dialogs->Answer(MsgResult::Yes);
        f.UpdateRecord();
        EXPECT_EQ(Row(c.Folder).value(column), Value(QString())) << dialogs->Texts().join(u'|').toStdString();
        EXPECT_EQ(keptInDatabase(c.Folder, c.Of), Value(QString()));
        List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET %1 = ? WHERE FolderName = ?").arg(column),
            kept, QString::fromLatin1(c.Folder));
    }
    // The write itself holds to the rule, whoever calls it.
    for (const Level held : { Level::Read, Level::Write }) {
        CompanySettings::Changes clear;
        clear.NewRead = QString();
        clear.Held[size_t(Level::Read)] = held;
        if (held == Level::Read)
            EXPECT_THROW(CompanySettings::Apply(List(), QStringLiteral("SECOND"), clear), DbError);
        else
            CompanySettings::Apply(List(), QStringLiteral("SECOND"), clear);
        EXPECT_EQ(
            Row("SECOND").value(CompanyRights::Column(Level::Read)).ToText().isEmpty(), held == Level::Write);
    }
}

// A password chosen with a blank at either end opens the company typed as chosen or without the
// blank, at every level: one rule for keeping and for comparing.
TEST_F(SettingsTest, APasswordChosenWithBlanksOpensAsChosen)
{
    frmcompanysetting& f = Open("TEST");
    const struct {
        Level Of;
        const char* Present;
        const char* Chosen;
    } changes[] = { { Level::Read, "reader", "  fresh " }, { Level::Write, "writer", " clerk" },
        { Level::Administrator, "boss", "New Boss  " } };
    for (const auto& c : changes) {
        auto& frame = f.Passwords[size_t(c.Of)];
        frame.Password->setText(QString::fromLatin1(c.Present));
        f.ChangePassword(c.Of);
        ASSERT_TRUE(frame.Retype->isEnabled());
        frame.Password->setText(QString::fromLatin1(c.Chosen));
        frame.Retype->setText(QString::fromLatin1(c.Chosen));
    }
    dialogs->Answer(MsgResult::Yes);
    f.UpdateRecord();
    for (const auto& c : changes)
        for (const QString& typed :
            { QString::fromLatin1(c.Chosen), QString::fromLatin1(c.Chosen).trimmed() })
            EXPECT_EQ(CompanyRights::AccessRightFor(typed, Row("TEST")), c.Of)
                << '"' << typed.toStdString() << '"';
}

// Every refusal of the window is titled by it; an Apply answered No changed nothing and asks for
// no restart.
TEST_F(SettingsTest, RefusalsAreTitledByTheWindowAndNoAsksNoRestart)
{
    const struct {
        const char* Name;
        const char* Folder;
        std::function<void(frmcompanysetting&)> Spoil;
    } cases[] = {
        { "read-only access", "TEST",
            [](frmcompanysetting&) { State().Company.AccessRight = CompanyRights::Level::Read; } },
        { "a blank unit", "TEST", [](frmcompanysetting& f) { f.txtPurQtyUnit->clear(); } },
        { "another company without its rights", "SECOND",
            [](frmcompanysetting& f) { f.txtCity->setText(QStringLiteral("NEW")); } },
    };
    List().Execute(
        QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordWrite = ? WHERE FolderName = 'SECOND'"),
        PasswordHash::Hash(QStringLiteral("w2")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        State().Company.AccessRight = CompanyRights::Level::Administrator;
        Forms::Unload<frmcompanysetting>();
        frmcompanysetting& f = Open(c.Folder);
        c.Spoil(f);
        dialogs->Clear();
        f.UpdateRecord();
        ASSERT_EQ(dialogs->History().size(), 1u) << dialogs->Texts().join(u'|').toStdString();
        EXPECT_EQ(dialogs->History()[0].Message.Title, QStringLiteral("Company Setting"));
    }
    State().Company.AccessRight = CompanyRights::Level::Administrator;
    frmcompanysetting& f = Open("TEST");
    f.txtCity->setText(QStringLiteral("NEW"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::No);
    f.UpdateRecord();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are you sure..?") });
    EXPECT_NE(Row("TEST").value(QStringLiteral("City")).ToText(), QStringLiteral("NEW"));
}

TEST_F(SettingsTest, ApplyStoresHashesAndTheAdministratorInEveryRow)
{
    frmcompanysetting& f = Open("TEST");
    EXPECT_EQ(f.txtCity->text(), QString()); // the new company's placeholder "CITY" shows empty
    auto& admin = f.Passwords[2];
    admin.Password->setText(QStringLiteral("boss"));
    f.ChangePassword(Level::Administrator);
    ASSERT_TRUE(admin.Retype->isEnabled());
    admin.Password->setText(QStringLiteral("New Boss"));
    admin.Retype->setText(QStringLiteral("New Boss"));
    auto& read = f.Passwords[0];
    read.Password->setText(QStringLiteral("reader"));
    f.ChangePassword(Level::Read);
    read.Password->setText(QStringLiteral("  fresh  "));
    read.Retype->setText(QStringLiteral("  fresh  "));
    f.txtCity->setText(QStringLiteral(" SURAT "));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    f.UpdateRecord();
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("      Close & Restart Company      "));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Change Setting Company"));
    const FieldValues test = Row("TEST");
    EXPECT_EQ(test.value(QStringLiteral("City")).ToText(), QStringLiteral("SURAT"));
    EXPECT_TRUE(
        PasswordHash::Verify(QStringLiteral("fresh"), test.value(QStringLiteral("PasswordRead")).ToText()));
    EXPECT_TRUE(
        PasswordHash::Verify(QStringLiteral("writer"), test.value(QStringLiteral("PasswordWrite")).ToText()));
    EXPECT_FALSE(
        test.value(QStringLiteral("PasswordAdministrator")).ToText().contains(QStringLiteral("Boss")));
    for (const char* folder : { "TEST", "SECOND" })
        EXPECT_TRUE(PasswordHash::Verify(
            QStringLiteral("New Boss"), Row(folder).value(QStringLiteral("PasswordAdministrator")).ToText()))
            << folder;
    // The read-only frame returns to its first state; nothing was changed without a Change.
    EXPECT_FALSE(read.Retype->isEnabled());
}

TEST_F(SettingsTest, AWrongPasswordOrAMismatchedRetypeChangesNothing)
{
    frmcompanysetting& f = Open("TEST");
    auto& write = f.Passwords[1];
    write.Password->setText(QStringLiteral("guess"));
    f.ChangePassword(Level::Write);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Password Does Not Tally..."));
    EXPECT_FALSE(write.Retype->isEnabled());
    write.Password->setText(QStringLiteral("writer"));
    f.ChangePassword(Level::Write);
    write.Password->setText(QStringLiteral("one"));
    write.Retype->setText(QStringLiteral("two"));
    dialogs->Clear();
    f.UpdateRecord();
    // Refused: nothing to restart for.
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Password (Read/Write) Mismatched...\r\n\n") });
    EXPECT_TRUE(PasswordHash::Verify(
        QStringLiteral("writer"), Row("TEST").value(QStringLiteral("PasswordWrite")).ToText()));
}

// A retype left by Tab that differs from the password is told once, and the keys stay in the
// retype box for typing it again, not on the Change button Tab was going to.
TEST_F(SettingsTest, ARetypeLeftDifferingKeepsTheKeys)
{
    MainWindowArea main;
    frmcompanysetting& f = Open("TEST");
    f.SSTab1->setCurrentIndex(2);
    auto& read = f.Passwords[0];
    read.Password->setText(QStringLiteral("reader"));
    f.ChangePassword(Level::Read);
    ASSERT_TRUE(read.Retype->isEnabled());
    read.Password->setFocus();
    read.Password->setText(QStringLiteral("one"));
    QTest::keyClick(read.Password, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), read.Retype);
    QTest::keyClicks(read.Retype, QStringLiteral("two"));
    dialogs->Clear();
    QTest::keyClick(read.Retype, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Password (Read Only) Mismatched...") });
    EXPECT_EQ(QApplication::focusWidget(), read.Retype);
    EXPECT_EQ(read.Retype->selectedText(), QStringLiteral("two"));
}

// A refused Apply puts the keys on the box its first message names, on its own page, changes
// nothing and asks for no restart.
TEST_F(SettingsTest, ARefusedApplyLeadsToTheBoxItNames)
{
    MainWindowArea main;
    frmcompanysetting& f = Open("TEST");
    const struct {
        const char* Name;
        std::function<void()> Spoil;
        QString Message;
        QWidget* Box;
        int Page;
    } cases[] = {
        { "a blank unit", [&] { f.txtSalesRateUnit->clear(); },
            QStringLiteral("Sales Rate Unit (Default Settings) cannot be Blank..."), f.txtSalesRateUnit, 1 },
        { "a retype that differs",
            [&] {
                auto& read = f.Passwords[0];
                read.Password->setText(QStringLiteral("reader"));
                f.ChangePassword(Level::Read);
                read.Password->setText(QStringLiteral("one"));
                read.Retype->setText(QStringLiteral("two"));
            },
            QStringLiteral("Password (Read Only) Mismatched..."), f.Passwords[0].Retype, 2 },
        { "the administrator password cleared under the others",
            [&] {
                auto& admin = f.Passwords[2];
                admin.Password->setText(QStringLiteral("boss"));
                f.ChangePassword(Level::Administrator);
            },
            QStringLiteral(
                "Password (Administrator) Needed: No Password Would Open Administrator Of TEST COMPANY..."),
            f.Passwords[2].Password, 2 },
    };
    const QString stored
        = List()
              .Scalar(QStringLiteral("SELECT group_concat(City || PasswordRead || PasswordWrite || "
                                     "PasswordAdministrator || SaleRateUnit) FROM tbl_CompanyMaster"))
              .ToText();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        f.FindRecord(QStringLiteral("TEST"));
        c.Spoil();
        f.SSTab1->setCurrentIndex(0);
        f.txtCity->setFocus();
        f.txtCity->setText(QStringLiteral("SURAT"));
        dialogs->Clear();
        QTest::keyClick(f.txtCity, Qt::Key_A, Qt::AltModifier);
        WaitForAccessKeyClicks();
        EXPECT_EQ(dialogs->Texts(), QStringList { c.Message + State().MessageSeparator });
        EXPECT_EQ(f.SSTab1->currentIndex(), c.Page);
        EXPECT_EQ(QApplication::focusWidget(), c.Box);
        EXPECT_EQ(List()
                      .Scalar(QStringLiteral("SELECT group_concat(City || PasswordRead || PasswordWrite || "
                                             "PasswordAdministrator || SaleRateUnit) FROM tbl_CompanyMaster"))
                      .ToText(),
            stored);
    }
}

TEST_F(SettingsTest, BlankCaptionsAreRefusedAndReadAccessChangesNothing)
{
    frmcompanysetting& f = Open("TEST");
    f.txtSalesRateUnit->clear();
    f.UpdateRecord();
    EXPECT_EQ(dialogs->History()[0].Message.Text,
        QStringLiteral("Sales Rate Unit (Default Settings) cannot be Blank...\r\n\n"));
    EXPECT_EQ(dialogs->History()[0].Message.Title, QStringLiteral("Company Setting"));
    EXPECT_EQ(Row("TEST").value(QStringLiteral("SaleRateUnit")).ToText(), QStringLiteral("Rate"));
    dialogs->Clear();
    State().Company.AccessRight = CompanyRights::Level::Read;
    f.txtSalesRateUnit->setText(QStringLiteral("Per Mtr"));
    f.UpdateRecord();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Not Allowed With Read Only Access...") });
    EXPECT_EQ(Row("TEST").value(QStringLiteral("SaleRateUnit")).ToText(), QStringLiteral("Rate"));
}

TEST_F(SettingsTest, SettingAPasswordSaysWhichLevelsStayOpen)
{
    List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordRead = '', PasswordWrite = '', "
                                  "PasswordAdministrator = ''"));
    frmcompanysetting& f = Open("TEST");
    EXPECT_EQ(f.lblOpenLevels->text(),
        QStringLiteral("No level has a password: anyone opens the company as Administrator."));
    auto& write = f.Passwords[1];
    f.ChangePassword(Level::Write); // its present password is empty
    ASSERT_TRUE(write.Retype->isEnabled());
    write.Password->setText(QStringLiteral("clerk"));
    write.Retype->setText(QStringLiteral("clerk"));
    auto& admin = f.Passwords[2];
    f.ChangePassword(Level::Administrator); // the list has none yet
    ASSERT_TRUE(admin.Retype->isEnabled());
    admin.Password->setText(QStringLiteral("boss"));
    admin.Retype->setText(QStringLiteral("boss"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    f.UpdateRecord();
    const QString said = QStringLiteral("Without a password the company opens at Read Only.");
    ASSERT_EQ(dialogs->Texts().size(), 3) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(dialogs->Texts()[1], said);
    EXPECT_EQ(dialogs->History()[1].Message.Title, QStringLiteral("Company Password"));
    EXPECT_EQ(f.lblOpenLevels->text(), said);
    // And so it opens: nothing typed gives Read only, the password Write.
    EXPECT_EQ(CompanyRights::AccessRightFor(QString(), Row("TEST")), CompanyRights::Level::Read);
    EXPECT_EQ(
        CompanyRights::AccessRightFor(QStringLiteral("clerk"), Row("TEST")), CompanyRights::Level::Write);
}

// A set of passwords that would leave a level no password opens is refused, naming the company
// and the levels, and nothing of it is written; the administrator password opens them.
TEST_F(SettingsTest, ASetOfPasswordsThatLeavesALevelUnopenedIsRefused)
{
    MainWindowArea main;
    struct Change {
        Level Of;
        const char* Typed; // the present password, typed before its Change button
        const char* New;
    };
    const struct {
        const char* Name;
        const char* Read; // TEST's read password before ("" none); its write password is empty
        const char* Administrator; // of every company
        const char* SecondRead; // SECOND's read password
        std::vector<Change> Changes;
        const char* Refusal; // "" when applied
    } cases[] = {
        { "a read password alone", "", "", "", { { Level::Read, "", "r" } },
            "Password (Administrator) Needed: No Password Would Open Read/Write And Administrator Of TEST "
            "COMPANY..." },
        { "a write password alone", "", "", "", { { Level::Write, "", "w" } },
            "Password (Administrator) Needed: No Password Would Open Administrator Of TEST COMPANY..." },
        { "a read password with the administrator's", "", "", "",
            { { Level::Read, "", "r" }, { Level::Administrator, "", "boss" } }, "" },
        { "the administrator's cleared under a read password", "r", "boss", "",
            { { Level::Administrator, "boss", "" } },
            "Password (Administrator) Needed: No Password Would Open Read/Write And Administrator Of TEST "
            "COMPANY..." },
        { "the administrator's cleared under another company's", "", "boss", "x",
            { { Level::Administrator, "boss", "" } },
            "Password (Administrator) Needed: No Password Would Open Read/Write And Administrator Of SECOND "
            "CO..." },
        { "a read password cleared by the administrator", "r", "boss", "", { { Level::Read, "boss", "" } },
            "" },
        // Knowing the read password is not enough to take it from everyone.
        { "a read password cleared by its own", "r", "boss", "", { { Level::Read, "r", "" } },
            "Password (Administrator) Needed: Only The Administrator Password Clears The Read Only Password "
            "Of TEST COMPANY. Type It And Change Password Again..." },
    };
    auto hash = [](const char* password) {
        return *password ? PasswordHash::Hash(QString::fromLatin1(password)) : QString();
    };
    auto passwords = [this] {
        return List()
            .Scalar(QStringLiteral(
                "SELECT group_concat(FolderName || ':' || PasswordRead || '/' || PasswordWrite "
                "|| '/' || PasswordAdministrator, ' ') FROM tbl_CompanyMaster"))
            .ToText();
    };
    const int keys[] = { Qt::Key_P, Qt::Key_W, Qt::Key_H }; // each frame's Change button
    dialogs->AgreeToEverything(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordRead = '', PasswordWrite = '', "
                                      "PasswordAdministrator = ?"),
            hash(c.Administrator));
        List().Execute(
            QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordRead = ? WHERE FolderName = 'TEST'"),
            hash(c.Read));
        List().Execute(
            QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordRead = ? WHERE FolderName = 'SECOND'"),
            hash(c.SecondRead));
        Forms::Unload<frmcompanysetting>();
        frmcompanysetting& f = Open("TEST");
        f.SSTab1->setCurrentIndex(2);
        for (const Change& change : c.Changes) {
            auto& frame = f.Passwords[size_t(change.Of)];
            frame.Password->setFocus();
            QTest::keyClicks(frame.Password, QString::fromLatin1(change.Typed));
            QTest::keyClick(frame.Password, keys[int(change.Of)], Qt::AltModifier);
            WaitForAccessKeyClicks();
            ASSERT_TRUE(frame.Retype->isEnabled());
            QTest::keyClicks(frame.Password, QString::fromLatin1(change.New));
            QTest::keyClicks(frame.Retype, QString::fromLatin1(change.New));
        }
        const QString before = passwords();
        dialogs->Clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        WaitForAccessKeyClicks();
        if (*c.Refusal) {
            EXPECT_EQ(dialogs->Texts().value(0), QString::fromLatin1(c.Refusal) + State().MessageSeparator);
            EXPECT_EQ(passwords(), before);
            continue;
        }
        EXPECT_NE(passwords(), before) << dialogs->Texts().join(u'|').toStdString();
        for (const Change& change : c.Changes) {
            const char* column[] = { "PasswordRead", "PasswordWrite", "PasswordAdministrator" };
            const QString stored = Row("TEST").value(QString::fromLatin1(column[int(change.Of)])).ToText();
            EXPECT_TRUE(*change.New ? PasswordHash::Verify(QString::fromLatin1(change.New), stored)
                                    : stored.isEmpty());
        }
    }
    dialogs->AgreeToEverything(false);
}

// The company lookup starts on the open company, and typing finds another: the caption names
// the one chosen, with its year.
TEST_F(SettingsTest, TheCompanyLookupStartsOnTheOpenCompanyAndTypingFindsAnother)
{
    MainWindowArea main;
    Lookup::Reset();
    frmHelp::InstallAsPresenter();
    Lookup::RegisterReturn(QStringLiteral("Companysetting"),
        [](const Lookup::Choice& c) { Forms::Get<frmcompanysetting>().FindRecord(c.Code); });
    const struct {
        const char* Typed;
        int Downs;
        const char* Caption;
    } cases[] = {
        // SECOND CO is listed first; the open company is where the list starts.
        { "", 1, "Company Setting - TEST COMPANY (01/04/2026 - 31/03/2027)" },
        { "sec", 1, "Company Setting - SECOND CO (01/04/2026 - 31/03/2027)" },
        { "T", 1, "Company Setting - TEST COMPANY (01/04/2026 - 31/03/2027)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        Forms::Unload<frmcompanysetting>();
        Lookup::Show(QStringLiteral("Companysetting"));
        frmHelp& h = Forms::Get<frmHelp>();
        QTest::keyClicks(h.txt1, QString::fromLatin1(c.Typed));
        if (*c.Typed) {
            EXPECT_EQ(h.MSHFlexGrid1->Rows(), 2); // one company is left
        }
        for (int i = 0; i < c.Downs; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(Forms::Get<frmcompanysetting>().windowTitle(), QString::fromLatin1(c.Caption));
    }
    Lookup::Reset();
}

// Chosen by keys in the company lookup, the window opens with the keys in its first box and its
// whole caption in the title bar, a company's name of 50 letters and all.
TEST_F(SettingsTest, ItOpensWithTheKeysInItsFirstBoxAndItsWholeCaption)
{
    const QString name = QStringLiteral("THE KARNAVATI TEXTILE PROCESSORS AND DYEING WORKS 1");
    ASSERT_EQ(name.size(), 51);
    List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET CompanyName = ? WHERE FolderName = 'SECOND'"),
        name.left(50));
    MainWindowArea main(QSize(1366, 768));
    Lookup::Reset();
    frmHelp::InstallAsPresenter();
    Lookup::RegisterReturn(QStringLiteral("Companysetting"),
        [](const Lookup::Choice& c) { Forms::Get<frmcompanysetting>().FindRecord(c.Code); });
    // The open company's settings open with the keys in the first box of the letterhead.
    Lookup::Show(QStringLiteral("Companysetting"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    frmcompanysetting& f = Forms::Get<frmcompanysetting>();
    ASSERT_TRUE(f.windowTitle().contains(QStringLiteral("TEST COMPANY")));
    EXPECT_EQ(QApplication::focusWidget(), f.txtAdd1);
    EXPECT_FALSE(f.fraCompanyPassword->isVisible());
    EXPECT_EQ(f.SSTab1->currentIndex(), 0);
    // Another company's, with the keys in the box of its password.
    Lookup::Show(QStringLiteral("Companysetting"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("THE K"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(f.windowTitle().contains(name.left(50)));
    EXPECT_EQ(QApplication::focusWidget(), f.txtCompanyPassword);
    EXPECT_TRUE(f.fraCompanyPassword->isVisible());
    EXPECT_EQ(f.SSTab1->currentIndex(), 0);

    // The title bar cuts what does not fit in its label as the frame stands.
    auto* sub = qobject_cast<QMdiSubWindow*>(FrameOf(&f));
    ASSERT_NE(sub, nullptr);
    QStyleOptionTitleBar bar;
    bar.initFrom(sub);
    bar.text = sub->windowTitle();
    bar.subControls = QStyle::SC_All;
    bar.titleBarFlags = sub->windowFlags();
    bar.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, sub));
    const int room
        = sub->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, sub).width();
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    EXPECT_EQ(QFontMetrics(font).elidedText(sub->windowTitle(), Qt::ElideRight, room), sub->windowTitle());
    EXPECT_LE(sub->geometry().right(), main.Area()->viewport()->width());
    Lookup::Reset();
}

// Ctrl+PgDn and Ctrl+PgUp turn the pages from any box, round the end, the keys to the first box
// of the page shown; each page's letter shows it from any box of another page, before the menu
// of that letter.
TEST_F(SettingsTest, CtrlPageKeysAndThePagesLettersTurnThePages)
{
    MainWindowArea main;
    frmcompanysetting& f = Open("TEST");
    const struct {
        QWidget* From;
        int Page; // of the box
        Qt::KeyboardModifier With;
        Qt::Key Key;
        int Shown;
        QWidget* Keys; // else a box of the page shown, where the keys last were on it
    } cases[] = {
        { f.txtAdd1, 0, Qt::ControlModifier, Qt::Key_PageDown, 1, f.txtPurQtyUnit },
        { f.txtTerms, 0, Qt::ControlModifier, Qt::Key_PageDown, 1, f.txtPurQtyUnit },
        { f.dtGST->Editor(), 0, Qt::ControlModifier, Qt::Key_PageUp, 2, f.Passwords[0].Password },
        { f.optItemMaster, 1, Qt::ControlModifier, Qt::Key_PageDown, 2, f.Passwords[0].Password },
        { f.txtSalesPiecesUnit, 1, Qt::ControlModifier, Qt::Key_PageUp, 0, f.txtAdd1 },
        { f.Passwords[2].Password, 2, Qt::ControlModifier, Qt::Key_PageDown, 0, f.txtAdd1 },
        { f.txtAdd1, 0, Qt::AltModifier, Qt::Key_B, 1, nullptr },
        { f.txtPurQtyUnit, 1, Qt::AltModifier, Qt::Key_S, 2, nullptr },
        { f.Passwords[1].Password, 2, Qt::AltModifier, Qt::Key_D, 0, nullptr },
    };
    for (const auto& c : cases) {
        f.SSTab1->setCurrentIndex(c.Page);
        c.From->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), c.From) << c.From->objectName().toStdString();
        QTest::keyClick(c.From, c.Key, c.With);
        WaitForAccessKeyClicks();
        EXPECT_EQ(f.SSTab1->currentIndex(), c.Shown) << c.From->objectName().toStdString();
        if (c.Keys)
            EXPECT_EQ(QApplication::focusWidget(), c.Keys) << c.From->objectName().toStdString();
        else
            EXPECT_TRUE(f.SSTab1->currentWidget()->isAncestorOf(QApplication::focusWidget()))
                << c.From->objectName().toStdString();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

// The letterhead lines a new company holds as placeholders show empty, as the prints leave them
// out; a line really set shows as set, and lines left empty are stored empty and still print
// nothing.
TEST_F(SettingsTest, PlaceholderLinesShowEmptyAndPrintNothing)
{
    List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET Add1 = 'ADD1', Add2 = '12 Ring Road', City = "
                                  "'CITY', BusinessType = 'BusinessType', Terms = 'Terms', Phone = '0' WHERE "
                                  "FolderName = 'TEST'"));
    MainWindowArea main;
    frmcompanysetting& f = Open("TEST");
    EXPECT_EQ(f.txtAdd1->text(), QString());
    EXPECT_EQ(f.txtAdd2->text(), QStringLiteral("12 Ring Road"));
    EXPECT_EQ(f.txtCity->text(), QString());
    EXPECT_EQ(f.txtBusType->text(), QString());
    EXPECT_EQ(f.txtTerms->toPlainText(), QString());
    EXPECT_EQ(f.txtPhone->text(), QStringLiteral("0"));
    dialogs->Answer(MsgResult::Yes);
    QTest::keyClick(f.txtAdd1, Qt::Key_A, Qt::AltModifier);
    WaitForAccessKeyClicks();
    const FieldValues row = Row("TEST");
    EXPECT_EQ(row.value(QStringLiteral("City")).ToText(), QString());
    CompanyOpening::FillContext(row, row, CompanyRights::Level::Administrator);
    const CompanyContext& c = State().Company;
    EXPECT_EQ(QStringList({ c.CurrentCompanyAdd1, c.CurrentCompanyAdd2, c.CurrentCompanyCity,
                  c.CurrentBusinessType, c.CompanyTerms }),
        QStringList({ "", "12 Ring Road", "", "", "" }));
}

// The numbers of a company made here hold "0" until one is typed (its phone, TIN, CST, PAN and
// TDS numbers): no print reads one as a number. The company's values are empty once it opens, and
// every line of every shipped report that prints one of them prints nothing for it.
TEST_F(SettingsTest, ANumberNobodyTypedPrintsNoLine)
{
    ASSERT_EQ(
        CompanyList::Create(List(),
            { QStringLiteral("MADE HERE"), QStringLiteral("MADE"), QDate(2026, 4, 1), QDate(2027, 3, 31) },
            false, QDate(2026, 6, 15)),
        QString());
    const FieldValues row = Row("MADE");
    for (const char* column : { "Phone", "GSTNo", "CSTNo", "PANNo", "TDSNo" })
        ASSERT_EQ(row.value(QString::fromLatin1(column)).ToText(), QStringLiteral("0")) << column;
    CompanyOpening::FillContext(row, row, CompanyRights::Level::Administrator);
    const CompanyContext& c = State().Company;
    EXPECT_EQ(QStringList(
                  { c.CurrentCompanyPhone, c.CompanyGSTNo, c.CompanyCSTNo, c.CompanyPANNo, c.CompanyTDSNo }),
        QStringList({ "", "", "", "", "" }));

    // The company's numbers as the windows hand them to a report, every other value empty too.
    class Empty : public EvalContext {
    public:
        ReportValue Field(const ExprNode&) override { return {}; }
        ReportValue Formula(const ExprNode&) override { return ReportValue(QString()); }
        ReportValue Aggregate(const ExprNode&) override { return {}; }
        ReportValue Special(ExprFunction) override { return {}; }
    };
    const QRegularExpression number(QStringLiteral("\\{@(CompanyPhone|PANNo|TDSNo|CST|GST)\\}"));
    int lines = 0;
    QDirIterator files(
        SourceFolder() + QStringLiteral("/shipped/RPTFILES"), { QStringLiteral("*.rpt") }, QDir::Files);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        const QRegularExpression expr(QStringLiteral("\"expr\": \"((?:[^\"\\\\]|\\\\.)*)\""));
        for (auto m = expr.globalMatch(text); m.hasNext();) {
            const QString e = m.next().captured(1);
            if (!e.contains(number))
                continue;
            ++lines;
            Empty values;
            EXPECT_EQ(Evaluate(*Expression::Parse(e), values).ToText().trimmed(), QString())
                << QFileInfo(path).fileName().toStdString() << ": " << e.toStdString();
        }
    }
    EXPECT_GT(lines, 10);
}

// Settings typed and not applied: Close, Esc and the frame's close ask the unsaved-entry
// question; No keeps the window with what was typed, Yes closes it and stores nothing. Opened and
// closed as it was, or closed after Apply, it goes without a question.
TEST_F(SettingsTest, ClosingAsksBeforeDroppingTypedSettings)
{
    const QString question = MasterFormProtocol::Options().Unsaved;
    const struct {
        const char* Name;
        std::function<void(frmcompanysetting&)> Close;
    } roads[] = {
        { "Close",
            [](frmcompanysetting&) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
                WaitForAccessKeyClicks();
            } },
        { "Esc", [](frmcompanysetting&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); } },
        { "frame's close", [](frmcompanysetting& f) { FrameOf(&f)->close(); } },
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.Name);
        MainWindowArea main;
        QPointer<frmcompanysetting> f = &Open("TEST");
        f->txtAdd1->setFocus();
        QTest::keyClicks(f->txtAdd1, QStringLiteral("RING ROAD"));
        dialogs->Clear();
        road.Close(*f);
        EXPECT_EQ(dialogs->Texts(), QStringList { question });
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->txtAdd1->text(), QStringLiteral("RING ROAD"));
        dialogs->Answer(MsgResult::Yes);
        road.Close(*f);
        EXPECT_FALSE(f && f->isVisible());
        Forms::UnloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_NE(Row("TEST").value(QStringLiteral("Add1")).ToText(), QStringLiteral("RING ROAD"));

    for (const bool applied : { false, true }) {
        SCOPED_TRACE(applied ? "applied" : "as opened");
        MainWindowArea main;
        QPointer<frmcompanysetting> f = &Open("TEST");
        if (applied) {
            f->txtAdd1->setFocus();
            QTest::keyClicks(f->txtAdd1, QStringLiteral("RING ROAD"));
            dialogs->Answer(MsgResult::Yes);
            QTest::keyClick(f->txtAdd1, Qt::Key_A, Qt::AltModifier);
            WaitForAccessKeyClicks();
        }
        dialogs->Clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        WaitForAccessKeyClicks();
        EXPECT_EQ(dialogs->Texts(), QStringList());
        EXPECT_FALSE(f && f->isVisible());
        Forms::UnloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(Row("TEST").value(QStringLiteral("Add1")).ToText(), QStringLiteral("RING ROAD"));
}

class ClosingTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Lookup::Reset();
        Forms::Get<mdimain>().show();
    }
    QString Backups() { return Paths::ExitBackupFolder(); }
};

TEST_F(ClosingTest, ClosingTheMainWindowAsksTwiceAndBacksUp)
{
    EXPECT_FALSE(CompanyClosing::MainWindowClosing()); // default No
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Are you sure......??"));
    EXPECT_TRUE(State().CompanyConnection.IsOpen());
    // Yes, then Yes to the backup: the folder is never made for the user.
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    dialogs->Answer(MsgResult::Yes);
    EXPECT_TRUE(CompanyClosing::MainWindowClosing());
    EXPECT_EQ(dialogs->Texts()[1], QStringLiteral("Take Backup.??"));
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("BackupPath : ") + Backups() + QStringLiteral(" Not Found...."));
    EXPECT_FALSE(QFileInfo::exists(Backups()));
    EXPECT_FALSE(State().CompanyConnection.IsOpen());
}

TEST_F(ClosingTest, TheExitBackupCopiesTheOpenCompany)
{
    Db().Execute(QStringLiteral("INSERT INTO tbl_NarrationMaster (Code, Name) VALUES (1, 'KEPT')"));
    QDir().mkpath(Backups());
    Clock::SetFixed(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    CompanyClosing::ExitBackup();
    const QString file = Backups() + QStringLiteral("/TEST0503140709.ZorbBKP");
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Successfully BackedUp At:- ") + file);
    Database copy = Database::Open(file, Database::Mode::ReadOnly);
    EXPECT_EQ(
        copy.Scalar(QStringLiteral("SELECT Name FROM tbl_NarrationMaster")).ToText(), QStringLiteral("KEPT"));
}

TEST_F(ClosingTest, ChangeOfCompanyReturnsToTheList)
{
    CompanyClosing::ChangeCompany(); // default No: nothing happens
    EXPECT_TRUE(State().CompanyConnection.IsOpen());
    dialogs->Answer(MsgResult::Yes);
    CompanyClosing::ChangeCompany();
    EXPECT_EQ(dialogs->History()[0].Message.Title, QStringLiteral("Select Company"));
    EXPECT_FALSE(State().CompanyConnection.IsOpen());
    EXPECT_TRUE(Forms::IsLoaded<frmCompanyMaster>());
    EXPECT_EQ(Forms::Get<frmCompanyMaster>().ShownFolder(), QStringLiteral("TEST"));
}

TEST_F(ClosingTest, AWindowThatKeepsItsEntryStopsTheExit)
{
    class frmUnsaved : public QWidget {
    protected:
        void closeEvent(QCloseEvent* e) override { e->ignore(); }
    };
    Forms::Get<frmUnsaved>().show();
    dialogs->Answer(MsgResult::Yes);
    EXPECT_FALSE(CompanyClosing::MainWindowClosing());
    EXPECT_TRUE(State().CompanyConnection.IsOpen());
}

} // namespace

namespace {

TEST_F(ClosingTest, AboutGrowsForItsTermsAndShrinksBack)
{
    frmAbout& about = Forms::Get<frmAbout>();
    ShowChild(&about);
    QWidget* frame = FrameOf(&about);
    const QSize before = frame->size();
    QTest::mouseClick(about.cmdTerms, Qt::LeftButton);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Terms & Conditions"));
    EXPECT_GE(frame->height(), before.height() + about.fraTerms->sizeHint().height());
    EXPECT_GE(about.fraTerms->height(), about.fraTerms->sizeHint().height());
    QTest::mouseClick(about.cmdClose, Qt::LeftButton);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About us"));
    EXPECT_EQ(frame->height(), before.height());
}

// Esc closes the About box as Exit does, from its buttons and from the terms it shows.
TEST_F(ClosingTest, EscClosesAbout)
{
    for (const bool terms : { false, true }) {
        SCOPED_TRACE(terms);
        frmAbout& about = Forms::Get<frmAbout>();
        ShowChild(&about);
        QWidget* keys = about.cmdExit;
        if (terms) {
            QTest::mouseClick(about.cmdTerms, Qt::LeftButton);
            keys = about.fraTerms->findChild<QPlainTextEdit*>();
            ASSERT_NE(keys, nullptr);
        }
        QApplication::setActiveWindow(&Forms::Get<mdimain>());
        keys->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), keys);
        QTest::keyClick(keys, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(Forms::IsLoaded<frmAbout>());
    }
}

TEST_F(ClosingTest, ExitTitlesNameTheProgram)
{
    CompanyClosing::ExitByMenu(); // default No
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Exit TakaBooks...."));
}

} // namespace
