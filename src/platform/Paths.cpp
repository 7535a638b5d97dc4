/*
 * Works out where the program's folders and files are and answers questions about paths. The
 * environment comes first, then the user's configuration, then built-in defaults; nothing is
 * cached here, so each call sees the settings as they are. Company paths go through Resolve(),
 * which forgives letter case and keeps ".." under its base. The functions only look and build
 * names: none of them creates a file or folder.
 */
#include "platform/Paths.h"

#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <fcntl.h>
#include <unistd.h>

namespace Paths {
namespace {

// A variable that is unset and one set to nothing both come back empty, so callers treat them
// alike and go on to their default.
QString Env(const char* name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

QString HomeFolder()
{
    const QString home = Env("HOME");
    return home.isEmpty() ? QDir::homePath() : home;
}

QString ConfigHome()
{
    const QString xdg = Env("XDG_CONFIG_HOME");
    return xdg.isEmpty() ? HomeFolder() + QStringLiteral("/.config") : xdg;
}

QString DataHome()
{
    const QString xdg = Env("XDG_DATA_HOME");
    return xdg.isEmpty() ? HomeFolder() + QStringLiteral("/.local/share") : xdg;
}

} // namespace

QString UserConfigFile()
{
    return ConfigHome() + QStringLiteral("/TakaBooks/TakaBooks.conf");
}

QString ProgramFolder()
{
    QString folder = Env("TAKABOOKS_HOME");
    if (folder.isEmpty())
        folder = IniFile::ReadIniValue(
            QStringLiteral("General"), QStringLiteral("ProgramFolder"), UserConfigFile());
    if (folder.isEmpty())
        folder = DataHome() + QStringLiteral("/TakaBooks");
    return QDir::cleanPath(folder);
}

QString InstallFolder()
{
    const QString forced = Env("TAKABOOKS_INSTALL");
    if (!forced.isEmpty())
        return QDir::cleanPath(forced);
    const QString appDir = QCoreApplication::applicationDirPath();
    // The template database marks an install folder: found beside the executable, that folder is
    // taken, as when the program runs from where it was unpacked.
    if (QFileInfo::exists(appDir + QStringLiteral("/DATA.Zorb")))
        return appDir;
    return QDir::cleanPath(appDir + QStringLiteral("/../share/takabooks"));
}

QString ExitBackupFolder()
{
    return HomeFolder() + QStringLiteral("/ZorbBackup");
}

QString DocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return QDir::cleanPath(documents);
    return QDir::cleanPath(HomeFolder());
}

QString ProposedFile(const QString& title, const QString& suffix)
{
    static const QRegularExpression unfit(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    // Unfit characters are replaced before the blanks are tidied, so a line break becomes "_" and
    // not a space. "Sales: 05/2024" gives "Sales_ 05_2024".
    QString name = QString(title).replace(unfit, QStringLiteral("_")).simplified();
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        name = QStringLiteral("Report");
    return DocumentsFolder() + u'/' + name + suffix;
}

QString Resolve(const QString& base, const QString& relative)
{
    QString path = QDir::cleanPath(base);
    const QStringList parts = QString(relative).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    const QString root = path;
    for (const QString& part : parts) {
        if (part == QStringLiteral("."))
            continue;
        if (part == QStringLiteral("..")) {
            // Climbing stops at the base: under /srv/books, "RPTFiles\..\..\52.rpt" goes down, up,
            // stays, and ends as /srv/books/52.rpt. The step up is made on the text of the path,
            // without following links.
            if (path != root)
                path = QFileInfo(path).path();
            continue;
        }
        QString match = part;
        QDir dir(path);
        // An exact name wins, and the folder is listed only when there is none; the first entry
        // that differs by case alone is then taken. In a folder that does not exist the list is
        // empty and the part stays as written.
        if (!QFileInfo::exists(path + u'/' + part)) {
            const QStringList entries
                = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& e : entries)
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    match = e;
                    break;
                }
        }
        path += u'/' + match;
    }
    return path;
}

// A path that does not exist answers false, even where its folder would let it be made.
bool MayWrite(const QString& path)
{
    // The effective (file-system) rights, as opening the file would use them.
    return faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

bool MayRead(const QString& path)
{
    return faccessat(AT_FDCWD, QFile::encodeName(path).constData(), R_OK, AT_EACCESS) == 0;
}

bool IsInside(const QString& base, const QString& path)
{
    auto canonical = [](const QString& p) {
        // Resolve as far as the path exists, then append the rest as written.
        QFileInfo info(p);
        QString existing = QDir::cleanPath(info.absoluteFilePath());
        QString tail;
        // With only /data there, /data/new/x is cut back to /data and the tail grows to "/new/x",
        // so a path can be judged before it is made.
        while (!QFileInfo::exists(existing) && existing != QStringLiteral("/")) {
            tail = u'/' + QFileInfo(existing).fileName() + tail;
            existing = QFileInfo(existing).path();
        }
        QString c = QFileInfo(existing).canonicalFilePath();
        if (c.isEmpty())
            c = existing;
        // Cleaned again because a root of "/" joined to "/new" would give "//new".
        return QDir::cleanPath(c + tail);
    };
    const QString b = canonical(base);
    const QString p = canonical(path);
    // The added "/" keeps /srv/books2 from passing as inside /srv/books.
    return p == b || p.startsWith(b + u'/');
}

// An empty name, or one of blanks, gives the program folder itself, so check the name with
// IsValidFolderName() first where that matters.
QString CompanyFolder(const QString& folderName)
{
    // Company folders made on a system that ignores case are found whatever their case.
    return Resolve(ProgramFolder(), folderName.trimmed());
}

QString CompanyDatabase(const QString& folderName)
{
    return CompanyFolder(folderName) + QStringLiteral("/DATA.Zorb");
}

QString TemplateDatabase()
{
    return InstallFolder() + QStringLiteral("/DATA.Zorb");
}

QString CompanyListDatabase()
{
    return ProgramFolder() + QStringLiteral("/dlf.Zorb");
}

QString ConfigFile()
{
    return ProgramFolder() + QStringLiteral("/config.ini");
}

bool IsValidFolderName(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9 ]{1,15}$"));
    const QString t = name.trimmed();
    return !t.isEmpty() && re.match(t).hasMatch();
}

// Must allow the same characters as the pattern in IsValidFolderName(); the length and the outer
// blanks are judged only there.
bool IsFolderCharacter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u' ';
}

} // namespace Paths
