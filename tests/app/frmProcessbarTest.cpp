#include "app/frmProcessbar.h"
#include "common/ucProgressBar.h"
#include "platform/WorkProgress.h"
#include "report/pdf/PdfExport.h"

#include "TestFixtures.h"
#include "Waits.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

frmProcessbar* ShownBar()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* bar = qobject_cast<frmProcessbar*>(w); bar && bar->isVisible())
            return bar;
    return nullptr;
}

// A preview window on screen and active, with long work set to show the progress window over it.
void ShowOverPreview(QWidget& preview)
{
    preview.resize(800, 600);
    preview.show();
    QApplication::setActiveWindow(&preview);
    frmProcessbar::ShowOverLongWork();
}

// Long work shows the progress window with Cancel over the window it started from; the bar
// follows the work, Esc stops it, and the window goes when the work ends.
TEST(frmProcessbarTest, ShowsOverLongWorkAndStopsItOnEsc)
{
    QWidget preview;
    ShowOverPreview(preview);
    {
        const std::unique_ptr<WorkProgress::Run> run = WorkProgress::Start(QStringLiteral("Export PDF"));
        frmProcessbar* bar = ShownBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->cmdCancel->isVisible());
        EXPECT_TRUE(run->Advance(3637, 3637));
        EXPECT_EQ(bar->ucProgressBar1->PercentageShown(), 100);
        ASSERT_TRUE(Wait::Active(bar));
        QTest::keyClick(bar, Qt::Key_Escape);
        EXPECT_FALSE(run->Advance(3637, 3637));
    }
    WorkProgress::SetStarter(nullptr);
    QApplication::processEvents();
    EXPECT_EQ(ShownBar(), nullptr);
}

// Work that keys typed ahead of its end must not stop (a company being opened, the user typing
// on into the window to come): the keys go to the progress window, Enter and Space stop nothing,
// and Esc still does.
TEST(frmProcessbarTest, KeysTypedAheadStopOnlyOnEsc)
{
    QWidget over;
    ShowOverPreview(over);
    {
        WorkProgress::Work work;
        work.What = QStringLiteral("Open Company");
        work.Caption = QStringLiteral("Checking The Company Database");
        work.StoppedByEscOnly = true;
        const std::unique_ptr<WorkProgress::Run> run = WorkProgress::Start(work);
        frmProcessbar* bar = ShownBar();
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(Wait::Active(bar));
        for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_A }) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : bar, key);
            EXPECT_TRUE(run->Advance(1, 100)) << key;
        }
        EXPECT_TRUE(bar->cmdCancel->isVisible());
        QTest::keyClick(bar, Qt::Key_Escape);
        EXPECT_FALSE(run->Advance(2, 100));
    }
    WorkProgress::SetStarter(nullptr);
}

// Work with a caption shows it, with the steps done of the steps, in a box over the window it
// was started for (not over whichever window is active, nor at the screen's corner).
TEST(frmProcessbarTest, ACaptionedWorkShowsItsCaptionAndStepsOverItsWindow)
{
    QWidget active;
    ShowOverPreview(active);
    QWidget preview;
    preview.setGeometry(300, 200, 900, 700);
    preview.show();
    {
        WorkProgress::Work work;
        work.What = QStringLiteral("Export PDF");
        work.Caption = QStringLiteral("Exporting Ledger Reports to PDF");
        work.Steps = QStringLiteral("pages");
        work.Over = &preview;
        const std::unique_ptr<WorkProgress::Run> run = WorkProgress::Start(work);
        frmProcessbar* bar = ShownBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->lblCaption->isVisible());
        EXPECT_EQ(bar->lblCaption->text(), QStringLiteral("Exporting Ledger Reports to PDF"));
        EXPECT_TRUE(run->Advance(3637, 3637));
        EXPECT_EQ(
            bar->lblCaption->text(), QStringLiteral("Exporting Ledger Reports to PDF: 3637 of 3637 pages"));
        const QRect over = preview.frameGeometry();
        EXPECT_TRUE(over.contains(bar->geometry())) << bar->geometry().x() << "," << bar->geometry().y();
        EXPECT_NEAR(bar->geometry().center().x(), over.center().x(), 2);
        EXPECT_TRUE(bar->cmdCancel->isVisible());
    }
    WorkProgress::SetStarter(nullptr);
}

// A long PDF export under the progress window, its pages written on other threads: the screen
// keeps being served while they work, and Esc stops the export with no file written.
TEST(frmProcessbarTest, EscStopsALongPdfExport)
{
    QWidget preview;
    ShowOverPreview(preview);
    ReportPages pages;
    pages.Fonts.emplace_back();
    const int count = 1000;
    for (int p = 0; p < count; ++p) {
        const int page = pages.AddPage();
        for (int row = 0; row < 30; ++row) {
            PageItem text;
            text.Rect = QRectF(10, 10, 80, 5);
            text.Text = QStringLiteral("Page %1 row %2").arg(p + 1).arg(row);
            pages.AddBand(page, { QStringLiteral("detail"), 10.0 + row * 6, { text } });
        }
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ledger.pdf"));
    // Esc once the writers are well on.
    int served = 0;
    int last = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&] {
        ++served;
        if (last >= 100)
            // The user presses Esc once the progress window has the keys.
            if (frmProcessbar* bar = ShownBar(); bar && !bar->Cancelled() && bar->isActiveWindow())
                QTest::keyClick(bar, Qt::Key_Escape);
    });
    ticking.start(1);
    {
        const std::unique_ptr<WorkProgress::Run> run = WorkProgress::Start(QStringLiteral("Export PDF"));
        EXPECT_FALSE(PdfExport::Write(pages, path, [&](int done, int total) {
            last = done;
            return run->Advance(done, total);
        }));
    }
    WorkProgress::SetStarter(nullptr);
    EXPECT_GT(served, 0);
    EXPECT_GE(last, 100);
    EXPECT_LT(last, count);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
