/*
 * Runs a piece of work with a kill point armed, either once in this process (Main) or in a forked
 * child for each request read from stdin (Serve). Both arm before the work and report the step
 * count after it, so a killed run reports no count.
 */
#include "KillableProgram.h"

#include "KillPoints.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <sys/wait.h>
#include <unistd.h>

namespace KillableProgram {

int Main(int argc, char** argv, int fixed, const char* usage,
    const std::function<void(const QStringList& args)>& work)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < fixed) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return 2;
    }
    try {
        int killAt = 0;
        for (const QString& option : args.mid(fixed))
            if (option.startsWith(QStringLiteral("kill=")))
                killAt = option.mid(5).toInt();
        KillPoints::Arm(killAt);
        work(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("DONE %d\n", KillPoints::Steps());
    std::fflush(stdout);
    return 0;
}

void Serve(const std::function<int()>& work)
{
    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
        if (std::strncmp(line, "GO", 2) != 0)
            continue;
        // "GO 12" gives 12; a "GO" with no number gives 0, which only counts.
        const int step = std::atoi(line + 2);
        // Text still in the buffer would be copied into the child and written twice.
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            int code = 1;
            try {
                KillPoints::Arm(step);
                code = work();
                std::printf("STEPS %d\n", KillPoints::Steps());
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s\n", e.what());
            }
            std::fflush(stdout);
            // Leaves without the exit handlers and static destructors inherited from the parent;
            // it does not flush stdio either, hence the flush before it.
            _exit(code);
        }
        int status = 0;
        // When the fork fails there is nothing to wait for, but "EXIT" still goes out, so the
        // reader is not left waiting.
        if (child > 0)
            waitpid(child, &status, 0);
        std::printf("EXIT\n");
        std::fflush(stdout);
    }
}

} // namespace KillableProgram
