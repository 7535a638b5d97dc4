// Runs the zip backup of a company, for the tests of a backup ended by a signal.
//   zip_backupper <folder> <chosen folder> <percent> <signal>
// The program folder is TAKABOOKS_HOME, the temporary folder TMPDIR. The signal (TERM, HUP, INT
// or KILL) is raised the first time the backup tells a progress of at least <percent>, as the
// system or a user would send it. Writes "DONE <zip or error>" when the backup has ended.
#include "db/CompanyMaintenance.h"
#include "platform/WorkFiles.h"

#include <QCoreApplication>
#include <QMap>
#include <csignal>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: zip_backupper <folder> <chosen folder> <percent> <signal>\n");
        return 2;
    }
    // As the program does at its start.
    WorkFiles::RemoveOnSignals();
    const QMap<QString, int> byName { { QStringLiteral("TERM"), SIGTERM }, { QStringLiteral("HUP"), SIGHUP },
        { QStringLiteral("INT"), SIGINT }, { QStringLiteral("KILL"), SIGKILL } };
    const int percent = args[3].toInt();
    const int signal = byName.value(args[4], 0);
    bool raised = false;
    const auto result = CompanyMaintenance::ZipBackup(args[1], args[2], 1, [&](int p) {
        if (signal != 0 && !raised && p >= percent) {
            raised = true;
            std::raise(signal);
        }
        return true;
    });
    std::printf("DONE %s\n", qPrintable(result.Error.isEmpty() ? result.Path : result.Error));
    return 0;
}
