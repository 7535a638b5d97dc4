#include "AppTestSupport.h"

#include "app/RegisterWindows.h"
#include "common/FormHelpers.h"
#include "common/PhotoFrame.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <memory>

namespace {

class PicturesKeptTest : public AppTest {
protected:
    void TearDown() override
    {
        PictureStore::SetNumberSource({});
        AppTest::TearDown();
    }
    QString Picture(const QString& name)
    {
        const QString path = TempPath(name);
        QImage image(20, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(path, "BMP");
        return path;
    }
};

// Every registered window that keeps a picture through its photo frame (items, employees,
// program and design cards): a stored picture that a new one replaces stays in its folder, where
// a company restored from a backup made before, or another year's company kept elsewhere, still
// finds it. No row of any company in the program folder names it.
TEST_F(PicturesKeptTest, APictureReplacedInAnyWindowStaysInItsFolder)
{
    RegisterWindows();
    auto next = std::make_shared<quint32>(500);
    PictureStore::SetNumberSource([next] { return (*next)++; });
    const QString kept = QStringLiteral("858937891.bmp");
    QStringList folders;
    int frames = 0;
    const ModalsCancelled cancelled;
    for (const QString& name : Forms::FactoryNames()) {
        QPointer<QWidget> form;
        GuardUi(name, [&] { form = Forms::GetByName(name); });
        if (form)
            for (PhotoFrame* frame : form->findChildren<PhotoFrame*>()) {
                SCOPED_TRACE(name.toStdString());
                ++frames;
                const QString folder = frame->Store().Folder();
                QDir().mkpath(folder);
                if (!folders.contains(folder))
                    folders << folder;
                QFile::remove(folder + u'/' + kept);
                ASSERT_TRUE(QFile::copy(Picture(QStringLiteral("kept.bmp")), folder + u'/' + kept));
                // The record as stored, then another picture chosen and written over it.
                ASSERT_TRUE(frame->ShowStored(kept));
                frame->ChosenFile = Picture(QStringLiteral("new.bmp"));
                frame->Upload();
                frame->WriteDone();
                const QString copy = frame->CurrentName();
                EXPECT_NE(copy, kept);
                EXPECT_TRUE(QFileInfo::exists(folder + u'/' + copy)) << copy.toStdString();
                EXPECT_TRUE(QFileInfo::exists(folder + u'/' + kept));
                // Removed from the record: the file stays all the same.
                frame->ShowStored(copy);
                frame->cmdRemove->click();
                frame->WriteDone();
                EXPECT_TRUE(QFileInfo::exists(folder + u'/' + copy)) << copy.toStdString();
            }
        Forms::UnloadAllForms();
        QApplication::processEvents();
    }
    // Items, employees, program cards and design cards at least, over the three picture folders.
    EXPECT_GE(frames, 4);
    EXPECT_GE(folders.size(), 3);
}

} // namespace
