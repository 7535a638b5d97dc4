/*
 * Stores copies of chosen picture files under random numbers and finds them again by name.
 * StoreCopy takes its folder from Folder, its extension from ExtensionOf and its number from
 * NextNumber, and answers the bare file name. ExistingPath turns such a name back into a full
 * path, and RemoveCopy undoes a StoreCopy. The number source is one function shared by the whole
 * program.
 */
#include "masters/ItemPictures.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace ItemPictures {

namespace {

std::function<quint32()>& NumberSource()
{
    // Built on first use and empty until SetNumberSource fills it; NextNumber then draws from Qt's
    // generator.
    static std::function<quint32()> source;
    return source;
}

quint32 NextNumber()
{
    if (NumberSource())
        return NumberSource()();
    // The upper bound is exclusive, so the highest number is 999999999.
    return QRandomGenerator::global()->bounded(quint32(1), quint32(1000000000));
}

// Both kinds of slash are refused whatever the platform, so a name cannot lead into another
// folder.
bool IsPlainName(const QString& name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..")
        && !name.contains(u'/') && !name.contains(u'\\');
}

// A name of a file in the folder, without regard to letter case.
QString InFolder(const QString& folder, const QString& name)
{
    return Paths::Resolve(folder, name);
}

const QString NotCopied = QStringLiteral("Picture Could Not Be Copied Into ItemImages...");

} // namespace

QString Folder()
{
    return Paths::Resolve(Paths::ProgramFolder(), QStringLiteral("ItemImages"));
}

QString ExtensionOf(const QString& chosenPath)
{
    const QString suffix = QFileInfo(chosenPath).suffix();
    QString extension;
    // Only ASCII letters and digits pass: "photo.jp-g" gives "jpg", and a suffix of other
    // characters alone gives "".
    for (const QChar c : suffix)
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            extension += c;
    return extension;
}

QString StoreCopy(const QString& chosenPath)
{
    const QString folder = Folder();
    if (!QFileInfo(folder).isDir())
        throw PictureError(
            QStringLiteral("ItemImages Folder Not Found...\r\n") + QDir::toNativeSeparators(folder));
    const QString extension = ExtensionOf(chosenPath);
    if (extension.isEmpty())
        throw PictureError(NotCopied + QStringLiteral("\r\nThe chosen file has no extension."));
    QFile source(chosenPath);
    if (!source.open(QIODevice::ReadOnly))
        throw PictureError(NotCopied + QStringLiteral("\r\n") + source.errorString());

    // Both ways to draw again come before the first read, so the source is still at its start when
    // the copying begins.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QString name = QString::number(NextNumber()) + u'.' + extension;
        if (QFileInfo::exists(InFolder(folder, name)))
            continue;
        QFile target(folder + u'/' + name);
        if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (target.exists())
                continue; // taken at this moment by another workstation
            throw PictureError(NotCopied + QStringLiteral("\r\n") + target.errorString());
        }
        // Copies in pieces of 65536 bytes; a read error or a short write ends the loop.
        bool ok = true;
        while (ok && !source.atEnd()) {
            const QByteArray chunk = source.read(1 << 16);
            ok = source.error() == QFileDevice::NoError && target.write(chunk) == chunk.size();
        }
        // Closing writes out what is still buffered, so a write error may show only here and is
        // checked once more.
        target.close();
        ok = ok && target.error() == QFileDevice::NoError;
        if (!ok) {
            const QString reason
                = source.error() != QFileDevice::NoError ? source.errorString() : target.errorString();
            // The half-written file goes before the error is thrown.
            target.remove();
            throw PictureError(NotCopied + QStringLiteral("\r\n") + reason);
        }
        return name;
    }
    throw PictureError(NotCopied + QStringLiteral("\r\nNo free picture number was found."));
}

void RemoveCopy(const QString& name)
{
    // Only a name this module makes, inside the folder.
    static const QRegularExpression fresh(QStringLiteral("^[1-9][0-9]{0,8}\\.[A-Za-z0-9]+$"));
    // "123456789.jpg" matches; "0.jpg", "logo.jpg" and any name with a slash do not.
    if (!fresh.match(name).hasMatch())
        return;
    QFile::remove(Folder() + u'/' + name);
}

QString ExistingPath(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (!IsPlainName(trimmed))
        return {};
    const QString folder = Folder();
    const QString path = InFolder(folder, trimmed);
    // Checked again on the resolved path, and a folder of that name does not count as a picture.
    if (!Paths::IsInside(folder, path) || !QFileInfo(path).isFile())
        return {};
    return path;
}

void SetNumberSource(std::function<quint32()> source)
{
    NumberSource() = std::move(source);
}

} // namespace ItemPictures
