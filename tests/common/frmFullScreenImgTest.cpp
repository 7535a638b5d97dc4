/*
 * Tests the full-screen picture viewer: how it scales and places a picture, which folder it reads,
 * what it says when the picture is missing and what closes it. The viewer tests take the window
 * from Forms::Get, call ShowPicture and wait until it is active before they read widgets or send
 * input. Message boxes and file questions go to dialogs, which records them and gives the prepared
 * answers.
 */
#include "common/frmFullScreenImg.h"

#include "TestFixtures.h"
#include "Waits.h"
#include "platform/Forms.h"

#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

class frmFullScreenImgTest : public ProgramFolderTest {
protected:
    // The relative path must begin with a slash, because it is joined straight onto
    // ProgramFolder().
    void SavePicture(const QString& relative, const QSize& size, Qt::GlobalColor colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(ProgramFolder() + relative, "PNG"));
    }
    // True once the object is destroyed and Forms no longer counts it as loaded; both must hold
    // for a finished close.
    static bool Unloaded(const QPointer<frmFullScreenImg>& viewer)
    {
        // Outside a running event loop a deleteLater() stays pending, so deletions are delivered
        // by hand before the pointer is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return viewer.isNull() && !Forms::IsLoaded<frmFullScreenImg>();
    }
};

TEST_F(frmFullScreenImgTest, FitsByTheLongerSideAndCentres)
{
    const QSize screen(800, 600);
    struct Case {
        QSize picture;
        QRect placed;
    } cases[] = {
        { { 400, 200 }, { 0, 100, 800, 400 } }, // twice as wide: the full width
        { { 200, 400 }, { 250, 0, 300, 600 } }, // twice as high: the full height
        { { 300, 300 }, { 100, 0, 600, 600 } }, // square: the full height
        { { 500, 450 }, { 0, -60, 800, 720 } }, // between the screen's proportions and a square: overflows
        { { 1600, 100 }, { 0, 275, 800, 50 } },
    };
    // A picture wider than high gets the full width, the others the full height, and the second
    // side follows in proportion: 500 x 450 becomes 800 wide and 450 * 800 / 500 = 720 high, so
    // its top lies at (600 - 720) / 2 = -60.
    for (const Case& c : cases)
        EXPECT_EQ(frmFullScreenImg::FitPicture(c.picture, screen), c.placed) << c.picture.width();
    EXPECT_EQ(frmFullScreenImg::FitPicture({ 0, 0 }, screen), QRect());
}

TEST_F(frmFullScreenImgTest, ShowsTheDesignCardsPictureFromDesigns)
{
    SavePicture(QStringLiteral("/Images/7.png"), { 400, 200 }, Qt::red);
    // Same file name, but another shape and colour, so a picture from the wrong folder fails both
    // the geometry and the pixel check.
    SavePicture(QStringLiteral("/Designs/7.png"), { 200, 400 }, Qt::blue);
    frmFullScreenImg& viewer = Forms::Get<frmFullScreenImg>();
    viewer.ShowPicture(frmFullScreenImg::DesignCardFolder, QStringLiteral("7.png"));
    ASSERT_TRUE(Wait::Active(&viewer));

    EXPECT_TRUE(dialogs->Texts().isEmpty());
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.ImageNo(), QStringLiteral("7.png"));
    const QSize box = viewer.pic->size();
    EXPECT_EQ(box, viewer.size());
    EXPECT_EQ(viewer.img->geometry(), frmFullScreenImg::FitPicture({ 200, 400 }, box));
    EXPECT_EQ(viewer.img->pixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));

    // Save As writes the picture as a bitmap; Down then closes the viewer.
    const QString saved = TempPath(QStringLiteral("saved.bmp"));
    // The answer is prepared before the click, since the question comes up while the click is
    // handled.
    dialogs->AnswerFile(saved);
    QTest::mouseClick(viewer.Command1, Qt::LeftButton);
    ASSERT_EQ(dialogs->History().size(), 1u);
    EXPECT_EQ(dialogs->History()[0].File.Title, QStringLiteral("Save"));
    QImageReader reader(saved);
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    // The size of the stored picture, not of the scaled one on screen.
    EXPECT_EQ(reader.size(), QSize(200, 400));

    QPointer<frmFullScreenImg> alive(&viewer);
    QTest::keyClick(viewer.Command1, Qt::Key_Down);
    EXPECT_TRUE(Unloaded(alive));
}

TEST_F(frmFullScreenImgTest, MissingPictureIsToldOnceAndTheViewerStaysEmpty)
{
    // Also a number that tries to climb out of the picture folder finds nothing.
    SavePicture(QStringLiteral("/secret.png"), { 10, 10 }, Qt::green);
    for (const char* number : { "12.jpg", "..\\secret.png", "../../secret.png" }) {
        dialogs->Clear();
        frmFullScreenImg& viewer = Forms::Get<frmFullScreenImg>();
        viewer.ShowPicture(frmFullScreenImg::ProgramCardFolder, QString::fromLatin1(number));
        ASSERT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Image file not found.") }) << number;
        EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Warning);
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Not Found"));
        ASSERT_TRUE(Wait::Active(&viewer)) << number;
        EXPECT_TRUE(viewer.ImageNo().isEmpty());
        EXPECT_TRUE(viewer.img->pixmap().isNull());

        // Nothing shown: Save As writes nothing and asks nothing.
        QTest::mouseClick(viewer.Command1, Qt::LeftButton);
        // The one entry is the message from ShowPicture.
        EXPECT_EQ(dialogs->History().size(), 1u);

        // Closing in each round lets the next one start with a newly loaded viewer.
        QPointer<frmFullScreenImg> alive(&viewer);
        QTest::keyClick(&viewer, Qt::Key_Escape);
        EXPECT_TRUE(Unloaded(alive)) << number;
    }
}

TEST_F(frmFullScreenImgTest, NoImageNumberShowsNothingAndAClickCloses)
{
    frmFullScreenImg& viewer = Forms::Get<frmFullScreenImg>();
    viewer.ShowPicture(frmFullScreenImg::ProgramCardFolder, QString());
    ASSERT_TRUE(Wait::Active(&viewer));
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    EXPECT_TRUE(viewer.img->pixmap().isNull());
    QTest::keyClick(&viewer, Qt::Key_Up); // other keys do nothing
    QPointer<frmFullScreenImg> alive(&viewer);
    // Unloaded() delivers pending deletions first, so a close begun by the Up key would show here.
    EXPECT_FALSE(Unloaded(alive));
    QTest::mouseClick(viewer.img, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_TRUE(Unloaded(alive));
}

} // namespace
