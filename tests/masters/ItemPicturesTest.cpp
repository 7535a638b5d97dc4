/*
 * Checks how a chosen picture is copied into the pictures folder under a random number, found
 * again by name and removed. Chosen writes a source file, Numbers fixes the numbers StoreCopy will
 * draw, and Stored lists what the folder holds afterwards. A copy that cannot be made is expected
 * to throw PictureError and leave no file behind.
 */
#include "masters/ItemPictures.h"

#include "TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

class ItemPicturesTest : public ProgramFolderTest {
protected:
    void TearDown() override
    {
        // The number source outlasts a test, so an empty one puts the random numbers back before
        // the next test runs.
        ItemPictures::SetNumberSource({});
        ProgramFolderTest::TearDown();
    }
    QString Chosen(const QString& name, const QByteArray& bytes = "picture bytes")
    {
        const QString path = TempPath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    void Numbers(std::vector<quint32> numbers)
    {
        // The queue is shared so that copies of the lambda draw from one list. A test must give at
        // least as many numbers as are drawn, since front() needs an element.
        auto queue = std::make_shared<std::vector<quint32>>(std::move(numbers));
        ItemPictures::SetNumberSource([queue] {
            const quint32 n = queue->front();
            queue->erase(queue->begin());
            return n;
        });
    }
    QStringList Stored() const { return QDir(ItemPictures::Folder()).entryList(QDir::Files, QDir::Name); }
};

TEST_F(ItemPicturesTest, TheExtensionIsTheNamesLettersAndDigitsOnly)
{
    // Characters other than plain letters and digits are dropped and do not end the extension:
    // "j-p g" gives "jpg" and "é1" gives "1". Letter case is kept.
    const std::pair<const char*, const char*> cases[] = {
        { "/home/a/photo.jpg", "jpg" },
        { "/home/a/photo.tar.BMP", "BMP" },
        { "/home/a/photo", "" },
        { "/home/a/photo.", "" },
        { "/home/a/x.j/../../pg", "" }, // a path, not a name: the last name has no point
        { "/home/a/x.j-p g", "jpg" },
        { "/home/a/x.é1", "1" },
    };
    for (const auto& [path, ext] : cases)
        EXPECT_EQ(ItemPictures::ExtensionOf(QString::fromUtf8(path)), QString::fromLatin1(ext)) << path;
}

TEST_F(ItemPicturesTest, ACopyTakesAFreeNumberAndTheChosenBytes)
{
    QFile taken(ItemPictures::Folder() + QStringLiteral("/5.JPG")); // taken, whatever the case
    taken.open(QIODevice::WriteOnly);
    taken.close();
    // 5 is passed over because 5.JPG exists, although the new name would be 5.jpg, and the next
    // number is taken.
    Numbers({ 5, 999999999 });
    const QString name = ItemPictures::StoreCopy(Chosen(QStringLiteral("cloth.jpg"), "JPEGDATA"));
    EXPECT_EQ(name, QStringLiteral("999999999.jpg"));
    QFile stored(ItemPictures::Folder() + u'/' + name);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), QByteArray("JPEGDATA"));
    EXPECT_EQ(ItemPictures::ExistingPath(name), stored.fileName());
}

TEST_F(ItemPicturesTest, RandomNamesAreInTheirRange)
{
    const QRegularExpression pattern(QStringLiteral("^[1-9][0-9]{0,8}\\.bmp$"));
    const QString chosen = Chosen(QStringLiteral("a.bmp"));
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(pattern.match(ItemPictures::StoreCopy(chosen)).hasMatch());
    // Twenty files mean that no copy took a name already used.
    EXPECT_EQ(Stored().size(), 20);
}

TEST_F(ItemPicturesTest, NothingIsLeftWhenTheCopyCannotBeMade)
{
    // No folder: it is not made.
    const QString chosen = Chosen(QStringLiteral("a.bmp"));
    QDir(ItemPictures::Folder()).removeRecursively();
    EXPECT_THROW(ItemPictures::StoreCopy(chosen), ItemPictures::PictureError);
    EXPECT_FALSE(QFileInfo::exists(ItemPictures::Folder()));
    // The folder is put back so that the next failure comes from the missing source alone.
    QDir().mkpath(ItemPictures::Folder());
    // A chosen file that is gone.
    EXPECT_THROW(ItemPictures::StoreCopy(TempPath(QStringLiteral("gone.bmp"))), ItemPictures::PictureError);
    EXPECT_TRUE(Stored().isEmpty());
}

TEST_F(ItemPicturesTest, OnlyPlainNamesInsideTheFolderAreFoundOrTakenBack)
{
    // A real file, so the empty path returned for its full name is a refusal and not a sign that
    // the file is missing.
    const QString outside = Chosen(QStringLiteral("7.bmp"));
    EXPECT_EQ(ItemPictures::ExistingPath(QStringLiteral("../7.bmp")), QString());
    EXPECT_EQ(ItemPictures::ExistingPath(outside), QString());
    EXPECT_EQ(ItemPictures::ExistingPath(QString()), QString());
    ItemPictures::RemoveCopy(QStringLiteral("../7.bmp"));
    EXPECT_TRUE(QFileInfo::exists(outside));
    Numbers({ 42 });
    const QString name = ItemPictures::StoreCopy(outside);
    ItemPictures::RemoveCopy(name);
    EXPECT_TRUE(Stored().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(outside));
}

} // namespace
