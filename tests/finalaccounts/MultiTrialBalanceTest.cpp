/*
 * Checks the trial balance that gathers the accounts of several companies into
 * tbl_TempMultiTrialBalanceUpto, first through the fill itself and then through the report window
 * and the window that edits the company list. The fixture builds real company databases on disk,
 * and each test saves a list of folders in the open company before it fills or opens a window. The
 * fill reads the listed companies and writes into the open company's table, which the tests read
 * back as "folder:rows" texts. Companies that cannot be read come back as reasons, and the report
 * window shows them as one message. Window tests lean on the recorded dialogs and open previews,
 * so both are cleared between reports.
 */
#include "finalaccounts/MultiTrialBalance.h"
#include "finalaccounts/TrialBalance.h"
#include "finalaccounts/frmMultiCompanyList.h"
#include "finalaccounts/frmMultiTrialBalanceReport.h"

#include "Previews.h"
#include "ShownChild.h"
#include "StatementsTestData.h"
#include "TabWalk.h"
#include "common/FormHelpers.h"
#include "common/TempTableClaim.h"
#include "db/CompanyFiles.h"
#include "db/CompanyMaintenance.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"
#include "platform/PasswordHash.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QDate MultiTrialBalanceYearEnd(2027, 3, 31);

// The open company TEST with the statements' books; in the company list SECOND (its cash 1000 Dr
// against its sales) and OLDER (made by an older version of the program). The open company lists
// them with a folder that is gone and a name that would leave the program folder.
class MultiTrialBalanceTest : public StatementsTest {
protected:
    // The base set-up comes first because everything after it needs the open company's database.
    // The other companies must be added before their databases can be changed by the two scripts
    // at the end.
    void SetUp() override
    {
        StatementsTest::SetUp();
        Previews::CloseAll();
        LoadStatements();
        AddCompany(QStringLiteral("SECOND"), QStringLiteral("SECOND CO"));
        AddCompany(QStringLiteral("OLDER"), QStringLiteral("OLDER CO"));
        // Amounts are stored in ten-thousandths of a rupee, so 10000000 is 1000.00. Debit is
        // positive and credit negative, and the two opening balances cancel out.
        Other(QStringLiteral("SECOND"))
            .ExecScript(QStringLiteral("UPDATE tbl_AccountMaster SET OpBal = 10000000 WHERE Code = 1; "
                                       "UPDATE tbl_AccountMaster SET OpBal = -10000000 WHERE Code = 2;"));
        // A missing table together with user_version 0 makes this database one that needs the
        // structure upgrade, which the first test expects the fill to carry out.
        Other(QStringLiteral("OLDER"))
            .ExecScript(QStringLiteral("DROP TABLE tbl_Month; PRAGMA user_version = 0"));
    }
    // Previews are closed while the company they were made from still exists; the base class then
    // takes the fixture down.
    void TearDown() override
    {
        Previews::CloseAll();
        StatementsTest::TearDown();
    }
    static void AddCompany(const QString& folder, const QString& name)
    {
        AddListedCompany(folder, name, QDate(2026, 4, 1));
    }
    // Each call opens a connection of its own. Used as a temporary, it is gone at the end of the
    // statement, so no test connection to the other company stays open while the fill works on it.
    static Database Other(const QString& folder) { return Database::Open(Paths::CompanyDatabase(folder)); }
    // Saves the folders as given, without a check, which is how a test gets a missing folder or an
    // invalid name into the list.
    void List(const QStringList& folders) const { MultiTrialBalance::SaveList(Db(), folders); }
    // A copy of the open company in a folder of the company list.
    void Copy(const QString& folder) const
    {
        QDir(Paths::ProgramFolder()).mkpath(folder);
        // The ASSERT macros return from this helper alone. After a failed copy the company is not
        // entered in the company list, but the calling test carries on.
        ASSERT_TRUE(QFile::copy(Db().Path(), Paths::CompanyDatabase(folder)));
        State().CompanyListConnection.Execute(
            QStringLiteral("INSERT INTO tbl_CompanyMaster (CompanyName, FolderName, FromDate, ToDate, "
                           "FolderExists) VALUES (?, ?, '2026-04-01', '2027-03-31', 'YES')"),
            folder + QStringLiteral(" CO"), folder);
    }
    // The rights of one report run, no password asked.
    OtherCompanyRights& Rights()
    {
        // Emplacing destroys the rights of the run before, so no answer is carried over from one
        // call to the next. A reference kept from an earlier call is no longer valid after this
        // one.
        rights_.emplace(State().CompanyListConnection, QStringLiteral("TEST"), OtherCompanyRights::Ask(),
            OtherCompanyRights::Work::Read);
        return *rights_;
    }
    // Keeps the rights alive after Rights() returns, since callers get a reference to them.
    std::optional<OtherCompanyRights> rights_;
    // "folder:rows" in the order the rows were written.
    QStringList Companies() const
    {
        QStringList out;
        // Grouping alone promises no order, so the lowest rowid of each folder stands for the
        // moment its first row was written. Sorting on it shows the order in which the companies
        // were filled.
        Statement st = Db().Query(
            QStringLiteral("SELECT FasFolderName, count(*) AS n, min(rowid) AS first FROM "
                           "tbl_TempMultiTrialBalanceUpto GROUP BY FasFolderName ORDER BY first"));
        while (st.Step())
            out << st.GetText(QStringLiteral("FasFolderName")) + u':'
                    + QString::number(st.GetInt(QStringLiteral("n")));
        return out;
    }
    int Accounts(const QString& folder) const
    {
        // Counts the account master because the fill is expected to write one row per account,
        // including accounts without movement. The open company is counted through its own
        // connection.
        return folder == QLatin1String("TEST")
            ? int(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster")).ToInt())
            : int(Other(folder).Scalar(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster")).ToInt());
    }
};

TEST_F(MultiTrialBalanceTest, TheOpenCompanyFirstThenEachListedCompanyTheOthersNamed)
{
    // The folders are given out of order on purpose: the rows come back as TEST, OLDER, SECOND and
    // the refused ones as ../x, MISSING, so both results are sorted by name and do not follow the
    // saved list.
    List({ QStringLiteral("SECOND"), QStringLiteral("MISSING"), QStringLiteral("../x"),
        QStringLiteral("OLDER") });
    std::vector<MultiTrialBalance::LeftOut> left;
    {
        // The caller supplies the transaction around the fill and must commit it, or the rows
        // would be lost when tx goes out of scope.
        Transaction tx(Db());
        left = MultiTrialBalance::MultiUptoTrialBalance(
            Db(), QStringLiteral("TEST"), MultiTrialBalanceYearEnd, Rights());
        tx.Commit();
    }
    EXPECT_EQ(Companies(),
        QStringList({ QStringLiteral("TEST:%1").arg(Accounts(QStringLiteral("TEST"))),
            QStringLiteral("OLDER:%1").arg(Accounts(QStringLiteral("OLDER"))),
            QStringLiteral("SECOND:%1").arg(Accounts(QStringLiteral("SECOND"))) }));
    // The older company was brought up to this program's structure first.
    EXPECT_FALSE(CompanyMaintenance::NeedsUpgrade(Other(QStringLiteral("OLDER"))));
    // Stops the test on a wrong size, because the lines below index both entries.
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].Folder, QStringLiteral("../x"));
    EXPECT_EQ(left[0].Reason, QStringLiteral("Its folder name is not valid."));
    EXPECT_EQ(left[1].Folder, QStringLiteral("MISSING"));
    EXPECT_EQ(left[1].Reason, QStringLiteral("Its database cannot be found."));
    EXPECT_EQ(MultiTrialBalance::LeftOutMessage(left),
        QStringLiteral(
            "Not Included In The Multi-Company Trial Balance :\n../x : Its folder name is not valid.\n"
            "MISSING : Its database cannot be found."));
    // Joins the fields into one text to compare them at once. In SQL a NULL operand makes the
    // whole joined text NULL, so coalesce turns the absent party code into 'none'. The balance
    // appears in stored units: 10000000 is the 1000.00 Dr set in SetUp.
    EXPECT_EQ(Db().Scalar(QStringLiteral(
                              "SELECT CuBal || '/' || GroupName || '/' || CategoryCode || '/' || "
                              "coalesce(PloPartyCode, 'none') || '/' || PloPartyName FROM "
                              "tbl_TempMultiTrialBalanceUpto WHERE FasFolderName = 'SECOND' AND AccCode = 1"))
                  .ToText(),
        QStringLiteral("10000000/CASH-IN-HAND/1003/none/"));
    // The same account code exists in both companies with different balances, so this shows that
    // the rows of TEST were not mixed with those of SECOND.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT CuBal FROM tbl_TempMultiTrialBalanceUpto WHERE "
                                         "FasFolderName = 'TEST' AND AccCode = 1"))
                  .ToMoney(),
        Money::Rupees(15700));
}

// A listed copy of the open company gives, column by column, the rows of the open company's own
// trial balance, on dates that leave ledger rows out and that take them all.
TEST_F(MultiTrialBalanceTest, AListedCompanyGivesTheRowsOfItsOwnTrialBalance)
{
    // The copy is taken after the statements' books were loaded, so both databases hold the same
    // accounts and ledger rows.
    Copy(QStringLiteral("COPY"));
    List({ QStringLiteral("COPY") });
    const QString columns = QStringLiteral(
        "AccCode, AccName, OpBal, DbAmt, CrAmt, CuBal, GroupCode, GroupName, CategoryCode, CategoryName");
    // SQLite treats 1 and 1.0 as equal when it compares rows. Adding the typeof texts makes an
    // amount stored as a real differ from one stored as an integer, which the plain columns would
    // hide.
    const QString copy = QStringLiteral("SELECT ") + columns
        + QStringLiteral(", typeof(OpBal) || typeof(CuBal) || typeof(GroupCode) FROM "
                         "tbl_TempMultiTrialBalanceUpto WHERE FasFolderName = 'COPY'");
    const QString own = QStringLiteral("SELECT ") + columns
        + QStringLiteral(
            ", typeof(OpBal) || typeof(CuBal) || typeof(GroupCode) FROM tbl_TempTrialBalanceUpto");
    // One window of dates per pass: the two early dates must leave later ledger rows out of the
    // movement, and the year end takes them all. Each pass fills both tables again for its date.
    for (const QDate& asOn : { QDate(2026, 4, 9), QDate(2026, 7, 15), MultiTrialBalanceYearEnd }) {
        SCOPED_TRACE(asOn.toString(Qt::ISODate).toStdString());
        Transaction tx(Db());
        EXPECT_TRUE(
            MultiTrialBalance::MultiUptoTrialBalance(Db(), QStringLiteral("TEST"), asOn, Rights()).empty());
        TrialBalance::Build(Db(), TrialBalance::Run::Upto(asOn));
        // EXCEPT gives the rows of the copy that its own trial balance lacks; the next check asks
        // the reverse. Both counts must be 0, since one direction alone would miss rows that were
        // left out.
        EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM (") + copy + QStringLiteral(" EXCEPT ")
                          + own + QStringLiteral(") "))
                      .ToInt(),
            0);
        EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM (") + own + QStringLiteral(" EXCEPT ")
                          + copy + QStringLiteral(") "))
                      .ToInt(),
            0);
        // EXCEPT drops duplicates, so a row written twice would pass the two checks above. The row
        // counts catch that.
        EXPECT_EQ(Companies(),
            QStringList({ QStringLiteral("TEST:%1").arg(Accounts(QStringLiteral("TEST"))),
                QStringLiteral("COPY:%1").arg(Accounts(QStringLiteral("TEST"))) }));
        tx.Commit();
    }
    // Guards against a hollow success: if the last fill had no debit movement at all, the
    // comparisons above would have matched nothing but opening balances.
    EXPECT_NE(
        Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempMultiTrialBalanceUpto WHERE DbAmt <> 0"))
            .ToInt(),
        0);
}

// More listed companies than are read at once: each one's rows, in name order, after the open
// company's.
TEST_F(MultiTrialBalanceTest, ManyListedCompaniesComeInNameOrder)
{
    // Saved as E, A, D, B, C, so neither the order of the saved list nor the order in which the
    // copies were made matches the expected A to E.
    const QStringList folders { QStringLiteral("COPYE"), QStringLiteral("COPYA"), QStringLiteral("COPYD"),
        QStringLiteral("COPYB"), QStringLiteral("COPYC") };
    for (const QString& f : folders) {
        Copy(f);
    }
    List(folders);
    Transaction tx(Db());
    EXPECT_TRUE(MultiTrialBalance::MultiUptoTrialBalance(
        Db(), QStringLiteral("TEST"), MultiTrialBalanceYearEnd, Rights())
                    .empty());
    tx.Commit();
    // One count serves for all the folders, as each is a copy of TEST.
    const QString accounts = QString::number(Accounts(QStringLiteral("TEST")));
    QStringList expected { QStringLiteral("TEST:") + accounts };
    for (const char* f : { "COPYA", "COPYB", "COPYC", "COPYD", "COPYE" })
        expected << QLatin1String(f) + u':' + accounts;
    EXPECT_EQ(Companies(), expected);
}

class MultiTrialBalanceWindow : public MultiTrialBalanceTest {
protected:
    // Shows the report window and returns it. A test must save a list first if it wants to use the
    // reference, because without one the window is already destroyed when this returns.
    frmMultiTrialBalanceReport& Open()
    {
        auto& f = Forms::Get<frmMultiTrialBalanceReport>();
        // A window with nothing to show closes itself as it opens, and is gone.
        EXPECT_TRUE(ShowChildActive(&f));
        return f;
    }
};

TEST_F(MultiTrialBalanceWindow, WithoutAListItSaysSoAndCloses)
{
    // The returned reference is ignored here, as the window has closed itself by now; the last
    // check confirms that it is no longer loaded.
    Open();
    EXPECT_EQ(dialogs->Texts(), QStringList { MultiTrialBalance::ListNotDefined });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Multi-Company Reports"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    EXPECT_FALSE(Forms::IsLoaded<frmMultiTrialBalanceReport>());
}

TEST_F(MultiTrialBalanceWindow, PrintsByCompanyThenCodeOrNameAndNamesTheCompaniesLeftOut)
{
    List({ QStringLiteral("SECOND"), QStringLiteral("MISSING") });
    auto& f = Open();
    // A missing company is not reported when the window opens, but when a report is made.
    ASSERT_TRUE(dialogs->Texts().isEmpty());
    EXPECT_FALSE(f.cmdOnline->isEnabled());
    EXPECT_TRUE(f.optDetailed->isChecked());
    EXPECT_TRUE(f.optNameWise->isChecked());
    // The two cases switch format and sorting together: detailed by name uses report 53, simple by
    // code uses report 54.
    struct Case {
        bool Simple, ByCode;
        const char *File, *Sort;
    } cases[] = { { false, false, "53", "+{tbl_TempMultiTrialBalanceUpto.AccName}" },
        { true, true, "54", "+{tbl_TempMultiTrialBalanceUpto.AccCode}" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        // Forgets the messages of the previous report, so the texts checked below belong to this
        // one.
        dialogs->Clear();
        (c.Simple ? f.optSimple : f.optDetailed)->setChecked(true);
        (c.ByCode ? f.optCodeWise : f.optNameWise)->setChecked(true);
        f.cmdReport->click();
        ASSERT_NE(Previews::One(), nullptr);
        const ReportControl& r = f.Runner.Control;
        EXPECT_TRUE(r.ReportFileName.endsWith(
            QStringLiteral("RPTFILES/") + QString::fromLatin1(c.File) + QStringLiteral(".rpt")));
        EXPECT_EQ(r.Formula(1), QStringLiteral("SubHeaderMain='Multi - Trial Balance Report'"));
        EXPECT_EQ(r.Formula(2), QStringLiteral("SubHeader='As on 31/03/2027'"));
        // The folder is the first sort field in both cases, which keeps each company's accounts
        // together; the chosen order by name or code applies within a company.
        EXPECT_EQ(r.SortField(0), QStringLiteral("+{tbl_TempMultiTrialBalanceUpto.FasFolderName}"));
        EXPECT_EQ(r.SortField(1), QString::fromLatin1(c.Sort));
        EXPECT_EQ(dialogs->Texts(),
            QStringList { QStringLiteral("Not Included In The Multi-Company Trial Balance :\nMISSING : Its "
                                         "database cannot be found.") });
        EXPECT_EQ(Companies(),
            QStringList({ QStringLiteral("TEST:%1").arg(Accounts(QStringLiteral("TEST"))),
                QStringLiteral("SECOND:%1").arg(Accounts(QStringLiteral("SECOND"))) }));
        // The table's claim must be given back once the report is made, while its preview is still
        // open. Otherwise the next report, here or at another workstation, would be refused.
        EXPECT_TRUE(TempTableClaim::IsFree(Db(), MultiTrialBalance::InUseColumn));
        // Closes the preview so that Previews::One() in the next pass finds that pass's report and
        // not this one.
        Previews::CloseAll();
    }
}

// A listed company that keeps a Read password: asked once per report, before the fill, and read
// with what opens it; a wrong password or none leaves it out, named.
TEST_F(MultiTrialBalanceWindow, AProtectedCompanyIsAskedForFirstAndLeftOutWithoutItsPassword)
{
    // The list keeps hashes, so the test stores hashed passwords and types the plain "r1".
    State().CompanyListConnection.Execute(
        QStringLiteral(
            "UPDATE tbl_CompanyMaster SET PasswordRead = ?, PasswordWrite = ? WHERE FolderName = 'SECOND'"),
        PasswordHash::Hash(QStringLiteral("r1")), PasswordHash::Hash(QStringLiteral("w1")));
    List({ QStringLiteral("SECOND") });
    auto& f = Open();
    // An empty optional stands for a cancelled question, which has its own reason text, different
    // from the one for a wrong password.
    const struct {
        std::optional<QString> Typed;
        const char* LeftOut; // "" none
    } cases[] = {
        { QStringLiteral("r1"), "" },
        { QStringLiteral("guess"),
            "Not Included In The Multi-Company Trial Balance :\nSECOND : Password Does Not Tally...\nSECOND "
            "CO "
            "is read only with one of its passwords or the company list's Administrator password." },
        { std::nullopt,
            "Not Included In The Multi-Company Trial Balance :\nSECOND : SECOND CO Is Not Read Without Its "
            "Password..." },
    };
    // All three cases use the same window. The "r1" accepted in the first must not be remembered,
    // or the wrong password of the second would go unnoticed and SECOND would still be filled.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed.value_or(QStringLiteral("(cancelled)")).toStdString());
        dialogs->Clear();
        // The answer has to be laid ready before the click, because the question is asked while
        // the click is being handled.
        dialogs->AnswerInput(c.Typed);
        f.cmdReport->click();
        // A preview appears in every case: refusing SECOND leaves the report of the open company
        // in place.
        ASSERT_NE(Previews::One(), nullptr);
        ASSERT_FALSE(dialogs->History().empty());
        EXPECT_EQ(dialogs->History()[0].Prompt, QStringLiteral("Password Of SECOND CO :"));
        EXPECT_EQ(
            dialogs->Texts(), *c.LeftOut ? QStringList { QString::fromLatin1(c.LeftOut) } : QStringList());
        QStringList companies { QStringLiteral("TEST:%1").arg(Accounts(QStringLiteral("TEST"))) };
        if (!*c.LeftOut)
            companies << QStringLiteral("SECOND:%1").arg(Accounts(QStringLiteral("SECOND")));
        EXPECT_EQ(Companies(), companies);
        Previews::CloseAll();
    }
}

TEST_F(MultiTrialBalanceWindow, AnotherWorkstationGatheringMeanwhileIsToldAndNothingIsWritten)
{
    List({ QStringLiteral("SECOND") });
    auto& f = Open();
    // A second connection to the same file plays the other workstation, and marks the table as
    // taken in the database that both share.
    Database other = CompanyFiles::OpenCompanyDatabase(Db().Path());
    other.Execute(QStringLiteral("UPDATE tbl_TempTablesInUse SET TempMultiTrialBalanceUpto = 'YES'"));
    f.cmdReport->click();
    EXPECT_EQ(dialogs->Texts(), QStringList { "Report In Use. Please Retry..." });
    EXPECT_EQ(Previews::One(), nullptr);
    EXPECT_TRUE(Companies().isEmpty());
    // The refused report must leave the other workstation's mark alone. Clearing it would let two
    // fills write to the table at once.
    EXPECT_FALSE(TempTableClaim::IsFree(Db(), MultiTrialBalance::InUseColumn));
}

TEST_F(MultiTrialBalanceWindow, TheListWindowReplacesTheListAndRefusesAReader)
{
    // Starts with a list that differs from what will be ticked, so that the last check can tell
    // replacing from adding.
    List({ QStringLiteral("MISSING") });
    auto& w = Forms::Get<frmMultiCompanyList>();
    ShowChild(&w);
    // The other companies of the list whose folders exist; the open one is not among them.
    ASSERT_EQ(w.lstCompanies->count(), 2);
    // The folder name travels in the item's UserRole data, apart from the text shown.
    EXPECT_EQ(w.lstCompanies->item(0)->data(Qt::UserRole).toString(), QStringLiteral("OLDER"));
    EXPECT_EQ(w.lstCompanies->item(1)->data(Qt::UserRole).toString(), QStringLiteral("SECOND"));
    w.lstCompanies->item(1)->setCheckState(Qt::Checked);

    // SaveRecord is called directly to get its result. With Read access it must return false and
    // leave the stored list as it was, even though SECOND is ticked.
    State().Company.AccessRight = CompanyRights::Level::Read;
    EXPECT_FALSE(w.SaveRecord());
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Not Allowed With Read Only Access...") });
    EXPECT_EQ(MultiTrialBalance::ListedFolders(Db()), QStringList { QStringLiteral("MISSING") });

    State().Company.AccessRight = CompanyRights::Level::Administrator;
    w.cmdSave->click();
    // Pending events are run before the window is checked as gone.
    QApplication::processEvents();
    EXPECT_EQ(MultiTrialBalance::ListedFolders(Db()), QStringList { QStringLiteral("SECOND") });
    EXPECT_FALSE(Forms::IsLoaded<frmMultiCompanyList>());
}

// Tab from the From date walks the dates, the format and the sorting to the buttons.
TEST_F(MultiTrialBalanceWindow, TabWalksTheDatesAndOptionsToTheButtons)
{
    // A list is needed even for a test of the tab order, as the window would otherwise close on
    // opening.
    List({ QStringLiteral("SECOND") });
    auto& f = Open();
    f.dtFrom->Editor()->setFocus();
    // Each option group appears once in the walk, under its frame's name, so Tab enters a group
    // and then leaves it without visiting each button.
    EXPECT_EQ(TabWalk(QStringLiteral("cmdExit")), "dtFrom dtTo FrameFormat FrameSort cmdReport cmdExit");
}

} // namespace
