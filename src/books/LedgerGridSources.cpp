/*
 * Keeps the registered sources in one process-wide map that Register fills, Find reads and Clear
 * empties.
 */
#include "books/LedgerGridSources.h"

#include <map>

namespace LedgerGridSources {

namespace {

std::map<QString, LedgerGridSource>& Table()
{
    static std::map<QString, LedgerGridSource> table;
    return table;
}

} // namespace

void Register(const LedgerGridSource& source)
{
    Table()[source.Key] = source;
}

const LedgerGridSource* Find(const QString& kind)
{
    auto it = Table().find(kind);
    if (it == Table().end())
        it = Table().find(OnLineLedger);
    // Points into the map: registering that key again changes what it shows, and Clear invalidates
    // it.
    return it == Table().end() ? nullptr : &it->second;
}

void Clear()
{
    Table().clear();
}

} // namespace LedgerGridSources
