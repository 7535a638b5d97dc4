#include "platform/ProcessMemory.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Counts its own starts in the environment, which a new start inherits, then prints the count
// and the glibc setting it ended with.
int main(int, char** argv)
{
    const char* before = std::getenv("STARTER_STARTS");
    const std::string starts = std::to_string((before ? std::atoi(before) : 0) + 1);
    setenv("STARTER_STARTS", starts.c_str(), 1);
    ProcessMemory::StartWithHugePages(argv);
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    std::printf("%s %s\n", starts.c_str(), tunables ? tunables : "");
    return 0;
}
