#include "db/PresenceMarker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <csignal>

namespace PresenceMarker {
namespace {

QString Host()
{
    QString host = QSysInfo::machineHostName();
    host.replace(u'-', u'_').replace(u'/', u'_');
    return host.isEmpty() ? QStringLiteral("host") : host;
}

QString PresenceMarkerFolder(const QString& companyFolder)
{
    return companyFolder + QStringLiteral("/inuse");
}

bool ProcessGone(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

QString OwnName()
{
    return Host() + u'-' + QString::number(QCoreApplication::applicationPid());
}

bool Create(const QString& companyFolder)
{
    QDir().mkpath(PresenceMarkerFolder(companyFolder));
    QFile f(PresenceMarkerFolder(companyFolder) + u'/' + OwnName());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QCoreApplication::applicationFilePath().toUtf8());
    return true;
}

void Remove(const QString& companyFolder)
{
    QFile::remove(PresenceMarkerFolder(companyFolder) + u'/' + OwnName());
}

QStringList Others(const QString& companyFolder)
{
    QStringList others;
    const QString own = OwnName();
    const QString hostPrefix = Host() + u'-';
    for (const QString& name : QDir(PresenceMarkerFolder(companyFolder)).entryList(QDir::Files)) {
        if (name == own)
            continue;
        // A program of this machine that ended without closing the company left its marker.
        if (name.startsWith(hostPrefix) && ProcessGone(name.mid(hostPrefix.size()).toLongLong())) {
            QFile::remove(PresenceMarkerFolder(companyFolder) + u'/' + name);
            continue;
        }
        others << name;
    }
    return others;
}

bool LeftByEndedProgram(const QString& name)
{
    const QString hostPrefix = Host() + u'-';
    if (!name.startsWith(hostPrefix))
        return false;
    qsizetype end = hostPrefix.size();
    while (end < name.size() && name[end].isDigit())
        ++end;
    if (end == hostPrefix.size() || (end < name.size() && name[end] != u'-' && name[end] != u'.'))
        return false;
    return ProcessGone(name.mid(hostPrefix.size(), end - hostPrefix.size()).toLongLong());
}

bool Clear(const QString& companyFolder, const QString& marker)
{
    if (marker.contains(u'/') || marker.startsWith(u'.'))
        return false;
    return QFile::remove(PresenceMarkerFolder(companyFolder) + u'/' + marker);
}

} // namespace PresenceMarker
