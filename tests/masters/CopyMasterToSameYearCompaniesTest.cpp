/*
 * Checks that master rows (accounts, groups, main groups, items, item groups) are copied from the
 * open company into the other companies of its year, each of which has its own database. Some
 * tests call the copy functions directly, others click through the master windows; both then read
 * the target databases to see what arrived. A company that cannot take a row is left out without
 * stopping the others, and the reasons are gathered in one message box. The set-up lists the
 * companies in a fixed order, and the expected folder lists and new codes depend on that order and
 * on the rows planted beforehand.
 */
#include "masters/CopyMasterToSameYearCompanies.h"
#include "common/Lookup.h"
#include "db/CompanyFiles.h"
#include "db/CompanyMaintenance.h"
#include "db/ProgramState.h"
#include "db/SchemaVersion.h"
#include "masters/CopyAccountsToSameYearCompanies.h"
#include "masters/CopyGroupsToSameYearCompanies.h"
#include "masters/ItemCopyHooks.h"
#include "masters/frmAccountMaster.h"
#include "masters/frmGroupMaster.h"
#include "masters/frmItemGroupMaster.h"
#include "masters/frmItemMaster.h"
#include "platform/Paths.h"

#include "TestFixtures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <sqlite3.h>

namespace {

using P = MasterFormProtocol;

// The open company TEST, two more of its year (SECOND and THIRD, in that order in the list) and
// one of the year before (LASTYEAR).
class CopyMastersTest : public CompanyTest {
protected:
    // The base set-up runs first because the companies are added to what it prepares. LASTYEAR is
    // put between SECOND and THIRD on purpose, so that choosing by year has to skip an entry in
    // the middle of the list.
    void SetUp() override
    {
        CompanyTest::SetUp();
        Lookup::Reset();
        AddCompany(QStringLiteral("SECOND"), QStringLiteral("SECOND CO"), QDate(2026, 4, 1));
        AddCompany(QStringLiteral("LASTYEAR"), QStringLiteral("LAST YEAR CO"), QDate(2025, 4, 1));
        AddCompany(QStringLiteral("THIRD"), QStringLiteral("THIRD CO"), QDate(2026, 4, 1));
    }
    void TearDown() override
    {
        // The windows are destroyed before the base class takes down the state and databases they
        // work with.
        windows_.clear();
        Lookup::Reset();
        CompanyTest::TearDown();
    }
    // A company in the list and its folder, not opened.
    static void AddCompany(const QString& folder, const QString& name, const QDate& from)
    {
        AddListedCompany(folder, name, from);
    }
    // Opens a connection of its own on each call, so reads through it see what a copy has
    // committed and not what is still pending in a transaction.
    static Database Open(const QString& folder) { return Database::Open(Paths::CompanyDatabase(folder)); }
    // One value of a company's database ("" for no row).
    static QString Read(const QString& folder, const QString& sql)
    {
        // The value is compared as text, so a number stored as a real shows its decimals, for
        // example 0.0 and not 0.
        return Open(folder).Scalar(sql).ToText();
    }
    // Takes a script, so several statements separated by semicolons can be passed at once.
    static void Exec(const QString& folder, const QString& sql) { Open(folder).ExecScript(sql); }
    // Another program's presence marker in a company folder.
    static void OpenElsewhere(const QString& folder)
    {
        const QString dir = Paths::CompanyFolder(folder) + QStringLiteral("/inuse");
        QDir().mkpath(dir);
        QFile marker(dir + QStringLiteral("/elsewhere-77"));
        // The file object closes at the end of this function while the file stays, so it is the
        // file's existence that marks the company as in use. Its name, elsewhere-77, comes back in
        // the refusal message.
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    // Keeps the order of the input, so comparing the result also checks the order of the
    // companies.
    static QStringList Folders(const std::vector<CopyMasterToSameYearCompanies::Company>& companies)
    {
        QStringList folders;
        for (const CopyMasterToSameYearCompanies::Company& c : companies)
            folders << c.FolderName;
        return folders;
    }
    // The fixture owns the window through windows_ and destroys it in TearDown, so callers must
    // not delete the pointer. The window is made active after it is shown.
    template <typename W> W* Show()
    {
        auto* w = new W();
        windows_.emplace_back(w);
        w->show();
        QApplication::setActiveWindow(w);
        return w;
    }
    void Click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // Builds an account as the open company would hand it over. Group code DBT, tax type 7 and
    // opening balance 50000 are picked so that a blind copy would show: the tests expect the group
    // to be found again by name, the tax type to be replaced where it is missing, and the balance
    // to become 0.
    static AccountCopies::Source Account(const QString& name, const QString& groupName)
    {
        AccountCopies::Source s;
        // The name to look for in the other companies. It starts equal to the account's own name;
        // a rename sets it to the old name afterwards.
        s.OriginalName = name;
        s.GroupName = groupName;
        s.From = CopyMasterToSameYearCompanies::OriginOf(State());
        s.Account = { { QStringLiteral("Name"), name }, { QStringLiteral("GrpCode"), QStringLiteral("DBT") },
            { QStringLiteral("SalePurchaseTaxCode"), QStringLiteral("7") },
            { QStringLiteral("Add1"), QStringLiteral(" RING ROAD ") },
            { QStringLiteral("LSTDate"), QDate(2026, 5, 2) }, { QStringLiteral("InterestRate"), 18.0 },
            { QStringLiteral("OpBal"), 50000 } };
        return s;
    }
    std::vector<std::unique_ptr<QWidget>> windows_;
};

// GONE belongs to the year but its folder is marked as missing, so it must not be listed. THIRD
// gets a start date with a time part and must still count as the same year.
TEST_F(CopyMastersTest, TheCompaniesOfTheYearInTheListsOrder)
{
    AddCompany(QStringLiteral("GONE"), QStringLiteral("GONE CO"), QDate(2026, 4, 1));
    State().CompanyListConnection.ExecScript(QStringLiteral(
        "UPDATE tbl_CompanyMaster SET FolderExists = 'NO' WHERE FolderName = 'GONE';"
        "UPDATE tbl_CompanyMaster SET FromDate = '2026-04-01 00:00:00' WHERE FolderName = 'THIRD';"));
    EXPECT_EQ(Folders(CopyMasterToSameYearCompanies::SameYearCompanies(
                  CopyMasterToSameYearCompanies::OriginOf(State()),
                  CopyMasterToSameYearCompanies::OpenCompany::LeftOut)),
        (QStringList { QStringLiteral("SECOND"), QStringLiteral("THIRD") }));
    // With Kept the open company takes its own place in the list, which is first.
    EXPECT_EQ(Folders(CopyMasterToSameYearCompanies::SameYearCompanies(
                  CopyMasterToSameYearCompanies::OriginOf(State()),
                  CopyMasterToSameYearCompanies::OpenCompany::Kept)),
        (QStringList { QStringLiteral("TEST"), QStringLiteral("SECOND"), QStringLiteral("THIRD") }));
}

// Runs two adds and two renames against companies prepared with differing rows, then checks the
// outcome in a table of single-value queries.
TEST_F(CopyMastersTest, AnAccountAddedAndRewrittenByName)
{
    Db().Execute(QStringLiteral("INSERT INTO tbl_GroupMaster (Code, Name) VALUES ('DBT', 'DEBTORS')"));
    // SECOND knows DEBTORS under code D1, has tax type 7 and already holds KEEP ME. THIRD gets
    // neither that group nor that tax type, so the same source account must end up different in
    // the two.
    Exec(QStringLiteral("SECOND"),
        QStringLiteral(
            "INSERT INTO tbl_GroupMaster (Code, Name) VALUES ('D1', 'DEBTORS');"
            "INSERT INTO tbl_SalePurchaseTaxMaster (Code, Name) VALUES (7, 'VAT 5');"
            "INSERT INTO tbl_AccountMaster (Code, Name, Add1, OpBal) VALUES (250, 'KEEP ME', 'OLD', 0);"));
    Exec(QStringLiteral("THIRD"),
        QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, OpBal) VALUES (120, 'OLD NAME', -250000),"
                       "(121, 'TWICE', 0), (122, 'TWICE', 0);"));
    // Small letters here, capitals in the source: the rename has to find it all the same. This row
    // also makes 260 the highest account code in SECOND.
    Exec(QStringLiteral("SECOND"),
        QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, OpBal) VALUES (260, 'old name', 0)"));

    // This add has to come first. SECOND's highest code is 260 and THIRD's is 122, which gives the
    // 261 and 123 that the queries below rely on.
    const CopyMasterToSameYearCompanies::Outcome added
        = AccountCopies::AddToAll(Account(QStringLiteral("SHAH TEXTILES"), QStringLiteral("DEBTORS")));
    EXPECT_EQ(Folders(added.Changed), (QStringList { QStringLiteral("SECOND"), QStringLiteral("THIRD") }));
    AccountCopies::AddToAll(Account(QStringLiteral("keep me"), QStringLiteral("DEBTORS")));
    AccountCopies::Source renamed = Account(QStringLiteral("NEW NAME"), QStringLiteral("DEBTORS"));
    // The old name says which row to find, while the Name inside Account says what it becomes.
    renamed.OriginalName = QStringLiteral("OLD NAME");
    renamed.Account.insert(QStringLiteral("Add1"), QStringLiteral("NEW ROAD"));
    AccountCopies::UpdateToAll(renamed);
    // THIRD has two accounts called TWICE, so the old name does not point to a single row and
    // neither may be renamed.
    AccountCopies::Source twice = Account(QStringLiteral("ONCE"), QStringLiteral("DEBTORS"));
    twice.OriginalName = QStringLiteral("TWICE");
    AccountCopies::UpdateToAll(twice);

    struct Case {
        const char* What;
        const char* Folder;
        const char* Sql;
        const char* Expected;
    };
    // Where THIRD lacks the group or the tax type, the copy gets group 90000 and tax type 1
    // instead. Some expectations join several columns into one text: OLD1 is the unchanged address
    // OLD followed by a count of 1, so KEEP ME was neither rewritten nor added a second time.
    const Case cases[] = {
        { "added under that company's next code", "SECOND",
            "SELECT Code FROM tbl_AccountMaster WHERE Name = 'SHAH TEXTILES'", "261" },
        { "above the system codes", "THIRD",
            "SELECT Code FROM tbl_AccountMaster WHERE Name = 'SHAH TEXTILES'", "123" },
        { "with its placeholder row", "SECOND",
            "SELECT count(*) FROM tbl_TrnMan WHERE Type = 'ZZZ' AND AccCode = 261 AND Damt = 0 AND Camt = 0",
            "1" },
        { "with its placeholder row", "THIRD",
            "SELECT count(*) FROM tbl_TrnMan WHERE Type = 'ZZZ' AND AccCode = 123", "1" },
        { "not in another year", "LASTYEAR",
            "SELECT count(*) FROM tbl_AccountMaster WHERE Name = 'SHAH TEXTILES'", "0" },
        { "the group of the same name", "SECOND", "SELECT GrpCode FROM tbl_AccountMaster WHERE Code = 261",
            "D1" },
        { "no such group", "THIRD", "SELECT GrpCode FROM tbl_AccountMaster WHERE Code = 123", "90000" },
        { "a tax type the company has", "SECOND",
            "SELECT SalePurchaseTaxCode FROM tbl_AccountMaster WHERE Code = 261", "7" },
        { "a tax type it lacks", "THIRD",
            "SELECT SalePurchaseTaxCode FROM tbl_AccountMaster WHERE Code = 123", "1" },
        { "the opening balance is the company's own", "SECOND",
            "SELECT OpBal FROM tbl_AccountMaster WHERE Code = 261", "0" },
        { "texts trimmed", "SECOND", "SELECT Add1 FROM tbl_AccountMaster WHERE Code = 261", "RING ROAD" },
        { "fixed columns", "SECOND",
            "SELECT LSTDate || ' ' || InterestRate || ' ' || QbyPartyCode || ' ' || InvSupplierTypeCode "
            "FROM tbl_AccountMaster WHERE Code = 261",
            "2026-05-02 18.0 -1 1" },
        { "an existing name left alone", "SECOND",
            "SELECT Add1 || count(*) FROM tbl_AccountMaster WHERE Name = 'KEEP ME'", "OLD1" },
        { "renamed where found once", "THIRD",
            "SELECT Code || ' ' || OpBal || ' ' || Add1 FROM tbl_AccountMaster WHERE Name = 'NEW NAME'",
            "120 -250000 NEW ROAD" },
        { "renamed whatever the case", "SECOND", "SELECT Code FROM tbl_AccountMaster WHERE Name = 'NEW NAME'",
            "260" },
        { "no placeholder row for a rewrite", "THIRD", "SELECT count(*) FROM tbl_TrnMan WHERE AccCode = 120",
            "0" },
        { "not where the old name is found twice", "THIRD",
            "SELECT count(*) FROM tbl_AccountMaster WHERE Name = 'TWICE'", "2" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            Read(QString::fromLatin1(c.Folder), QString::fromLatin1(c.Sql)), QString::fromLatin1(c.Expected))
            << c.What << " (" << c.Folder << ")";
    // Neither the replaced group and tax type nor the company passed over for TWICE brings up a
    // message.
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(CopyMastersTest, AddingTwiceChangesNothingTheSecondTime)
{
    // Joins the row counts of four tables into one text such as a/b/c/d, so a single comparison
    // shows whether any of them grew.
    const QString counts = QStringLiteral("SELECT (SELECT count(*) FROM tbl_AccountMaster) || '/' || "
                                          "(SELECT count(*) FROM tbl_TrnMan) || '/' || "
                                          "(SELECT count(*) FROM tbl_GroupMaster) || '/' || "
                                          "(SELECT count(*) FROM tbl_ItemGroupMaster)");
    // The item group is copied by its code, so row 1 has to exist in the open company first.
    Db().Execute(QStringLiteral("INSERT INTO tbl_ItemGroupMaster (Code, Name) VALUES (1, 'GREY')"));
    auto addAll = [] {
        AccountCopies::AddToAll(Account(QStringLiteral("SHAH"), QStringLiteral("SUNDRY")));
        CopyGroupNameToAllCompany(CopyMasterToSameYearCompanies::OriginOf(State()),
            { QStringLiteral("RENT"), QStringLiteral("RENT ACCOUNTS"), 1002, {} });
        ItemCopyHooks::CopyItemGroup(CopyMasterToSameYearCompanies::OriginOf(State()), 1);
    };
    addAll();
    const QString once = Read(QStringLiteral("SECOND"), counts);
    // This repeat is made by itself to look at its outcome: nothing changed, and both companies of
    // the year are reported as passed.
    const CopyMasterToSameYearCompanies::Outcome again
        = AccountCopies::AddToAll(Account(QStringLiteral("SHAH"), QStringLiteral("SUNDRY")));
    addAll();
    EXPECT_EQ(Read(QStringLiteral("SECOND"), counts), once);
    EXPECT_TRUE(again.Changed.empty());
    EXPECT_EQ(again.Passed.size(), 2u);
}

// A group is copied under its own code, unlike accounts and items, which get the next free one.
// That leaves two obstacles, a name already present under another code and a code already used for
// another name, and only the second is reported.
TEST_F(CopyMastersTest, AGroupKeepsItsCodeAndATakenCodeIsNamed)
{
    // The copy of RENT that reaches THIRD later is expected with Sequence 41, one above this 40.
    Db().Execute(QStringLiteral("UPDATE tbl_GroupMaster SET Sequence = 40 WHERE Code = 'CASH'"));
    Exec(QStringLiteral("SECOND"),
        QStringLiteral("INSERT INTO tbl_GroupMaster (Code, Name) VALUES ('R9', 'Rent Accounts')"));
    Exec(QStringLiteral("THIRD"),
        QStringLiteral("INSERT INTO tbl_GroupMaster (Code, Name) VALUES ('RENT', 'RENTS PAID');"
                       "INSERT INTO tbl_MainGroupMaster (Code, Name) VALUES ('EXP', 'COSTS')"));
    // The four values are code, name, category and main group code. The blanks around RENT must be
    // dropped, as the message below names the code without them.
    CopyGroupToSameYearCompanies(CopyMasterToSameYearCompanies::OriginOf(State()),
        { QStringLiteral(" RENT "), QStringLiteral("RENT ACCOUNTS"), 1002, QStringLiteral("EXP") });
    // The name is there under another code: nothing is added.
    EXPECT_EQ(
        Read(QStringLiteral("SECOND"),
            QStringLiteral("SELECT group_concat(Code) FROM tbl_GroupMaster WHERE Name = 'RENT ACCOUNTS'")),
        QStringLiteral("R9"));
    // The code names another group: left out and named.
    EXPECT_EQ(
        Read(QStringLiteral("THIRD"), QStringLiteral("SELECT Name FROM tbl_GroupMaster WHERE Code = 'RENT'")),
        QStringLiteral("RENTS PAID"));
    // One box, which names THIRD alone: SECOND already has the name, and that is not a failure.
    ASSERT_EQ(dialogs->History().size(), 1u);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Not Copied Into These Companies Of The Same Year :\r\n\r\n"
                       "THIRD CO (THIRD) : Group code RENT is already used there by RENTS PAID."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Group Master"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);

    dialogs->Clear();
    // With the conflicting group out of the way the same copy must now go through, and without a
    // message.
    Exec(QStringLiteral("THIRD"), QStringLiteral("DELETE FROM tbl_GroupMaster WHERE Code = 'RENT'"));
    CopyGroupToSameYearCompanies(CopyMasterToSameYearCompanies::OriginOf(State()),
        { QStringLiteral("RENT"), QStringLiteral("RENT ACCOUNTS"), 1002, QStringLiteral("EXP") });
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    EXPECT_EQ(Read(QStringLiteral("THIRD"),
                  QStringLiteral("SELECT Name || ' ' || Category || ' ' || MainGroupCode || ' ' || Sequence "
                                 "FROM tbl_GroupMaster WHERE Code = 'RENT'")),
        QStringLiteral("RENT ACCOUNTS 1002 EXP 41"));

    // Main groups the same way.
    CopyMainGroupToSameYearCompanies(
        CopyMasterToSameYearCompanies::OriginOf(State()), QStringLiteral("EXP"), QStringLiteral("EXPENSES"));
    EXPECT_EQ(Read(QStringLiteral("SECOND"),
                  QStringLiteral("SELECT Name FROM tbl_MainGroupMaster WHERE Code = 'EXP'")),
        QStringLiteral("EXPENSES"));
    EXPECT_EQ(Read(QStringLiteral("LASTYEAR"),
                  QStringLiteral("SELECT count(*) FROM tbl_MainGroupMaster WHERE Code = 'EXP'")),
        QStringLiteral("0"));
    // THIRD already uses EXP for COSTS, so the main group is refused there by the same rule as a
    // group code.
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Not Copied Into These Companies Of The Same Year :\r\n\r\n"
                       "THIRD CO (THIRD) : Main group code EXP is already used there by COSTS."));
}

// The window copies a new group after saving it, unless the lookup kind in the shared state says
// it was opened from the account master's group list. In that case the group is saved in the open
// company alone.
TEST_F(CopyMastersTest, TheGroupWindowsCopyAfterSaveButNotFromTheAccountMastersList)
{
    auto* f = Show<frmGroupMaster>();
    auto add = [&](const QString& code, const QString& name) {
        Click(f->cmd()[P::New]);
        f->txtCode->setText(code);
        f->txtName->setText(name);
        Click(f->cmd()[P::Save]);
    };
    add(QStringLiteral("RENT"), QStringLiteral("RENT ACCOUNTS"));
    // Has to be set between the two saves: RENT is saved before it and copied, WAGE after it and
    // not copied.
    State().Params.LookupKind = QStringLiteral("AccountMasterGroup");
    add(QStringLiteral("WAGE"), QStringLiteral("WAGES"));
    // If WAGE had been copied too, group_concat would return both codes.
    EXPECT_EQ(
        Read(QStringLiteral("SECOND"),
            QStringLiteral("SELECT group_concat(Code) FROM tbl_GroupMaster WHERE Code IN ('RENT', 'WAGE')")),
        QStringLiteral("RENT"));
    EXPECT_EQ(Read(QStringLiteral("TEST"),
                  QStringLiteral("SELECT count(*) FROM tbl_GroupMaster WHERE Code IN ('RENT', 'WAGE')")),
        QStringLiteral("2"));
}

// Follows one account through the window: Save adds it to the other companies, Update to All
// renames it there, and Add to All puts it back where it was deleted.
TEST_F(CopyMastersTest, TheAccountWindowAddsOnSaveAndUpdatesToAll)
{
    Db().Execute(QStringLiteral("INSERT INTO tbl_GroupMaster (Code, Name) VALUES ('DBT', 'DEBTORS')"));
    Exec(QStringLiteral("SECOND"),
        QStringLiteral("INSERT INTO tbl_GroupMaster (Code, Name) VALUES ('D1', 'DEBTORS')"));
    auto* f = Show<frmAccountMaster>();
    Click(f->Protocol().cmd[P::New]);
    f->txtName->setText(QStringLiteral("SHAH TEXTILES"));
    f->txtGrpCode->setText(QStringLiteral("DBT"));
    // Code and name of the group are both filled in here, since the text is set directly instead
    // of being chosen from a list.
    f->txtGrpName->setText(QStringLiteral("DEBTORS"));
    f->txtSalePurTaxCode->setText(QStringLiteral("1"));
    f->txtOpAmt->setText(QStringLiteral("500"));
    Click(f->Protocol().cmd[P::Save]);
    // The first account above the system codes gets 101. The rest of the test uses that number, so
    // it stops if this fails.
    ASSERT_EQ(f->txtCode->text(), QStringLiteral("101"));
    const QString row = QStringLiteral("SELECT Code || ' ' || GrpCode || ' ' || OpBal FROM tbl_AccountMaster "
                                       "WHERE Name = 'SHAH TEXTILES'");
    // SECOND finds DEBTORS under D1, THIRD has no such group and gets 90000, and the opening
    // amount of 500 stays behind, leaving 0 in both.
    EXPECT_EQ(Read(QStringLiteral("SECOND"), row), QStringLiteral("101 D1 0"));
    EXPECT_EQ(Read(QStringLiteral("THIRD"), row), QStringLiteral("101 90000 0"));
    EXPECT_EQ(Read(QStringLiteral("LASTYEAR"), row), QString());

    // Renamed and updated here, then "Update t&o All" renames it wherever the old name is found.
    Exec(QStringLiteral("THIRD"), QStringLiteral("UPDATE tbl_AccountMaster SET Code = 140 WHERE Code = 101"));
    // THIRD's copy has just been moved to code 140, so renaming by code would miss it and only the
    // name can lead there.
    f->txtName->setText(QStringLiteral("SHAH TEXTILE MILLS"));
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Update]);
    // The open company has already been updated by the click before, yet the other companies still
    // hold the old name. The window therefore has to remember that name beyond its own Update.
    Click(f->cmdUpdateToAll);
    const QString renamed
        = QStringLiteral("SELECT Code FROM tbl_AccountMaster WHERE Name = 'SHAH TEXTILE MILLS'");
    EXPECT_EQ(Read(QStringLiteral("SECOND"), renamed), QStringLiteral("101"));
    EXPECT_EQ(Read(QStringLiteral("THIRD"), renamed), QStringLiteral("140"));

    // "Add to All" brings it back where it went missing.
    Exec(QStringLiteral("SECOND"),
        QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name) VALUES (130, 'X');"
                       "DELETE FROM tbl_AccountMaster WHERE Code = 101"));
    // The record is loaded again before Add to All. SECOND now has 130 as its highest code, so the
    // account comes back as 131 and not under its former 101.
    f->FindRecord(QStringLiteral("101"));
    Click(f->cmdAddToAll);
    EXPECT_EQ(Read(QStringLiteral("SECOND"), renamed), QStringLiteral("131"));
    // THIRD still has the account under 140, so Add to All must not give it a second one.
    EXPECT_EQ(Read(QStringLiteral("THIRD"),
                  QStringLiteral("SELECT count(*) FROM tbl_AccountMaster WHERE Code > 100")),
        QStringLiteral("1"));
    // The single question belongs to Update; Save, Update to All and Add to All ask nothing and
    // report nothing.
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are You Sure..?") });
}

// An item belongs to a group by code, and codes differ between companies, so the copy has to find
// the group by name. SECOND has the group as 5 in small letters, and THIRD does not have it at
// all.
TEST_F(CopyMastersTest, AnItemTakesTheGroupOfItsNameAndItsPlaceholderRows)
{
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_ItemGroupMaster (Code, Name) VALUES (1, 'GREY');"
        "INSERT INTO tbl_ItemMaster (Code, Name, ItemGroupCode, Units) VALUES (1, 'A', 1, 'Pics');"));
    Exec(QStringLiteral("SECOND"),
        QStringLiteral("INSERT INTO tbl_ItemGroupMaster (Code, Name) VALUES (4, 'YARN'), (5, 'grey');"
                       "INSERT INTO tbl_ItemMaster (Code, Name, ItemGroupCode) VALUES (8, 'OLD', 4);"));
    auto* f = Show<frmItemMaster>();
    Click(f->Protocol().cmd[P::New]);
    f->txtName->setText(QStringLiteral("POPLIN"));
    f->GroupChosen(QStringLiteral("1"));
    f->txtUnit->setText(QStringLiteral("Mtrs"));
    f->txtSalRate->setText(QStringLiteral("12.50"));
    Click(f->Protocol().cmd[P::Save]);
    ASSERT_EQ(f->txtCode->text(), QStringLiteral("2"));
    Click(f->cmdSaveAllcmp);
    // After the copy the window still shows the item under the open company's code, not under one
    // given elsewhere.
    EXPECT_EQ(f->txtCode->text(), QStringLiteral("2"));
    // Code 9 follows SECOND's highest item, 8, and 5 is its code for GREY. The sale rate 12.50
    // arrives as the number 12.5, while purchase rate and opening quantity are 0.0.
    EXPECT_EQ(
        Read(QStringLiteral("SECOND"),
            QStringLiteral("SELECT Code || ' ' || ItemGroupCode || ' ' || Units || ' ' || SaleRate || ' ' || "
                           "PurchaseRate || ' ' || OpQuantity FROM tbl_ItemMaster WHERE Name = 'POPLIN'")),
        QStringLiteral("9 5 Mtrs 12.5 0.0 0.0"));
    // Adds up the placeholder rows of type ZZZ for the new item in the sale and purchase tables,
    // hence 2.
    EXPECT_EQ(
        Read(QStringLiteral("SECOND"),
            QStringLiteral("SELECT (SELECT count(*) FROM tbl_SalTrn WHERE Type = 'ZZZ' AND ItemCode = 9) + "
                           "(SELECT count(*) FROM tbl_PurTrn WHERE Type = 'ZZZ' AND ItemCode = 9)")),
        QStringLiteral("2"));
    // The open company is passed over by the name; THIRD has no item group GREY.
    EXPECT_EQ(Read(QStringLiteral("TEST"),
                  QStringLiteral("SELECT count(*) FROM tbl_ItemMaster WHERE Name = 'POPLIN'")),
        QStringLiteral("1"));
    // Without a matching group the item is left out altogether rather than stored with a group
    // code that means something else there.
    EXPECT_EQ(Read(QStringLiteral("THIRD"), QStringLiteral("SELECT count(*) FROM tbl_ItemMaster")),
        QStringLiteral("0"));
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Not Copied Into These Companies Of The Same Year :\r\n\r\n"
                       "THIRD CO (THIRD) : It has no item group named GREY."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Item Master"));
}

// Item groups get a new code in each company: SECOND's highest is 6, so GREY becomes 7 there,
// while THIRD has none and starts at 1 like the open company.
TEST_F(CopyMastersTest, AnItemGroupSavedIsCopiedUnderEachCompanysNextCode)
{
    Exec(QStringLiteral("SECOND"),
        QStringLiteral("INSERT INTO tbl_ItemGroupMaster (Code, Name) VALUES (6, 'YARN')"));
    auto* f = Show<frmItemGroupMaster>();
    // New is not clicked, because the window starts with a new entry when the table is empty. The
    // trailing blank must not be saved.
    f->txtName->setText(QStringLiteral("GREY "));
    Click(f->Protocol().cmd[P::Save]);
    EXPECT_EQ(f->txtCode->text(), QStringLiteral("1"));
    EXPECT_EQ(Read(QStringLiteral("SECOND"),
                  QStringLiteral("SELECT Code FROM tbl_ItemGroupMaster WHERE Name = 'GREY'")),
        QStringLiteral("7"));
    EXPECT_EQ(Read(QStringLiteral("THIRD"),
                  QStringLiteral("SELECT Code FROM tbl_ItemGroupMaster WHERE Name = 'GREY'")),
        QStringLiteral("1"));
    EXPECT_EQ(Read(QStringLiteral("LASTYEAR"), QStringLiteral("SELECT count(*) FROM tbl_ItemGroupMaster")),
        QStringLiteral("0"));
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(CopyMastersTest, AnOlderCompanyIsUpgradedFirstUnlessItIsOpenElsewhere)
{
    // Turns both companies into older ones: a table and a column are taken away and the version
    // number is set back to 0, so the upgrade has something to restore.
    for (const char* folder : { "SECOND", "THIRD" })
        Exec(QString::fromLatin1(folder),
            QStringLiteral("DROP TABLE tbl_Month;"
                           "ALTER TABLE tbl_AccountMaster DROP COLUMN Remarks;"
                           "PRAGMA user_version = 0;"));
    OpenElsewhere(QStringLiteral("SECOND"));
    AccountCopies::Source account = Account(QStringLiteral("SHAH"), QStringLiteral("SUNDRY"));
    // Gives a value to the column just dropped. It can be stored in THIRD only if the structure is
    // updated before the account is inserted.
    account.Account.insert(QStringLiteral("Remarks"), QStringLiteral("NEW"));
    AccountCopies::CopyAccountNameToAllCompany(account);
    EXPECT_EQ(Read(QStringLiteral("THIRD"),
                  QStringLiteral("SELECT Remarks FROM tbl_AccountMaster WHERE Name = 'SHAH'")),
        QStringLiteral("NEW"));
    EXPECT_EQ(Open(QStringLiteral("THIRD")).UserVersion(), TemplateSchemaVersion());
    // An upgrade must not touch a database another program has open, so SECOND keeps version 0 and
    // still lacks the dropped table.
    EXPECT_EQ(Open(QStringLiteral("SECOND")).UserVersion(), 0);
    EXPECT_FALSE(Open(QStringLiteral("SECOND")).TableExists(QStringLiteral("tbl_Month")));
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Not Copied Into These Companies Of The Same Year :\r\n\r\n"
                       "SECOND CO (SECOND) : It needs the structure update first. The company is open in "
                       "another program (elsewhere-77)."));
}

TEST_F(CopyMastersTest, AFailingCompanyIsRolledBackAndTheOthersStillGetTheRow)
{
    // The account lands in SECOND, then its placeholder row fails there.
    Exec(QStringLiteral("SECOND"),
        QStringLiteral("CREATE TRIGGER full BEFORE INSERT ON tbl_TrnMan BEGIN SELECT RAISE(ABORT, 'disk is "
                       "full'); END"));
    AccountCopies::Source account = Account(QStringLiteral("SHAH"), QStringLiteral("SUNDRY"));
    // The open company has the account already, as it would after a save. The count of 1 checked
    // below shows that the copy does not add it there again.
    Db().Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name) VALUES (101, 'SHAH')"));
    AccountCopies::CopyAccountNameToAllCompany(account);
    // The account and its placeholder row stand or fall together: when the second insert is
    // aborted, the first is undone too.
    EXPECT_EQ(Read(QStringLiteral("SECOND"),
                  QStringLiteral("SELECT count(*) FROM tbl_AccountMaster WHERE Name = 'SHAH'")),
        QStringLiteral("0"));
    EXPECT_EQ(Read(QStringLiteral("THIRD"),
                  QStringLiteral("SELECT count(*) FROM tbl_AccountMaster WHERE Name = 'SHAH'")),
        QStringLiteral("1"));
    EXPECT_EQ(Read(QStringLiteral("TEST"),
                  QStringLiteral("SELECT count(*) FROM tbl_AccountMaster WHERE Name = 'SHAH'")),
        QStringLiteral("1"));
    // The box gives a general text for the database error; the words raised by the trigger do not
    // appear in it.
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("Not Copied Into These Companies Of The Same Year :\r\n\r\n"
                                     "SECOND CO (SECOND) : The Company Database Reported An Error...") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Account Master"));
}

// A copy that fails on the company it starts from is told against that company as it was handed,
// not the one the program has open.
TEST_F(CopyMastersTest, AFaultIsToldAgainstTheCompanyTheCopyStartsFrom)
{
    // SQLite creates a missing database file but not its folder, so the folder is made first.
    QDir().mkpath(TempPath(QStringLiteral("SHAH")));
    CopyMasterToSameYearCompanies::Origin origin = CopyMasterToSameYearCompanies::OriginOf(State());
    // Connection and name are replaced while State() still describes TEST. If the report took its
    // company from there, the name checked below would be missing.
    origin.Open = Database::Open(TempPath(QStringLiteral("SHAH/DATA.Zorb")), Database::Mode::ReadWriteCreate);
    origin.Name = QStringLiteral("SHAH 2025");
    CopyMasterToSameYearCompanies::RunAndShow(origin, QStringLiteral("Account Master"),
        CopyMasterToSameYearCompanies::NotCopied, []() -> CopyMasterToSameYearCompanies::Outcome {
            // Thrown out of the copy itself, so it does not belong to a single target company and
            // RunAndShow has to catch it and show it.
            throw DbError(SQLITE_IOERR, QStringLiteral("disk I/O error"));
        });
    ASSERT_EQ(dialogs->Texts().size(), 1);
    EXPECT_TRUE(dialogs->LastMessage().Text.contains(QStringLiteral("\nCompany: SHAH 2025\n")))
        << dialogs->LastMessage().Text.toStdString();
}

// With read access a copy is refused before anything is written, whether it adds a group or
// updates an account.
TEST_F(CopyMastersTest, ReadAccessCopiesNothing)
{
    State().Company.AccessRight = CompanyRights::Level::Read;
    CopyGroupToSameYearCompanies(CopyMasterToSameYearCompanies::OriginOf(State()),
        { QStringLiteral("RENT"), QStringLiteral("RENT ACCOUNTS"), 1002, {} });
    AccountCopies::UpdateAccountNameToAllCompany(Account(QStringLiteral("CASH"), QStringLiteral("SUNDRY")));
    // Two calls give the same text twice: each attempt is refused with one message, not one for
    // each company.
    EXPECT_EQ(dialogs->Texts(), QStringList(2, QStringLiteral("Not Allowed With Read Only Access...")));
    EXPECT_EQ(Read(QStringLiteral("SECOND"),
                  QStringLiteral("SELECT count(*) FROM tbl_GroupMaster WHERE Code = 'RENT'")),
        QStringLiteral("0"));
}

} // namespace
