#pragma once

#include <cstdint>
#include <functional>

class Database;

// Documents keyed by a serial the program draws.
namespace SerialDocuments {

// Replaces the serial's stored document in one transaction taken with the write lock: false,
// writing nothing, when it is gone (deleted at another workstation meanwhile).
bool Rewrite(const Database& db, int64_t srNo, bool (*exists)(const Database&, int64_t),
    const std::function<void()>& replace);

} // namespace SerialDocuments
