#include "common/PictureStore.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRandomGenerator>
#include <QRegularExpression>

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

} // namespace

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

bool PictureStore::IsPicture(const QString& path)
{
    QImageReader reader(path);
    return !ExtensionOf(path).isEmpty() && reader.canRead();
}

QString PictureStore::StoreCopy(const QString& chosenPath) const
{
    const QString folder = Folder();
    if (!QFileInfo(folder).isDir())
        throw PictureError(
            folderName_ + QStringLiteral(" Folder Not Found...\r\n") + QDir::toNativeSeparators(folder));
    const QString notCopied
        = QStringLiteral("Picture Could Not Be Copied Into ") + folderName_ + QStringLiteral("...");
    const QString extension = ExtensionOf(chosenPath);
    if (extension.isEmpty())
        throw PictureError(notCopied + QStringLiteral("\r\nThe chosen file has no extension."));
    QFile source(chosenPath);
    if (!source.open(QIODevice::ReadOnly))
        throw PictureError(notCopied + QStringLiteral("\r\n") + source.errorString());

    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QString name = QString::number(NextNumber()) + u'.' + extension;
        if (QFileInfo::exists(Paths::Resolve(folder, name)))
            continue;
        QFile target(folder + u'/' + name);
        if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (target.exists())
                continue; // taken at this moment by another workstation
            throw PictureError(notCopied + QStringLiteral("\r\n") + target.errorString());
        }
        bool ok = true;
        while (ok && !source.atEnd()) {
            const QByteArray chunk = source.read(1 << 16);
            ok = source.error() == QFileDevice::NoError && target.write(chunk) == chunk.size();
        }
        target.close();
        ok = ok && target.error() == QFileDevice::NoError;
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
    static const QRegularExpression fresh(QStringLiteral("^[1-9][0-9]{0,8}\\.[A-Za-z0-9]+$"));
    if (!fresh.match(name).hasMatch())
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
