// Companies listed again after their list and its last good copy were lost: each level of each
// company still opens for the one who holds its password, no company's password opens another,
// and the Administrator password is set again by the holder of a company's highest password.

#include "app/CompanyList.h"
#include "app/CompanyListRecovery.h"
#include "app/CompanySettings.h"
#include "app/frmcompanysetting.h"
#include "db/CompanyFiles.h"
#include "db/CompanyIdentity.h"
#include "db/CompanyListRows.h"
#include "db/CompanyRights.h"
#include "db/ProgramState.h"
#include "platform/Forms.h"
#include "platform/PasswordHash.h"
#include "platform/Paths.h"

#include "TestFixtures.h"

#include <QFile>
#include <QLineEdit>

namespace {

using CompanyRights::Level;

// The passwords a company's own database keeps ("" a level without one); Says false: the database
// says nothing of them (made before it kept them).
struct Kept {
    const char* Read;
    const char* Write;
    const char* Administrator;
    bool Says = true;
};

class RelistedCompaniesTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        State().CompanyListConnection = CompanyFiles::OpenCompanyList();
        for (const char* folder : { "ALPHA", "BETA" })
            ASSERT_EQ(CompanyList::Create(List(),
                          { QString::fromLatin1(folder) + QStringLiteral(" CO"), QString::fromLatin1(folder),
                              QDate(2026, 4, 1), QDate(2027, 3, 31) },
                          false, QDate(2026, 4, 1)),
                QString());
    }
    static const Database& List() { return State().CompanyListConnection; }
    static FieldValues Row(const char* folder)
    {
        return *CompanyList::Read(List(), QString::fromLatin1(folder));
    }
    static std::optional<Level> Opens(const char* folder, const char* typed)
    {
        return CompanyRights::AccessRightFor(QString::fromLatin1(typed), Row(folder));
    }
    static QString Hash(const char* password)
    {
        return *password ? PasswordHash::Hash(QString::fromLatin1(password)) : QString();
    }

    // The company's database keeps these passwords; `administrator` the hash text of its
    // Administrator password when given (two companies of one list keep the same text).
    static void Keep(const char* folder, const Kept& kept, const QString& administrator = QString())
    {
        const Database db = Database::Open(Paths::CompanyDatabase(QString::fromLatin1(folder)));
        db.Execute(QStringLiteral("UPDATE tbl_CompanyTerms SET PasswordRead = NULL, PasswordWrite = NULL, "
                                  "PasswordAdministrator = NULL, PasswordsKept = NULL"));
        if (!kept.Says)
            return;
        ASSERT_TRUE(CompanyIdentity::Write(db,
            { QString::fromLatin1(folder) + QStringLiteral(" CO"), QDate(2026, 4, 1), QDate(2027, 3, 31),
                CompanyIdentity::Passwords { Hash(kept.Read), Hash(kept.Write),
                    administrator.isEmpty() ? Hash(kept.Administrator) : administrator } }));
    }

    // The list and its last good copy lost: the next start offers the folders, and the user lists
    // them again.
    void LoseTheListAndListAgain()
    {
        List().Execute(QStringLiteral("DELETE FROM tbl_CompanyMaster"));
        QFile::remove(CompanyListRows::LastGoodCopyPath());
        for (const char* folder : { "ALPHA", "BETA" })
            QFile::remove(CompanyListRows::FolderRowPath(QString::fromLatin1(folder)));
        dialogs->Clear();
        dialogs->Answer(MsgResult::Yes);
        CompanyListRecovery::OfferUnlistedFolders(List());
        ASSERT_TRUE(CompanyList::Read(List(), QStringLiteral("ALPHA")));
        ASSERT_TRUE(CompanyList::Read(List(), QStringLiteral("BETA")));
    }

    // Change Password on the Administrator frame of `folder` with `typed`, then Apply with `fresh`,
    // as Company Setting does. False when the change is refused.
    static bool SetAdministrator(const char* folder, const char* typed, const char* fresh)
    {
        const CompanyRights::ListPasswords list = CompanyRights::ReadListPasswords(List());
        if (!CompanySettings::MayChangePassword(
                Level::Administrator, QString::fromLatin1(typed), Row(folder), list))
            return false;
        CompanySettings::Changes change;
        change.NewAdministrator = QString::fromLatin1(fresh);
        change.Allowed.insert(CompanyRights::Column(Level::Administrator), Value(list.Administrator));
        if (list.Administrator.isEmpty())
            change.AdministratorFor = CompanySettings::AdministratorTargets(QString::fromLatin1(typed), list);
        EXPECT_TRUE(CompanySettings::CheckOpenLevels(List(), QString::fromLatin1(folder), change).isEmpty());
        CompanySettings::Apply(List(), QString::fromLatin1(folder), change);
        return true;
    }
};

// Agreeing (one hash text, as one list writes it), disagreeing, the same password under two salts,
// one company alone keeping an Administrator password beside one that says nothing or keeps none,
// and none at all: every level opens for its owner alone, and the owner of ALPHA's highest
// password sets an Administrator password for ALPHA and for every company that password holds.
TEST_F(RelistedCompaniesTest, EveryLevelKeepsAWayBackForItsOwner)
{
    const struct {
        const char* Name;
        Kept Alpha, Beta;
        bool SharedHash; // both keep one hash text of their Administrator password
        const char* ListAdministrator; // what the list's Administrator password is after listing; "" none
        struct Open {
            const char* Folder;
            const char* Typed;
            std::optional<Level> At;
        } Opens[4];
        const char* AlphaHighest; // typed on ALPHA's Administrator frame
        bool BetaTakesIt; // the Administrator password set there opens BETA too
    } cases[] = {
        { "agreeing", { "ra", "wa", "ad" }, { "rb", "wb", "ad" }, true, "ad",
            { { "ALPHA", "ad", Level::Administrator }, { "BETA", "ad", Level::Administrator },
                { "BETA", "rb", Level::Read }, { "BETA", "wa", std::nullopt } },
            "ad", true },
        { "disagreeing", { "ra", "wa", "ad" }, { "rb", "wb", "bd" }, false, "",
            { { "ALPHA", "ad", Level::Administrator }, { "BETA", "ad", std::nullopt },
                { "BETA", "bd", Level::Administrator }, { "ALPHA", "bd", std::nullopt } },
            "ad", false },
        { "the same password under two salts", { "ra", "wa", "ad" }, { "rb", "wb", "ad" }, false, "",
            { { "ALPHA", "ad", Level::Administrator }, { "BETA", "ad", Level::Administrator },
                { "ALPHA", "wa", Level::Write }, { "BETA", "wb", Level::Write } },
            "ad", true },
        { "one company alone, the other saying nothing", { "ra", "wa", "ad" }, { "", "", "", false }, false,
            "",
            { { "ALPHA", "ad", Level::Administrator }, { "BETA", "ad", std::nullopt },
                { "BETA", "", std::nullopt }, { "ALPHA", "", std::nullopt } },
            "ad", true },
        { "one company alone, the other keeping none", { "ra", "wa", "ad" }, { "", "", "" }, false, "",
            { { "ALPHA", "ad", Level::Administrator }, { "BETA", "ad", std::nullopt },
                { "BETA", "", Level::Administrator }, { "ALPHA", "wa", Level::Write } },
            "ad", true },
        { "none", { "", "", "" }, { "", "", "" }, false, "",
            { { "ALPHA", "", Level::Administrator }, { "BETA", "", Level::Administrator },
                { "ALPHA", "x", std::nullopt }, { "BETA", "x", std::nullopt } },
            "", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString shared = c.SharedHash ? Hash(c.Alpha.Administrator) : QString();
        Keep("ALPHA", c.Alpha, shared);
        Keep("BETA", c.Beta, shared);
        LoseTheListAndListAgain();

        const QString listAdministrator = CompanyList::AdministratorPassword(List());
        if (*c.ListAdministrator)
            EXPECT_TRUE(PasswordHash::Verify(QString::fromLatin1(c.ListAdministrator), listAdministrator));
        else
            EXPECT_EQ(listAdministrator, QString());
        for (const auto& o : c.Opens)
            EXPECT_EQ(Opens(o.Folder, o.Typed), o.At) << o.Folder << " typed \"" << o.Typed << '"';

        // The Administrator password is set again by whom ALPHA's highest password opens it to.
        ASSERT_TRUE(SetAdministrator("ALPHA", c.AlphaHighest, "fresh"));
        EXPECT_EQ(Opens("ALPHA", "fresh"), Level::Administrator);
        EXPECT_EQ(Opens("BETA", "fresh"), c.BetaTakesIt ? std::optional(Level::Administrator) : std::nullopt);
        // BETA's own Administrator password stays its own where the one typed does not open it.
        if (!c.BetaTakesIt) {
            EXPECT_EQ(Opens("BETA", c.Beta.Administrator), Level::Administrator);
        }
        EXPECT_EQ(CompanyList::AdministratorPassword(List()).isEmpty(), !c.BetaTakesIt);

        // And with it ALPHA's Read/Write password is cleared, which needs the level above.
        if (*c.Alpha.Write) {
            const CompanyRights::ListPasswords list = CompanyRights::ReadListPasswords(List());
            ASSERT_TRUE(CompanySettings::MayChangePassword(
                Level::Write, QStringLiteral("fresh"), Row("ALPHA"), list));
            CompanySettings::Changes clear;
            clear.NewWrite = QString();
            clear.Allowed.insert(
                CompanyRights::Column(Level::Write), Row("ALPHA").value(CompanyRights::Column(Level::Write)));
            clear.Held[size_t(Level::Write)]
                = CompanyRights::RightsHeld(QStringLiteral("fresh"), Row("ALPHA"), list);
            EXPECT_TRUE(CompanySettings::ClearRefusals(List(), QStringLiteral("ALPHA"), clear).empty());
            CompanySettings::Apply(List(), QStringLiteral("ALPHA"), clear);
            EXPECT_EQ(Row("ALPHA").value(CompanyRights::Column(Level::Write)).ToText(), QString());
        }
    }
}

// While the list has none, a text that is not the highest password the company keeps sets no
// Administrator password, and says which one does.
TEST_F(RelistedCompaniesTest, ALowerPasswordSetsNoAdministrator)
{
    Keep("ALPHA", { "ra", "wa", "ad" });
    Keep("BETA", { "rb", "wb", "bd" });
    LoseTheListAndListAgain();
    for (const char* typed : { "", "ra", "wa", "bd", "wb" })
        EXPECT_FALSE(SetAdministrator("ALPHA", typed, "fresh")) << typed;
    EXPECT_EQ(CompanySettings::ChangeRefusal(
                  Level::Administrator, Row("ALPHA"), CompanyRights::ReadListPasswords(List())),
        QStringLiteral(
            "Password Does Not Tally...\nThe company list has no Administrator password yet: type "
            "the Administrator password of ALPHA CO, the highest it keeps, to set its Administrator "
            "password."));
    EXPECT_EQ(Opens("ALPHA", "fresh"), std::nullopt);
    EXPECT_EQ(Opens("BETA", "bd"), Level::Administrator);
}

// A folder the earlier version listed again with its Administrator level closed (NULL in every
// row, the companies' own Read/Write passwords kept): the holder of each company's Read/Write
// password sets its Administrator password, for that company alone, and clears its Read/Write
// password with it.
TEST_F(RelistedCompaniesTest, ALevelTheEarlierVersionClosedIsSetByTheHighestPasswordKept)
{
    Keep("ALPHA", { "ra", "wa", "ad" });
    Keep("BETA", { "rb", "wb", "bd" });
    LoseTheListAndListAgain();
    List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordAdministrator = NULL"));
    EXPECT_EQ(Opens("ALPHA", "ad"), std::nullopt);
    EXPECT_FALSE(SetAdministrator("ALPHA", "ra", "fresh"));
    ASSERT_TRUE(SetAdministrator("ALPHA", "wa", "fresh"));
    EXPECT_EQ(Opens("ALPHA", "fresh"), Level::Administrator);
    EXPECT_EQ(Opens("BETA", "fresh"), std::nullopt);
    ASSERT_TRUE(SetAdministrator("BETA", "wb", "other"));
    EXPECT_EQ(Opens("BETA", "other"), Level::Administrator);
    EXPECT_EQ(Opens("ALPHA", "other"), std::nullopt);
    EXPECT_EQ(Opens("ALPHA", "fresh"), Level::Administrator);
}

// Through Company Setting, with ALPHA open: its Administrator password typed on the Administrator
// frame sets a new one for ALPHA alone, the user told that BETA keeps its own; a second Apply
// changes the one just set.
TEST_F(RelistedCompaniesTest, CompanySettingSetsTheAdministratorForTheCompaniesItHolds)
{
    Keep("ALPHA", { "ra", "wa", "ad" });
    Keep("BETA", { "rb", "wb", "bd" });
    LoseTheListAndListAgain();
    State().Company.AccessRight = Level::Administrator;
    State().Company.CompanyFolderName = QStringLiteral("ALPHA");
    frmcompanysetting& f = Forms::Get<frmcompanysetting>();
    f.FindRecord(QStringLiteral("ALPHA"));
    auto& administrator = f.Passwords[size_t(Level::Administrator)];
    administrator.Password->setText(QStringLiteral("ad"));
    f.ChangePassword(Level::Administrator);
    ASSERT_TRUE(administrator.Retype->isEnabled()) << dialogs->Texts().join(u'|').toStdString();
    for (const char* fresh : { "fresh", "again" }) {
        SCOPED_TRACE(fresh);
        administrator.Password->setText(QString::fromLatin1(fresh));
        administrator.Retype->setText(QString::fromLatin1(fresh));
        dialogs->Clear();
        dialogs->Answer(MsgResult::Yes);
        f.UpdateRecord();
        EXPECT_TRUE(dialogs->Texts().join(u'|').contains(
            CompanySettings::KeptTheirOwnText({ QStringLiteral("BETA CO") })))
            << dialogs->Texts().join(u'|').toStdString();
        EXPECT_EQ(Opens("ALPHA", fresh), Level::Administrator);
        EXPECT_EQ(Opens("BETA", fresh), std::nullopt);
        EXPECT_EQ(Opens("BETA", "bd"), Level::Administrator);
    }
    EXPECT_EQ(Opens("ALPHA", "fresh"), std::nullopt);
}

} // namespace
