#include "platform/Log.h"

#include "platform/Paths.h"
#include "platform/ProtectedFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QtGlobal>

namespace Log {

QString FilePath()
{
    return QDir(Paths::ProgramFolder()).filePath(QStringLiteral("takabooks.log"));
}

bool Write(const QString& detail)
{
    const QString line
        = QStringLiteral("%1 %2-%3 %4")
              .arg(QDateTime::currentDateTime().toString(Qt::ISODate), QSysInfo::machineHostName())
              .arg(QCoreApplication::applicationPid())
              .arg(QString(detail).replace(u'\n', u' '));
    qWarning("%s", qPrintable(line));
    // Several workstations may share the program folder: each line is appended whole. It names
    // companies and their folders: made with the company files' mode, never written through a link.
    QFile f(FilePath());
    if (!ProtectedFiles::OpenToAppend(f).Ok())
        return false;
    const QByteArray bytes = line.toUtf8() + '\n';
    return f.write(bytes) == bytes.size() && f.flush();
}

} // namespace Log
