#pragma once

#include <cstdint>
#include <functional>

class Database;
class DocumentStamp;

// Documents keyed by a serial the program draws.
namespace SerialDocuments {

// Replaces the serial's stored document in one transaction taken with the write lock: false,
// writing nothing, when it is gone (deleted at another workstation meanwhile); RecordChangedError,
// writing nothing, when its rows no longer stand as `loaded` took them.
bool Rewrite(const Database& db, int64_t srNo, const DocumentStamp& loaded,
    bool (*exists)(const Database&, int64_t), const std::function<void()>& replace);

} // namespace SerialDocuments
