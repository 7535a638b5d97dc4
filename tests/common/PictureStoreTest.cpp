#include "common/PictureStore.h"

#include "TestFixtures.h"
#include "Waits.h"
#include "platform/Paths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QRegularExpression>
#include <QtEndian>

#include <chrono>
#include <future>
#include <sys/stat.h>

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
    static QByteArray Encoded(int width, int height, const char* format = "JPG")
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }
    // A PNG chunk: length, type, data and the CRC-32 of type and data.
    static QByteArray PngChunk(const QByteArray& type, const QByteArray& data)
    {
        const QByteArray body = type + data;
        quint32 sum = 0xFFFFFFFFu;
        for (const char byte : body) {
            sum ^= quint8(byte);
            for (int bit = 0; bit < 8; ++bit)
                sum = (sum >> 1) ^ (0xEDB88320u & (0u - (sum & 1u)));
        }
        QByteArray length(4, 0), crc(4, 0);
        qToBigEndian(quint32(data.size()), length.data());
        qToBigEndian(~sum, crc.data());
        return length + body + crc;
    }
    // A PNG whose header claims the size, with a few bytes that are no picture after it.
    static QByteArray PngHeader(quint32 width, quint32 height)
    {
        QByteArray header(8, 0);
        qToBigEndian(width, header.data());
        qToBigEndian(height, header.data() + 4);
        header += QByteArray("\x08\x06\x00\x00\x00", 5); // 8 bits RGBA, not interlaced
        return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", "junk")
            + PngChunk("IEND", {});
    }
    // A file of the size whose first bytes are a small picture; the rest is a hole, so it takes
    // no room on the disk.
    QString Sparse(const QString& name, qint64 size)
    {
        const QString path = Chosen(name, Encoded(16, 16));
        QFile f(path);
        f.resize(size);
        return path;
    }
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

// A named pipe chosen as the picture, in the program folder or outside it: refused at once and
// named, never waited on (a reader of a pipe waits until something writes into it).
TEST_F(PictureStoreTest, ANamedPipeChosenAsThePictureIsRefusedAtOnce)
{
    for (const QString& pipe :
        QStringList { TempPath(QStringLiteral("pipe.jpg")), ProgramFolder() + QStringLiteral("/pipe.jpg") }) {
        SCOPED_TRACE(pipe.toStdString());
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0660), 0);
        auto copy = std::async(std::launch::async, [this, pipe]() -> QString {
            try {
                Store.StoreCopy(pipe);
                return QStringLiteral("copied");
            } catch (const PictureStore::PictureError& e) {
                return e.Message();
            }
        });
        if (copy.wait_for(std::chrono::milliseconds(Wait::Ms(Wait::DefaultMs)))
            != std::future_status::ready) {
            ADD_FAILURE() << "the copy waits on the pipe";
            // A writer that comes and goes lets the waiting reader end.
            QFile writer(pipe);
            writer.open(QIODevice::WriteOnly);
        }
        const QString told = copy.get();
        EXPECT_TRUE(told.contains(QStringLiteral("a named pipe, not a file"))) << told.toStdString();
        EXPECT_TRUE(Stored().isEmpty());
    }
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

// A chosen file is a picture only when it decodes to the end within a photo's size: a header
// alone, a cut file or a file far larger than any photo is refused with its message.
TEST_F(PictureStoreTest, APictureMustDecodeWholeWithinAPhotosSize)
{
    const QByteArray jpeg = Encoded(300, 200);
    ASSERT_GT(jpeg.size(), 1000);
    // Its scans written one after another, as cameras and editors often save them.
    QByteArray progressive;
    {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QBuffer buffer(&progressive);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "JPG");
        writer.setProgressiveScanWrite(true);
        ASSERT_TRUE(writer.write(image));
    }
    // A BMP whose header claims ten times the rows the file holds.
    QByteArray tallBmp = Encoded(40, 30, "BMP");
    ASSERT_EQ(quint8(tallBmp.at(22)), 30);
    tallBmp[22] = char(44);
    tallBmp[23] = char(1);
    const struct {
        QString Path;
        QString Refusal;
    } cases[] = {
        { Chosen(QStringLiteral("whole.jpg"), jpeg), QString() },
        { Chosen(QStringLiteral("whole.bmp"), Encoded(40, 30, "BMP")), QString() },
        { Chosen(QStringLiteral("progressive.jpg"), progressive), QString() },
        { Chosen(QStringLiteral("trailer.jpg"), jpeg + QByteArray(64, '\0')), QString() },
        { Chosen(QStringLiteral("cut.jpg"), jpeg.left(200)), PictureStore::NotAPicture },
        { Chosen(QStringLiteral("half.jpg"), jpeg.left(jpeg.size() / 2)), PictureStore::CutShort },
        { Chosen(QStringLiteral("halfprogressive.jpg"), progressive.left(progressive.size() / 2)),
            PictureStore::CutShort },
        { Chosen(QStringLiteral("tall.bmp"), tallBmp), PictureStore::CutShort },
        { Chosen(QStringLiteral("header.png"), PngHeader(300, 200)), PictureStore::NotAPicture },
        { Chosen(QStringLiteral("huge.png"), PngHeader(20000, 20000)), PictureStore::TooLarge },
        { Sparse(QStringLiteral("big.jpg"), 200 << 20), PictureStore::TooLarge },
        { Sparse(QStringLiteral("limit.jpg"), PictureStore::MaxFileBytes), QString() },
        { Chosen(QStringLiteral("notes.jpg"), "not a picture"), PictureStore::NotAPicture },
        { Chosen(QStringLiteral("whole"), jpeg), PictureStore::NotAPicture }, // no extension
        { TempPath(QStringLiteral("gone.jpg")), PictureStore::NotAPicture },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PictureStore::Refusal(c.Path), c.Refusal) << c.Path.toStdString();
        EXPECT_EQ(PictureStore::IsPicture(c.Path), c.Refusal.isEmpty()) << c.Path.toStdString();
    }
}

TEST_F(PictureStoreTest, AFileFarLargerThanAPhotoIsNotCopied)
{
    const QString big = Sparse(QStringLiteral("big.jpg"), PictureStore::MaxFileBytes + 1);
    try {
        Store.StoreCopy(big);
        ADD_FAILURE() << "copied";
    } catch (const PictureStore::PictureError& e) {
        EXPECT_EQ(e.Message(), PictureStore::TooLarge);
    }
    EXPECT_TRUE(Stored().isEmpty());
}

// A picture is read at the size it is shown at, never larger than the file's own.
TEST_F(PictureStoreTest, APictureIsReadFittedIntoItsBox)
{
    const struct {
        int W, H;
        QSize Box, Read;
    } cases[] = {
        { 4000, 3000, QSize(133, 133), QSize(133, 99) },
        { 600, 1200, QSize(200, 200), QSize(100, 200) },
        { 20, 10, QSize(200, 200), QSize(20, 10) },
    };
    for (const auto& c : cases) {
        const QString path = Chosen(QStringLiteral("p%1x%2.jpg").arg(c.W).arg(c.H), Encoded(c.W, c.H));
        EXPECT_EQ(PictureStore::ReadFitted(path, c.Box).size(), c.Read) << c.W << "x" << c.H;
    }
    EXPECT_TRUE(PictureStore::ReadFitted(
        Chosen(QStringLiteral("cut.jpg"), Encoded(300, 200).left(200)), QSize(100, 100))
                    .isNull());
}

} // namespace
