#include "platform/ProcessMemory.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace {

constexpr std::string_view HugePagesKey = "glibc.malloc.hugetlb";

bool Names(std::string_view tunables, std::string_view key)
{
    while (!tunables.empty()) {
        const size_t colon = tunables.find(':');
        const std::string_view one = tunables.substr(0, colon);
        if (one.substr(0, one.find('=')) == key)
            return true;
        if (colon == std::string_view::npos)
            break;
        tunables.remove_prefix(colon + 1);
    }
    return false;
}

// The kernel's setting reads "always [madvise] never" with the chosen one in brackets.
bool KernelOffersHugePages()
{
    std::ifstream f("/sys/kernel/mm/transparent_hugepage/enabled");
    const std::string mode((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return mode.find("[always]") != std::string::npos || mode.find("[madvise]") != std::string::npos;
}

} // namespace

namespace ProcessMemory {

std::optional<std::string> TunablesWithHugePages(const char* current)
{
    const std::string_view now = current ? current : "";
    if (Names(now, HugePagesKey))
        return std::nullopt;
    std::string next(now);
    if (!next.empty())
        next += ':';
    next += HugePagesKey;
    next += "=1";
    return next;
}

void StartWithHugePages(char** argv)
{
    // glibc reads the setting since 2.35; older ones would only start twice for nothing.
#if defined(__linux__) && defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 35))
    if (!argv || !argv[0] || !KernelOffersHugePages())
        return;
    const std::optional<std::string> next = TunablesWithHugePages(std::getenv("GLIBC_TUNABLES"));
    // The variable stays set even when the new start fails, so that it is never tried twice.
    if (!next || setenv("GLIBC_TUNABLES", next->c_str(), 1) != 0)
        return;
    execv("/proc/self/exe", argv);
#else
    (void)argv;
#endif
}

} // namespace ProcessMemory
