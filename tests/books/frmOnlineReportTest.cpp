#include "books/frmOnlineReport.h"
#include "books/EditingLedger.h"
#include "books/EditingLedgerPages.h"
#include "books/LedgerGridSources.h"
#include "books/RegisterBooksWindows.h"
#include "books/frmOnLineEdit.h"
#include "common/ExportGridToExcel.h"
#include "common/FormHelpers.h"
#include "common/MissingLines.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Twips.h"
#include "platform/WorkProgress.h"
#include "report/ReportOutput.h"

#include "EditingGridTest.h"
#include "EventLoopProbe.h"
#include "InjectedFaults.h"
#include "Waits.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <zip.h>

#include <set>

namespace {

// Stands for an entry window of another library that a cash receipt's line opens.
class frmCashBankEntryStandIn : public QWidget {
public:
    frmCashBankEntryStandIn() { setObjectName(QStringLiteral("frmCashBankEntry")); }
};

// Stands for the balance-sheet preview of the final accounts.
class frmBalansheetPreviewStandIn : public QWidget {
public:
    frmBalansheetPreviewStandIn() { setObjectName(QStringLiteral("frmBalansheetPreview")); }
};

QString SharedStrings(const QString& path)
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return {};
    QByteArray data;
    zip_stat_t st;
    if (zip_stat(zip, "xl/sharedStrings.xml", 0, &st) == 0)
        if (zip_file_t* f = zip_fopen(zip, "xl/sharedStrings.xml", 0)) {
            data.resize(qsizetype(st.size));
            data.resize(qsizetype(std::max<zip_int64_t>(zip_fread(f, data.data(), st.size), 0)));
            zip_fclose(f);
        }
    zip_close(zip);
    return QString::fromUtf8(data);
}

class frmOnlineReportTest : public EditingGridTest {
protected:
    void SetUp() override
    {
        EditingGridTest::SetUp();
        Forms::RegisterFactory(QStringLiteral("frmCashBankEntry"),
            [] { return static_cast<QWidget*>(&Forms::Get<frmCashBankEntryStandIn>()); });
    }
    void TearDown() override
    {
        ReportOutput::SetPrintHandler(nullptr);
        SetSpreadsheetOpener(nullptr);
        EditingGridTest::TearDown();
    }
    // The selection window on an account, its button pressed.
    frmOnlineReport& FromDialog(const char* code, QDate from = { 2026, 4, 1 }, QDate to = { 2027, 3, 31 })
    {
        frmOnLineEdit& d = Forms::Get<frmOnLineEdit>();
        ShowChild(&d);
        QApplication::processEvents();
        d.FindRecord(QString::fromLatin1(code));
        d.dtFrom->SetValue(from);
        d.dtTo->SetValue(to);
        d.cmdOnline->click();
        QApplication::processEvents();
        EXPECT_TRUE(Forms::IsLoaded<frmOnlineReport>());
        return Forms::Get<frmOnlineReport>();
    }
    // Waits, the event loop turning, until `there` holds or some seconds (as this run allows them)
    // have gone.
    static bool Eventually(const std::function<bool()>& there, int ms = 10000)
    {
        return Wait::Until(there, ms);
    }
    // A cell as the grid shows it once its line is read.
    static QString Shown(const FlexGrid* g, int r, int c)
    {
        g->AwaitRow(r, [] { return true; });
        return g->TextMatrix(r, c);
    }
    // Every line counted, as a moment after the window shows.
    static int AllRows(const FlexGrid* g)
    {
        g->AwaitRow(INT_MAX, [] { return true; });
        return g->Rows();
    }
    static QStringList Column(const frmOnlineReport& f, int c)
    {
        QStringList out;
        for (int r = 1; r < AllRows(f.MSHFlexGrid1); ++r)
            out << Shown(f.MSHFlexGrid1, r, c);
        return out;
    }
    static QString Boxes(const frmOnlineReport& f)
    {
        return QStringList { f.txtBalBroughtForward->text(), f.lbDrCr->text(), f.txtDebitTot->text(),
            f.txtCreditTot->text(), f.txtBalance->text(), f.lbBalanceDrCr->text() }
            .join(u'|');
    }
};

// The dialog's account and period: the grid, its widths and the four boxes with their sides; a
// period changed in the dialog shows when the grid becomes active again.
TEST_F(frmOnlineReportTest, TheDialogsAccountAndPeriodWithTheirBoxes)
{
    frmOnlineReport& f = FromDialog("203");
    EXPECT_EQ(
        f.windowTitle(), QStringLiteral("Editing Entry Search   (Party Code = 203,    Name = PATEL & SONS)"));
    EXPECT_EQ(f.Kind(), LedgerGridSources::OnLineLedger);
    EXPECT_EQ(Column(f, 1), QStringList({ "CIR", "SAL", "CEP", "JOU" }));
    EXPECT_EQ(Column(f, 8), QStringList({ "-300.00", "934.50", "734.50", "784.50" }));
    EXPECT_EQ(Column(f, 9), QStringList({ "Cr", "Dr", "Dr", "Dr" }));
    // The lines keep their dates; the grid shows them in the short date format.
    EXPECT_EQ(Column(f, 3), QStringList({ "10/04/2026", "02/05/2026", "20/05/2026", "01/06/2026" }));
    EXPECT_EQ(Boxes(f), QStringLiteral("100.00|Debit|1284.50|600.01|784.50|Debit"));
    FlexGrid* g = f.MSHFlexGrid1;
    EXPECT_EQ(g->TextMatrix(0, 3), QStringLiteral("TrnDate"));
    EXPECT_EQ(g->ColWidth(4), ToTwips(Twips(3500)));
    EXPECT_TRUE(g->isColumnHidden(5 - g->FixedCols()));
    // The given widths, widened where an amount or a date would be cut.
    for (int c : { 1, 2, 3, 6, 7, 8 }) {
        EXPECT_GE(g->ColWidth(c), g->ColWidthForLongest(c)) << c;
        EXPECT_GE(g->ColWidth(c), ToTwips(Twips(c <= 2 ? 500 : 1000))) << c;
    }
    EXPECT_EQ(QApplication::focusWidget(), g);
    EXPECT_EQ(FrameOf(&f)->geometry().top(), 200 / 15);
    EXPECT_EQ(FrameOf(&f)->width(), Area()->viewport()->width() - 300 / 15);

    frmOnLineEdit& d = Forms::Get<frmOnLineEdit>();
    d.dtFrom->SetValue(QDate(2026, 5, 1));
    d.dtTo->SetValue(QDate(2026, 5, 31));
    Activate(&d);
    EXPECT_EQ(Column(f, 1), QStringList({ "CIR", "SAL", "CEP", "JOU" })); // not built again yet
    Activate(&f);
    EXPECT_EQ(Column(f, 1), QStringList({ "SAL", "CEP" }));
    EXPECT_EQ(Boxes(f), QStringLiteral("-300.00|Credit|1234.50|200.01|734.50|Debit"));
    EXPECT_EQ(f.Account()->From, QDate(2026, 5, 1));
}

TEST_F(frmOnlineReportTest, AccountsWithoutLinesShowTheirBalances)
{
    struct Case {
        const char* Code;
        const char* Boxes;
    } cases[] = {
        { "201", "0.00||0.00|0.00|0.00|" },
        { "202", "-250.00|Credit|0.00|0.00|-250.00|Credit" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Code);
        frmOnlineReport& f = FromDialog(c.Code);
        EXPECT_EQ(f.MSHFlexGrid1->Rows(), 1);
        EXPECT_EQ(f.MSHFlexGrid1->TextMatrix(0, 13), QStringLiteral("Chq DD No"));
        EXPECT_EQ(Boxes(f), QString::fromLatin1(c.Boxes));
    }
}

// A build that fails is undone whole: the table keeps the last build's lines, the description is
// shown, the grid and boxes are emptied, and the window says where its lines stand that they are
// missing.
TEST_F(frmOnlineReportTest, AFailedBuildIsRolledBackAndTold)
{
    frmOnlineReport& f = FromDialog("203");
    ASSERT_GT(f.MSHFlexGrid1->Rows(), 1);
    // The lines cannot be read: the account names are gone.
    Db().Execute(QStringLiteral("DROP TABLE tbl_AccountMaster"));
    f.OpenGridRecordSetFillGrid();
    // In words; the database's own text goes to the log.
    EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(
        QStringLiteral("The Lines Were Not Read: The Company Database Reported An Error...")))
        << dialogs->LastMessage().Text.toStdString();
    EXPECT_FALSE(dialogs->LastMessage().Text.contains(QStringLiteral("tbl_AccountMaster")));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(dialogs->LastMessage().Title, f.windowTitle());
    EXPECT_EQ(f.MSHFlexGrid1->Rows(), 1);
    EXPECT_EQ(Boxes(f), QStringLiteral("|||||"));
    EXPECT_TRUE(f.LinesMissing->isVisible());
    EXPECT_EQ(f.LinesMissing->lblMissing->text(),
        QStringLiteral("The Lines Were Not Read: The Company Database Reported An Error..."));
}

// Another workstation holds the company past the busy wait as the ledger is built again (a return
// from an entry window): the lock is told once under the window's title, and the window says in
// its own area that its lines are missing, refuses to print or export the headings alone, and
// reads them again when asked once the lock has gone.
TEST_F(frmOnlineReportTest, LinesALockKeptOutAreMissingUntilReadAgain)
{
    frmOnlineReport& f = FromDialog("203");
    const int rows = f.MSHFlexGrid1->Rows();
    const QString boxes = Boxes(f);
    ASSERT_GT(rows, 1);
    ASSERT_FALSE(f.LinesMissing->isVisible());
    Db().SetBusyTimeout(50);
    {
        const HeldDatabase held(Db().Path());
        Activate(&Forms::Get<frmOnLineEdit>());
        Activate(&f);
        EXPECT_EQ(
            dialogs->Texts(), QStringList { QStringLiteral("Company Database Is Busy. Please Retry...") });
        EXPECT_EQ(dialogs->LastMessage().Title, f.windowTitle());
        EXPECT_EQ(f.MSHFlexGrid1->Rows(), 1);
        EXPECT_EQ(Boxes(f), QStringLiteral("|||||"));
        EXPECT_TRUE(f.LinesMissing->isVisible());
        EXPECT_EQ(f.LinesMissing->lblMissing->text(),
            QStringLiteral("The Lines Were Not Read: Company Database Is Busy. Please Retry..."));

        // Neither the headings alone nor a print of them is handed over.
        bool printed = false, opened = false;
        ReportOutput::SetPrintHandler([&](const ReportPages&, int, const QString&) { printed = true; });
        SetSpreadsheetOpener([&](const QString&) { return opened = true; });
        dialogs->Clear();
        for (QPushButton* output : { f.cmdExportxls, f.cmdReport }) {
            output->click();
            EXPECT_EQ(dialogs->LastMessage().Text, MissingLines::Refusal);
            EXPECT_EQ(dialogs->LastMessage().Title, f.windowTitle());
            EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
        }
        EXPECT_EQ(dialogs->History().size(), 2u); // no file was asked for
        EXPECT_FALSE(printed);
        EXPECT_FALSE(opened);
    }
    Db().SetBusyTimeout(Database::BusyTimeoutMs);
    dialogs->Clear();
    f.LinesMissing->cmdReadAgain->click();
    EXPECT_FALSE(f.LinesMissing->isVisible());
    EXPECT_EQ(f.MSHFlexGrid1->Rows(), rows);
    EXPECT_EQ(Boxes(f), boxes);
    EXPECT_TRUE(dialogs->History().empty());
    EXPECT_EQ(QApplication::focusWidget(), f.MSHFlexGrid1);
}

// The lock's box goes by itself once the company can be read again, and the lines are then read
// again as Read Again reads them.
TEST_F(frmOnlineReportTest, LinesALockKeptOutAreReadAgainOnceItsBoxGoes)
{
    frmOnlineReport& f = FromDialog("203");
    const int rows = f.MSHFlexGrid1->Rows();
    const QString boxes = Boxes(f);
    Db().SetBusyTimeout(50);
    auto held = std::make_unique<HeldDatabase>(Db().Path());
    bool stood = false, wentByItself = false;
    dialogs->WhileAsking([&](const MessageRequest& box) {
        if (!held || !box.GoesWhen)
            return;
        stood = !box.GoesWhen();
        held.reset();
        wentByItself = box.GoesWhen();
    });
    Activate(&Forms::Get<frmOnLineEdit>());
    Activate(&f);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Company Database Is Busy. Please Retry...") });
    EXPECT_TRUE(stood);
    EXPECT_TRUE(wentByItself);
    EXPECT_TRUE(Wait::Until([&] { return !f.LinesMissing->isVisible(); }));
    EXPECT_EQ(f.MSHFlexGrid1->Rows(), rows);
    EXPECT_EQ(Boxes(f), boxes);
    EXPECT_EQ(dialogs->Texts().size(), 1);
    Db().SetBusyTimeout(Database::BusyTimeoutMs);
}

// Opened while another workstation holds the company past the busy wait, the ledger does not open
// with its headings alone: the lock is told under its title, and the selection window keeps the
// keys for a second try, which opens it whole.
TEST_F(frmOnlineReportTest, ALedgerThatCannotReadItsLinesAsItOpensDoesNotOpen)
{
    frmOnLineEdit& d = Forms::Get<frmOnLineEdit>();
    ShowChild(&d);
    d.FindRecord(QStringLiteral("203"));
    Db().SetBusyTimeout(50);
    {
        const HeldDatabase held(Db().Path());
        EXPECT_NO_THROW(d.cmdOnline->click());
        QApplication::processEvents();
    }
    Db().SetBusyTimeout(Database::BusyTimeoutMs);
    EXPECT_FALSE(Forms::IsLoaded<frmOnlineReport>());
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Company Database Is Busy. Please Retry...") });
    EXPECT_TRUE(dialogs->LastMessage().Title.startsWith(QStringLiteral("Editing Entry Search")))
        << dialogs->LastMessage().Title.toStdString();
    d.cmdOnline->click();
    ASSERT_TRUE(Forms::IsLoaded<frmOnlineReport>());
    EXPECT_GT(Forms::Get<frmOnlineReport>().MSHFlexGrid1->Rows(), 1);
    EXPECT_FALSE(Forms::Get<frmOnlineReport>().LinesMissing->isVisible());
}

// Opened while another workstation holds the company, the ledger waits under the busy box (its
// Cancel gives the wait up, as above) and no box of another kind; once the lock goes the box goes by
// itself and the ledger opens whole, as without the lock.
TEST_F(frmOnlineReportTest, ALedgerOpenedUnderALockWaitsUnderTheBusyBoxAndOpensWhole)
{
    frmOnlineReport& free = FromDialog("203");
    const int rows = free.MSHFlexGrid1->Rows();
    const QString boxes = Boxes(free);
    Forms::Unload(&free);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(Forms::IsLoaded<frmOnlineReport>());

    frmOnLineEdit& d = Forms::Get<frmOnLineEdit>();
    ShowChild(&d);
    d.FindRecord(QStringLiteral("203"));
    QApplication::processEvents();
    auto held = std::make_unique<HeldDatabase>(Db().Path());
    QStringList order;
    dialogs->WhileStanding([&](int waits) {
        if (waits == 0)
            order << QStringLiteral("stood");
        if (waits == 2) {
            held.reset();
            order << QStringLiteral("let go");
        }
        return waits < Wait::Ms(10000) / 50;
    });
    d.cmdOnline->click();
    QApplication::processEvents();
    ASSERT_TRUE(Forms::IsLoaded<frmOnlineReport>());
    frmOnlineReport& f = Forms::Get<frmOnlineReport>();
    order << (dialogs->StandingUp() == 0 ? QStringLiteral("gone") : QStringLiteral("up"));
    EXPECT_EQ(order.join(u','), QStringLiteral("stood,let go,gone"));
    ASSERT_EQ(dialogs->Standing().size(), 1u);
    EXPECT_EQ(dialogs->Standing().front().Text, QStringLiteral("Company Database Is Busy. Please Retry..."));
    EXPECT_TRUE(dialogs->History().empty());
    EXPECT_EQ(f.MSHFlexGrid1->Rows(), rows);
    EXPECT_EQ(Boxes(f), boxes);
    EXPECT_FALSE(f.LinesMissing->isVisible());
}

// Print writes the ledger table for the lines it prints; a table that refuses them is told and
// nothing is printed.
TEST_F(frmOnlineReportTest, APrintWhoseTableFailsIsTold)
{
    frmOnlineReport& f = FromDialog("203");
    bool printed = false;
    ReportOutput::SetPrintHandler([&](const ReportPages&, int, const QString&) { printed = true; });
    Db().Execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON tbl_TempLedger BEGIN "
                                "SELECT RAISE(ABORT, 'the ledger table refused a line'); END"));
    f.cmdReport->click();
    EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(QStringLiteral("The Report Was Not Made: ")))
        << dialogs->LastMessage().Text.toStdString();
    EXPECT_FALSE(printed);
    EXPECT_GT(f.MSHFlexGrid1->Rows(), 1);
}

// Enter on the key going down or a double click opens the line's document with its serial in the
// tag; a type without an entry window opens nothing but takes the tag; Esc closes the grid.
TEST_F(frmOnlineReportTest, EnterOrADoubleClickOpensTheLineAndEscCloses)
{
    frmOnlineReport& f = FromDialog("203");
    FlexGrid* g = f.MSHFlexGrid1;
    g->SetCurrentCell(1, 4);
    QTest::keyPress(g, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(f.Tag, QStringLiteral("1"));
    ASSERT_TRUE(Forms::IsLoaded<frmCashBankEntryStandIn>());
    EXPECT_EQ(State().Params.CashBankBook, QStringLiteral("CashReceipts"));
    EXPECT_EQ(f.property("Tag").toString(), QStringLiteral("1"));
    Forms::Unload<frmCashBankEntryStandIn>();
    EXPECT_TRUE(Gone<frmCashBankEntryStandIn>());

    Activate(&f);
    g->SetTextMatrix(2, 1, QStringLiteral("ZZZ"));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(2, 3).center());
    QApplication::processEvents();
    EXPECT_EQ(f.Tag, QStringLiteral("3"));
    EXPECT_FALSE(Forms::IsLoaded<frmCashBankEntryStandIn>());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(3, 3).center());
    QApplication::processEvents();
    EXPECT_EQ(f.Tag, QStringLiteral("2"));
    EXPECT_EQ(State().Params.CashBankBook, QStringLiteral("CashPayments"));
    Forms::Unload<frmCashBankEntryStandIn>();
    EXPECT_TRUE(Gone<frmCashBankEntryStandIn>());

    Activate(&f);
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_TRUE(Gone<frmOnlineReport>());
    EXPECT_TRUE(dialogs->History().empty());
}

// Print sends the last build's lines to the printer under the company name, "Ledger Reports" and
// the period; Export writes the grid with the title and the period.
TEST_F(frmOnlineReportTest, PrintsAndExportsTheLastBuild)
{
    frmOnlineReport& f = FromDialog("203", { 2026, 5, 1 }, { 2026, 5, 31 });
    QString printed;
    int copies = 0;
    ReportOutput::SetPrintHandler([&](const ReportPages& p, int n, const QString&) {
        printed = p.ToText();
        copies = n;
    });
    // Whatever another report left in the ledger table, the print is of this window's lines.
    EditingLedger::FillTable(Db(), { 205, QString(), { 2026, 4, 1 }, { 2027, 3, 31 } });
    f.cmdReport->click();
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(f.CrystalReport1.Control.SelectionFormula, QStringLiteral("{@SubHeader}={@SubHeader}"));
    for (const QString& text : { State().CompanyName, QStringLiteral("Ledger Reports"),
             QStringLiteral("From 01/05/2026 to 31/05/2026"), QStringLiteral("PATEL & SONS"),
             QStringLiteral("1234.50") })
        EXPECT_TRUE(printed.contains(text)) << text.toStdString() << "\n" << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("SHAH FABRICS")));

    QString written;
    SetSpreadsheetOpener([&](const QString& path) {
        written = path;
        return true;
    });
    dialogs->AnswerFile(TempPath(QStringLiteral("ledger.xlsx")));
    f.cmdExportxls->click();
    EXPECT_EQ(written, TempPath(QStringLiteral("ledger.xlsx")));
    const QString strings = SharedStrings(written);
    for (const char* text : { "Editing Entry", "From 01/05/2026 to 31/05/2026", "PART", "Chq DD No" })
        EXPECT_TRUE(strings.contains(QString::fromLatin1(text))) << text;
    // The file was asked for, and nothing else.
    ASSERT_EQ(dialogs->History().size(), 1u);
    EXPECT_EQ(dialogs->History().front().Type, ScriptedDialogs::Shown::Kind::File);
}

// The export runs under the progress window; stopped there, no workbook is left or opened.
TEST_F(frmOnlineReportTest, AStoppedExportLeavesNoWorkbook)
{
    frmOnlineReport& f = FromDialog("203");
    const QDir chosen(TempPath(QString()));
    const QStringList pattern { QStringLiteral("*.xlsx*") };
    const QStringList before = chosen.entryList(pattern, QDir::Files);
    dialogs->AnswerFile(TempPath(QStringLiteral("stopped.xlsx")));
    QStringList started;
    WorkProgress::SetStarter([&](const WorkProgress::Work& work) {
        started << work.What;
        struct Stop : WorkProgress::Run {
            bool Advance(int done, int) override { return done < 2; }
        };
        return std::make_unique<Stop>();
    });
    bool opened = false;
    SetSpreadsheetOpener([&](const QString&) { return opened = true; });
    f.cmdExportxls->click();
    WorkProgress::SetStarter(nullptr);
    EXPECT_EQ(started, QStringList { QStringLiteral("Export") });
    EXPECT_FALSE(opened);
    EXPECT_EQ(chosen.entryList(pattern, QDir::Files), before);
    EXPECT_EQ(dialogs->History().size(), 1u); // the file asked for; no message
}

// The balance sheet's source: the grid reads it for the kind it opened with, whatever kind is set
// later, follows its account in the caption, and runs its closing step when it closes.
TEST_F(frmOnlineReportTest, ABalanceSheetSourceAndTheClosingSteps)
{
    LedgerGridAccount account { 205, QStringLiteral("SHAH FABRICS"), { 2026, 5, 1 }, { 2026, 5, 31 } };
    int closings = 0;
    LedgerGridSources::Register(
        { LedgerGridSources::BalanceToLedger, [&] { return account; }, [&] { ++closings; } });
    frmOnlineReport* f = frmOnlineReport::Show(LedgerGridSources::BalanceToLedger);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Editing Entry Search Name = SHAH FABRICS)"));
    EXPECT_EQ(Column(*f, 2), QStringList { "5" });

    State().Params.ReportKind = LedgerGridSources::OnLineLedger;
    account = { 204, QStringLiteral("SHAH FABRICS"), { 2026, 4, 1 }, { 2026, 5, 31 } };
    f->OpenGridRecordSetFillGrid();
    EXPECT_EQ(Column(*f, 2), QStringList({ "4", "6" }));
    EXPECT_EQ(f->Kind(), LedgerGridSources::BalanceToLedger);
    // Opened from the dialog, the grid of the other kind closes first (its step runs).
    auto& preview = Forms::Get<frmBalansheetPreviewStandIn>();
    ShowChild(&preview);
    frmOnlineReport& g = FromDialog("203");
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(Gone<frmBalansheetPreviewStandIn>());
    EXPECT_EQ(g.Kind(), LedgerGridSources::OnLineLedger);
    EXPECT_EQ(Column(g, 2), QStringList({ "1", "3", "2", "1" }));

    // Closing the dialog's grid closes an open preview and runs no step.
    ShowChild(&Forms::Get<frmBalansheetPreviewStandIn>());
    g.cmdExit->click();
    EXPECT_TRUE(Gone<frmOnlineReport>());
    EXPECT_TRUE(Gone<frmBalansheetPreviewStandIn>());
    EXPECT_EQ(closings, 1);
}

// PATEL & SONS with a long ledger: 1,200 more lines over the year, 400 of them on one day, each
// with its own narration ("LONG n"), so that the grid holds more lines than it reads at first.
class frmOnlineReportLongTest : public frmOnlineReportTest {
protected:
    void SetUp() override
    {
        frmOnlineReportTest::SetUp();
        Transaction tx(Db());
        Statement line = Db().Prepare(QStringLiteral(
            "INSERT INTO tbl_TrnMan (Type, SrNo, Date, AccCode, RefAccCode, Damt, Camt, Discr, BVNo) "
            "VALUES (?, ?, ?, 203, 1, ?, ?, ?, ?)"));
        for (int i = 0; i < 1200; ++i) {
            const QDate date = i < 400 ? QDate(2026, 7, 1) : QDate(2026, 4, 11).addDays((i * 7) % 340);
            const bool receipt = i % 3 == 0;
            line.BindAll(receipt ? QStringLiteral("CIR") : QStringLiteral("CEP"), 100 + i, date,
                    receipt ? 0 : 1000 * (i + 1), receipt ? 2500 * (i + 1) : 0,
                    QStringLiteral("LONG %1").arg(i), QString::number(100 + i))
                .Exec();
            line.Reset();
        }
        tx.Commit();
    }
    // The whole read of the dialog's account over the year, bound to a grid as the window binds it.
    void WholeInto(FlexGrid& whole) const
    {
        whole.SetFixedRows(1);
        whole.SetFixedCols(1);
        whole.BindRecordset(
            EditingLedger::Build(Db(), { 203, QString(), { 2026, 4, 1 }, { 2027, 3, 31 } }).Lines,
            EditingLedger::MoneyColumns());
    }
    // Until the grid has painted what it shows and acted on what it read.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents();
        }
    }
    // A line saved by another workstation: a receipt early in the year.
    void SavedElsewhere(const QString& narration) const
    {
        Database::Open(Db().Path())
            .Execute(QStringLiteral(
                         "INSERT INTO tbl_TrnMan (Type, SrNo, Date, AccCode, RefAccCode, Damt, Camt, "
                         "Discr, BVNo) VALUES ('CIR', 9000, '2026-04-12', 203, 1, 0, 777700, ?, '9000')"),
                narration);
    }
};

// The lines are read a page at a time; once they are counted the grid holds every line, cell for
// cell the whole read's, with its totals and current balance; a walk over them keeps a few pages.
TEST_F(frmOnlineReportLongTest, TheGridReadAPageAtATimeIsTheWholeRead)
{
    frmOnlineReport& f = FromDialog("203");
    ASSERT_TRUE(f.Pages());
    FlexGrid* g = f.MSHFlexGrid1;
    FlexGrid whole;
    WholeInto(whole);
    const int rows = AllRows(g);
    ASSERT_FALSE(f.Pages()->Stale());
    ASSERT_FALSE(f.Pages()->Failure()) << f.Pages()->Failure()->Message().toStdString();
    ASSERT_EQ(rows, 1205);
    ASSERT_EQ(g->Rows(), whole.Rows());
    QApplication::processEvents();
    for (int r = 0; r < whole.Rows(); ++r)
        for (int c = 0; c < whole.Cols(); ++c)
            ASSERT_EQ(Shown(g, r, c), whole.TextMatrix(r, c)) << r << " " << c;
    EXPECT_EQ(Boxes(f), QStringLiteral("100.00|Debit|49364.50|60550.01|-11085.51|Credit"));
    EXPECT_EQ(Shown(g, 1204, 8), QStringLiteral("-11085.51"));
    EXPECT_LE(f.Pages()->KeptPages().size(), 32u);
    // Widths fitted over every line, once they are counted and the widest are read.
    for (int c : { 1, 2, 3, 6, 7, 8 })
        EXPECT_GE(g->ColWidth(c), whole.ColWidthForLongest(c)) << c;
}

// Ctrl+End goes to the last line, whose balance is the current balance; a line opened far down
// and closed again finds the grid built afresh on that line, scrolled as it was.
TEST_F(frmOnlineReportLongTest, CtrlEndAndADrillDownComeBackToTheirLine)
{
    frmOnlineReport& f = FromDialog("203");
    FlexGrid* g = f.MSHFlexGrid1;
    QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
    Eventually([&] { return g->Row() == 1204; });
    EXPECT_EQ(g->Row(), 1204);
    Eventually([&] { return g->TextMatrix(g->Row(), 8) == f.txtBalance->text(); });
    EXPECT_EQ(g->TextMatrix(g->Row(), 8), f.txtBalance->text());

    g->SetTopRow(890);
    g->SetCurrentCell(900, 3);
    const int top = g->TopRow();
    const QString serial = Shown(g, 900, 2);
    ASSERT_EQ(g->TextMatrix(900, 1), QStringLiteral("CIR"));
    QTest::keyPress(g, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(Forms::IsLoaded<frmCashBankEntryStandIn>());
    EXPECT_EQ(f.Tag, serial);
    Forms::Unload<frmCashBankEntryStandIn>();
    Activate(&f);
    Eventually([&] { return g->Row() == 900; });
    EXPECT_EQ(g->Row(), 900);
    EXPECT_EQ(g->TopRow(), top);
    EXPECT_EQ(Shown(g, 900, 2), serial);
}

// Once the lines are counted, PgDn walks down them a screen at a time and Ctrl+Home comes back,
// every line shown with the whole read's balance; typing a serial finds its line far down, among
// lines not read yet.
TEST_F(frmOnlineReportLongTest, PageDownAndATypedSerialReachLinesNotReadYet)
{
    frmOnlineReport& f = FromDialog("203");
    FlexGrid* g = f.MSHFlexGrid1;
    FlexGrid whole;
    WholeInto(whole);
    // The lines counted, as they are a moment after the window shows.
    f.Pages()->WaitFor(INT_MAX);
    Settle();
    g->setFocus();
    int last = g->Row();
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(g, Qt::Key_PageDown);
        ASSERT_GE(g->Row(), last);
        last = g->Row();
        for (int c = 1; c < whole.Cols(); ++c)
            ASSERT_EQ(Shown(g, last, c), whole.TextMatrix(last, c)) << last << " " << c;
    }
    EXPECT_GT(last, 600);
    QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(g->Row(), 1);

    int serialRow = -1;
    for (int r = 1; r < whole.Rows(); ++r)
        if (whole.TextMatrix(r, 2) == QStringLiteral("1187"))
            serialRow = r;
    ASSERT_GT(serialRow, 0);
    g->SetCurrentCell(1, 2);
    QTest::keyClicks(g, QStringLiteral("1187"));
    Eventually([&] { return g->Row() == serialRow; });
    EXPECT_EQ(g->Row(), serialRow);
    EXPECT_EQ(g->TextMatrix(g->Row(), 8), whole.TextMatrix(serialRow, 8));
}

// A line saved at another workstation after the grid was built shows as the grid goes on showing
// lines: Ctrl+End finds the ledger changed, and the grid is built again with the line in its place
// and every balance after it.
TEST_F(frmOnlineReportLongTest, ALineSavedElsewhereShowsWhenTheGridShowsOn)
{
    frmOnlineReport& f = FromDialog("203");
    FlexGrid* g = f.MSHFlexGrid1;
    ASSERT_EQ(AllRows(g), 1205);
    QApplication::processEvents();
    SavedElsewhere(QStringLiteral("SAVED ELSEWHERE"));
    QTest::qWait(300);
    QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
    Settle();
    FlexGrid whole;
    WholeInto(whole);
    Eventually([&] { return AllRows(g) == 1206; });
    EXPECT_EQ(AllRows(g), 1206);
    for (int r : { 1, 2, 3, 4, 600, 1205 })
        for (int c = 1; c < whole.Cols(); ++c)
            EXPECT_EQ(Shown(g, r, c), whole.TextMatrix(r, c)) << r << " " << c;
    EXPECT_EQ(g->TextMatrix(1205, 8), f.txtBalance->text());
    EXPECT_EQ(f.txtCreditTot->text(), QStringLiteral("60627.78"));
    EXPECT_TRUE(dialogs->History().empty());
}

// Export writes every line, not only those read; a line saved elsewhere while the workbook is
// written has the grid read afresh and the workbook begun again, so that it holds the new line and
// no line twice.
TEST_F(frmOnlineReportLongTest, AnExportHoldsEveryLineAndBeginsAgainWhenTheLedgerChanges)
{
    frmOnlineReport& f = FromDialog("203");
    SetSpreadsheetOpener([](const QString&) { return true; });
    int rowsWritten = 0;
    bool saved = false;
    WorkProgress::SetStarter([&](const WorkProgress::Work&) {
        struct Watch : WorkProgress::Run {
            std::function<bool(int, int)> Step;
            bool Advance(int done, int total) override { return Step(done, total); }
        };
        auto run = std::make_unique<Watch>();
        run->Step = [&](int done, int total) {
            rowsWritten = total;
            if (done == 100 && !saved) {
                saved = true;
                SavedElsewhere(QStringLiteral("SAVED DURING EXPORT"));
            }
            return true;
        };
        return run;
    });
    dialogs->AnswerFile(TempPath(QStringLiteral("long.xlsx")));
    f.cmdExportxls->click();
    WorkProgress::SetStarter(nullptr);
    EXPECT_TRUE(saved);
    EXPECT_EQ(rowsWritten, 1207); // the heading, the titles and 1,206 lines
    const QString strings = SharedStrings(TempPath(QStringLiteral("long.xlsx")));
    for (const char* text : { "LONG 0<", "LONG 399<", "LONG 1199<", "SAVED DURING EXPORT" })
        EXPECT_TRUE(strings.contains(QString::fromLatin1(text))) << text;
    ASSERT_EQ(dialogs->History().size(), 1u); // the file asked for once; no message
    EXPECT_EQ(AllRows(f.MSHFlexGrid1), 1206);
}

} // namespace

namespace {

// A row of a page the grid has not read nor asked for, from the first page on.
int RowNotRead(const frmOnlineReport& f, int from)
{
    const PagedRows& p = *f.Pages();
    if (!Wait::Until([&] { return p.PagesAsked() == 0; }, 10000))
        return -1;
    std::set<int> kept;
    for (const auto& [first, rows] : p.KeptPages())
        kept.insert(first / p.PageRows());
    for (int page = from; page * p.PageRows() < p.Count(); ++page)
        if (!kept.count(page))
            return page * p.PageRows() + 1 + p.PageRows() / 2;
    return -1;
}

// Another workstation holds the database (a long write) while the ledger is scrolled to lines not
// read and exported: the window's own connection never waits for the lock, the window answers
// events all the while (after the keys and through the export, before the lock goes), the lines
// show blank meanwhile and come once the lock goes, and the workbook holds every line.
TEST_F(frmOnlineReportLongTest, ALockElsewhereNeverHoldsTheWindow)
{
    frmOnlineReport& f = FromDialog("203");
    FlexGrid* g = f.MSHFlexGrid1;
    FlexGrid whole;
    WholeInto(whole);
    ASSERT_EQ(AllRows(g), 1205);
    Settle();
    SetSpreadsheetOpener([](const QString&) { return true; });
    dialogs->AnswerFile(TempPath(QStringLiteral("held.xlsx")));
    // The export's progress window, as the program's: the screen painted a few times a second
    // between the rows it writes.
    WorkProgress::SetStarter([](const WorkProgress::Work&) {
        struct Painting : WorkProgress::Run {
            QElapsedTimer Shown;
            bool Advance(int, int) override
            {
                if (!Shown.isValid() || Shown.elapsed() >= 40) {
                    QCoreApplication::processEvents();
                    Shown.restart();
                }
                return true;
            }
        };
        return std::make_unique<Painting>();
    });
    const int row = RowNotRead(f, 1);
    ASSERT_GT(row, 0);

    EventLoopProbe probe;
    // The window's own connection: any wait of it for the lock is counted, and given up.
    const CountedWaits windowWaits(Db());
    auto held = std::make_unique<HeldDatabase>(Db().Path());
    // The window answers while the lock stands, a few events at each step.
    auto answers = [&probe] {
        const int from = probe.Beats();
        return Wait::Until([&] { return probe.Beats() >= from + 3; });
    };
    g->setFocus();
    g->SetTopRow(row - 3);
    g->SetCurrentCell(row, 3);
    EXPECT_TRUE(answers());
    EXPECT_EQ(g->TextMatrix(row, 4), QString());
    QTest::keyClick(g, Qt::Key_PageDown);
    QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(answers());
    EXPECT_TRUE(held) << "the lock went before the export";
    // The lock goes once the export has run under it, the window answering events meanwhile.
    int exportFrom = -1, released = -1;
    QTimer letGo;
    QObject::connect(&letGo, &QTimer::timeout, [&] {
        if (held && exportFrom >= 0 && probe.Beats() >= exportFrom + 3) {
            released = probe.Beats();
            held.reset();
        }
    });
    letGo.start(10);
    exportFrom = probe.Beats();
    f.cmdExportxls->click();
    letGo.stop();
    WorkProgress::SetStarter(nullptr);
    EXPECT_FALSE(held) << "the export ended before the lock went";
    EXPECT_GE(released, exportFrom + 3);
    EXPECT_EQ(windowWaits.Count(), 0);

    const QString strings = SharedStrings(TempPath(QStringLiteral("held.xlsx")));
    for (const char* text : { "LONG 0<", "LONG 599<", "LONG 1199<" })
        EXPECT_TRUE(strings.contains(QString::fromLatin1(text))) << text;
    Eventually([&] { return g->TextMatrix(row, 4) == whole.TextMatrix(row, 4); });
    EXPECT_EQ(g->TextMatrix(row, 4), whole.TextMatrix(row, 4));
    EXPECT_EQ(dialogs->History().size(), 1u); // the file asked for; no message
}

// A lock held past the busy wait while the lines are shown: the one busy box stands over the
// window while they wait for it (never a box to answer with OK), one box however much more is
// shown meanwhile, and it goes by itself once the lock goes; then the lines come. An export under
// the lock waits under the same box and writes every line once it goes.
TEST_F(frmOnlineReportLongTest, ALockLongerThanTheBusyWaitStandsTheBusyBoxUntilItGoes)
{
    Db().SetBusyTimeout(200);
    frmOnlineReport& f = FromDialog("203");
    FlexGrid* g = f.MSHFlexGrid1;
    FlexGrid whole;
    WholeInto(whole);
    ASSERT_EQ(AllRows(g), 1205);
    Settle();
    const int row = RowNotRead(f, 1);
    ASSERT_GT(row, 0);

    auto held = std::make_unique<HeldDatabase>(Db().Path());
    QStringList order;
    dialogs->WhileStanding([&](int waits) {
        if (waits == 0)
            order << QStringLiteral("stood");
        // More lines shown while it stands, and waited for on and on: no box more.
        if (waits == 1)
            g->SetCurrentCell(g->Rows() - 1, 3);
        if (waits == 10 && held) {
            held.reset();
            order << QStringLiteral("let go");
        }
        return waits < Wait::Ms(10000) / 50;
    });
    g->setFocus();
    g->SetTopRow(row - 3);
    g->SetCurrentCell(row, 3);
    EXPECT_TRUE(Eventually([&] { return !held && dialogs->StandingUp() == 0; }));
    order << (dialogs->StandingUp() == 0 ? QStringLiteral("gone") : QStringLiteral("up"));
    EXPECT_EQ(order.join(u','), QStringLiteral("stood,let go,gone"));
    ASSERT_EQ(dialogs->Standing().size(), 1u);
    EXPECT_EQ(dialogs->Standing().front().Text, QStringLiteral("Company Database Is Busy. Please Retry..."));
    EXPECT_TRUE(dialogs->History().empty());
    Eventually([&] { return g->TextMatrix(row, 4) == whole.TextMatrix(row, 4); });
    EXPECT_EQ(g->TextMatrix(row, 4), whole.TextMatrix(row, 4));
    Eventually([&] { return g->TextMatrix(1204, 8) == whole.TextMatrix(1204, 8); });
    EXPECT_EQ(g->TextMatrix(1204, 8), whole.TextMatrix(1204, 8));
    EXPECT_FALSE(f.LinesMissing->isVisible());

    // An export under a lock: its wait stands the same box, and the workbook holds every line.
    f.OpenGridRecordSetFillGrid();
    ASSERT_EQ(AllRows(g), 1205);
    Settle();
    order.clear();
    held = std::make_unique<HeldDatabase>(Db().Path());
    SetSpreadsheetOpener([](const QString&) { return true; });
    dialogs->AnswerFile(TempPath(QStringLiteral("busy.xlsx")));
    f.cmdExportxls->click();
    held.reset();
    EXPECT_EQ(order.join(u','), QStringLiteral("stood,let go"));
    EXPECT_EQ(dialogs->Standing().size(), 2u);
    EXPECT_EQ(dialogs->StandingUp(), 0);
    EXPECT_EQ(dialogs->History().size(), 1u); // the file asked for; no message
    const QString strings = SharedStrings(TempPath(QStringLiteral("busy.xlsx")));
    for (const char* text : { "LONG 0<", "LONG 599<", "LONG 1199<" })
        EXPECT_TRUE(strings.contains(QString::fromLatin1(text))) << text;
    Db().SetBusyTimeout(Database::BusyTimeoutMs);
}

// Cancel in that box gives the wait up: the lines were not read, told as a failure to read them
// is (in a box that goes by itself once the lock goes), and they are read again then, as Read
// Again reads them.
TEST_F(frmOnlineReportLongTest, CancelInTheBusyBoxLeavesTheLinesMissingUntilTheLockGoes)
{
    Db().SetBusyTimeout(200);
    frmOnlineReport& f = FromDialog("203");
    FlexGrid* g = f.MSHFlexGrid1;
    ASSERT_EQ(AllRows(g), 1205);
    Settle();
    const int row = RowNotRead(f, 1);
    ASSERT_GT(row, 0);
    auto held = std::make_unique<HeldDatabase>(Db().Path());
    dialogs->WhileStanding([](int waits) { return waits < 2; });
    bool goesByItself = false;
    dialogs->WhileAsking([&](const MessageRequest& box) {
        goesByItself = box.GoesWhen && !box.GoesWhen();
        held.reset();
    });
    g->setFocus();
    g->SetTopRow(row - 3);
    g->SetCurrentCell(row, 3);
    EXPECT_TRUE(Eventually([&] { return !held; }));
    EXPECT_EQ(dialogs->Standing().size(), 1u);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Company Database Is Busy. Please Retry...") });
    EXPECT_TRUE(goesByItself);
    EXPECT_TRUE(Eventually([&] { return !f.LinesMissing->isVisible() && f.Pages() && AllRows(g) == 1205; }));
    EXPECT_EQ(dialogs->StandingUp(), 0);
    Db().SetBusyTimeout(Database::BusyTimeoutMs);
}

} // namespace
