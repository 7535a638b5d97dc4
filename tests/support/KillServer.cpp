#include "KillServer.h"

#include "TestFolders.h"
#include "Waits.h"

KillServer::KillServer(const QString& program, const QStringList& arguments)
{
    process_.setProgram(TestProgram(program));
    process_.setArguments(arguments);
    process_.start();
}

QStringList KillServer::Run(int step)
{
    process_.write(QStringLiteral("GO %1\n").arg(step).toLatin1());
    process_.waitForBytesWritten(Wait::Ms(10000));
    QStringList lines;
    for (QString line = ReadLine(); !line.isEmpty(); line = ReadLine()) {
        lines << line;
        if (line == QStringLiteral("EXIT"))
            break;
    }
    return lines;
}

int KillServer::Steps(const QStringList& lines)
{
    const QStringList counted = lines.filter(QStringLiteral("STEPS "));
    return counted.size() == 1 ? counted[0].mid(6).toInt() : 0;
}

bool KillServer::Finish()
{
    process_.closeWriteChannel();
    return process_.waitForFinished(Wait::Ms(10000));
}

// A line the program writes, waited for; empty when none comes. A billing run under the address
// sanitizer on a busy machine takes many seconds between two lines; a hung one never writes.
QString KillServer::ReadLine()
{
    while (!process_.canReadLine())
        if (!process_.waitForReadyRead(Wait::Ms(120000)))
            return {};
    return QString::fromUtf8(process_.readLine()).trimmed();
}
