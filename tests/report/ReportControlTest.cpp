#include "report/ReportControl.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "platform/DataSourceRegistry.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/WorkProgress.h"
#include "report/ReportLayout.h"
#include "report/ReportOutput.h"
#include "report/ReportViewer.h"

#include "ShowActive.h"
#include "SpilledPages.h"
#include "Waits.h"
#include "TestFixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <future>
#include <thread>
#include <utility>

namespace {

// Firms of whichever company the report reads, and the open company's TEMP ledger rows.
const char* const FirmsReport = R"json({"format": "takabooks-report/1",
  "data": {"source": "tbl_FirmMaster", "sort": ["+{Name}"]},
  "formulas": {"Title": ""},
  "sections": {
    "reportHeader": {"height": 8, "elements": [{"type": "field", "formula": "Title", "x": 0, "y": 0, "w": 100, "h": 8}]},
    "detail": {"height": 5, "elements": [{"type": "field", "field": "Name", "x": 0, "y": 0, "w": 100, "h": 5}]},
    "pageFooter": {"height": 5, "elements": [{"type": "field", "expr": "'Page ' & PageNumber", "x": 0, "y": 0, "w": 50, "h": 5}]}}})json";

const char* const LedgerReport = R"json({"format": "takabooks-report/1",
  "data": {"source": "tbl_TempLedger"},
  "sections": {"detail": {"height": 5, "elements": [{"type": "field", "field": "MainName", "x": 0, "y": 0, "w": 100, "h": 5}]}}})json";

class ReportControlRun : public CompanyTest {
protected:
    QString WriteReport(const QString& name, const char* json)
    {
        const QString path = TempPath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
        return path;
    }
    QString Connect(const QString& folder) const
    {
        return DataSourceRegistry::BuildConnectString(
            folder, Paths::CompanyDatabase(folder), Settings::DatabasePassword());
    }
    void TearDown() override
    {
        for (ReportViewer* v : ReportViewer::OpenPreviews())
            delete v;
        ReportOutput::SetPrintHandler(nullptr);
        CompanyTest::TearDown();
    }
};

// The open company's TEMP report tables are seen only through its own connection, which the
// report uses when the connect string names the open company's database.
TEST_F(ReportControlRun, ReadsTheOpenCompanyThroughItsConnection)
{
    Db().Execute(QStringLiteral("INSERT INTO tbl_TempLedger (MainName) VALUES ('CASH')"));
    ReportControl c;
    c.Company = Db();
    c.ReportFileName = WriteReport(QStringLiteral("ledger.rpt"), LedgerReport);
    c.Connect = Connect(QString::fromLatin1(Folder));
    EXPECT_EQ(c.LayOut().ToText(), QStringLiteral("=== Page 1 of 1 ===\ndetail: CASH\n"));
    EXPECT_TRUE(ReportControl::Connection(c.Connect, Db()) == Db());
    c.Connect.clear();
    EXPECT_EQ(c.LayOut().ToText(), QStringLiteral("=== Page 1 of 1 ===\ndetail: CASH\n"));
}

// The open company is the one handed to the control: its TEMP rows are read through it with the
// program's own state cleared, another company's connection handed reads that company, and none
// handed leaves an empty connect string naming no database.
TEST_F(ReportControlRun, ReadsTheCompanyItIsHanded)
{
    Db().Execute(QStringLiteral("INSERT INTO tbl_TempLedger (MainName) VALUES ('CASH')"));
    ReportControl c;
    c.Company = Db();
    c.ReportFileName = WriteReport(QStringLiteral("ledger.rpt"), LedgerReport);
    const Database open = Db();
    State().CompanyConnection = Database();
    State().DatabasePath.clear();
    EXPECT_EQ(c.LayOut().ToText(), QStringLiteral("=== Page 1 of 1 ===\ndetail: CASH\n"));
    State().CompanyConnection = open;

    ASSERT_EQ(CompanyFiles::CreateCompanyFolder(QStringLiteral("OTHER")), QString());
    const Database other = CompanyFiles::OpenCompanyDatabase(Paths::CompanyDatabase(QStringLiteral("OTHER")));
    other.Execute(QStringLiteral("INSERT INTO tbl_FirmMaster (Code, Name) VALUES (1, 'OTHER FIRM')"));
    Db().Execute(QStringLiteral("INSERT INTO tbl_FirmMaster (Code, Name) VALUES (1, 'OWN FIRM')"));
    c.ReportFileName = WriteReport(QStringLiteral("firms.rpt"), FirmsReport);
    c.Company = other;
    EXPECT_TRUE(c.LayOut().ToText().contains(QStringLiteral("detail: OTHER FIRM")));
    EXPECT_TRUE(ReportControl::Connection({}, other) == other);
    c.Company = Database();
    EXPECT_THROW(c.LayOut(), ReportError);
}

// Another company's database is read through a read-only connection opened for the run.
TEST_F(ReportControlRun, ReadsAnotherCompanyReadOnly)
{
    ASSERT_EQ(CompanyFiles::CreateCompanyFolder(QStringLiteral("OTHER")), QString());
    {
        Database other = CompanyFiles::OpenCompanyDatabase(Paths::CompanyDatabase(QStringLiteral("OTHER")));
        other.Execute(QStringLiteral("INSERT INTO tbl_FirmMaster (Code, Name) VALUES (1, 'OTHER FIRM')"));
    }
    Db().Execute(QStringLiteral("INSERT INTO tbl_FirmMaster (Code, Name) VALUES (1, 'OWN FIRM')"));
    ReportControl c;
    c.Company = Db();
    c.ReportFileName = WriteReport(QStringLiteral("firms.rpt"), FirmsReport);
    c.SetFormula(0, QStringLiteral("Title='Firms'"));
    c.Connect = Connect(QStringLiteral("OTHER"));
    EXPECT_EQ(c.LayOut().ToText(),
        QStringLiteral(
            "=== Page 1 of 1 ===\nreport header: Firms\ndetail: OTHER FIRM\npage footer: Page 1\n"));
    const Database ro = ReportControl::Connection(c.Connect, Db());
    EXPECT_FALSE(ro == Db());
    EXPECT_THROW(ro.Execute(QStringLiteral("DELETE FROM tbl_FirmMaster")), DbError);
    c.Connect = Connect(QString::fromLatin1(Folder));
    EXPECT_TRUE(c.LayOut().ToText().contains(QStringLiteral("detail: OWN FIRM")));
    c.Connect = QStringLiteral("DSN=NOWHERE;");
    EXPECT_THROW(c.LayOut(), ReportError);
}

// A run opens the preview as the settings say; the preview prints to PDF.
TEST_F(ReportControlRun, PreviewAndPdf)
{
    for (int i = 1; i <= 70; ++i)
        Db().Execute(QStringLiteral("INSERT INTO tbl_FirmMaster (Code, Name) VALUES (?, ?)"), i,
            QStringLiteral("FIRM %1").arg(i, 3, 10, QChar(u'0')));
    Db().Execute(QStringLiteral("INSERT INTO tbl_FirmMaster (Code, Name) VALUES (71, 'ZETA')"));
    ReportControl c;
    c.Company = Db();
    c.ReportFileName = WriteReport(QStringLiteral("firms.rpt"), FirmsReport);
    c.SetFormula(0, QStringLiteral("Title='TEST COMPANY'"));
    c.SelectionFormula = QStringLiteral("{tbl_FirmMaster.Name} like 'FIRM 0*'");
    c.WindowTitle = QStringLiteral("Firm List ( ") + c.ReportFileName + QStringLiteral(" )");
    c.WindowState = ReportWindowState::Maximised;
    c.WindowShowPrintButton = c.WindowShowExportButton = c.WindowShowZoomControl = true;
    ReportViewer* viewer = c.Run();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isWindow());
    EXPECT_TRUE(viewer->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(viewer->windowTitle(), c.WindowTitle);
    EXPECT_EQ(ReportViewer::OpenPreviews(), QList<ReportViewer*>({ viewer }));
    // The 70 firms "FIRM 001" .. "FIRM 070" take two pages; ZETA is not selected.
    ASSERT_EQ(viewer->PageCount(), 2);
    EXPECT_FALSE(viewer->Pages()->ToText().contains(QStringLiteral("ZETA")));
    viewer->ShowPage(5);
    EXPECT_EQ(viewer->CurrentPage(), 1);
    // The page-number box shows only when switched on; a number outside the report moves nothing.
    EXPECT_FALSE(viewer->ShowsGoToPage());
    viewer->SetButtons(true, true, true, true);
    EXPECT_TRUE(viewer->ShowsGoToPage());
    for (auto [typed, page] : { std::pair { "1", 0 }, std::pair { "3", 0 }, std::pair { "2", 1 },
             std::pair { "0", 1 }, std::pair { "", 1 } }) {
        viewer->GoToPage(QString::fromLatin1(typed));
        EXPECT_EQ(viewer->CurrentPage(), page) << typed;
    }
    const QString pdf = TempPath(QStringLiteral("firms.pdf"));
    ASSERT_TRUE(viewer->ExportPdf(pdf));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
    // The PDF is asked for through the file dialog when no path is given.
    dialogs->AnswerFile(TempPath(QStringLiteral("asked")));
    ASSERT_TRUE(viewer->ExportPdf());
    EXPECT_TRUE(QFileInfo::exists(TempPath(QStringLiteral("asked.pdf"))));
}

// Print and Export PDF have keys, named in their tips: Ctrl+E asks for the file and writes it,
// Ctrl+P opens the printer dialog.
TEST_F(ReportControlRun, PrintAndExportHaveKeys)
{
    Db().Execute(QStringLiteral("INSERT INTO tbl_FirmMaster (Code, Name) VALUES (1, 'ALPHA')"));
    ReportControl c;
    c.Company = Db();
    c.ReportFileName = WriteReport(QStringLiteral("firms.rpt"), FirmsReport);
    c.WindowShowPrintButton = c.WindowShowExportButton = true;
    ReportViewer* viewer = c.Run();
    ASSERT_NE(viewer, nullptr);
    QApplication::setActiveWindow(viewer);
    QStringList tips;
    for (QToolButton* b : viewer->findChildren<QToolButton*>())
        if (const QString text = QString(b->text()).remove(u'&');
            text == QStringLiteral("Print") || text == QStringLiteral("Export PDF"))
            tips << b->toolTip();
    tips.sort();
    EXPECT_EQ(tips,
        QStringList({ QStringLiteral("Print the report (Ctrl+P)"),
            QStringLiteral("Save the report as a PDF file (Ctrl+E)") }));

    dialogs->AnswerFile(TempPath(QStringLiteral("keyed")));
    QTest::keyClick(viewer, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(QFileInfo::exists(TempPath(QStringLiteral("keyed.pdf"))));

    QString dialogTitle;
    QTimer::singleShot(0, [&dialogTitle] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialogTitle = modal->metaObject()->className();
            modal->close();
        }
    });
    QTest::keyClick(viewer, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(dialogTitle.contains(QStringLiteral("PrintDialog"))) << dialogTitle.toStdString();

    // Without its button the key does nothing.
    c.WindowShowExportButton = false;
    ReportViewer* bare = c.Run();
    QApplication::setActiveWindow(bare);
    QTest::keyClick(bare, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(dialogs->PendingAnswers(), 0u);
    EXPECT_EQ(dialogs->History().size(), 1u);
}

// Print to File and the PDF export propose the user's documents folder, under the report's
// title, never the folder the program was started in (the program folder, beside the company).
TEST_F(ReportControlRun, PrintToFileAndThePdfProposeTheDocumentsFolder)
{
    Db().Execute(QStringLiteral("INSERT INTO tbl_FirmMaster (Code, Name) VALUES (1, 'ALPHA')"));
    const QString documents = qEnvironmentVariable("HOME") + QStringLiteral("/Documents");
    ASSERT_TRUE(QDir().mkpath(documents));
    ReportControl c;
    c.Company = Db();
    c.ReportFileName = WriteReport(QStringLiteral("cheque.rpt"), FirmsReport);
    c.WindowTitle = QStringLiteral("Cheque");
    c.WindowShowPrintButton = c.WindowShowExportButton = true;
    ReportViewer* viewer = c.Run();
    ASSERT_NE(viewer, nullptr);

    const QString started = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(qEnvironmentVariable("HOME")));
    QString proposed = QStringLiteral("no print dialog");
    QTimer::singleShot(0, [&proposed] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* file = modal->findChild<QLineEdit*>(QStringLiteral("filename")))
                proposed = file->text();
            modal->close();
        }
    });
    viewer->PrintWithDialog();
    QDir::setCurrent(started);
    EXPECT_EQ(proposed.toStdString(), QString(documents + QStringLiteral("/Cheque.pdf")).toStdString());

    dialogs->AnswerFile(TempPath(QStringLiteral("cheque")));
    ASSERT_TRUE(viewer->ExportPdf());
    ASSERT_FALSE(dialogs->History().empty());
    EXPECT_EQ(dialogs->History().back().File.Folder, documents + QStringLiteral("/Cheque.pdf"));
}

// Print and Export PDF are buttons in the Tab order after the page, with access keys: Tab from
// the page reaches them, Alt+E writes the PDF, Alt+P opens the printer dialog, and the page
// keeps PageDown while a button has the focus.
TEST_F(ReportControlRun, PrintAndExportAreInTheTabOrderWithAccessKeys)
{
    for (int i = 1; i <= 70; ++i)
        Db().Execute(QStringLiteral("INSERT INTO tbl_FirmMaster (Code, Name) VALUES (?, ?)"), i,
            QStringLiteral("FIRM %1").arg(i, 3, 10, QChar(u'0')));
    ReportControl c;
    c.Company = Db();
    c.ReportFileName = WriteReport(QStringLiteral("firms.rpt"), FirmsReport);
    c.WindowShowPrintButton = c.WindowShowExportButton = true;
    ReportViewer* viewer = c.Run();
    ASSERT_NE(viewer, nullptr);
    QApplication::setActiveWindow(viewer);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), viewer);
    QStringList reached;
    for (int i = 0; i < 6 && reached.size() < 2; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (auto* b = qobject_cast<QToolButton*>(QApplication::focusWidget()))
            reached << QString(b->text()).remove(u'&');
    }
    EXPECT_EQ(reached, QStringList({ QStringLiteral("Print"), QStringLiteral("Export PDF") }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_EQ(viewer->CurrentPage(), 1);

    dialogs->AnswerFile(TempPath(QStringLiteral("alt")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    WaitForAccessKeyClicks();
    EXPECT_TRUE(QFileInfo::exists(TempPath(QStringLiteral("alt.pdf"))));

    QString dialogClass;
    QTimer closeDialog;
    QObject::connect(&closeDialog, &QTimer::timeout, [&dialogClass] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialogClass = modal->metaObject()->className();
            modal->close();
        }
    });
    closeDialog.start(20);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    WaitForAccessKeyClicks();
    EXPECT_TRUE(dialogClass.contains(QStringLiteral("PrintDialog"))) << dialogClass.toStdString();
}

// The preview's PDF export runs under the program's progress window, over the preview, captioned
// with what it exports and counted in pages; stopped there, no file.
TEST_F(ReportControlRun, APreviewsExportShowsProgressAndStops)
{
    for (int i = 1; i <= 70; ++i)
        Db().Execute(QStringLiteral("INSERT INTO tbl_FirmMaster (Code, Name) VALUES (?, ?)"), i,
            QStringLiteral("FIRM %1").arg(i, 3, 10, QChar(u'0')));
    ReportControl c;
    c.Company = Db();
    c.ReportFileName = WriteReport(QStringLiteral("firms.rpt"), FirmsReport);
    c.WindowShowExportButton = true;
    c.WindowTitle = QStringLiteral("Firm List ( ") + c.ReportFileName + QStringLiteral(" )");
    ReportViewer* viewer = c.Run();
    ASSERT_NE(viewer, nullptr);
    QStringList started;
    WorkProgress::Work shown;
    std::vector<std::pair<int, int>> steps;
    WorkProgress::SetStarter([&](const WorkProgress::Work& work) {
        started << work.What;
        shown = work;
        struct StopAtOnce : WorkProgress::Run {
            std::vector<std::pair<int, int>>* Steps;
            bool Advance(int done, int total) override
            {
                Steps->emplace_back(done, total);
                return false;
            }
        };
        auto run = std::make_unique<StopAtOnce>();
        run->Steps = &steps;
        return run;
    });
    const QString pdf = TempPath(QStringLiteral("stopped.pdf"));
    EXPECT_FALSE(viewer->ExportPdf(pdf));
    WorkProgress::SetStarter(nullptr);
    EXPECT_EQ(started, QStringList { QStringLiteral("Export PDF") });
    EXPECT_EQ(shown.Caption, QStringLiteral("Exporting Firm List to PDF"));
    EXPECT_EQ(shown.Steps, QStringLiteral("pages"));
    EXPECT_EQ(shown.Over, viewer);
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>> { { 1, 2 } }));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(dialogs->History().empty());
}

TEST_F(ReportControlRun, PrintsStraightToThePrinterInCopies)
{
    int copies = 0;
    int pages = 0;
    ReportOutput::SetPrintHandler([&](const ReportPages& p, int n, const QString&) {
        copies = n;
        pages = p.PageCount();
    });
    ReportControl c;
    c.Company = Db();
    c.ReportFileName = WriteReport(QStringLiteral("firms.rpt"), FirmsReport);
    c.Destination = ReportDestination::Printer;
    c.CopiesToPrinter = 2;
    EXPECT_EQ(c.Run(), nullptr);
    EXPECT_EQ(copies, 2);
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(ReportViewer::OpenPreviews().isEmpty());
}

// Pages of one detail line each: "<tag> 1", "<tag> 2" ...
std::shared_ptr<const ReportPages> Lines(int count, const QString& tag)
{
    auto pages = std::make_shared<ReportPages>();
    pages->Fonts.emplace_back();
    for (int p = 0; p < count; ++p) {
        PageBand band;
        band.Label = QStringLiteral("detail");
        PageItem item;
        item.Rect = QRectF(0, 0, 50, 5);
        item.Text = tag + u' ' + QString::number(p + 1);
        band.Items.push_back(item);
        pages->AddBand(pages->AddPage(), band);
    }
    return pages;
}

QString PageLabel(ReportViewer& viewer)
{
    return viewer.findChild<QLabel*>(QStringLiteral("PageLabel"))->text();
}

QToolButton* NextPageButton(ReportViewer& viewer)
{
    for (QToolButton* b : viewer.findChildren<QToolButton*>())
        if (b->text() == QStringLiteral(">"))
            return b;
    return nullptr;
}

bool PdfStarts(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}

// The presses made one after another, then `then`: each queued, so that it is taken as a user's
// key is, whatever the one before it does (a key that waited in its handler took the next ones
// there). Returns once all are made.
void PressQueued(ReportViewer& viewer, const std::vector<std::function<void(ReportViewer&)>>& presses,
    const std::function<void()>& then)
{
    bool made = false;
    for (const auto& press : presses)
        QMetaObject::invokeMethod(
            &viewer, [&viewer, press] { press(viewer); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        &viewer,
        [&made, then] {
            then();
            made = true;
        },
        Qt::QueuedConnection);
    ASSERT_TRUE(Wait::Until([&] { return made; }));
}

// Holds a layout on a thread of its own until the test opens it, or the preview stops it.
class Gate {
public:
    void Open() { open_ = true; }
    void Wait(const std::atomic<bool>& stop) const
    {
        while (!open_ && !stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

private:
    std::atomic<bool> open_ { false };
};

// A long report's first page shows at once, the count with a "+" while the rest is laid out;
// the whole takes its place, on the page being read, as soon as it is there.
TEST_F(ReportControlRun, ALongReportsFirstPageShowsWhileTheRestIsLaidOut)
{
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    ReportViewer viewer;
    viewer.SetPages(Lines(1, QStringLiteral("first")), [open](const std::atomic<bool>&) {
        open.wait();
        return Lines(3, QStringLiteral("whole"));
    });
    EXPECT_TRUE(viewer.LayingOut());
    EXPECT_EQ(PageLabel(viewer), QStringLiteral("Page 1 of 1+"));
    viewer.show();
    QImage shot(viewer.size(), QImage::Format_RGB32);
    viewer.render(&shot);
    EXPECT_TRUE(viewer.LayingOut());
    gate.set_value();
    ASSERT_TRUE(Wait::Until([&] { return !viewer.LayingOut(); }));
    EXPECT_EQ(PageLabel(viewer), QStringLiteral("Page 1 of 3"));
    EXPECT_EQ(viewer.Pages()->Page(0).Bands.front().Items.front().Text, QStringLiteral("whole 1"));
}

// The keys stay with the viewer whatever was clicked: the arrows move within a page taller than
// the window, PgDn turns to the next page at its top, and a click on the page takes no keys away.
TEST_F(ReportControlRun, TheArrowsMoveWithinThePageAndPgDnTurnsIt)
{
    ReportViewer viewer;
    viewer.SetPages(Lines(3, QStringLiteral("page")));
    viewer.resize(600, 300); // the page fitted to the width stands taller than the window
    ASSERT_TRUE(ShowActive(&viewer));
    auto* area = viewer.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(QApplication::focusWidget(), &viewer);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    const int down = bar->value();
    EXPECT_GT(down, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_LT(bar->value(), down);
    EXPECT_EQ(viewer.CurrentPage(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_EQ(viewer.CurrentPage(), 1);
    EXPECT_EQ(bar->value(), 0);
}

// On the last page, with no page to turn to, PgDn moves a window's height down the page (it went
// back to the page's head): the foot of a last page taller than the window is reached by it.
TEST_F(ReportControlRun, PgDnOnTheLastPageMovesDownWithinIt)
{
    for (const int pages : { 1, 2 }) {
        ReportViewer viewer;
        viewer.SetPages(Lines(pages, QStringLiteral("page")));
        viewer.resize(600, 300); // the page fitted to the width stands taller than the window
        ASSERT_TRUE(ShowActive(&viewer));
        QScrollBar* bar = viewer.findChild<QScrollArea*>()->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        QTest::keyClick(&viewer, Qt::Key_End);
        ASSERT_EQ(viewer.CurrentPage(), pages - 1);
        ASSERT_EQ(bar->value(), 0);
        QTest::keyClick(&viewer, Qt::Key_PageDown);
        EXPECT_EQ(viewer.CurrentPage(), pages - 1) << pages;
        EXPECT_EQ(bar->value(), std::min(bar->pageStep(), bar->maximum())) << pages;
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(&viewer, Qt::Key_PageDown);
        EXPECT_EQ(bar->value(), bar->maximum()) << pages;
        EXPECT_EQ(viewer.CurrentPage(), pages - 1) << pages;
    }
}

// Home and End go to the first and last page, with Ctrl or without it; Ctrl++ and Ctrl+- step
// through the zoom box's zooms where the box shows; at a zoom wider than the window Left and Right
// scroll across the page. The buttons' and the box's tips name their keys.
TEST_F(ReportControlRun, ThePreviewsKeysTurnZoomAndScrollAcross)
{
    ReportViewer viewer;
    viewer.SetPages(Lines(4, QStringLiteral("page")));
    viewer.resize(600, 400);
    ASSERT_TRUE(ShowActive(&viewer));
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Page;
    } turns[] = { { Qt::Key_End, Qt::NoModifier, 3 }, { Qt::Key_Home, Qt::NoModifier, 0 },
        { Qt::Key_End, Qt::ControlModifier, 3 }, { Qt::Key_Home, Qt::ControlModifier, 0 } };
    for (const auto& t : turns) {
        QTest::keyClick(QApplication::focusWidget(), t.Key, t.Modifiers);
        EXPECT_EQ(viewer.CurrentPage(), t.Page) << t.Key << ' ' << t.Modifiers.toInt();
    }

    auto* box = viewer.findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    viewer.SetZoom(1.0);
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        double Zoom;
        const char* Shown;
    } zooms[] = {
        { Qt::Key_Plus, Qt::ControlModifier, 1.25, "125%" },
        { Qt::Key_Equal, Qt::ControlModifier, 1.5, "150%" },
        { Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 2.0, "200%" },
        { Qt::Key_Plus, Qt::ControlModifier, 2.0, "200%" }, // the box's last
        { Qt::Key_Minus, Qt::ControlModifier, 1.5, "150%" },
        { Qt::Key_Minus, Qt::NoModifier, 1.5, "150%" }, // a minus alone is no zoom key
    };
    for (const auto& z : zooms) {
        QTest::keyClick(QApplication::focusWidget(), z.Key, z.Modifiers);
        EXPECT_DOUBLE_EQ(viewer.Zoom(), z.Zoom) << z.Key << ' ' << z.Modifiers.toInt();
        EXPECT_EQ(box->currentText().toStdString(), z.Shown);
    }

    QScrollBar* across = viewer.findChild<QScrollArea*>()->horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0) << "the page at 150% stands wider than the window";
    EXPECT_EQ(across->value(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    const int right = across->value();
    EXPECT_GT(right, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_LT(across->value(), right);
    EXPECT_EQ(viewer.CurrentPage(), 0);

    QStringList tips;
    for (QToolButton* b : viewer.findChildren<QToolButton*>())
        if (b->text().contains(u'<') || b->text().contains(u'>'))
            tips << b->toolTip();
    tips.sort();
    EXPECT_EQ(tips,
        QStringList({ QStringLiteral("First page (Home)"), QStringLiteral("Last page (End)"),
            QStringLiteral("Next page (PgDown)"), QStringLiteral("Previous page (PgUp)") }));
    EXPECT_EQ(box->toolTip(), QStringLiteral("Zoom (Ctrl++, Ctrl+-)"));

    // Without the zoom box the zoom keys do nothing.
    viewer.SetButtons(false, false, false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(viewer.Zoom(), 1.5);
}

// What needs the whole report waits for it: a later page (shown when the whole is there), the page
// count, the pages.
TEST_F(ReportControlRun, PagingOnWaitsForTheWholeReport)
{
    for (int step = 0; step < 3; ++step) {
        ReportViewer viewer;
        viewer.SetPages(Lines(1, QStringLiteral("first")), [](const std::atomic<bool>&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return Lines(3, QStringLiteral("whole"));
        });
        switch (step) {
        case 0:
            ASSERT_TRUE(ShowActive(&viewer));
            QTest::keyClick(&viewer, Qt::Key_PageDown);
            ASSERT_TRUE(Wait::Until([&] { return viewer.CurrentPage() == 1; })) << viewer.CurrentPage();
            EXPECT_EQ(PageLabel(viewer), QStringLiteral("Page 2 of 3"));
            break;
        case 1:
            EXPECT_EQ(viewer.PageCount(), 3);
            break;
        case 2:
            EXPECT_TRUE(viewer.Pages()->ToText().contains(QStringLiteral("whole 3")));
            break;
        }
        EXPECT_FALSE(viewer.LayingOut()) << step;
    }
}

// A key that needs the whole report while it is laid out waits without holding the window, which
// shows how far the layout is; Esc gives up the wait, not the preview, which stays on the page it
// has and takes the whole when it is there. A preview closed while a key waits closes at once,
// and what was asked of it is not done.
TEST_F(ReportControlRun, AWaitForTheWholeReportShowsProgressAndEscGivesItUp)
{
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    } keys[] = { { Qt::Key_PageDown, Qt::NoModifier }, { Qt::Key_End, Qt::ControlModifier },
        { Qt::Key_End, Qt::NoModifier }, { Qt::Key_E, Qt::ControlModifier } };
    for (const auto& k : keys) {
        Gate gate;
        ReportViewer viewer;
        viewer.SetButtons(true, true, true);
        viewer.SetPages(Lines(1, QStringLiteral("first")),
            [&gate](const std::atomic<bool>& stop, std::atomic<int>& started) {
                started = 1234;
                gate.Wait(stop);
                return Lines(3, QStringLiteral("whole"));
            });
        ASSERT_TRUE(ShowActive(&viewer));
        QTest::keyClick(&viewer, k.Key, k.Modifiers);
        EXPECT_TRUE(viewer.Waiting());
        ASSERT_TRUE(Wait::Until([&] {
            return PageLabel(viewer) == QStringLiteral("Laying out page 1234...");
        })) << PageLabel(viewer).toStdString();
        QTest::keyClick(&viewer, Qt::Key_Escape);
        EXPECT_FALSE(viewer.Waiting());
        EXPECT_TRUE(viewer.isVisible());
        EXPECT_TRUE(viewer.LayingOut());
        EXPECT_EQ(viewer.CurrentPage(), 0);
        EXPECT_EQ(PageLabel(viewer), QStringLiteral("Page 1 of 1+"));
        gate.Open();
        ASSERT_TRUE(Wait::Until([&] { return !viewer.LayingOut(); }));
        EXPECT_EQ(PageLabel(viewer), QStringLiteral("Page 1 of 3"));
        EXPECT_EQ(viewer.CurrentPage(), 0);
        EXPECT_TRUE(dialogs->History().empty()) << "the export given up asks for no file";
    }

    Gate gate;
    QPointer<ReportViewer> closed = new ReportViewer;
    closed->SetPages(Lines(1, QStringLiteral("first")), [&gate](const std::atomic<bool>& stop) {
        gate.Wait(stop);
        return Lines(3, QStringLiteral("whole"));
    });
    closed->show();
    const QString pdf = TempPath(QStringLiteral("waited.pdf"));
    EXPECT_FALSE(closed->ExportPdf(pdf));
    EXPECT_TRUE(closed->Waiting());
    closed->close();
    EXPECT_FALSE(closed->isVisible());
    ASSERT_TRUE(Wait::Until([&] { return closed.isNull(); }));
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// A key that goes to a page not laid out yet waits only for the pages up to it, laid out ahead
// of the rest: the rest is still being laid out when the page shows. What needs the whole (the
// last page) still waits for the whole.
TEST_F(ReportControlRun, PagingOnWaitsOnlyForThePageItGoesTo)
{
    Gate gate;
    std::vector<int> asked;
    ReportViewer viewer;
    viewer.SetPages(
        Lines(1, QStringLiteral("first")),
        [&gate](const std::atomic<bool>& stop, std::atomic<int>&) {
            gate.Wait(stop);
            return Lines(5, QStringLiteral("whole"));
        },
        [&asked](const std::atomic<bool>&, std::atomic<int>&, int pages) {
            asked.push_back(pages);
            return Lines(pages, QStringLiteral("ahead"));
        });
    ASSERT_TRUE(ShowActive(&viewer));
    QTest::keyClick(&viewer, Qt::Key_PageDown);
    ASSERT_TRUE(Wait::Until([&] { return viewer.CurrentPage() == 1; })) << viewer.CurrentPage();
    EXPECT_EQ(PageLabel(viewer), QStringLiteral("Page 2 of 2+"));
    EXPECT_TRUE(viewer.LayingOut());
    NextPageButton(viewer)->click();
    ASSERT_TRUE(Wait::Until([&] { return viewer.CurrentPage() == 2; })) << viewer.CurrentPage();
    EXPECT_EQ(PageLabel(viewer), QStringLiteral("Page 3 of 3+"));
    QTest::keyClick(&viewer, Qt::Key_PageUp);
    QTest::keyClick(&viewer, Qt::Key_PageDown);
    EXPECT_EQ(viewer.CurrentPage(), 2);
    EXPECT_EQ(asked, (std::vector<int> { 2, 3 })) << "pages laid out are not laid out again";
    EXPECT_TRUE(viewer.LayingOut());

    // The last page waits for the whole; Esc gives that wait up, on the page shown.
    QTest::keyClick(&viewer, Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(viewer.Waiting());
    QTest::keyClick(&viewer, Qt::Key_Escape);
    EXPECT_EQ(viewer.CurrentPage(), 2);
    EXPECT_EQ(asked.size(), 2u);
    gate.Open();
    ASSERT_TRUE(Wait::Until([&] { return !viewer.LayingOut(); }));
    EXPECT_EQ(PageLabel(viewer), QStringLiteral("Page 3 of 5"));
    EXPECT_EQ(viewer.Pages()->Page(2).Bands.front().Items.front().Text, QStringLiteral("whole 3"));
}

// Every key the preview answers counts while the pages it goes to are laid out: the keys pressed
// meanwhile move on from the page asked for, not from the page shown, and the page they reach
// shows once it is there (the layout ahead held until every key is in, through its hook).
TEST_F(ReportControlRun, KeysPressedWhileAPageIsLaidOutAllCount)
{
    using Press = std::function<void(ReportViewer&)>;
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) -> Press {
        return [k, m](ReportViewer& v) { QTest::keyClick(&v, k, m); };
    };
    const Press next = [](ReportViewer& v) { NextPageButton(v)->click(); };
    const auto typed = [](const char* number) -> Press {
        return [number](ReportViewer& v) {
            auto* box = v.findChild<QLineEdit*>(QStringLiteral("GoToPage"));
            box->setText(QString::fromLatin1(number));
            QTest::keyClick(box, Qt::Key_Return);
        };
    };
    const Press pgDn = key(Qt::Key_PageDown);
    const struct {
        const char* Name;
        std::vector<Press> Presses;
        int Page;
        bool Whole; // the page waits for the whole report
        std::vector<int> Asked; // the layouts ahead, by their pages
    } cases[] = {
        { "three PgDn", { pgDn, pgDn, pgDn }, 3, false, { 2, 4 } },
        { "PgDn, PgDn, PgUp", { pgDn, pgDn, key(Qt::Key_PageUp) }, 1, false, { 2 } },
        { "PgDn, PgDn, Home", { pgDn, pgDn, key(Qt::Key_Home) }, 0, false, { 2 } },
        { "PgDn, Ctrl+Home", { pgDn, key(Qt::Key_Home, Qt::ControlModifier) }, 0, false, { 2 } },
        { "the next page button three times", { next, next, next }, 3, false, { 2, 4 } },
        { "a page number typed", { typed("5") }, 4, false, { 5 } },
        { "a page number past the end", { typed("9") }, 0, false, { 9 } },
        { "PgDn, then one past the end", { pgDn, typed("7"), pgDn }, 5, false, { 2, 8 } },
        { "End", { key(Qt::Key_End) }, 5, true, {} },
        { "Ctrl+End, PgUp, PgUp",
            { key(Qt::Key_End, Qt::ControlModifier), key(Qt::Key_PageUp), key(Qt::Key_PageUp) }, 3, true,
            {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Gate aheadGate, restGate;
        std::vector<int> asked; // read once the preview and its layouts are gone
        auto held = std::make_unique<ReportViewer>();
        ReportViewer& viewer = *held;
        viewer.SetButtons(true, true, true, true);
        viewer.SetPages(
            Lines(1, QStringLiteral("first")),
            [&restGate](const std::atomic<bool>& stop, std::atomic<int>&) {
                restGate.Wait(stop);
                return Lines(6, QStringLiteral("whole"));
            },
            [&asked, &aheadGate](const std::atomic<bool>& stop, std::atomic<int>&, int pages) {
                asked.push_back(pages);
                aheadGate.Wait(stop);
                return Lines(std::min(pages, 6), QStringLiteral("ahead"));
            });
        ASSERT_TRUE(ShowActive(&viewer));
        PressQueued(viewer, c.Presses, [&aheadGate] { aheadGate.Open(); });
        if (c.Whole) {
            ASSERT_TRUE(Wait::Until([&] { return viewer.Waiting(); }));
            restGate.Open();
        }
        ASSERT_TRUE(Wait::Until([&] { return !viewer.Waiting(); }, 10000));
        EXPECT_EQ(viewer.CurrentPage(), c.Page);
        restGate.Open();
        ASSERT_TRUE(Wait::Until([&] { return !viewer.LayingOut(); }));
        EXPECT_EQ(viewer.CurrentPage(), c.Page);
        held.reset();
        EXPECT_EQ(asked, c.Asked);
    }
}

// The arrows and the zoom keys pressed while a page is awaited are not lost: Down scrolls the page
// it goes to once it shows, the zoom changes at once.
TEST_F(ReportControlRun, ArrowsAndZoomPressedWhileAPageIsLaidOutCount)
{
    Gate aheadGate, restGate;
    ReportViewer viewer;
    viewer.SetButtons(true, true, true);
    viewer.SetPages(
        Lines(1, QStringLiteral("first")),
        [&restGate](const std::atomic<bool>& stop, std::atomic<int>&) {
            restGate.Wait(stop);
            return Lines(6, QStringLiteral("whole"));
        },
        [&aheadGate](const std::atomic<bool>& stop, std::atomic<int>&, int pages) {
            aheadGate.Wait(stop);
            return Lines(pages, QStringLiteral("ahead"));
        });
    viewer.resize(600, 300); // the page fitted to the width stands taller than the window
    ASSERT_TRUE(ShowActive(&viewer));
    QScrollBar* bar = viewer.findChild<QScrollArea*>()->verticalScrollBar();
    const double fitted = viewer.Zoom();
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return [k, m](ReportViewer& v) { QTest::keyClick(&v, k, m); };
    };
    double zoomed = 0;
    int scrolled = -1;
    PressQueued(viewer,
        { key(Qt::Key_PageDown), key(Qt::Key_Down), key(Qt::Key_Down),
            key(Qt::Key_Plus, Qt::ControlModifier) },
        [&] {
            zoomed = viewer.Zoom();
            scrolled = bar->value();
            aheadGate.Open();
        });
    EXPECT_GT(zoomed, fitted);
    EXPECT_EQ(scrolled, 0);
    ASSERT_TRUE(Wait::Until([&] { return viewer.CurrentPage() == 1; })) << viewer.CurrentPage();
    EXPECT_GT(bar->value(), 0);
    EXPECT_DOUBLE_EQ(viewer.Zoom(), zoomed);
    restGate.Open();
    ASSERT_TRUE(Wait::Until([&] { return !viewer.LayingOut(); }));
}

// Print and Export PDF pressed while the report is laid out are done once the whole report is
// there (the file asked for then, the printer dialog shown then), once each however often they
// were pressed, after the page the keys went to.
TEST_F(ReportControlRun, PrintAndExportPressedWhileItLaysOutAreDoneWithTheWhole)
{
    Gate gate;
    ReportViewer viewer;
    viewer.SetButtons(true, true, true);
    viewer.SetPages(
        Lines(1, QStringLiteral("first")), [&gate](const std::atomic<bool>& stop, std::atomic<int>&) {
            gate.Wait(stop);
            return Lines(3, QStringLiteral("whole"));
        });
    ASSERT_TRUE(ShowActive(&viewer));
    dialogs->AnswerFile(TempPath(QStringLiteral("whole")));
    QTest::keyClick(&viewer, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(&viewer, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(&viewer, Qt::Key_End);
    QTest::keyClick(&viewer, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(viewer.Waiting());
    EXPECT_TRUE(dialogs->History().empty());
    QStringList shown;
    QTimer closeDialog;
    QObject::connect(&closeDialog, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown << QString::fromLatin1(modal->metaObject()->className()) + QStringLiteral(" on page ")
                    + QString::number(viewer.CurrentPage() + 1);
            modal->close();
        }
    });
    closeDialog.start(20);
    gate.Open();
    ASSERT_TRUE(Wait::Until([&] { return !viewer.Waiting(); }));
    ASSERT_TRUE(Wait::Until([&] { return shown.size() == 1; })) << shown.size();
    EXPECT_TRUE(shown.front().contains(QStringLiteral("PrintDialog on page 3")))
        << shown.front().toStdString();
    EXPECT_EQ(dialogs->History().size(), 1u);
    EXPECT_TRUE(PdfStarts(TempPath(QStringLiteral("whole.pdf"))));
    EXPECT_EQ(viewer.CurrentPage(), 2);
}

// Narrations of the open company handed one at a time, each layout reading them through its own
// connection. A layout on a thread of its own that reads past the first pages (the rest's) stops
// there until `gate` opens, so that the pages laid out ahead run beside it.
ReportRowStream HeldNarrations(const QString& database, std::shared_future<void> gate)
{
    class Cursor : public ReportRowCursor {
    public:
        Cursor(const QString& database, std::shared_future<void> gate)
            : db_(Database::Open(database, Database::Mode::ReadOnly))
            , st_(db_.Prepare(QStringLiteral("SELECT Code, Name FROM tbl_NarrationMaster ORDER BY Code")))
            , gate_(std::move(gate))
        {
        }
        bool Next(std::vector<Value>& values) override
        {
            if (gate_.valid() && ++read_ == 500)
                gate_.wait();
            if (!st_.Step())
                return false;
            values = { st_.Column(0), st_.Column(1) };
            return true;
        }

    private:
        Database db_;
        Statement st_;
        std::shared_future<void> gate_;
        int read_ = 0;
    };
    ReportRowStream stream;
    stream.Open
        = [database, gate, window = std::this_thread::get_id()]() -> std::unique_ptr<ReportRowCursor> {
        return std::make_unique<Cursor>(
            database, std::this_thread::get_id() == window ? std::shared_future<void>() : gate);
    };
    stream.Ascending = QStringList { QStringLiteral("Code") };
    return stream;
}

// A real report's pages laid out ahead (PgDn past the pages there) beside the rest of its layout:
// the two layouts share the parsed report and each binds it for itself, so that the page shown
// and the whole are the report's own, sums included. Built with ThreadSanitizer (make tsan-test),
// the two layouts of this road must not race.
TEST_F(ReportControlRun, PagesLaidOutAheadBesideTheRestAreTheReportsOwn)
{
    Db().Execute(QStringLiteral("BEGIN"));
    for (int i = 1; i <= 1200; ++i)
        Db().Execute(QStringLiteral("INSERT INTO tbl_NarrationMaster (Code, Name) VALUES (?, ?)"), i,
            QStringLiteral("NARRATION %1").arg(i, 4, 10, QChar(u'0')));
    Db().Execute(QStringLiteral("COMMIT"));
    const char* const json = R"json({"format": "takabooks-report/1",
      "data": {"source": "tbl_NarrationMaster"},
      "computed": {"Numbered": "ToText({Code}, '#0') & ' ' & {Name}"},
      "sections": {
        "detail": {"height": 5, "elements": [{"type": "field", "formula": "Numbered", "x": 0, "y": 0, "w": 100, "h": 5}]},
        "reportFooter": {"height": 5, "elements": [
          {"type": "field", "expr": "Sum({Code}, 'report')", "format": "#0", "x": 0, "y": 0, "w": 50, "h": 5}]},
        "pageFooter": {"height": 5, "elements": [{"type": "field", "expr": "'Page ' & PageNumber", "x": 0, "y": 0, "w": 50, "h": 5}]}}})json";
    ReportControl c;
    c.Company = Db();
    c.ReportFileName = WriteReport(QStringLiteral("narrations.rpt"), json);
    const QString whole = c.LayOut().ToText();
    ASSERT_TRUE(whole.contains(QStringLiteral("report footer: 720600")));

    std::promise<void> gate;
    bool opened = false;
    const auto open = [&] {
        if (!std::exchange(opened, true))
            gate.set_value();
    };
    // However the test ends, the rest goes on before the preview closes and waits for it.
    const auto openAtEnd = qScopeGuard(open);
    c.RowStream = HeldNarrations(Db().Path(), gate.get_future().share());
    ReportViewer* viewer = c.Run();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->LayingOut());
    ASSERT_TRUE(Wait::Active(viewer));
    for (int page = 1; page <= 3; ++page) {
        QTest::keyClick(viewer, Qt::Key_PageDown);
        ASSERT_TRUE(Wait::Until([&] { return viewer->CurrentPage() == page; })) << viewer->CurrentPage();
        EXPECT_EQ(PageLabel(*viewer), QStringLiteral("Page %1 of %1+").arg(page + 1));
    }
    open();
    ASSERT_TRUE(Wait::Until([&] { return !viewer->LayingOut(); }, 30000));
    EXPECT_EQ(viewer->CurrentPage(), 3);
    EXPECT_EQ(viewer->Pages()->ToText().toStdString(), whole.toStdString());
}

// The wait for a page ahead shows how far its layout is; Esc gives it up (and stops that
// layout), not the preview, which stays on its page and takes the whole when it is there.
TEST_F(ReportControlRun, AWaitForAPageAheadShowsProgressAndEscGivesItUp)
{
    Gate gate;
    std::atomic<bool> aheadStopped { false };
    ReportViewer viewer;
    viewer.SetPages(
        Lines(1, QStringLiteral("first")),
        [&gate](const std::atomic<bool>& stop, std::atomic<int>&) {
            gate.Wait(stop);
            return Lines(3, QStringLiteral("whole"));
        },
        [&aheadStopped](const std::atomic<bool>& stop, std::atomic<int>& started,
            int) -> std::shared_ptr<const ReportPages> {
            started = 2;
            while (!stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            aheadStopped = true;
            throw ::ReportLayout::Stopped {};
        });
    ASSERT_TRUE(ShowActive(&viewer));
    QTest::keyClick(&viewer, Qt::Key_PageDown);
    ASSERT_TRUE(Wait::Until([&] { return PageLabel(viewer) == QStringLiteral("Laying out page 2..."); }))
        << PageLabel(viewer).toStdString();
    QTest::keyClick(&viewer, Qt::Key_Escape);
    ASSERT_TRUE(Wait::Until([&] { return aheadStopped.load(); }));
    EXPECT_FALSE(viewer.Waiting());
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.CurrentPage(), 0);
    EXPECT_EQ(PageLabel(viewer), QStringLiteral("Page 1 of 1+"));
    gate.Open();
    ASSERT_TRUE(Wait::Until([&] { return !viewer.LayingOut(); }));
    EXPECT_EQ(PageLabel(viewer), QStringLiteral("Page 1 of 3"));
    EXPECT_EQ(viewer.CurrentPage(), 0);
}

// A preview whose pages cannot be read back from their temporary file shows no page without its
// lines and hands none over: the page gone to, or the export, is refused in words naming the
// report, under the preview's title, no file is written, and the preview closes, so that no
// second try meets the same pages.
TEST_F(ReportControlRun, APreviewOfPagesThatCannotBeReadBackSaysSoAndCloses)
{
    const QString pdf = TempPath(QStringLiteral("ledger.pdf"));
    const struct {
        const char* Road;
        std::function<void(ReportViewer&)> Take;
    } roads[] = {
        { "a page moved to", [](ReportViewer& v) { v.ShowPage(1200); } },
        { "an export", [&pdf](ReportViewer& v) { EXPECT_FALSE(v.ExportPdf(pdf)); } },
    };
    for (const auto& road : roads)
        for (const auto fault : { SpilledPages::Fault::CutShort, SpilledPages::Fault::Unreadable }) {
            SCOPED_TRACE(road.Road);
            dialogs->Clear();
            const SpilledPages::Report report = SpilledPages::Make(QStringLiteral("Cash Ledger"));
            ASSERT_GT(report.Pages->SpilledBytes(), size_t(0));
            QPointer<ReportViewer> viewer = new ReportViewer;
            viewer->setWindowTitle(QStringLiteral("Ledger Reports ( 80.rpt )"));
            viewer->SetPages(report.Pages);
            viewer->show();
            viewer->ShowPage(2999);
            EXPECT_EQ(viewer->CurrentPage(), 2999);
            ASSERT_TRUE(SpilledPages::Break(report.Handle, fault));
            road.Take(*viewer);
            EXPECT_FALSE(QFileInfo::exists(pdf));
            ASSERT_EQ(dialogs->Texts().size(), 1);
            EXPECT_TRUE(dialogs->Texts().front().startsWith(
                QStringLiteral("The report Cash Ledger cannot be read back: ")))
                << dialogs->Texts().front().toStdString();
            EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Ledger Reports ( 80.rpt )"));
            EXPECT_TRUE(Wait::Until([&] { return viewer.isNull(); }));
        }
}

// A preview closed while its report is laid out stops the layout; one whose layout fails says
// why and closes.
TEST_F(ReportControlRun, ALayoutThatStopsOrFailsLeavesNoPreview)
{
    std::atomic<bool> stopped { false };
    auto* viewer = new ReportViewer;
    viewer->SetPages(Lines(1, QStringLiteral("first")),
        [&stopped](const std::atomic<bool>& stop) -> std::shared_ptr<const ReportPages> {
            while (!stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            stopped = true;
            throw ::ReportLayout::Stopped {};
        });
    delete viewer;
    EXPECT_TRUE(stopped);

    QPointer<ReportViewer> failing = new ReportViewer;
    failing->setWindowTitle(QStringLiteral("Ledger"));
    failing->show();
    failing->SetPages(Lines(1, QStringLiteral("first")),
        [](const std::atomic<bool>&) -> std::shared_ptr<const ReportPages> {
            throw ReportError(QStringLiteral("The sum is beyond the range."));
        });
    ASSERT_TRUE(Wait::Until([&] { return !failing; }));
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("The sum is beyond the range.") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Ledger"));

    // Rows read as they are laid out: a database that fails the read is told in words.
    QPointer<ReportViewer> unread = new ReportViewer;
    unread->setWindowTitle(QStringLiteral("Ledger"));
    unread->show();
    unread->SetPages(Lines(1, QStringLiteral("first")),
        [](const std::atomic<bool>&) -> std::shared_ptr<const ReportPages> {
            throw DbError(5, QStringLiteral("database is locked"));
        });
    ASSERT_TRUE(Wait::Until([&] { return !unread; }));
    ASSERT_EQ(dialogs->Texts().size(), 2);
    EXPECT_TRUE(dialogs->Texts().back().startsWith(QStringLiteral("Company Database Is Busy")))
        << dialogs->Texts().back().toStdString();
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Ledger"));
}

// A run of many records lays its first page out alone; the preview ends with the report the
// whole layout gives.
TEST_F(ReportControlRun, ARunOfManyRecordsEndsWithTheWholeReport)
{
    Db().Execute(QStringLiteral("BEGIN"));
    for (int i = 1; i <= int(ReportControl::FirstPageFirstRows); ++i)
        Db().Execute(QStringLiteral("INSERT INTO tbl_FirmMaster (Code, Name) VALUES (?, ?)"), i,
            QStringLiteral("FIRM %1").arg(i, 5, 10, QChar(u'0')));
    Db().Execute(QStringLiteral("COMMIT"));
    ReportControl c;
    c.Company = Db();
    QByteArray json(FirmsReport);
    json.replace("'Page ' & PageNumber", "'Page ' & PageNumber & ' of ' & TotalPages");
    c.ReportFileName = TempPath(QStringLiteral("counted.rpt"));
    QFile f(c.ReportFileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(json);
    f.close();
    c.SetFormula(0, QStringLiteral("Title='TEST COMPANY'"));
    ReportViewer* viewer = c.Run();
    ASSERT_NE(viewer, nullptr);
    const QString whole = c.LayOut().ToText();
    EXPECT_TRUE(whole.contains(QStringLiteral("page footer: Page 1 of ")));
    EXPECT_EQ(viewer->Pages()->ToText(), whole);
    EXPECT_EQ(PageLabel(*viewer), QStringLiteral("Page 1 of %1").arg(viewer->PageCount()));
}

TEST_F(ReportControlRun, ReportFilesResolveWithoutRegardToCase)
{
    const QString path = ReportControl::ResolveFile(QStringLiteral("\\RPTFiles\\44.rpt"));
    EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/RPTFILES/44.rpt")));
    EXPECT_TRUE(Paths::IsInside(
        Paths::InstallFolder(), ReportControl::ResolveFile(QStringLiteral("\\..\\..\\x.rpt"))));
}

} // namespace
