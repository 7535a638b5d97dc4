/*
 * Checks the plain-text invoice from the bill rows to the file handed to the viewer, and the
 * window that starts it. Bills go into a test database, PlainTextInvoice reads a range of serials
 * and lays them out, and GetDosPrint writes the result to the company folder and starts the
 * viewer. A replaced launcher records that start instead of running a program, and the dialogs
 * object records what the user is told. The layout is compared byte for byte with expected files,
 * so a change of spacing or line ends needs those files changed too. The window test goes the same
 * way through the boxes and buttons of frmInvoiceDosBased.
 */
#include "BillWindowsInArea.h"
#include "TestFixtures.h"
#include "TestFolders.h"

#include "bills/PlainTextInvoice.h"
#include "bills/frmInvoiceDosBased.h"
#include "bills/ucSerialRange.h"
#include "common/FormHelpers.h"
#include "common/PlainTextPrintout.h"
#include "db/DatabaseFaults.h"
#include "db/ProgramState.h"
#include "platform/Forms.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <optional>

namespace {

// A file that cannot be opened reads as empty, the same as an empty file. Callers comparing with
// an expected file therefore assert first that it is not empty; otherwise a missing file would
// match an empty printout.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Expected(const char* name)
{
    return ReadFile(TestDataFolder() + QStringLiteral("/bills/") + QString::fromLatin1(name));
}

// Bill 4 (serial 11): three lines, one item name of 40 characters and a quantity of 13
// characters, an agent, a challan, a discount and an add/less; bill 5 (serial 12): one line,
// no address, agent, challan, discount or add/less; bill 6 (serial 13) outside the range.
const char* const TwoBills = R"(
INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, Add1, Add2, Add3) VALUES
 (101, 'AMBICA MILLS', 'SD', '12, NEW TEXTILE MARKET', 'RING ROAD', 'SURAT'),
 (102, 'D''SOUZA', 'SD', NULL, NULL, NULL),
 (201, 'RAMESH AGENCY PVT', 'AG', NULL, NULL, NULL);
INSERT INTO tbl_ItemMaster (Code, Name) VALUES (1, 'DYEING NAVY BLUE'),
 (2, 'PRINTING WITH A VERY LONG ITEM NAME ABCD'), (3, 'FOLDING'), (4, 'DYEING');
INSERT INTO tbl_SalMan (SrNo, Type, BVNo, Date, AccCode, AgentCode, DisAmt, AddLess, AddLessNarration,
  InvoiceAmt, AmountInWords, ChlNo, ChlDt, OrdNo, OrdDt, DueDays) VALUES
 (11, 'SAL', 'A-1001-LONG-NUMBER', '2026-05-10', 101, 201, 1000000, -20000, 'ROUND OFF', 12950000,
  'Rupees One Thousand Two Hundred Ninety Five Only', 'C-77', '2026-05-08', '', '2026-05-01', 30),
 (12, 'SAL', '5', '2026-05-11', 102, 0, 0, 0, '', 2500000, '', '', NULL, 'O-9', '2026-05-02', 0),
 (13, 'SAL', '6', '2026-05-12', 102, 0, 0, 0, '', 10000, '', '', NULL, '', NULL, 0);
INSERT INTO tbl_SalTrn (SrNo, Type, ItemCode, Pieces, Quantity, Rate, Amount, RowNo) VALUES
 (11, 'SAL', 3, 1234.5, 1234567890.5, 0.5, 6172839452500, 3),
 (11, 'SAL', 1, 10, 500.5, 17, 8508500, 1),
 (11, 'SAL', 2, 4, 250.25, 20, 5000000, 2),
 (12, 'SAL', 4, 0, 100, 25, 2500000, 1),
 (13, 'SAL', 4, 0, 1, 1, 10000, 1);
)";

// Gives each test its own install folder, without a viewer until PutViewer is called, and keeps
// the viewer's starts in started. The environment variable and the launcher outlive a test, so
// TearDown has to put both back.
class PlainTextInvoiceTest : public CompanyTest {
protected:
    struct Start {
        QString Program;
        QStringList Arguments;
        QString Folder;
    };

    void SetUp() override
    {
        CompanyTest::SetUp();
        // Whether the variable was set is kept apart from its value, because qgetenv gives an
        // empty array for an unset variable as well as for an empty one. TearDown needs the
        // difference to choose between setting and unsetting it.
        hadInstall_ = qEnvironmentVariableIsSet("TAKABOOKS_INSTALL");
        oldInstall_ = qgetenv("TAKABOOKS_INSTALL");
        ASSERT_TRUE(install_.isValid());
        qputenv("TAKABOOKS_INSTALL", install_.path().toLocal8Bit());
        PlainTextPrintout::SetLauncher(
            [this](const QString& program, const QStringList& args, const QString& folder) {
                // The arguments are copied, as the references are good only during the call. The
                // cursor must also be sampled here: by the time GetDosPrint returns, the override
                // cursor may be gone again.
                started.push_back({ program, args, folder });
                const QCursor* cursor = QGuiApplication::overrideCursor();
                cursorAtStart = cursor ? std::optional(cursor->shape()) : std::nullopt;
                // Reports the viewer as started, so GetDosPrint goes on as after a successful
                // start.
                return true;
            });
        State().CompanyName = QStringLiteral("SHAH TEXTILES");
        CompanyContext& c = State().Company;
        c.CurrentCompanyAdd1 = QStringLiteral("  4 Textile Market ");
        c.CurrentCompanyAdd2 = QStringLiteral("Ring Road");
        c.CurrentCompanyCity = QStringLiteral("Surat");
        c.CompanyCSTNo = QStringLiteral("CST/123");
        c.CompanyGSTNo = QStringLiteral("24ABCDE1234F1Z5");
        c.CompanyGSTDated = QDate(2020, 4, 2);
    }
    void TearDown() override
    {
        // The launcher holds this fixture's address, so it must be removed before the fixture is
        // destroyed.
        PlainTextPrintout::SetLauncher(nullptr);
        if (hadInstall_)
            qputenv("TAKABOOKS_INSTALL", oldInstall_);
        else
            qunsetenv("TAKABOOKS_INSTALL");
        CompanyTest::TearDown();
    }
    void PutViewer()
    {
        // An empty file is enough, since the viewer is looked for but the launcher above does not
        // run it. Tests that leave this out get the message about the missing viewer.
        QFile f(install_.filePath(QStringLiteral("Browse")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    static QString CompanyFolder() { return Paths::CompanyFolder(State().Company.CompanyFolderName); }
    // The printouts lying in the company folder.
    static QStringList Printouts()
    {
        return QDir(CompanyFolder()).entryList({ QStringLiteral("*.TXT") }, QDir::Files);
    }
    // What the viewer was handed.
    QByteArray Shown() const
    {
        // Gives an empty array unless there was exactly one start with exactly one argument. A
        // check that some text is absent therefore proves nothing alone; pair it with one for text
        // that must be present.
        return started.size() == 1 && started[0].Arguments.size() == 1
            ? ReadFile(started[0].Folder + u'/' + started[0].Arguments[0])
            : QByteArray();
    }

    std::vector<Start> started;
    std::optional<Qt::CursorShape> cursorAtStart; // the override cursor as the viewer started

private:
    QTemporaryDir install_;
    QByteArray oldInstall_;
    bool hadInstall_ = false;
};

TEST_F(PlainTextInvoiceTest, TwoBillsAsLaidOutByHand)
{
    PutViewer();
    Db().ExecScript(QString::fromLatin1(TwoBills));
    // The quantity total 1234568641.25 is too wide for its 12 places: the user is asked, and it
    // prints as marks, not as 1234568641.2. A quantity of 1234567890.50 keeps its value as
    // 1234567890.5.
    dialogs->Answer(MsgResult::Yes);
    // The upper bound may be a fraction: 12.5 takes in serial 12 and leaves out 13.
    EXPECT_TRUE(PlainTextInvoice::GetDosPrint(Db(), State().Company, State().CompanyName, 11, 12.5));
    ASSERT_EQ(dialogs->Texts().size(), 1);
    // Money is stored in ten-thousandths, so the InvoiceAmt of 12950000 prints as 1295.00. The
    // question quotes the line as it will be printed, with twelve marks in place of the quantity.
    EXPECT_TRUE(dialogs->Texts()[0].contains(QStringLiteral("Page 1: |Totals : ############ 1295.00|")))
        << dialogs->Texts()[0].toStdString();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].Program, PlainTextPrintout::ViewerPath());
    EXPECT_EQ(QDir(started[0].Folder).canonicalPath(), QDir(CompanyFolder()).canonicalPath());
    const QByteArray text = Shown();
    const QByteArray expected = Expected("DosInvoiceTwoBills.txt");
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(text, expected);
    // Every line ends with CR LF, and no line is wider than the paper.
    for (const QByteArray& line : text.split('\n')) {
        // Splitting at LF leaves the CR on the line, so the 80 counts it too. The piece after the
        // last LF is empty, which is why the check for CR skips empty pieces.
        EXPECT_LE(line.size(), 80);
        if (!line.isEmpty()) {
            EXPECT_TRUE(line.endsWith('\r'));
        }
    }
}

// The heading and bill lines make 20 + 39 = 59, so one row more or less would miss the case.
// Clearing the CST number keeps the TIN line out of the heading; a change to the heading's length
// needs another row count here.
TEST_F(PlainTextInvoiceTest, ABillWhoseLastLineIsTheFiftyNinthGetsItsEndOnTheNextPage)
{
    // Heading 20 lines and 39 bill lines fill the page.
    State().Company.CompanyCSTNo.clear();
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (102, 'D''SOUZA', 'SD');"
        "INSERT INTO tbl_SalMan (SrNo, Type, BVNo, Date, AccCode, AgentCode, DisAmt, AddLess, InvoiceAmt, "
        "AmountInWords, ChlNo, OrdNo, OrdDt, DueDays) VALUES "
        "(12, 'SAL', '5', '2026-05-11', 102, 0, 0, 0, 390000, '', '', 'O-9', '2026-05-02', 0);"));
    Transaction t(Db());
    // Each row has its own item, and the sums agree with the bill: 39 x 0.1 gives a quantity of
    // 3.9, and 39 x 10000 gives the InvoiceAmt of 390000.
    for (int row = 1; row <= 39; ++row) {
        Db().Execute(QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name) VALUES (?, ?)"), row,
            QStringLiteral("LOT %1").arg(row));
        Db().Execute(QStringLiteral("INSERT INTO tbl_SalTrn (SrNo, Type, ItemCode, Pieces, Quantity, Rate, "
                                    "Amount, RowNo) VALUES (12, 'SAL', ?, 1, 0.1, 10, 10000, ?)"),
            row, row);
    }
    t.Commit();
    const PlainTextInvoice::Company company
        = PlainTextInvoice::Company::Of(State().Company, State().CompanyName);
    // Read and Text are called directly, so this case needs no viewer, dialog or printout file.
    const QByteArray text = PlainTextInvoice::Text(PlainTextInvoice::Read(Db(), 12, 12), company);
    const QByteArray expected = Expected("DosInvoiceEndsOn59.txt");
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(text, expected);
    // The ten lines of 0.1 sum to exactly 3.90.
    EXPECT_TRUE(text.contains("|Totals :                                      3.90 "));
}

TEST_F(PlainTextInvoiceTest, TheTinLineGoesWithTheCstNumber)
{
    Db().ExecScript(QString::fromLatin1(TwoBills));
    struct Case {
        const char* Cst;
        const char* Gst;
        bool Line;
    };
    // Each case fills one number and leaves the other blank. With only the GST number there is no
    // TIN line; with only the CST number the line is printed.
    for (const Case& c : { Case { "", "24ABCDE1234F1Z5", false }, Case { "CST/1", "", true } }) {
        SCOPED_TRACE(c.Cst);
        State().Company.CompanyCSTNo = QString::fromLatin1(c.Cst);
        State().Company.CompanyGSTNo = QString::fromLatin1(c.Gst);
        const QByteArray text = PlainTextInvoice::Text(PlainTextInvoice::Read(Db(), 12, 12),
            PlainTextInvoice::Company::Of(State().Company, State().CompanyName));
        EXPECT_EQ(text.contains("|TIN No. : "), c.Line);
        // Without the line, the GST number must not turn up elsewhere in the text either.
        EXPECT_FALSE(text.contains("24ABCDE1234F1Z5") && !c.Line);
    }
}

TEST_F(PlainTextInvoiceTest, NoBillInTheRangeWritesNothing)
{
    PutViewer();
    Db().ExecScript(QString::fromLatin1(TwoBills));
    // The viewer is in place and the highest serial is 13, so the empty range 14 to 20 is what
    // stops the print. It must stop before a file is written, or an empty printout would stay in
    // the company folder.
    EXPECT_FALSE(PlainTextInvoice::GetDosPrint(Db(), State().Company, State().CompanyName, 14, 20));
    ASSERT_EQ(dialogs->History().size(), 1u);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("No Records Found..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(Printouts().isEmpty());
}

// A fault reading the bills is told against the company handed, not the program's open one.
TEST_F(PlainTextInvoiceTest, AFaultIsToldAgainstTheCompanyHanded)
{
    QDir().mkpath(TempPath(QStringLiteral("SHAH")));
    // No script is run on this new database, so the bill tables are not there and reading them
    // faults. The name handed, SHAH 2025, differs from the open company's SHAH TEXTILES, so the
    // message shows which of the two was used.
    const Database other
        = Database::Open(TempPath(QStringLiteral("SHAH/DATA.Zorb")), Database::Mode::ReadWriteCreate);
    EXPECT_FALSE(PlainTextInvoice::GetDosPrint(other, State().Company, QStringLiteral("SHAH 2025"), 11, 12));
    ASSERT_EQ(dialogs->History().size(), 1u);
    EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(DatabaseFaults::PrintNotMade))
        << dialogs->LastMessage().Text.toStdString();
    EXPECT_TRUE(dialogs->LastMessage().Text.contains(QStringLiteral("\nCompany: SHAH 2025\n")))
        << dialogs->LastMessage().Text.toStdString();
}

TEST_F(PlainTextInvoiceTest, WithoutTheViewerTheFileIsWrittenAndTheUserTold)
{
    Db().ExecScript(QString::fromLatin1(TwoBills));
    // False here means that the viewer was not started, not that there is no printout: the file
    // remains in the company folder.
    EXPECT_FALSE(PlainTextInvoice::GetDosPrint(Db(), State().Company, State().CompanyName, 12, 12));
    ASSERT_EQ(dialogs->History().size(), 1u);
    EXPECT_EQ(
        dialogs->LastMessage().Text, QStringLiteral("(Browse.com) which is required is not present..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_TRUE(started.empty());
    const QStringList files = Printouts();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(ReadFile(CompanyFolder() + u'/' + files[0]).contains("|Mrs,"));
}

// Runs the window over the same database, launcher and install folder as the tests above. The base
// SetUp comes first, as it also registers the bill windows that the test asks for by name.
class InvoiceDosBasedWindowTest : public BillWindowsInArea<PlainTextInvoiceTest> {
protected:
    void SetUp() override
    {
        BillWindowsInArea::SetUp();
        PutViewer();
        Db().ExecScript(QString::fromLatin1(TwoBills));
    }
};

TEST_F(InvoiceDosBasedWindowTest, FromTheMenuTheBoxesAreTypedAndReportsWrites)
{
    ASSERT_TRUE(Forms::HasFactory(QStringLiteral("frmInvoiceDosBased")));
    // The cast is unchecked and relies on the factory of this name making a frmInvoiceDosBased.
    auto& f = *static_cast<frmInvoiceDosBased*>(Forms::GetByName(QStringLiteral("frmInvoiceDosBased")));
    ShowChild(&f);
    // Qt gives a widget keyboard focus only in the active window, so without this the setFocus
    // below might send no focus event.
    QApplication::setActiveWindow(MainWindow());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Invoice Printing (Dos-Based)"));
    EXPECT_EQ(f.Frame1->title(), QStringLiteral("Invoice Serial No."));
    EXPECT_EQ(f.cmdReport->text(), QStringLiteral("&Reports"));
    EXPECT_EQ(f.cmdExit->text(), QStringLiteral("E&xit"));

    // The From box takes the focus without printing or closing.
    f.txtFrom->setFocus();
    // Lets waiting events run, so that whatever taking the focus sets off has happened before the
    // checks.
    QApplication::processEvents();
    EXPECT_TRUE(dialogs->History().empty());
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(Forms::IsLoaded<frmInvoiceDosBased>());

    // A reversed range is refused.
    f.txtFrom->setText(QStringLiteral("12"));
    f.txtTo->setText(QStringLiteral("11"));
    f.cmdReport->click();
    // The history is not cleared afterwards, so this one message is still counted below, where a
    // size of 1 means that the good range brought no further message.
    ASSERT_EQ(dialogs->History().size(), 1u);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Serial No. (From) cannot be greater than Serial No. (To)...\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Invoice Printing"));
    EXPECT_TRUE(started.empty());

    f.txtTo->setText(QStringLiteral("12"));
    f.cmdReport->click();
    EXPECT_EQ(dialogs->History().size(), 1u);
    ASSERT_EQ(started.size(), 1u);
    // Serial 12 belongs to D'SOUZA and serial 11 to AMBICA MILLS, so the pair shows that the From
    // box limits the range. The first check also proves that Shown is not empty.
    EXPECT_TRUE(Shown().contains("|D'SOUZA "));
    EXPECT_FALSE(Shown().contains("AMBICA"));
    // The hourglass while the printout is written, gone when it is done.
    EXPECT_EQ(cursorAtStart, Qt::WaitCursor);
    // The override must be undone, since it applies to the whole program and would leave the
    // hourglass over its other windows.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Printing leaves the window open for another range; it is the Exit button that unloads it.
    EXPECT_TRUE(Forms::IsLoaded<frmInvoiceDosBased>());
    f.cmdExit->click();
    QApplication::processEvents();
    EXPECT_FALSE(Forms::IsLoaded<frmInvoiceDosBased>());
}

} // namespace
