// What a user waits for after a key, seen from outside the program: runs the command that sends
// the key, then watches the main thread of the given processes (the program and the X server that
// paints its window) until both have slept for the quiet time; prints the milliseconds from the key
// to the last moment either of them ran, and the processor time the program's main thread used in
// them (in the kernel's ticks, so to 10 ms). On a busy machine the wall clock waits for a core
// too; the processor time does not. With --file, the wait also lasts until that file is there
// (an export written through a temporary file and renamed when whole), and the figure ends no
// sooner than it came.
//   bench_window_wait <quiet ms> <timeout ms> <pid>[,<pid>...] [--file <path>] <command> [<argument>...]
// Exits 1 when the processes are still busy at the timeout or one of them is gone.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Whether the main thread of `pid` (the one that handles the keys and paints: the program's
// other threads work ahead or in the background and keep no window waiting) is running or waiting
// on the disk, and the processor ticks it has used; false when the process is gone.
bool Sample(const std::string& pid, bool& busy, long long& ticks)
{
    std::ifstream stat("/proc/" + pid + "/task/" + pid + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    // The command name may hold spaces: the fields follow its closing parenthesis.
    const size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 > line.size())
        return false;
    std::istringstream fields(line.substr(close + 2));
    std::string state;
    fields >> state;
    std::string skip;
    for (int i = 0; i < 10; ++i)
        fields >> skip;
    long long user = 0;
    long long system = 0;
    fields >> user >> system;
    ticks += user + system;
    if (state == "R" || state == "D")
        busy = true;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr,
            "usage: bench_window_wait <quiet ms> <timeout ms> <pid>[,<pid>...] [--file <path>] "
            "<command> [<argument>...]\n");
        return 2;
    }
    int command = 4;
    std::string file;
    if (std::string(argv[4]) == "--file") {
        if (argc < 7) {
            std::fprintf(stderr, "--file wants a path and a command\n");
            return 2;
        }
        file = argv[5];
        command = 6;
    }
    const auto quiet = std::chrono::milliseconds(std::atol(argv[1]));
    const auto timeout = std::chrono::milliseconds(std::atol(argv[2]));
    std::vector<std::string> pids;
    std::istringstream list(argv[3]);
    for (std::string pid; std::getline(list, pid, ',');)
        if (!pid.empty())
            pids.push_back(pid);

    long long ticksBefore = 0;
    long long programBefore = 0;
    bool busy = false;
    for (const std::string& pid : pids)
        if (!Sample(pid, busy, ticksBefore)) {
            std::fprintf(stderr, "process %s is gone\n", pid.c_str());
            return 1;
        }
    Sample(pids.front(), busy, programBefore);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return 1;
    }
    if (child == 0) {
        execvp(argv[command], argv + command);
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", argv[command]);
        return 1;
    }

    Clock::time_point lastBusy = start;
    long long lastTicks = ticksBefore;
    bool fileThere = file.empty();
    for (;;) {
        const Clock::time_point now = Clock::now();
        struct stat seen {};
        if (!fileThere && stat(file.c_str(), &seen) == 0) {
            fileThere = true;
            lastBusy = now;
        }
        busy = false;
        long long ticks = 0;
        for (const std::string& pid : pids)
            if (!Sample(pid, busy, ticks)) {
                std::fprintf(stderr, "process %s is gone\n", pid.c_str());
                return 1;
            }
        // A thread that ran between two looks shows in its ticks.
        if (busy || ticks != lastTicks)
            lastBusy = now;
        lastTicks = ticks;
        if (fileThere && now - lastBusy >= quiet)
            break;
        if (now - start >= timeout) {
            std::fprintf(stderr, fileThere ? "still busy after %lld ms\n" : "no file after %lld ms\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(timeout).count()));
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const double ms = std::chrono::duration<double, std::milli>(lastBusy - start).count();
    long long programAfter = 0;
    Sample(pids.front(), busy, programAfter);
    const double cpuMs = double(programAfter - programBefore) * 1000.0 / double(sysconf(_SC_CLK_TCK));
    std::printf("%.0f %.0f\n", ms, cpuMs);
    return 0;
}
