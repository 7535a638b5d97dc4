#include "app/frmProcessbar.h"
#include "common/ucProgressBar.h"
#include "platform/WorkProgress.h"

#include "TestFixtures.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

frmProcessbar* ShownBar()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* bar = qobject_cast<frmProcessbar*>(w); bar && bar->isVisible())
            return bar;
    return nullptr;
}

// Long work shows the progress window with Cancel over the window it started from; the bar
// follows the work, Esc stops it, and the window goes when the work ends.
TEST(frmProcessbarTest, ShowsOverLongWorkAndStopsItOnEsc)
{
    QWidget preview;
    preview.resize(800, 600);
    preview.show();
    QApplication::setActiveWindow(&preview);
    frmProcessbar::ShowOverLongWork();
    {
        const std::unique_ptr<WorkProgress::Run> run = WorkProgress::Start(QStringLiteral("Export PDF"));
        frmProcessbar* bar = ShownBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->cmdCancel->isVisible());
        EXPECT_TRUE(run->Advance(3637, 3637));
        EXPECT_EQ(bar->ucProgressBar1->PercentageShown(), 100);
        QTest::keyClick(bar, Qt::Key_Escape);
        EXPECT_FALSE(run->Advance(3637, 3637));
    }
    WorkProgress::SetStarter(nullptr);
    QApplication::processEvents();
    EXPECT_EQ(ShownBar(), nullptr);
}

} // namespace
