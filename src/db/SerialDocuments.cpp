/*
 * Checks a stored document and replaces it inside one immediate transaction, so no other
 * connection can write between the check and the replacement.
 */
#include "db/SerialDocuments.h"

#include "db/DocumentStamp.h"
#include "platform/Database.h"

namespace SerialDocuments {

bool Rewrite(const Database& db, int64_t srNo, const DocumentStamp& loaded,
    bool (*exists)(const Database&, int64_t), const std::function<void()>& replace)
{
    Transaction tx(db, Transaction::Kind::Immediate);
    if (!exists(db, srNo))
        return false;
    loaded.Check(db, { srNo });
    replace();
    tx.Commit();
    return true;
}

} // namespace SerialDocuments
