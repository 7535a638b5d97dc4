#include "yearend/YearEnd.h"

#include "CompanyDigest.h"
#include "TestFixtures.h"
#include "bills/PurchaseBill.h"
#include "db/CompanyFiles.h"
#include "db/CompanyIdentity.h"
#include "db/LedgerRows.h"
#include "db/Migrations.h"
#include "db/PresenceMarker.h"
#include "db/ProgramState.h"
#include "db/References.h"
#include "db/WorkFolders.h"
#include "jobwork/JobworkReceipt.h"
#include "jobwork/ReceiptBilling.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Next = QStringLiteral("NEXT");

class YearEndTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        YearEnd::SetStepHook({});
    }
    void TearDown() override
    {
        YearEnd::SetStepHook({});
        CompanyTest::TearDown();
    }
    static const Database& List() { return State().CompanyListConnection; }
    void AddAccount(int64_t code, const char* group, Money opening)
    {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (?, ?, ?, ?)"),
            code, QStringLiteral("ACCOUNT %1").arg(code), QString::fromLatin1(group), opening);
        LedgerRows::AddPlaceholder(Db(), code);
    }
    void Post(
        int64_t srNo, int64_t debit, int64_t credit, Money amount, const QDate& date = QDate(2026, 6, 1))
    {
        LedgerRows::Row d, c;
        d.SrNo = c.SrNo = srNo;
        d.Type = c.Type = LedgerRows::Types::Journal;
        d.Date = c.Date = date;
        d.AccCode = c.RefAccCode = debit;
        c.AccCode = d.RefAccCode = credit;
        d.Damt = c.Camt = amount;
        LedgerRows::PostDocument(Db(), { d, c });
    }
    // A year of a small house: a bank account and an expense, an item bought and sold, an
    // employee's advances, bills, attendance, a journal and a challan.
    void MakeYear()
    {
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_GroupMaster (Code, Name, Category) VALUES ('EXP', 'EXPENSES', 1002);"
            "INSERT INTO tbl_ItemMaster (Code, Name, OpQuantity, OpPics, OpItmWt) VALUES (1, 'GREY', 10, 4, "
            "2.5);"
            "INSERT INTO tbl_PurTrn (SrNo, Type, ItemCode, Quantity) VALUES (NULL, 'ZZZ', 1, 0), (1, 'PUR', "
            "1, 50), "
            "(1, 'RPR', 1, 5);"
            "INSERT INTO tbl_SalTrn (SrNo, Type, ItemCode, Quantity) VALUES (NULL, 'ZZZ', 1, 0), (1, 'SAL', "
            "1, 40), "
            "(1, 'RSL', 1, 2);"
            "INSERT INTO tbl_SalMan (SrNo, Date, AccCode, Type) VALUES (1, '2026-05-01', 10, 'SAL');"
            "INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, OpUpar) VALUES (1, 'RAMU', 10000000);"
            "INSERT INTO tbl_EmployeeUparEntry (SrNo, UparDt, EmployeeCode, PaidAmt, RecdAmt) VALUES "
            "(1, '2026-05-01', 1, 5000000, 0), (2, '2026-06-01', 1, 0, 3000000), (3, '2027-05-01', 1, "
            "990000, 0);"
            "INSERT INTO tbl_AttendanceMan (SrNo, AttenDt) VALUES (1, '2026-05-02');"
            "INSERT INTO tbl_JournalMan (SrNo, Date, MainCode) VALUES (1, '2026-06-01', 10);"
            "INSERT INTO tbl_ChallanMan (SrNo, Date, AccCode, Type) VALUES (1, '2026-06-01', 10, 'PUR');"
            "UPDATE tbl_TempTablesInUse SET TempLedgerInUse = 'YES';"));
        AddAccount(10, "2500", Money::Rupees(1000));
        AddAccount(11, "EXP", Money::Rupees(500));
        Post(1, 10, 1, Money::Rupees(700));
        Post(2, 11, 10, Money::Rupees(200));
    }
    void RunYearEnd(const QString& name, const YearEnd::Progress& progress = {})
    {
        YearEnd::Run(Db(), List(), QStringLiteral("TEST"), name, State().Company.CompanyToDate, progress);
    }
    int64_t Rows(const QString& sql) const { return List().Scalar(sql).ToInt(); }
};

TEST_F(YearEndTest, FolderNamesAreCheckedBeforeAnythingIsMade)
{
    QDir(ProgramFolder()).mkdir(QStringLiteral("Other"));
    List().Execute(
        QStringLiteral("INSERT INTO tbl_CompanyMaster (FolderName, FolderExists) VALUES ('GONE', 'NO')"));
    const struct {
        const char* Name;
        const char* Message;
    } cases[] = {
        { "", "Folder Name Not Entered..." }, { "   ", "Folder Name Not Entered..." },
        { "TEST", "This Folder Name Already Exists..." }, { "test", "This Folder Name Already Exists..." },
        { "OTHER", "This Folder Name Already Exists..." }, { "a-b", "Cannot Enter This Character..." },
        { "ABCDEFGHIJKLMNOP", "Cannot Enter More Than 15 Characters..." }, { " NEXT YEAR 2027 ", "" },
        { "GONE", "" }, // a hidden row of a missing folder is replaced
    };
    for (const auto& c : cases) {
        const QStringList got
            = YearEnd::Validate(List(), QString::fromLatin1(c.Name), DatabaseFaults::OpenNow());
        EXPECT_EQ(got.join(u'|'), QString::fromLatin1(c.Message)) << c.Name;
    }
}

TEST_F(YearEndTest, NextYearKeepsDayAndMonth)
{
    EXPECT_EQ(YearEnd::NextYear(QDate(2024, 4, 1)), QDate(2025, 4, 1));
    EXPECT_EQ(YearEnd::NextYear(QDate(2025, 3, 31)), QDate(2026, 3, 31));
    EXPECT_EQ(YearEnd::NextYear(QDate(2028, 2, 29)), QDate(2029, 2, 28));
}

TEST_F(YearEndTest, TheNewCompanyOpensWithTheClosingPosition)
{
    MakeYear();
    List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordRead = 'r', PasswordWrite = 'w', "
                                  "BackupNo = 7, City = 'SURAT', PANNo = 'P1' WHERE FolderName = 'TEST'"));
    List().Execute(
        QStringLiteral("INSERT INTO tbl_CompanyMaster (FolderName, FolderExists) VALUES (?, 'NO')"), Next);
    const QByteArray before = CompanyDigest(Db());
    std::vector<int> told;
    RunYearEnd(QStringLiteral(" NEXT "), [&](int p) { told.push_back(p); });
    EXPECT_EQ(told.back(), 100);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(CompanyDigest(Db()), before); // the open company is not written

    // One row, shown, with every column of the old one but the folder, the dates and the backup.
    EXPECT_EQ(Rows(QStringLiteral("SELECT count(*) FROM tbl_CompanyMaster WHERE FolderName = 'NEXT'")), 1);
    Statement row = List().Query(QStringLiteral("SELECT * FROM tbl_CompanyMaster WHERE FolderName = 'NEXT'"));
    ASSERT_TRUE(row.Step());
    EXPECT_EQ(row.GetText(QStringLiteral("FolderExists")), QStringLiteral("YES"));
    EXPECT_EQ(row.GetText(QStringLiteral("CompanyName")), QStringLiteral("TEST COMPANY"));
    EXPECT_EQ(row.GetDate(QStringLiteral("FromDate")), QDate(2027, 4, 1));
    EXPECT_EQ(row.GetDate(QStringLiteral("ToDate")), QDate(2028, 3, 31));
    EXPECT_EQ(row.GetInt(QStringLiteral("BackupNo")), 0);
    EXPECT_EQ(row.GetText(QStringLiteral("PasswordRead")), QStringLiteral("r"));
    EXPECT_EQ(row.GetText(QStringLiteral("PasswordWrite")), QStringLiteral("w"));
    EXPECT_EQ(row.GetText(QStringLiteral("City")), QStringLiteral("SURAT"));
    EXPECT_EQ(row.GetText(QStringLiteral("PANNo")), QStringLiteral("P1"));
    EXPECT_EQ(row.GetText(QStringLiteral("CompanyType")), QStringLiteral("LOTREGISTER"));
    EXPECT_TRUE(QDir(ProgramFolder()).entryList({ QStringLiteral("*.yearend") }, QDir::Dirs).isEmpty());

    const Database next = CompanyFiles::OpenCompanyDatabase(Paths::CompanyDatabase(Next));
    auto scalar = [&](const char* sql) { return next.Scalar(QString::fromLatin1(sql)); };
    EXPECT_EQ(scalar("SELECT count(*) FROM tbl_TrnMan WHERE Type IS NOT 'ZZZ'").ToInt(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM tbl_TrnMan WHERE Type = 'ZZZ'").ToInt(), 8);
    EXPECT_EQ(scalar("SELECT count(*) FROM tbl_SalMan").ToInt(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM tbl_SalTrn").ToInt(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM tbl_PurTrn").ToInt(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM tbl_AttendanceMan").ToInt(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM tbl_EmployeeUparEntry").ToInt(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM tbl_JournalMan").ToInt(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM tbl_ChallanMan").ToInt(), 1);
    EXPECT_EQ(scalar("SELECT TempLedgerInUse FROM tbl_TempTablesInUse").ToText(), QStringLiteral("NO"));
    // The new company's database names its company and year, and keeps its passwords, as the list
    // does.
    const auto identity = CompanyIdentity::Read(next);
    ASSERT_TRUE(identity);
    EXPECT_TRUE(identity->Matches(QStringLiteral("TEST COMPANY"), QDate(2027, 4, 1), QDate(2028, 3, 31)));
    ASSERT_TRUE(identity->Hashes);
    EXPECT_EQ(
        identity->Hashes->Read.ToText() + u'|' + identity->Hashes->Write.ToText(), QStringLiteral("r|w"));
    // Bank: 1000 + 700 - 200; the expense keeps its opening; cash -700; account 6 balances them.
    EXPECT_EQ(scalar("SELECT OpBal FROM tbl_AccountMaster WHERE Code = 10").ToMoney(), Money::Rupees(1500));
    EXPECT_EQ(scalar("SELECT OpBal FROM tbl_AccountMaster WHERE Code = 11").ToMoney(), Money::Rupees(500));
    EXPECT_EQ(scalar("SELECT OpBal FROM tbl_AccountMaster WHERE Code = 1").ToMoney(), Money::Rupees(-700));
    EXPECT_EQ(scalar("SELECT sum(OpBal) FROM tbl_AccountMaster").ToMoney(), Money());
    EXPECT_DOUBLE_EQ(scalar("SELECT OpQuantity FROM tbl_ItemMaster WHERE Code = 1").ToDouble(), 17.0);
    EXPECT_EQ(scalar("SELECT OpPics FROM tbl_ItemMaster WHERE Code = 1").ToInt(), 4);
    EXPECT_DOUBLE_EQ(scalar("SELECT OpItmWt FROM tbl_ItemMaster WHERE Code = 1").ToDouble(), 2.5);
    EXPECT_EQ(
        scalar("SELECT OpUpar FROM tbl_LoomsEmployeeMaster WHERE Code = 1").ToMoney(), Money::Rupees(1200));

    // Kept: the run may be repeated under another name.
    EXPECT_TRUE(YearEnd::Validate(List(), Next, DatabaseFaults::OpenNow())
                    .contains(QStringLiteral("This Folder Name Already Exists...")));
    RunYearEnd(QStringLiteral("NEXT2"));
    EXPECT_TRUE(QFileInfo::exists(Paths::CompanyDatabase(QStringLiteral("NEXT2"))));
}

// A failure at any step leaves no new company: no row, no folder, no work folder, and the open
// company and the list as they were; the step's words reach the caller.
TEST_F(YearEndTest, AFailedStepLeavesNothing)
{
    MakeYear();
    const QByteArray company = CompanyDigest(Db());
    const QByteArray list = CompanyDigest(List());
    const QStringList steps = { QStringLiteral("folder"), QStringLiteral("hold"), QStringLiteral("copy"),
        QStringLiteral("upgrade"), QStringLiteral("read accounts"), QStringLiteral("read items"),
        QStringLiteral("read advances"), QStringLiteral("read bills"), QStringLiteral("read lots"),
        QStringLiteral("delete tbl_AttendanceMan"), QStringLiteral("delete tbl_TrnMan"),
        QStringLiteral("delete tbl_LotReceiveTrnTakaDet"), QStringLiteral("write bills"),
        QStringLiteral("write accounts"), QStringLiteral("write items"), QStringLiteral("write advances"),
        QStringLiteral("write lots"), QStringLiteral("flags"), QStringLiteral("commit"),
        QStringLiteral("list"), QStringLiteral("rename"), QStringLiteral("show") };
    for (const QString& failing : steps) {
        SCOPED_TRACE(failing.toStdString());
        YearEnd::SetStepHook([&](const QString& step) {
            if (step == failing)
                throw DbError(1, QStringLiteral("failed at ") + step);
        });
        try {
            RunYearEnd(Next);
            ADD_FAILURE() << "the run went on";
        } catch (const DbError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("failed at ") + failing);
        }
        EXPECT_FALSE(QFileInfo::exists(Paths::CompanyFolder(Next)));
        EXPECT_EQ(QDir(ProgramFolder())
                      .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                      .filter(QStringLiteral(".yearend")),
            QStringList());
        EXPECT_EQ(CompanyDigest(List()), list);
        EXPECT_EQ(CompanyDigest(Db()), company);
    }
    YearEnd::SetStepHook({});
    RunYearEnd(Next);
    EXPECT_TRUE(QFileInfo::exists(Paths::CompanyDatabase(Next)));
}

// The year end runs alone: while another workstation has the company open (its marker is there)
// it refuses in words naming that workstation and makes nothing; once it runs, it holds the
// company, so a workstation that opened it meanwhile cannot save a document between the run's
// read and its end, and saves again once the run is over.
TEST_F(YearEndTest, TheYearEndRunsAlone)
{
    MakeYear();
    const QString other = QStringLiteral("otherhost-78-t0000abcd");
    const QString marker = Paths::CompanyFolder(QStringLiteral("TEST")) + QStringLiteral("/inuse/") + other;
    {
        const auto running = PresenceMarker::HoldRun(other);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(marker).absolutePath()));
        QFile file(marker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        const QByteArray company = CompanyDigest(Db());
        const QByteArray list = CompanyDigest(List());
        try {
            RunYearEnd(Next);
            ADD_FAILURE() << "the run went on";
        } catch (const DbError& e) {
            EXPECT_EQ(e.Message(), YearEnd::OpenElsewhere(QStringLiteral("TEST")));
            EXPECT_TRUE(e.Message().contains(other)) << e.Message().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(Paths::CompanyFolder(Next)));
        EXPECT_EQ(CompanyDigest(Db()), company);
        EXPECT_EQ(CompanyDigest(List()), list);
    }
    // Its program ended: its marker goes with it.
    EXPECT_EQ(YearEnd::OpenElsewhere(QStringLiteral("TEST")), QString());

    // A workstation that opened the company once the run began writes nothing until it ends.
    const Database elsewhere
        = Database::Open(Paths::CompanyDatabase(QStringLiteral("TEST")), Database::Mode::ReadWrite, 0, {});
    auto save = [&] {
        Transaction tx(elsewhere, Transaction::Kind::Immediate);
        elsewhere.Execute(
            QStringLiteral("INSERT INTO tbl_JournalMan (SrNo, Date, MainCode) VALUES (2, '2027-03-31', 10)"));
        tx.Commit();
    };
    int refused = 0;
    YearEnd::SetStepHook([&](const QString& step) {
        if (step != QStringLiteral("copy") && step != QStringLiteral("commit"))
            return;
        try {
            save();
            ADD_FAILURE() << "saved at " << step.toStdString();
        } catch (const DbError& e) {
            EXPECT_TRUE(e.IsBusy()) << e.Message().toStdString();
            ++refused;
        }
    });
    RunYearEnd(Next);
    YearEnd::SetStepHook({});
    EXPECT_EQ(refused, 2);
    save();
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_JournalMan")).ToInt(), 2);
}

TEST_F(YearEndTest, AWorkFolderLeftByAnEndedProgramIsRemoved)
{
    // A process id no program of this machine runs under.
    const QString left
        = QDir(ProgramFolder()).filePath(QSysInfo::machineHostName() + QStringLiteral("-4194303.yearend"));
    ASSERT_TRUE(QDir().mkpath(left));
    RunYearEnd(Next);
    EXPECT_FALSE(QFileInfo::exists(left));
}

// A hidden row of the new name belongs to the run that made it: it is replaced only once that
// run has ended, as its run file tells of any machine. A run named in the older form on another
// machine counts as ended only when its work folder and the company's folder are both gone.
TEST_F(YearEndTest, AHiddenRowOfTheNameIsReplacedOnlyWhenItsRunHasEnded)
{
    const QString own = PresenceMarker::OwnName();
    const QString host = own.left(own.indexOf(u'-'));
    const auto otherRun = PresenceMarker::HoldRun(QStringLiteral("otherhost-78-t0000abcd"));
    const struct {
        QString Maker;
        bool WorkFolder;
        bool AtWork;
    } cases[] = {
        { QString(), false, false },
        { host + QStringLiteral("-4194303"), true, false }, // this machine's, ended
        { host + u'-' + QString::number(::getppid()), true, true }, // this machine's, running
        { host + u'-' + QString::number(::getppid()), false, false }, // running, but not a year end
        { QStringLiteral("otherhost-77"), true, true }, { QStringLiteral("otherhost-77"), false, false },
        { QStringLiteral("otherhost-78-t0000abcd"), true, true }, // another machine's, running
        { QStringLiteral("otherhost-79-t0000abcd"), true, false }, // another machine's, ended
        { host + QStringLiteral("-4194303-t0000abcd"), true, false }, // ended
        { QStringLiteral("../../x-1"), false, false }, // not a maker's name: never a path
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(c.Maker + (c.WorkFolder ? QStringLiteral(" with work folder") : QString()))
                         .toStdString());
        List().Execute(
            QStringLiteral(
                "INSERT INTO tbl_CompanyMaster (FolderName, FolderExists, MadeBy) VALUES (?, 'NO', ?)"),
            Next, c.Maker);
        const QString work = QDir(ProgramFolder()).filePath(c.Maker + QStringLiteral(".yearend"));
        if (c.WorkFolder) {
            ASSERT_TRUE(QDir().mkpath(work));
        }
        EXPECT_EQ(YearEnd::Validate(List(), Next, DatabaseFaults::OpenNow()),
            c.AtWork ? QStringList { YearEnd::LostRace } : QStringList());
        if (c.AtWork) {
            try {
                RunYearEnd(Next);
                ADD_FAILURE() << "the run went on";
            } catch (const DbError& e) {
                EXPECT_EQ(e.Message(), YearEnd::LostRace);
            }
            // The other run's row and work stay as they were; this run left nothing.
            EXPECT_EQ(
                Rows(QStringLiteral("SELECT count(*) FROM tbl_CompanyMaster WHERE FolderName = 'NEXT' AND "
                                    "FolderExists = 'NO' AND MadeBy = '%1'")
                         .arg(c.Maker)),
                1);
            EXPECT_TRUE(QFileInfo::exists(work));
            EXPECT_FALSE(QFileInfo::exists(Paths::CompanyFolder(Next)));
            EXPECT_FALSE(QFileInfo::exists(WorkFolders::Own(QStringLiteral("yearend"))));
        } else {
            RunYearEnd(Next);
            EXPECT_EQ(
                Rows(QStringLiteral("SELECT count(*) FROM tbl_CompanyMaster WHERE FolderName = 'NEXT'")), 1);
            EXPECT_EQ(
                Rows(QStringLiteral("SELECT count(*) FROM tbl_CompanyMaster WHERE FolderName = 'NEXT' AND "
                                    "FolderExists = 'YES' AND MadeBy IS NULL")),
                1);
        }
        QDir(work).removeRecursively();
        QDir(Paths::CompanyFolder(Next)).removeRecursively();
        List().Execute(QStringLiteral("DELETE FROM tbl_CompanyMaster WHERE FolderName = ?"), Next);
    }
}

// The new year's folder holds what a new company's holds: its database, with the permissions a
// new company's gets, and the row the list keeps in it; nothing left by the copy, not its journal.
// Job work receipts are kept into the new year, their bills are not. One billed last year stays
// billed and names no bill of the new year; one never billed stays billable; the new year's first
// general purchase bill takes serial 1 again without taking a kept receipt, and its delete frees
// none.
TEST_F(YearEndTest, AReceiptBilledLastYearStaysBilledAndNamesNoNewBill)
{
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (150, 'JOB WORKER', 'CASH'), "
        "(151, 'JOB CHARGES', 'CASH');"
        "INSERT INTO tbl_FnshFromJobworkMan (SrNo, ChallanNo, InvoiceNo, InvoiceDate, JobworkCode, BookCode, "
        "TotalItemAmt, InvoiceAmt) VALUES (1, 'JR-1', 'JR-1', '2026-06-01', 150, 151, 1250000, 1250000), "
        "(2, 'JR-2', 'JR-2', '2026-06-02', 150, 151, 800000, 800000);"
        "INSERT INTO tbl_PurMan (SrNo, Type, BVNo, Date, AccCode, BookCode, InvoiceAmt) VALUES "
        "(1, 'GPR', 'JR-1', '2026-06-01', 150, 151, 1250000);"));
    const auto jobwork = ReceiptBilling::Receipt::Jobwork;
    ReceiptBilling::Tie(Db(), jobwork, 1, 1);
    ASSERT_TRUE(ReceiptBilling::Billed(Db(), jobwork, 1));
    RunYearEnd(Next);

    const Database next = CompanyFiles::OpenCompanyDatabase(Paths::CompanyDatabase(Next));
    auto makeBill = [&](int64_t srNo, const char* total) {
        const std::optional<JobworkReceipt> shown = JobworkReceipt::Load(next, srNo);
        return shown ? ReceiptBilling::BillOfShown(next, *shown, QString::fromLatin1(total)).Refusal
                     : std::optional<QString>(QStringLiteral("gone"));
    };
    auto billed = [&]() -> QString {
        return QString::number(ReceiptBilling::Billed(next, jobwork, 1)) + u' '
            + QString::number(ReceiptBilling::Billed(next, jobwork, 2));
    };
    EXPECT_EQ(next.Scalar(QStringLiteral("SELECT count(*) FROM tbl_PurMan")).ToInt(), 0);
    EXPECT_EQ(makeBill(1, "125.00"), ReceiptBilling::AlreadyMade);
    EXPECT_EQ(makeBill(2, "80.00"), std::nullopt);
    EXPECT_EQ(billed(), QStringLiteral("1 0"));

    // An unrelated bill takes serial 1 again.
    const int64_t m77 = PurchaseBill::NextSerial(next, PurchaseBill::Kind::GenPur);
    ASSERT_EQ(m77, 1);
    next.Execute(QStringLiteral("INSERT INTO tbl_PurMan (SrNo, Type, BVNo, Date, AccCode, BookCode) VALUES "
                                "(?, 'GPR', 'M-77', '2027-05-01', 151, 151)"),
        m77);
    EXPECT_EQ(ReceiptBilling::BillOf(next, jobwork, 1), std::nullopt);
    EXPECT_EQ(makeBill(1, "125.00"), ReceiptBilling::AlreadyMade);
    EXPECT_EQ(makeBill(2, "80.00"), std::nullopt);
    // A bill saved for the receipt billed last year is refused at its save.
    EXPECT_THROW(ReceiptBilling::Tie(next, jobwork, 1, m77), RecordChangedError);
    ASSERT_TRUE(PurchaseBill::Delete(next, PurchaseBill::Kind::GenPur, m77));
    EXPECT_EQ(billed(), QStringLiteral("1 0"));
    EXPECT_EQ(makeBill(1, "125.00"), ReceiptBilling::AlreadyMade);
}

// A company year-ended by an earlier version, opened by this one: its kept job work receipts hold
// the serials of last year's general purchase bills, which that year end did not carry. The
// structure step marks them billed in an earlier year, once, whether or not a bill of the new
// year has taken the serial since, and logs how many: Make Bill refuses them, a new bill does not
// take one over and its delete frees none. A bill made in the new year of last year's receipt
// (its number, its job worker) and a receipt of the new year keep their bills; a receipt never
// billed stays billable. A company whose own row does not say its year is read from the list.
TEST_F(YearEndTest, ReceiptsKeptByAnEarlierYearEndAreMarkedBilledOnce)
{
    int before = 0;
    for (const Migrations::StepInfo& s : Migrations::Steps(Migrations::Target::Company))
        if (s.Name == QStringLiteral("receipts_billed_in_an_earlier_year"))
            before = s.Version - 1;
    ASSERT_GT(before, 0);
    const auto jobwork = ReceiptBilling::Receipt::Jobwork;
    auto makeBill = [&](int64_t srNo, const char* total) {
        const std::optional<JobworkReceipt> shown = JobworkReceipt::Load(Db(), srNo);
        return shown ? ReceiptBilling::BillOfShown(Db(), *shown, QString::fromLatin1(total)).Refusal
                     : std::optional<QString>(QStringLiteral("gone"));
    };
    auto logged = [] {
        QFile log(Log::FilePath());
        return log.open(QIODevice::ReadOnly)
            ? int(QString::fromUtf8(log.readAll()).count(QStringLiteral("marked billed in an earlier year")))
            : 0;
    };
    const struct {
        const char* Name;
        bool NewBill; // the new year's first general purchase bill took serial 1
        bool OwnYear; // the company's own row says its year
    } cases[] = {
        { "no bill of the new year yet", false, true },
        { "a new year's bill on the old serial", true, true },
        { "the year from the list", true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The new year's company as the earlier year end left it, a year from 1 April 2027.
        Db().ExecScript(QStringLiteral(
            "DELETE FROM tbl_FnshFromJobworkMan; DELETE FROM tbl_PurMan; DELETE FROM tbl_TrnMan WHERE Type = "
            "'GPR';"
            "INSERT OR IGNORE INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (150, 'JOB WORKER', "
            "'CASH'), "
            "(151, 'JOB CHARGES', 'CASH');"
            "INSERT INTO tbl_FnshFromJobworkMan (SrNo, ChallanNo, InvoiceNo, InvoiceDate, JobworkCode, "
            "BookCode, "
            "TotalItemAmt, InvoiceAmt, BillSrNo) VALUES "
            "(1, 'JR-1', 'JR-1', '2026-06-01', 150, 151, 1250000, 1250000, 1), "
            "(2, 'JR-2', 'JR-2', '2026-06-02', 150, 151, 800000, 800000, NULL), "
            "(3, 'JR-3', 'JR-3', '2026-06-03', 150, 151, 500000, 500000, 2), "
            "(4, 'JR-4', 'JR-4', '2027-04-05', 150, 151, 500000, 500000, 3);"
            "INSERT INTO tbl_PurMan (SrNo, Type, BVNo, Date, AccCode, BookCode) VALUES "
            "(2, 'GPR', 'jr-3 ', '2027-04-02', 150, 151), (3, 'GPR', 'JR-4', '2027-04-05', 150, 151);"));
        if (c.NewBill)
            Db().ExecScript(
                QStringLiteral("INSERT INTO tbl_PurMan (SrNo, Type, BVNo, Date, AccCode, BookCode) "
                               "VALUES (1, 'GPR', 'M-77', '2027-05-01', 151, 151)"));
        Db().Execute(QStringLiteral("UPDATE tbl_CompanyTerms SET FromDate = ?"),
            c.OwnYear ? Value(QDate(2027, 4, 1)) : Value());
        List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET FromDate = ? WHERE FolderName = 'TEST'"),
            QDate(2027, 4, 1));
        const int logs = logged();
        Db().SetUserVersion(before);
        Migrations::Run(Db(), Migrations::Target::Company);
        EXPECT_EQ(logged(), logs + 1);

        EXPECT_EQ(
            Db().Scalar(QStringLiteral("SELECT BillSrNo FROM tbl_FnshFromJobworkMan WHERE SrNo = 1")).ToInt(),
            References::EarlierYear);
        EXPECT_TRUE(ReceiptBilling::Billed(Db(), jobwork, 1));
        EXPECT_EQ(ReceiptBilling::BillOf(Db(), jobwork, 1), std::nullopt);
        EXPECT_EQ(makeBill(1, "125.00"), ReceiptBilling::AlreadyMade);
        EXPECT_EQ(makeBill(2, "80.00"), std::nullopt);
        EXPECT_EQ(ReceiptBilling::BillOf(Db(), jobwork, 3), std::optional<int64_t>(2));
        EXPECT_EQ(ReceiptBilling::BillOf(Db(), jobwork, 4), std::optional<int64_t>(3));
        if (c.NewBill) {
            EXPECT_THROW(ReceiptBilling::Tie(Db(), jobwork, 1, 1), RecordChangedError);
            ASSERT_TRUE(PurchaseBill::Delete(Db(), PurchaseBill::Kind::GenPur, 1));
            EXPECT_TRUE(ReceiptBilling::Billed(Db(), jobwork, 1));
            EXPECT_EQ(makeBill(1, "125.00"), ReceiptBilling::AlreadyMade);
        }
        // Once: run again, the step finds nothing more to mark.
        Db().SetUserVersion(before);
        Migrations::Run(Db(), Migrations::Target::Company);
        EXPECT_EQ(logged(), logs + 1);
        EXPECT_EQ(ReceiptBilling::BillOf(Db(), jobwork, 3), std::optional<int64_t>(2));
    }
}

// No row the year end keeps names a document of a table it empties by its serial: each column
// the declaration says names such a document, filled in the old year, names none of the new
// year's documents after the run.
TEST_F(YearEndTest, NoKeptRowNamesASerialOfAnEmptiedTable)
{
    const QStringList emptied = YearEnd::EmptiedTableNames();
    int64_t own = 100;
    int walked = 0;
    QStringList stored;
    for (const References::DocumentDef& d : References::Documents()) {
        if (!emptied.contains(d.Table, Qt::CaseInsensitive))
            continue;
        for (const References::SerialColumn& c : d.NamedBy) {
            const QString type = c.TypeColumn.isEmpty() ? c.Type : d.Types.front();
            ++walked;
            // A document of the year and a row naming it, and a row naming one not stored.
            for (const int64_t srNo : { int64_t(1), int64_t(7) }) {
                if (srNo == 1 && !stored.contains(d.Table + type)) {
                    Db().Execute(
                        QStringLiteral("INSERT INTO %1 (SrNo, Type) VALUES (1, ?)").arg(d.Table), type);
                    stored << d.Table + type;
                }
                QStringList columns { c.Name };
                std::vector<Value> values { Value(srNo) };
                if (Db().TableColumns(c.Table).contains(QStringLiteral("SrNo"), Qt::CaseInsensitive)) {
                    columns << QStringLiteral("SrNo");
                    values.emplace_back(++own);
                }
                if (!c.TypeColumn.isEmpty()) {
                    columns << c.TypeColumn;
                    values.emplace_back(type);
                }
                Statement st = Db().Prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                                                .arg(c.Table, columns.join(u','),
                                                    QStringLiteral(", ?").repeated(int(values.size()) - 1)));
                for (size_t i = 0; i < values.size(); ++i)
                    st.Bind(int(i) + 1, values[i]);
                st.Exec();
            }
        }
    }
    EXPECT_GT(walked, 5);
    RunYearEnd(Next);
    const Database next = CompanyFiles::OpenCompanyDatabase(Paths::CompanyDatabase(Next));
    for (const References::DocumentDef& d : References::Documents()) {
        if (!emptied.contains(d.Table, Qt::CaseInsensitive))
            continue;
        for (const References::SerialColumn& c : d.NamedBy) {
            SCOPED_TRACE(QString(c.Table + u'.' + c.Name).toStdString());
            EXPECT_EQ(next.Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 > 0").arg(c.Table, c.Name))
                          .ToInt(),
                0);
            // What the year end keeps of them keeps that they named a stored document, nothing more.
            if (!emptied.contains(c.Table, Qt::CaseInsensitive)) {
                EXPECT_EQ(next.Scalar(QStringLiteral("SELECT group_concat(coalesce(%2, 'none'), ' ') FROM "
                                                     "(SELECT %2 FROM %1 ORDER BY rowid)")
                                          .arg(c.Table, c.Name))
                              .ToText(),
                    QStringLiteral("%1 none").arg(References::EarlierYear));
            }
        }
    }
}

TEST_F(YearEndTest, TheNewYearsFilesAreThoseOfANewCompany)
{
    const mode_t mask = ::umask(022);
    RunYearEnd(Next);
    ASSERT_EQ(CompanyFiles::CreateCompanyFolder(QStringLiteral("FRESH")), QString());
    ::umask(mask);
    const QFileInfo fresh(Paths::CompanyDatabase(QStringLiteral("FRESH")));
    const QDir folder(Paths::CompanyFolder(Next));
    for (const QString& name : folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(name == QStringLiteral("DATA.Zorb") || name == QStringLiteral("CompanyListRow.json"));
        EXPECT_EQ(QFileInfo(folder.filePath(name)).permissions(), fresh.permissions());
    }
}

// Random companies: balance-sheet accounts open at their current balance, revenue accounts keep
// their opening, account 6 takes what balances the openings; with balanced openings and account
// 6 and the revenue accounts at 0, account 6 opens at its closing plus the year's result.
TEST_F(YearEndTest, OpeningsCarriedBalanceOverRandomCompanies)
{
    Db().Execute(QStringLiteral(
        "INSERT INTO tbl_GroupMaster (Code, Name, Category) VALUES ('EXP', 'EXPENSES', 1002)"));
    std::mt19937 random(71);
    const char* groups[] = { "CASH", "2500", "SALE", "PURC", "EXP" };
    for (int company = 0; company < 200; ++company) {
        SCOPED_TRACE(company);
        Transaction tx(Db());
        const bool zeroRevenue = random() % 2 == 0;
        const int accounts = 2 + int(random() % 8);
        Money sum;
        for (int a = 0; a < accounts; ++a) {
            const char* group = groups[random() % 5];
            const bool revenue = QByteArray(group) != "CASH" && QByteArray(group) != "2500";
            const Money opening
                = zeroRevenue && revenue ? Money() : Money::FromUnits(int64_t(random() % 2000001) - 1000000);
            sum += opening;
            AddAccount(100 + a, group, opening);
        }
        if (zeroRevenue) {
            AddAccount(100 + accounts, "CASH", -sum);
            sum = Money();
        }
        // Openings balanced through account 6 or not; account 6 written over as a balance sheet does, or not.
        const Money six
            = zeroRevenue ? Money() : (random() % 2 ? -sum : Money::Rupees(int64_t(random() % 100)));
        Db().Execute(QStringLiteral("UPDATE tbl_AccountMaster SET OpBal = ? WHERE Code = 6"), six);
        const int vouchers = int(random() % 20);
        for (int v = 0; v < vouchers; ++v) {
            const int64_t d = 100 + int64_t(random() % accounts);
            int64_t c = 100 + int64_t(random() % accounts);
            if (c == d)
                c = 6;
            Post(v + 1, d, c, Money::FromUnits(1 + int64_t(random() % 5000000)));
        }
        // The query's current balance is the ledger's.
        const YearEnd::AccountBalances carried = YearEnd::GetAccOpeningBalances(Db());
        for (const auto& [code, balance] : carried)
            EXPECT_EQ(balance, LedgerRows::CurrentBalance(Db(), code).Amount) << code;
        std::map<int64_t, Money> carriedBy(carried.begin(), carried.end());
        std::map<int64_t, Money> before;
        Money result; // the year's net of the revenue accounts
        Statement st
            = Db().Query(QStringLiteral("SELECT a.Code, a.OpBal, g.Category FROM tbl_AccountMaster AS a "
                                        "JOIN tbl_GroupMaster AS g ON g.Code = a.GrpCode"));
        std::map<int64_t, int64_t> category;
        while (st.Step()) {
            const int64_t code = st.Column(0).ToInt();
            before[code] = st.Column(1).ToMoney();
            category[code] = st.Column(2).ToInt();
            if (category[code] != 1003)
                result += LedgerRows::CurrentBalance(Db(), code).Amount - before[code];
        }
        const Money closingSix = LedgerRows::CurrentBalance(Db(), 6).Amount;
        YearEnd::SetAccOpeningBalances(Db(), carried);
        Money total;
        Statement after = Db().Query(QStringLiteral("SELECT Code, OpBal FROM tbl_AccountMaster"));
        while (after.Step()) {
            const int64_t code = after.Column(0).ToInt();
            const Money opening = after.Column(1).ToMoney();
            total += opening;
            if (code == 6)
                continue;
            if (category[code] == 1003)
                EXPECT_EQ(opening, carriedBy.at(code)) << code;
            else
                EXPECT_EQ(opening, before[code]) << code;
        }
        EXPECT_EQ(total, Money());
        if (zeroRevenue) {
            EXPECT_EQ(
                Db().Scalar(QStringLiteral("SELECT OpBal FROM tbl_AccountMaster WHERE Code = 6")).ToMoney(),
                closingSix + result);
        }
        // Next company: the same database as it was.
    }
}

} // namespace
