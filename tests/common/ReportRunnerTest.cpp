/*
 * Drives ReportRunner and TempTableClaim against a test company, from the pressing of a report
 * button to the preview or the printed page. A job is a bundle of callbacks: when it names a flag
 * column, the runner claims the table, fills it, validates, prepares formulas and file, opens the
 * preview and sets the flag back to NO; without one, validation comes before the fill. What a run
 * did is read back from the flag, the rows of tbl_TempLedger, the recorded dialogs and the page
 * text. The install folder, print handler, message separator and open previews are shared state,
 * so the tests set and clear them.
 */
#include "common/ReportRunner.h"
#include "common/TempTableClaim.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/Paths.h"
#include "report/ReportOutput.h"
#include "report/ReportViewer.h"

#include "InjectedFaults.h"
#include "TestFixtures.h"

#include <QDir>
#include <QFile>

namespace {

// The column of tbl_TempTablesInUse that marks tbl_TempLedger as taken: YES while a claim holds
// it, NO once released. It is used as a column name, so it must match the schema, though not in
// the case of its letters.
const QString Flag = QStringLiteral("TempLedgerInUse");

// A ledger layout over the TEMP ledger table, standing for the program's report file 80.
const char* const LedgerLayout = R"json({"format": "takabooks-report/1",
  "data": {"source": "tbl_TempLedger", "sort": ["+{TempTableRowNo}"]},
  "formulas": {"Title": "", "SubHeaderMain": "", "SubHeader": ""},
  "groups": [{"name": "Account", "field": "MainName", "header": {"height": 6, "elements": [
    {"type": "field", "field": "MainName", "x": 0, "y": 0, "w": 80, "h": 6}]}}],
  "sections": {
    "pageHeader": {"height": 12, "elements": [
      {"type": "field", "formula": "Title", "x": 0, "y": 0, "w": 190, "h": 6},
      {"type": "field", "expr": "{@SubHeaderMain} & ' ' & {@SubHeader}", "x": 0, "y": 6, "w": 190, "h": 6}]},
    "detail": {"height": 5, "elements": [
      {"type": "field", "field": "Damt", "format": "#0.00", "blankZero": true, "x": 80, "y": 0, "w": 30, "h": 5, "align": "right"},
      {"type": "field", "field": "Camt", "format": "#0.00", "blankZero": true, "x": 110, "y": 0, "w": 30, "h": 5, "align": "right"}]}}})json";

// Gives the tests an install folder holding one report file, 80.rpt, and a ready ledger job whose
// dates and number of rows they choose.
class ReportRunnerTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        State().MessageSeparator = QStringLiteral("\r\n\r");
        // The report files of these runs stand in an install folder of the test's own.
        install_ = TempPath(QStringLiteral("install"));
        QDir().mkpath(install_ + QStringLiteral("/RPTFILES"));
        // The file closes when SetUp returns, so the layout is fully written before a test runs a
        // report.
        QFile f(install_ + QStringLiteral("/RPTFILES/80.rpt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(LedgerLayout);
        // Report files are looked up under this folder, so it must be set before a job names its
        // file. TearDown unsets it, as the environment is shared by the whole process.
        qputenv("TAKABOOKS_INSTALL", install_.toLocal8Bit());
    }
    void TearDown() override
    {
        qunsetenv("TAKABOOKS_INSTALL");
        // A preview stays open after Run returns. Left alone it would still be listed in the next
        // test, where some checks expect OpenPreviews to be empty.
        for (ReportViewer* v : ReportViewer::OpenPreviews())
            delete v;
        CompanyTest::TearDown();
    }
    QString FlagValue() const
    {
        return Db().Scalar(QStringLiteral("SELECT TempLedgerInUse FROM tbl_TempTablesInUse")).ToText();
    }
    int LedgerRows() const
    {
        return int(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempLedger")).ToInt());
    }

    // The ledger window's run: its dates, a fill of the ledger table, sub-headers and file 80.
    ReportJob LedgerJob(QDate from, QDate to, int rows, bool* filled = nullptr)
    {
        // The callbacks capture by value, so the job can run after this method has returned; the
        // bool that filled points to must still be alive then.
        ReportJob job;
        job.Caption = QStringLiteral("Ledger Reports");
        job.TempTableColumn = Flag;
        // CheckHasRows looks at what Fill wrote, which suits a claimed table because that one is
        // filled before the validation. A job without a claim is validated first and needs another
        // Validate, or it would count the rows of an earlier run.
        job.Validate = [=](ReportRunner& r) {
            r.CheckDates(from, to);
            r.CheckHasRows(State().CompanyConnection, QStringLiteral("tbl_TempLedger"));
        };
        job.Fill = [=](const Database& db) {
            if (filled)
                *filled = true;
            // Rows of an earlier run go first, so the table ends with exactly this run's rows.
            db.Execute(QStringLiteral("DELETE FROM tbl_TempLedger"));
            // With rows = 3 this writes CASH 100, CASH 200 and BANK 300, all as debits; with rows
            // = 0 the table stays empty and CheckHasRows fails.
            for (int i = 1; i <= rows; ++i)
                db.Execute(QStringLiteral("INSERT INTO tbl_TempLedger (MainName, Damt, Camt, TempTableRowNo) "
                                          "VALUES (?, ?, ?, ?)"),
                    i <= 2 ? QStringLiteral("CASH") : QStringLiteral("BANK"), Money::Rupees(100 * i), Money(),
                    i);
        };
        // The title is not set here, since the runner fills it with the company's name itself. The
        // file may be given with its folder, as here, or as a bare name.
        job.Prepare = [=](ReportRunner& r) {
            r.GetSubHeaderMain(QStringLiteral("Ledger Reports"));
            r.GetSubHeader(ReportRunner::PeriodText(from, to));
            r.SetReportFile(QStringLiteral("\\RPTFILES\\80.rpt"));
        };
        return job;
    }

    QString install_;
};

// Two workstations press Reports at once: only one gets the table.
TEST_F(ReportRunnerTest, OnlyOneOfTwoConnectionsClaimsTheTable)
{
    // A second connection to the same file plays the other workstation.
    Database other = CompanyFiles::OpenCompanyDatabase(State().DatabasePath);
    {
        TempTableClaim first(Db(), Flag);
        // The name in small letters still means the same column, so the two claims compete for one
        // flag.
        TempTableClaim second(other, QStringLiteral("templedgerinuse"));
        EXPECT_TRUE(first.Claim());
        EXPECT_FALSE(second.Claim());
        EXPECT_FALSE(TempTableClaim::IsFree(other, Flag));
        // After the release the roles turn round: the second claim succeeds and the first holder,
        // asking again, is refused.
        first.Release();
        EXPECT_TRUE(second.Claim());
        EXPECT_FALSE(first.Claim());
    }
    // Each claim is released when its holder goes.
    EXPECT_TRUE(TempTableClaim::IsFree(Db(), Flag));
    // The flag is a column name and not a piece of SQL, so a text holding more than a name is
    // refused by the constructor, before any claim is tried.
    EXPECT_THROW(TempTableClaim(Db(), QStringLiteral("TempLedgerInUse = 'NO'; --")), DbError);
}

// A runner refused the claim must leave the flag alone: writing NO would free a table another
// workstation is still using.
TEST_F(ReportRunnerTest, ATableInUseIsNeitherFilledNorReleased)
{
    // Puts the flag to NO first, so that the claim by the other connection starts from a free
    // table.
    TempTableClaim::Release(Db(), Flag);
    Database other = CompanyFiles::OpenCompanyDatabase(State().DatabasePath);
    TempTableClaim elsewhere(other, Flag);
    ASSERT_TRUE(elsewhere.Claim());
    ReportRunner runner;
    bool filled = false;
    // Even with Retry as the answer, Run gives up and returns false while the table is held
    // elsewhere.
    dialogs->Answer(MsgResult::Retry);
    EXPECT_FALSE(runner.Run(LedgerJob(QDate(2026, 4, 1), QDate(2027, 3, 31), 3, &filled)));
    const MessageRequest& box = dialogs->LastMessage();
    EXPECT_EQ(box.Text, QStringLiteral("Report In Use. Please Retry..."));
    EXPECT_EQ(box.Title, QStringLiteral("Report"));
    EXPECT_EQ(box.Buttons, MsgButtons::RetryCancel);
    EXPECT_EQ(box.Icon, MsgIcon::None);
    EXPECT_FALSE(filled);
    // Still YES, and this is the other connection's claim: the failed run did not reset it on its
    // way out.
    EXPECT_EQ(FlagValue(), QStringLiteral("YES"));
    EXPECT_EQ(runner.LastPreview(), nullptr);
}

// Another workstation holding the company past the busy wait: told under the title of the
// window that asked for the report, and nothing is claimed or shown.
TEST_F(ReportRunnerTest, ALockElsewhereIsToldUnderTheWindowsTitle)
{
    ReportRunner runner;
    {
        HeldDatabase held(State().DatabasePath);
        // A wait of 20 ms keeps the test short; the usual wait is put back before the block ends,
        // since the connection is used again below.
        Db().SetBusyTimeout(20);
        EXPECT_FALSE(runner.Run(LedgerJob(QDate(2026, 4, 1), QDate(2027, 3, 31), 3)));
        Db().SetBusyTimeout(Database::BusyTimeoutMs);
    }
    const MessageRequest& box = dialogs->LastMessage();
    EXPECT_EQ(box.Text, QStringLiteral("Company Database Is Busy. Please Retry..."));
    EXPECT_EQ(box.Title, QStringLiteral("Ledger Reports"));
    // What matters is that no claim was left behind, so any value other than YES passes.
    EXPECT_NE(FlagValue(), QStringLiteral("YES"));
    EXPECT_EQ(runner.LastPreview(), nullptr);
}

// By the time validation fails, the table is already claimed and filled, so the runner has to give
// the flag back on this path too.
TEST_F(ReportRunnerTest, AFailedValidationReleasesTheClaim)
{
    ReportRunner runner;
    // A From date one day before the year: that message alone.
    EXPECT_FALSE(runner.Run(LedgerJob(QDate(2026, 3, 31), QDate(2027, 3, 31), 3)));
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Date (From) Out Of Range...\r\n\r"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    EXPECT_EQ(FlagValue(), QStringLiteral("NO"));
    EXPECT_EQ(runner.LastPreview(), nullptr);
    // An empty fill: "No Records Found..." and no preview; released again.
    EXPECT_FALSE(runner.Run(LedgerJob(QDate(2026, 4, 1), QDate(2027, 3, 31), 0)));
    // The same runner ran before with a bad date, and that message is not repeated here: each run
    // starts its validation from an empty text.
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("No Records Found...\r\n\r"));
    EXPECT_EQ(FlagValue(), QStringLiteral("NO"));
    EXPECT_TRUE(ReportViewer::OpenPreviews().isEmpty());
}

TEST_F(ReportRunnerTest, StandardDateRules)
{
    const QDate start(2026, 4, 1);
    const QDate end(2027, 3, 31);
    struct Case {
        QDate From, To;
        const char* Messages;
    };
    // Both ends of the year are allowed, so a report for the first day alone passes. The last
    // case, from 1 April 2027 to 31 March 2026, breaks all three rules and shows their order:
    // From, To, then the order of the two dates.
    const Case cases[] = {
        { start, start, "" },
        { QDate(2026, 6, 15), QDate(2026, 6, 14), "(To Date) cannot be Lesser than (From Date)...|" },
        { start.addDays(-1), end, "Date (From) Out Of Range...|" },
        { start, end.addDays(1), "Date (To) Out Of Range...|" },
        { end.addDays(1), start.addDays(-1),
            "Date (From) Out Of Range...|Date (To) Out Of Range...|(To Date) cannot be Lesser than (From "
            "Date)...|" },
    };
    for (const Case& c : cases) {
        ReportRunner r;
        r.BeginValidation();
        r.CheckDates(c.From, c.To);
        // A copy is edited because replace changes the string it is called on, and
        // ValidationMessage should stay as the checks left it.
        EXPECT_EQ(QString(r.ValidationMessage).replace(QStringLiteral("\r\n\r"), QStringLiteral("|")),
            QString::fromUtf8(c.Messages));
    }
    ReportRunner r;
    r.BeginValidation();
    // With true as the first argument a count of 0 is accepted; with false at least one must be
    // selected. Hence (true, 0) and (false, 2) add nothing, while (false, 0) adds the message
    // handed in.
    r.CheckSelection(true, 0);
    r.CheckSelection(false, 2);
    EXPECT_TRUE(r.Passed());
    r.CheckSelection(false, 0, QStringLiteral("No Items Selected..."));
    EXPECT_EQ(r.ValidationMessage, QStringLiteral("No Items Selected...\r\n\r"));
}

// The date rules and the period of a loading window follow the company handed, not the one the
// program has open.
TEST_F(ReportRunnerTest, DateRulesTakeTheCompanyHanded)
{
    // A copy moved on by one year; the program's own company keeps 2026-27, so the two years have
    // no day in common.
    CompanyContext next = State().Company;
    next.CompanyFromDate = QDate(2027, 4, 1);
    next.CompanyToDate = QDate(2028, 3, 31);
    ReportRunner r;
    r.BeginValidation();
    r.CheckDates(QDate(2027, 4, 1), QDate(2028, 3, 31), ReportRunner::DateOrderMessage, next);
    EXPECT_TRUE(r.Passed()) << r.ValidationMessage.toStdString();
    // These dates are the ends of the open company's year and would pass there. They fail because
    // the year handed in starts on 1 April 2027. With no BeginValidation in between, the two
    // messages gather in one text.
    r.CheckFromDate(QDate(2026, 4, 1), next);
    r.CheckToDate(QDate(2027, 3, 31), next);
    EXPECT_EQ(r.ValidationMessage,
        QStringLiteral("Date (From) Out Of Range...\r\n\rDate (To) Out Of Range...\r\n\r"));
    DatePicker dtFrom, dtTo;
    r.LoadDefaults(&dtFrom, &dtTo, ReportRunner::DefaultTo::YearEnd, next);
    EXPECT_EQ(dtFrom.Value(), QDate(2027, 4, 1));
    EXPECT_EQ(dtTo.Value(), QDate(2028, 3, 31));
}

// A report window loading sets its period and the report separator; its failed rules are
// shown with that separator even when an entry window opened since has set its own.
TEST_F(ReportRunnerTest, LoadingSetsTheDatesAndTheReportSeparator)
{
    DatePicker dtFrom, dtTo;
    ReportRunner r;
    State().MessageSeparator = Separators::Entry;
    r.LoadDefaults(&dtFrom, &dtTo);
    EXPECT_EQ(State().MessageSeparator, QStringLiteral("\r\n\r"));
    EXPECT_EQ(dtFrom.Value(), QDate(2026, 4, 1));
    EXPECT_EQ(dtTo.Value(), QDate(2027, 3, 31));
    // Today replaces just the To date; From stays at the start of the year. The test's clock
    // stands at 15 June 2026, inside the year.
    r.LoadDefaults(&dtFrom, &dtTo, ReportRunner::DefaultTo::Today);
    EXPECT_EQ(dtFrom.Value(), QDate(2026, 4, 1));
    EXPECT_EQ(dtTo.Value(), QDate(2026, 6, 15));

    State().MessageSeparator = Separators::Entry; // an entry window opened after it
    // Both dates lie in the year but in the wrong order, and 0 rows are filled, so two rules fail
    // together and are told in a single box.
    ReportJob job = LedgerJob(QDate(2026, 5, 1), QDate(2026, 4, 1), 0);
    EXPECT_FALSE(r.Run(job));
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral(
            "(To Date) cannot be Lesser than (From Date)...\r\n\rNo Records Found...\r\n\r") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
}

// The whole sequence: claim, fill in a transaction, formulas, file, preview, release.
TEST_F(ReportRunnerTest, RunsTheReportAndReleasesTheTable)
{
    State().ReportConnectString
        = QStringLiteral("DSN=TEST;DBQ=") + State().DatabasePath + QStringLiteral(";PWD=x;");
    ReportRunner runner;
    runner.Control.SetSortField(1, QStringLiteral("+{tbl_TempLedger.Nope}")); // a previous run's: emptied
    int afterRun = 0;
    ReportJob job = LedgerJob(QDate(2026, 4, 1), QDate(2027, 3, 31), 3);
    // The counter is captured by reference, which is fine as the job runs within this test; it
    // shows the callback is called once for a successful run.
    job.AfterRun = [&](ReportRunner&) { ++afterRun; };
    ASSERT_TRUE(runner.Run(job)) << dialogs->Texts().join(u'\n').toStdString();
    EXPECT_EQ(afterRun, 1);
    // The flag is NO while the preview is still open, so looking at a report does not keep the
    // table from others.
    EXPECT_EQ(FlagValue(), QStringLiteral("NO"));
    EXPECT_EQ(LedgerRows(), 3);
    EXPECT_EQ(runner.Control.Formula(0), QStringLiteral("Title='TEST COMPANY'"));
    EXPECT_EQ(runner.Control.Formula(2), QStringLiteral("SubHeader='From 01/04/2026 to 31/03/2027'"));
    // A formula compared with itself holds for every row, so this selection filters nothing out.
    EXPECT_EQ(runner.Control.SelectionFormula, QStringLiteral("{@SubHeader}={@SubHeader}"));
    ReportViewer* preview = runner.LastPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Ledger Reports ( 80.rpt )"));
    EXPECT_TRUE(preview->windowState() & Qt::WindowMaximized);
    // BANK comes before CASH although its row was written last: groups are ordered by their field,
    // and the row number sorts the lines inside a group. The credits are zero and blankZero leaves
    // them out.
    EXPECT_EQ(preview->Pages()->ToText().toStdString(),
        std::string("=== Page 1 of 1 ===\n"
                    "page header: TEST COMPANY | Ledger Reports From 01/04/2026 to 31/03/2027\n"
                    "group header Account: BANK\ndetail: 300.00\n"
                    "group header Account: CASH\ndetail: 100.00\ndetail: 200.00\n"));
}

// Without a flag column, a failed validation ends the run before Prepare is called, so no formula
// or file is set for it.
TEST_F(ReportRunnerTest, AReportWithoutATableValidatesFirstAndClaimsNothing)
{
    ReportRunner runner;
    ReportJob job;
    job.Caption = QStringLiteral("Journal Reports");
    job.Validate = [](ReportRunner& r) { r.CheckDates(QDate(2026, 6, 2), QDate(2026, 6, 1)); };
    bool prepared = false;
    job.Prepare = [&](ReportRunner&) { prepared = true; };
    EXPECT_FALSE(runner.Run(job));
    EXPECT_FALSE(prepared);
    EXPECT_EQ(
        dialogs->LastMessage().Text, QStringLiteral("(To Date) cannot be Lesser than (From Date)...\r\n\r"));
    // A report error is told in a plain box.
    job.Validate = nullptr;
    job.Prepare = [](ReportRunner& r) { r.SetReportFile(QStringLiteral("404.rpt")); };
    EXPECT_FALSE(runner.Run(job));
    EXPECT_TRUE(dialogs->LastMessage().Text.contains(QStringLiteral("404.rpt")));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::None);
}

// A voucher printed straight to the printer in copies, its amount in the program's words.
TEST_F(ReportRunnerTest, PrintsStraightToThePrinterWithAmountsInWords)
{
    QFile f(install_ + QStringLiteral("/RPTFILES/127.rpt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"json({"format": "takabooks-report/1", "formulas": {"Title": "", "Amount": ""},
      "sections": {"detail": {"height": 6, "elements": [
        {"type": "field", "expr": "InWords(ToNumber({@Amount}))", "x": 0, "y": 0, "w": 190, "h": 6}]}}})json");
    // The report is read further down in this same test, so the text has to be flushed to disk
    // now.
    f.close();
    QString printed;
    int copies = 0;
    // The handler stands in for the printer and is shared by the program. It refers to local
    // variables, so it must be removed before they go out of scope.
    ReportOutput::SetPrintHandler([&](const ReportPages& p, int n, const QString&) {
        printed = p.ToText();
        copies = n;
    });
    ReportRunner runner;
    runner.SetTitle();
    // The index 7 goes past the layout's two formulas; the value still reaches Amount, so the name
    // decides and not the position.
    runner.SetFormula(7, QStringLiteral("Amount"), QStringLiteral("12345"));
    runner.SetReportFile(QStringLiteral("127.rpt"));
    runner.PrintDirect(QStringLiteral("Invoice Printing"), 2);
    ReportOutput::SetPrintHandler(nullptr);
    EXPECT_EQ(copies, 2);
    EXPECT_EQ(printed,
        QStringLiteral(
            "=== Page 1 of 1 ===\ndetail: Rupees Twelve Thousand Three Hundred Fourty Five Only\n"));
    // Printing straight to the printer is for that call alone: the destination is Window again, so
    // a later run shows a preview.
    EXPECT_EQ(runner.Control.Destination, ReportDestination::Window);
    EXPECT_TRUE(ReportViewer::OpenPreviews().isEmpty());
}

// These texts become part of report formulas: dates in year, month, day order with two-digit
// months and days, and an apostrophe doubled so that it does not end the quoted text.
TEST_F(ReportRunnerTest, FormulaTexts)
{
    EXPECT_EQ(ReportRunner::DateRange(
                  QStringLiteral("qry_JournalReport.Date"), QDate(2026, 4, 1), QDate(2027, 3, 31)),
        QStringLiteral("{qry_JournalReport.Date} in Date (2026,04,01) to Date (2027,03,31)"));
    EXPECT_EQ(ReportRunner::Quote(QStringLiteral("D'Souza")), QStringLiteral("'D''Souza'"));
    EXPECT_EQ(ReportRunner::PeriodText(QDate(2026, 4, 1), QDate(2026, 4, 30)),
        QStringLiteral("From 01/04/2026 to 30/04/2026"));
}

// A table of the connection's own needs no claim: after the validation it is filled in one
// transaction; a fill that fails leaves it as it was and opens no preview.
TEST_F(ReportRunnerTest, AnUnclaimedTableIsFilledInOneTransaction)
{
    ReportRunner runner;
    const QDate from(2026, 4, 1), to(2027, 3, 31);
    ReportJob job = LedgerJob(from, to, 3);
    job.TempTableColumn.clear();
    // This validation runs before the fill, so it checks the dates alone and leaves out the row
    // count of the ledger job.
    job.Validate = [=](ReportRunner& r) { r.CheckDates(from, to); };
    ASSERT_TRUE(runner.Run(job));
    EXPECT_EQ(LedgerRows(), 3);
    // The first preview is closed so that the check for no previews at the end speaks of the
    // failing run only.
    for (ReportViewer* v : ReportViewer::OpenPreviews())
        delete v;

    ReportJob failing = LedgerJob(from, to, 5);
    failing.TempTableColumn.clear();
    failing.Validate = job.Validate;
    // The original fill is copied into the capture before the member is overwritten, so the new
    // callback does not call itself. It throws after deleting the 3 old rows and writing 5 new
    // ones; finding 3 rows afterwards shows that both steps were rolled back.
    failing.Fill = [fill = failing.Fill](const Database& db) {
        fill(db);
        throw DbError(1, QStringLiteral("disk full"));
    };
    EXPECT_FALSE(runner.Run(failing));
    EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(
        QStringLiteral("The Report Was Not Made: The Company Database Reported An Error...")))
        << dialogs->LastMessage().Text.toStdString();
    EXPECT_EQ(LedgerRows(), 3);
    EXPECT_TRUE(ReportViewer::OpenPreviews().isEmpty());
}

} // namespace
