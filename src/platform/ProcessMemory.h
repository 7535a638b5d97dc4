#pragma once

#include <optional>
#include <string>
#include <string_view>

// Long reports take a hundred megabytes or more at once. Taken page by page, every fresh 4 KB
// page costs the kernel a fault and its zeroing, which on a virtual machine can cost more than
// filling the rows; glibc's malloc asks for transparent huge pages only when told at start.
namespace ProcessMemory {

// GLIBC_TUNABLES with huge pages asked for, given its value now (nullptr when unset); nothing when
// it already says how (a user's own choice, "=0" included, is kept).
std::optional<std::string> TunablesWithHugePages(const char* current);

// Starts the program again, once, with huge pages asked for, where glibc and the kernel offer
// them and the environment does not say already. Call it first in main, before any thread;
// it returns when no new start was needed or the new start failed.
void StartWithHugePages(char** argv);

} // namespace ProcessMemory
