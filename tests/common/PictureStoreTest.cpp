#include "common/PictureStore.h"

#include "TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

class PictureStoreTest : public ProgramFolderTest {
protected:
    const PictureStore Store { QStringLiteral("ItemImages") };
    void TearDown() override
    {
        PictureStore::SetNumberSource({});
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
        auto queue = std::make_shared<std::vector<quint32>>(std::move(numbers));
        PictureStore::SetNumberSource([queue] {
            const quint32 n = queue->front();
            queue->erase(queue->begin());
            return n;
        });
    }
    QStringList Stored() const { return QDir(Store.Folder()).entryList(QDir::Files, QDir::Name); }
};

TEST_F(PictureStoreTest, TheExtensionIsTheNamesLettersAndDigitsOnly)
{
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
        EXPECT_EQ(PictureStore::ExtensionOf(QString::fromUtf8(path)), QString::fromLatin1(ext)) << path;
}

TEST_F(PictureStoreTest, ACopyTakesAFreeNumberAndTheChosenBytes)
{
    QFile taken(Store.Folder() + QStringLiteral("/5.JPG")); // taken, whatever the case
    taken.open(QIODevice::WriteOnly);
    taken.close();
    Numbers({ 5, 999999999 });
    const QString name = Store.StoreCopy(Chosen(QStringLiteral("cloth.jpg"), "JPEGDATA"));
    EXPECT_EQ(name, QStringLiteral("999999999.jpg"));
    QFile stored(Store.Folder() + u'/' + name);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), QByteArray("JPEGDATA"));
    EXPECT_EQ(Store.ExistingPath(name), stored.fileName());
}

TEST_F(PictureStoreTest, RandomNamesAreInTheirRange)
{
    const QRegularExpression pattern(QStringLiteral("^[1-9][0-9]{0,8}\\.bmp$"));
    const QString chosen = Chosen(QStringLiteral("a.bmp"));
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(pattern.match(Store.StoreCopy(chosen)).hasMatch());
    EXPECT_EQ(Stored().size(), 20);
}

TEST_F(PictureStoreTest, NothingIsLeftWhenTheCopyCannotBeMade)
{
    // No folder: it is not made.
    const QString chosen = Chosen(QStringLiteral("a.bmp"));
    QDir(Store.Folder()).removeRecursively();
    EXPECT_THROW(Store.StoreCopy(chosen), PictureStore::PictureError);
    EXPECT_FALSE(QFileInfo::exists(Store.Folder()));
    QDir().mkpath(Store.Folder());
    // A chosen file that is gone.
    EXPECT_THROW(Store.StoreCopy(TempPath(QStringLiteral("gone.bmp"))), PictureStore::PictureError);
    EXPECT_TRUE(Stored().isEmpty());
}

TEST_F(PictureStoreTest, OnlyPlainNamesInsideTheFolderAreFoundOrTakenBack)
{
    const QString outside = Chosen(QStringLiteral("7.bmp"));
    EXPECT_EQ(Store.ExistingPath(QStringLiteral("../7.bmp")), QString());
    EXPECT_EQ(Store.ExistingPath(outside), QString());
    EXPECT_EQ(Store.ExistingPath(QString()), QString());
    Store.RemoveCopy(QStringLiteral("../7.bmp"));
    EXPECT_TRUE(QFileInfo::exists(outside));
    Numbers({ 42 });
    const QString name = Store.StoreCopy(outside);
    Store.RemoveCopy(name);
    EXPECT_TRUE(Stored().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(outside));
}

TEST_F(PictureStoreTest, EachStoreKeepsToItsOwnFolder)
{
    const PictureStore images(QStringLiteral("Images"));
    Numbers({ 8 });
    const QString name = images.StoreCopy(Chosen(QStringLiteral("card.gif")));
    EXPECT_EQ(name, QStringLiteral("8.gif"));
    EXPECT_FALSE(images.ExistingPath(name).isEmpty());
    EXPECT_TRUE(Store.ExistingPath(name).isEmpty());
    EXPECT_TRUE(Stored().isEmpty());
    QDir(images.Folder()).removeRecursively();
    try {
        images.StoreCopy(Chosen(QStringLiteral("card.gif")));
        ADD_FAILURE() << "no folder, no copy";
    } catch (const PictureStore::PictureError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Images Folder Not Found...")));
    }
}

} // namespace
