#include "common/PictureStore.h"

#include "platform/Paths.h"
#include "platform/ProtectedFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageIOHandler>
#include <QImageReader>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdlib>

namespace {

std::function<quint32()>& NumberSource()
{
    static std::function<quint32()> source;
    return source;
}

quint32 NextNumber()
{
    if (NumberSource())
        return NumberSource()();
    return QRandomGenerator::global()->bounded(quint32(1), quint32(1000000000));
}

bool IsPlainName(const QString& name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..")
        && !name.contains(u'/') && !name.contains(u'\\');
}

// Only names StoreCopy makes are ever removed.
bool IsStoredName(const QString& name)
{
    static const QRegularExpression fresh(QStringLiteral("^[1-9][0-9]{0,8}\\.[A-Za-z0-9]+$"));
    return fresh.match(name).hasMatch();
}

// A JPEG runs from its start marker through its segments and scans to its end marker; the
// decoder fills in whatever a cut file lacks, so the walk tells whether the file is whole. Inside
// a scan a 0xFF byte is followed by 0x00 or a restart marker; any other marker ends the scan.
bool JpegReachesItsEnd(const QByteArray& d)
{
    const auto at = [&d](qsizetype i) { return quint8(d.at(i)); };
    if (d.size() < 4 || at(0) != 0xFF || at(1) != 0xD8)
        return false;
    qsizetype i = 2;
    while (i + 1 < d.size()) {
        if (at(i) != 0xFF)
            return false;
        const quint8 marker = at(i + 1);
        if (marker == 0xFF) {
            ++i; // fill byte
            continue;
        }
        if (marker == 0xD9)
            return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        if (i + 3 >= d.size())
            return false;
        const qsizetype length = (qsizetype(at(i + 2)) << 8) | at(i + 3);
        if (length < 2)
            return false;
        i += 2 + length;
        if (marker != 0xDA)
            continue;
        // The scan's coded data, up to the next marker.
        while (i + 1 < d.size()) {
            if (at(i) == 0xFF && at(i + 1) != 0x00 && !(at(i + 1) >= 0xD0 && at(i + 1) <= 0xD7))
                break;
            ++i;
        }
    }
    return false;
}

// An uncompressed BMP holds every row its header claims.
bool BmpHoldsItsRows(const QByteArray& d)
{
    if (d.size() < 30 || d.at(0) != 'B' || d.at(1) != 'M')
        return false;
    const auto le = [&d](int i, int n) {
        quint32 v = 0;
        for (int k = n - 1; k >= 0; --k)
            v = (v << 8) | quint8(d.at(i + k));
        return v;
    };
    const quint32 offset = le(10, 4);
    const quint32 headerSize = le(14, 4);
    qint64 width, height;
    int bits;
    quint32 compression = 0;
    if (headerSize == 12) {
        width = le(18, 2);
        height = le(20, 2);
        bits = int(le(24, 2));
    } else {
        if (d.size() < 34)
            return false;
        width = qint32(le(18, 4));
        height = qint32(le(22, 4));
        bits = int(le(28, 2));
        compression = le(30, 4);
    }
    // Run-length coded rows end with their own marker, which the decoder looks for.
    if (compression != 0 && compression != 3 && compression != 6)
        return true;
    const qint64 stride = ((std::abs(width) * bits + 31) / 32) * 4;
    return qint64(offset) + stride * std::abs(height) <= d.size();
}

// Whether the file holds the whole picture its header describes, for the formats whose decoder
// answers a cut file with a picture made up where the file ends.
bool HoldsWholePicture(const QByteArray& data, const QByteArray& format)
{
    if (format != "jpeg" && format != "jpg" && format != "bmp")
        return true;
    return format == "bmp" ? BmpHoldsItsRows(data) : JpegReachesItsEnd(data);
}

void PrepareReader(QImageReader& reader)
{
    reader.setAutoTransform(true);
    reader.setAllocationLimit(PictureStore::MaxDecodedMegabytes);
}

} // namespace

const QString PictureStore::NotAPicture = QStringLiteral("Not A Picture File...");
const QString PictureStore::CutShort
    = QStringLiteral("Picture File Is Cut Short Or Damaged. Choose A Whole Copy Of It...");
const QString PictureStore::TooLarge
    = QStringLiteral("Picture Too Large. Choose One Under 64 MB And 64 Million Dots...");

PictureStore::PictureStore(QString folderName)
    : folderName_(std::move(folderName))
{
}

QString PictureStore::Folder() const
{
    return Paths::Resolve(Paths::ProgramFolder(), folderName_);
}

QString PictureStore::ExtensionOf(const QString& chosenPath)
{
    const QString suffix = QFileInfo(chosenPath).suffix();
    QString extension;
    for (const QChar c : suffix)
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            extension += c;
    return extension;
}

QString PictureStore::Refusal(const QString& path)
{
    // Read once, as what it was when opened: only a file, never waited on.
    QFile file(path);
    if (ExtensionOf(path).isEmpty() || !ProtectedFiles::OpenAnyToRead(file).Ok())
        return NotAPicture;
    if (file.size() > MaxFileBytes)
        return TooLarge;
    QBuffer bytes;
    bytes.setData(file.readAll());
    bytes.open(QIODevice::ReadOnly);
    QImageReader reader(&bytes, QFileInfo(path).suffix().toLower().toLatin1());
    PrepareReader(reader);
    if (!reader.canRead())
        return NotAPicture;
    // Checked before decoding: a header may claim any size.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > (qint64(MaxDecodedMegabytes) << 20))
        return TooLarge;
    // Decoded to the end, at most 1024 dots a side: a header alone, or a cut file, is no picture.
    if (size.isValid() && (size.width() > 1024 || size.height() > 1024))
        reader.setScaledSize(size.scaled(1024, 1024, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QBuffer sniffed;
    sniffed.setData(bytes.data());
    sniffed.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&sniffed).toLower();
    if (reader.read().isNull())
        return NotAPicture;
    return HoldsWholePicture(bytes.data(), format) ? QString() : CutShort;
}

QImage PictureStore::ReadFitted(const QString& path, const QSize& box)
{
    QFile file(path);
    if (!ProtectedFiles::OpenAnyToRead(file).Ok())
        return {};
    QImageReader reader(&file, QFileInfo(path).suffix().toLower().toLatin1());
    PrepareReader(reader);
    const QSize size = reader.size();
    if (size.isValid() && !box.isEmpty()) {
        // The scaled size is of the picture as stored, before it is turned upright.
        const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        QSize shown = turned ? size.transposed() : size;
        if (shown.width() > box.width() || shown.height() > box.height()) {
            shown = shown.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
            reader.setScaledSize(turned ? shown.transposed() : shown);
        }
    }
    return reader.read();
}

QString PictureStore::StoreCopy(const QString& chosenPath) const
{
    const QString folder = Folder();
    if (!QFileInfo(folder).isDir())
        throw PictureError(
            folderName_ + QStringLiteral(" Folder Not Found...\r\n") + QDir::toNativeSeparators(folder));
    const QString notCopied
        = QStringLiteral("Picture Could Not Be Copied Into ") + folderName_ + QStringLiteral("...");
    // Pictures are kept in the program folder itself, never where a link leads.
    if (!ProtectedFiles::LinkOnTheWay(folder).isEmpty())
        throw PictureError(notCopied + QStringLiteral("\r\n") + ProtectedFiles::Why(ELOOP, folder));
    const QString extension = ExtensionOf(chosenPath);
    if (extension.isEmpty())
        throw PictureError(notCopied + QStringLiteral("\r\nThe chosen file has no extension."));
    QFile source(chosenPath);
    // Only a file is read: a named pipe chosen here would hold the window until something wrote.
    if (const ProtectedFiles::Result read = ProtectedFiles::OpenAnyToRead(source); !read.Ok())
        throw PictureError(notCopied + QStringLiteral("\r\n") + read.Why());
    if (source.size() > MaxFileBytes)
        throw PictureError(TooLarge);

    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QString name = QString::number(NextNumber()) + u'.' + extension;
        if (QFileInfo::exists(Paths::Resolve(folder, name)))
            continue;
        QFile target(folder + u'/' + name);
        if (const ProtectedFiles::Result made = ProtectedFiles::OpenNew(target); !made.Ok()) {
            if (made.Error == EEXIST)
                continue; // taken at this moment by another workstation
            throw PictureError(notCopied + QStringLiteral("\r\n") + made.Why());
        }
        bool ok = true;
        qint64 copied = 0;
        while (ok && !source.atEnd() && copied <= MaxFileBytes) {
            const QByteArray chunk = source.read(1 << 16);
            copied += chunk.size();
            ok = source.error() == QFileDevice::NoError && target.write(chunk) == chunk.size();
        }
        target.close();
        ok = ok && target.error() == QFileDevice::NoError;
        // A file that grew since it was chosen is refused as well.
        if (ok && copied > MaxFileBytes) {
            target.remove();
            throw PictureError(TooLarge);
        }
        if (!ok) {
            const QString reason
                = source.error() != QFileDevice::NoError ? source.errorString() : target.errorString();
            target.remove();
            throw PictureError(notCopied + QStringLiteral("\r\n") + reason);
        }
        return name;
    }
    throw PictureError(notCopied + QStringLiteral("\r\nNo free picture number was found."));
}

void PictureStore::RemoveCopy(const QString& name) const
{
    // Only a name StoreCopy makes, inside the folder.
    if (!IsStoredName(name))
        return;
    QFile::remove(Folder() + u'/' + name);
}

QString PictureStore::ExistingPath(const QString& name) const
{
    const QString trimmed = name.trimmed();
    if (!IsPlainName(trimmed))
        return {};
    const QString folder = Folder();
    const QString path = Paths::Resolve(folder, trimmed);
    if (!Paths::IsInside(folder, path) || !QFileInfo(path).isFile())
        return {};
    return path;
}

void PictureStore::SetNumberSource(std::function<quint32()> source)
{
    NumberSource() = std::move(source);
}
