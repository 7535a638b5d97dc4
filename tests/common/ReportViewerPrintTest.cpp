/*
 * Opens the print windows for design cards, program cards and employees, and the graph reports,
 * and reads the pages they made as text. A print's Open takes a record's key and a picture
 * location, and answers the window, or nullptr when there is nothing to show. The windows are
 * registered with Forms and described by ReportViewerPrint::Windows(), which two tests use to make
 * sure that no print is left out. Records are written straight into the company tables and
 * pictures into the Images folder, so a window has to find both by itself.
 */
#include "common/FormHelpers.h"
#include "common/GraphReports.h"
#include "common/MasterFormProtocol.h"
#include "common/frmDesignCardPrint.h"
#include "common/frmEmployeeDetailsPrint.h"
#include "common/frmPrgCardMasterPrint.h"
#include "db/ProgramState.h"
#include "platform/Forms.h"
#include "platform/Paths.h"
#include "report/ReportControl.h"
#include "report/ReportOutput.h"
#include "report/ReportViewer.h"

#include "MainWindowArea.h"
#include "TestFixtures.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <functional>
#include <map>
#include <vector>

namespace {

// Adds two address lines to the test company, which the design card prints in its header, and
// helpers to make a picture and to read a print's pages.
class PicturePrints : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        State().Company.CurrentCompanyAdd1 = QStringLiteral("12 Ring Road");
        State().Company.CurrentCompanyCity = QStringLiteral("Surat");
    }
    void TearDown() override
    {
        // The graph reports leave their previews open, so they are deleted here before the base
        // class takes the company down.
        for (ReportViewer* v : ReportViewer::OpenPreviews())
            delete v;
        CompanyTest::TearDown();
    }
    // A small picture saved as a file; answers its path.
    QString Picture(const QString& path)
    {
        // Saving an image does not create folders, so the path's folder is made first.
        QDir().mkpath(QFileInfo(path).path());
        QImage image(12, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // EXPECT and not ASSERT, because an ASSERT can only be used in a function that returns
        // nothing.
        EXPECT_TRUE(image.save(path));
        return path;
    }
    static QString Text(const ReportViewerPrint* w) { return w->CRViewer1->Pages()->ToText(); }
};

// Each line of a design card prints its program's photo from Images; a missing or empty one
// prints the blank picture.
TEST_F(PicturePrints, DesignCardLinesCarryTheirProgramPhotos)
{
    // Of the two photos named by the lines below, only this one exists, so the lines cover a photo
    // found, a photo gone and no photo at all.
    Picture(ProgramFolder() + QStringLiteral("/Images/101.png"));
    Db().Execute(QStringLiteral(
        "INSERT INTO tbl_DesignCardMan (SrNo, DesignNo, Remarks) VALUES (5, 'D-5', 'Peacock')"));
    // Amount is stored in ten-thousandths: 210000 prints as 21.00, which is the cut of 2 times the
    // rate of 10.50. Cut and Rate are stored as plain numbers.
    Db().Execute(QStringLiteral("INSERT INTO tbl_DesignCardTrn (SrNo, RowNo, DesignNo, Stitches, Cut, Rate, "
                                "Amount, ImageFullPath) VALUES "
                                "(5, 1, 'P-1', '12000', 2, 10.5, 210000, '101.png'),"
                                "(5, 2, 'P-2', '8000', 1.5, 8, 120000, 'deleted.png'),"
                                "(5, 3, 'P-3', '500', 1, 2, 20000, '')"));
    frmDesignCardPrint* w = frmDesignCardPrint::Open(QStringLiteral("5"), QString());
    ASSERT_NE(w, nullptr) << dialogs->Texts().join(u'\n').toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Design Card Print"));
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    const QString text = Text(w);
    EXPECT_TRUE(
        text.contains(QStringLiteral("report header: TEST COMPANY | 12 Ring Road | Surat | DESIGN CARD")))
        << text.toStdString();
    EXPECT_TRUE(
        text.contains(QStringLiteral("detail: [picture 101.png] | 1 | P-1 | 12000 | 2.00 | 10.50 | 21.00")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("detail: [picture Blank.jpg] | 2 | P-2 |")));
    EXPECT_TRUE(text.contains(QStringLiteral("detail: [picture Blank.jpg] | 3 | P-3 |")));
    // The footer adds up the three lines: cuts 2 + 1.5 + 1 = 4.50 and amounts 21 + 12 + 2 = 35.00.
    EXPECT_TRUE(text.contains(QStringLiteral("group footer Card: Total | 4.50 | 35.00")));
}

// Printing card 5 and then card 7 while the print window is open shows card 7 with its stored
// photo from Images, never a photo chosen in the master window and not saved.
TEST_F(PicturePrints, ProgramCardPrintShowsTheLatestCard)
{
    Picture(ProgramFolder() + QStringLiteral("/Images/77.png"));
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_ProgramCardMaster (SrNo, DesignNo, Stitches, ImagePath) VALUES "
                       "(5, 'PRG-5', 1500, ''), (7, 'PRG-7', 2500, '77.png')"));
    // This window is read before the next Open and not after it, as a later print may replace it.
    frmPrgCardMasterPrint* first = frmPrgCardMasterPrint::Open(QStringLiteral("5"), QString());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Text(first).contains(QStringLiteral("PRG-5")));
    EXPECT_TRUE(Text(first).contains(QStringLiteral("[picture Blank.jpg]")));
    // A picture that really exists, outside Images. It is handed over as the location to show that
    // the stored 77.png is printed even when the other file could be loaded.
    const QString location = Picture(TempPath(QStringLiteral("chosen/photo.png")));
    frmPrgCardMasterPrint* second = frmPrgCardMasterPrint::Open(QStringLiteral("7"), location);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(Text(second).contains(QStringLiteral("PRG-7")));
    EXPECT_FALSE(Text(second).contains(QStringLiteral("PRG-5")));
    EXPECT_TRUE(Text(second).contains(QStringLiteral("[picture 77.png]")));
    EXPECT_FALSE(Text(second).contains(QStringLiteral("photo.png")));
    // Forms has to answer the window that shows card 7, or later code asking for the print would
    // reach the earlier one.
    EXPECT_EQ(&Forms::Get<frmPrgCardMasterPrint>(), second);
}

// An employee's print joins the type's name to the record: code 3 has type 1, which prints as
// WEAVER. The salary is printed with two decimals and the joining date with the day first.
TEST_F(PicturePrints, EmployeeDetailsShowTheEmployeeAskedFor)
{
    Db().Execute(QStringLiteral("INSERT INTO tbl_EmployeeTypeMaster (Code, Name) VALUES (1, 'WEAVER')"));
    Db().Execute(QStringLiteral(
        "INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, EmployeeTypeCode, SalaryPerDay, JoiningDate, "
        "ImagePath) VALUES "
        "(3, 'RAMESH', 1, 450, '2025-01-10', '5.jpg'), (4, 'SURESH', 1, 400, '2025-02-01', '')"));
    // A key of blanks counts as no key: Open answers nullptr and leaves no window registered.
    EXPECT_EQ(frmEmployeeDetailsPrint::Open(QStringLiteral("  "), QString()), nullptr);
    EXPECT_FALSE(Forms::IsLoaded<frmEmployeeDetailsPrint>());
    // The location box names a file that is gone: the blank picture.
    frmEmployeeDetailsPrint* w
        = frmEmployeeDetailsPrint::Open(QStringLiteral("3"), TempPath(QStringLiteral("gone.jpg")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Employee Details"));
    const QString text = Text(w);
    EXPECT_TRUE(text.contains(QStringLiteral("RAMESH"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("WEAVER")));
    EXPECT_TRUE(text.contains(QStringLiteral("450.00")));
    EXPECT_TRUE(text.contains(QStringLiteral("10/01/2025")));
    EXPECT_TRUE(text.contains(QStringLiteral("[picture Blank.jpg]")));
}

// Each print window asked for a record while it still shows another (Next in the master window,
// then its print again) shows the record asked for, never the one it was opened for first.
TEST_F(PicturePrints, EveryPrintShowsTheRecordAskedFor)
{
    // Records 5 and 7 get names that share no text, so finding one on a page and not the other
    // tells which record was printed.
    Db().Execute(QStringLiteral(
        "INSERT INTO tbl_ProgramCardMaster (SrNo, DesignNo) VALUES (5, 'CARD-FIVE'), (7, 'CARD-SEVEN')"));
    Db().Execute(QStringLiteral(
        "INSERT INTO tbl_DesignCardMan (SrNo, DesignNo) VALUES (5, 'DESIGN-FIVE'), (7, 'DESIGN-SEVEN')"));
    Db().Execute(QStringLiteral(
        "INSERT INTO tbl_LoomsEmployeeMaster (Code, Name) VALUES (5, 'RAMESH'), (7, 'SURESH')"));
    // One print window: its name in the settings, a way to open it by key, and the texts expected
    // for keys 5 and 7.
    struct Case {
        QString Window;
        std::function<ReportViewerPrint*(const QString&)> Open;
        QString First, Next;
    };
    const std::vector<Case> cases {
        { QStringLiteral("frmPrgCardMasterPrint"),
            [](const QString& k) { return frmPrgCardMasterPrint::Open(k, QString()); },
            QStringLiteral("CARD-FIVE"), QStringLiteral("CARD-SEVEN") },
        { QStringLiteral("frmDesignCardPrint"),
            [](const QString& k) { return frmDesignCardPrint::Open(k, QString()); },
            QStringLiteral("DESIGN-FIVE"), QStringLiteral("DESIGN-SEVEN") },
        { QStringLiteral("frmEmployeeDetailsPrint"),
            [](const QString& k) { return frmEmployeeDetailsPrint::Open(k, QString()); },
            QStringLiteral("RAMESH"), QStringLiteral("SURESH") },
    };
    // A print window added to the program without a case here fails at this line instead of going
    // untested.
    ASSERT_EQ(cases.size(), ReportViewerPrint::Windows().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Window.toStdString());
        EXPECT_EQ(ReportViewerPrint::SettingsOf(c.Window).Window, c.Window);
        ReportViewerPrint* first = c.Open(QStringLiteral("5"));
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(Text(first).contains(c.First));
        ReportViewerPrint* next = c.Open(QStringLiteral("7"));
        ASSERT_NE(next, nullptr);
        // Windows marked for later deletion are really deleted now. The pages are read afterwards,
        // so the window that was returned must not be among those thrown away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(Text(next).contains(c.Next)) << Text(next).toStdString();
        EXPECT_FALSE(Text(next).contains(c.First));
        // Drops the open windows, so the next case starts with none and its first Open is a fresh
        // one.
        Forms::Reset();
    }
}

// A record deleted at another workstation since its window showed it: each print window says so
// under its caption, as every other step finds a record gone, and leaves no empty sheet.
TEST_F(PicturePrints, ARecordDeletedElsewhereIsToldNotPrintedEmpty)
{
    // No record with key 9 is ever stored, which looks to the print the same as one deleted
    // elsewhere. The map is keyed by window name so that the loop can follow the program's own
    // list.
    const std::map<QString, std::function<ReportViewerPrint*()>> opens {
        { QStringLiteral("frmPrgCardMasterPrint"),
            [] { return frmPrgCardMasterPrint::Open(QStringLiteral("9"), QString()); } },
        { QStringLiteral("frmDesignCardPrint"),
            [] { return frmDesignCardPrint::Open(QStringLiteral("9"), QString()); } },
        { QStringLiteral("frmEmployeeDetailsPrint"),
            [] { return frmEmployeeDetailsPrint::Open(QStringLiteral("9"), QString()); } },
    };
    for (const ReportViewerPrint::PrintSettings& s : ReportViewerPrint::Windows()) {
        SCOPED_TRACE(s.Window.toStdString());
        // Stops with a failure when a listed window has no entry here; without it the lookup by at
        // would throw.
        ASSERT_TRUE(opens.count(s.Window));
        // The messages of the window before are cleared, so the list must hold exactly one text,
        // the one from this window.
        dialogs->Clear();
        EXPECT_EQ(opens.at(s.Window)(), nullptr);
        EXPECT_EQ(dialogs->Texts(), QStringList { MasterFormProtocol::DeletedElsewhere });
        EXPECT_EQ(dialogs->LastMessage().Title, s.Caption);
        // No forms at all, or a last one that is not this print: the window that found no record
        // must not stay behind.
        EXPECT_TRUE(Forms::Loaded().empty() || Forms::Loaded().back()->objectName() != s.Window);
    }
}

// In the main window the two card prints are its child windows, maximised in its client area;
// the employee details open in a window of their own. One piece serves the three.
TEST_F(PicturePrints, CardPrintsAreChildWindowsOfTheMainWindow)
{
    // Fixes the number of prints this test knows, two cards and the employee details; a fourth
    // would need its place decided here.
    ASSERT_EQ(ReportViewerPrint::Windows().size(), 3u);
    Db().Execute(QStringLiteral(
        "INSERT INTO tbl_ProgramCardMaster (SrNo, DesignNo) VALUES (5, 'PRG-5'), (7, 'PRG-7')"));
    Db().Execute(QStringLiteral("INSERT INTO tbl_DesignCardMan (SrNo, DesignNo) VALUES (5, 'D-5')"));
    Db().Execute(QStringLiteral("INSERT INTO tbl_LoomsEmployeeMaster (Code, Name) VALUES (3, 'RAMESH')"));
    // The main window has to stand before a print is opened, as that is what the cards are placed
    // in. In the tests above there is none, and the prints open by themselves.
    MainWindowArea main(QSize(1000, 700), MainWindowArea::Shortcuts::None);
    QMdiArea* area = main.Area();

    const std::function<ReportViewerPrint*()> cards[] = {
        [] { return frmPrgCardMasterPrint::Open(QStringLiteral("5"), QString()); },
        [] { return frmDesignCardPrint::Open(QStringLiteral("5"), QString()); },
    };
    for (const auto& open : cards) {
        ReportViewerPrint* w = open();
        ASSERT_NE(w, nullptr);
        // A widget placed in a QMdiArea has a QMdiSubWindow as its parent. A print opened as a
        // window of its own would give a null pointer here.
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(sub, nullptr) << w->objectName().toStdString();
        EXPECT_EQ(sub->mdiArea(), area);
        EXPECT_TRUE(sub->windowState() & Qt::WindowMaximized);
        // Both card prints carry this caption, the program card's as well.
        EXPECT_EQ(sub->windowTitle(), QStringLiteral("Design Card Print"));
    }
    // The next card replaces the open print in the client area.
    frmPrgCardMasterPrint* next = frmPrgCardMasterPrint::Open(QStringLiteral("7"), QString());
    ASSERT_NE(next, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Text(next).contains(QStringLiteral("PRG-7")));
    // One program card and one design card. The count is taken after the delayed deletions, since
    // a replaced window still waiting for its deletion could otherwise be counted as a third.
    EXPECT_EQ(area->subWindowList().size(), 2);

    frmEmployeeDetailsPrint* employee = frmEmployeeDetailsPrint::Open(QStringLiteral("3"), QString());
    ASSERT_NE(employee, nullptr);
    EXPECT_TRUE(employee->isWindow());
    EXPECT_TRUE(employee->windowState() & Qt::WindowMaximized);
    // The forms are dropped while the main window still exists; it goes only when this test
    // returns.
    Forms::Reset();
}

TEST_F(PicturePrints, AMissingReportFileIsToldAndNoWindowStays)
{
    // Points the install folder at a place without report files. The variable is unset right after
    // Open, ahead of the checks, so that nothing later looks there.
    qputenv("TAKABOOKS_INSTALL", TempPath(QStringLiteral("empty")).toLocal8Bit());
    EXPECT_EQ(frmDesignCardPrint::Open(QStringLiteral("1"), QString()), nullptr);
    qunsetenv("TAKABOOKS_INSTALL");
    // The message names the report file, although no card 1 was stored either, and it stands under
    // the caption of the print that was asked for.
    EXPECT_TRUE(dialogs->LastMessage().Text.contains(QStringLiteral("176.rpt")));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Design Card Print"));
    EXPECT_FALSE(Forms::IsLoaded<frmDesignCardPrint>());
}

// The four graph reports on a company with a few bills.
TEST_F(PicturePrints, GraphReportsShowTheMonthlyFigures)
{
    // Amounts are in ten-thousandths again: April is 10000000 + 5000000 = 1500.00 and June
    // 2500.00. The RSL bill of June is not counted in the sales figures, or June would come out
    // higher.
    Db().Execute(QStringLiteral("INSERT INTO tbl_SalMan (SrNo, Date, Type, InvoiceAmt) VALUES "
                                "(1, '2026-04-10', 'SAL', 10000000), (2, '2026-04-20', 'SAL', 5000000),"
                                "(3, '2026-06-01', 'SAL', 25000000), (1, '2026-06-02', 'RSL', 999999)"));
    // PUR and GPR both count as purchases, giving May 750.00 and January 123.45; the RPR bill of
    // May does not. January 2027 lies in the year that began in April 2026.
    Db().Execute(QStringLiteral("INSERT INTO tbl_PurMan (SrNo, Date, Type, InvoiceAmt) VALUES "
                                "(1, '2026-05-05', 'PUR', 7500000), (1, '2027-01-15', 'GPR', 1234500), (2, "
                                "'2026-05-06', 'RPR', 100)"));
    const QString caption = QStringLiteral("TakaBooks........Version: 1");
    // Files 45 and 47 show the sales as bars and as a pie, 44 and 46 the purchases. The bar texts
    // list all twelve months from April to March, with 0.00 for a month without bills; the pie
    // texts are checked by their beginning.
    const struct {
        int File;
        const char* Chart;
    } cases[] = {
        { 45,
            "[bar chart: April 1500.00, May 0.00, June 2500.00, July 0.00, August 0.00, September 0.00, "
            "October 0.00, "
            "November 0.00, December 0.00, January 0.00, February 0.00, March 0.00]" },
        { 47, "[pie chart: April 1500.00, May 0.00, June 2500.00," },
        { 44,
            "[bar chart: April 0.00, May 750.00, June 0.00, July 0.00, August 0.00, September 0.00, October "
            "0.00, "
            "November 0.00, December 0.00, January 123.45, February 0.00, March 0.00]" },
        { 46, "[pie chart: April 0.00, May 750.00," },
    };
    for (const auto& c : cases) {
        // The previews are not closed inside the loop, so the four stay open together until
        // TearDown deletes them.
        ReportViewer* v = RunGraphReport(c.File, caption);
        ASSERT_NE(v, nullptr) << c.File << dialogs->Texts().join(u'\n').toStdString();
        EXPECT_EQ(v->windowTitle(), caption + QStringLiteral(" ( %1.rpt )").arg(c.File));
        EXPECT_TRUE(v->windowState() & Qt::WindowMaximized);
        const QString text = v->Pages()->ToText();
        EXPECT_TRUE(text.contains(QStringLiteral("report header: TEST COMPANY | Monthly")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.Chart))) << text.toStdString();
        v->show();
        QApplication::processEvents();
        // The chart draws on a page as it will print.
        QImage page(int(v->Pages()->Width * 4), int(v->Pages()->Height * 4), QImage::Format_RGB32);
        // The page is drawn at 4 pixels to a layout unit on white, so that whatever is coloured
        // later must come from the report.
        page.fill(Qt::white);
        QPainter painter(&page);
        ReportOutput::PaintPage(painter, *v->Pages(), 0, 4);
        // Painting is ended before the pixels are read, so the image is complete.
        painter.end();
        int coloured = 0;
        // Looks at every second pixel in both directions of the area from 20 to 280 across and 30
        // to 110 down. White, black and grey have no saturation, so text and lines do not count,
        // and coloured bars or slices do.
        for (int y = 30 * 4; y < 110 * 4; y += 2)
            for (int x = 20 * 4; x < 280 * 4; x += 2)
                coloured += QColor(page.pixel(x, y)).saturation() > 80 ? 1 : 0;
        // About 83,000 points are looked at (520 across by 160 down), so 500 is a low bar: it
        // tells a drawn chart from an empty frame without fixing its exact shape.
        EXPECT_GT(coloured, 500) << c.File;
    }
    // A number that is not one of the four graph reports gives no viewer.
    EXPECT_EQ(RunGraphReport(48, caption), nullptr);
}

} // namespace
