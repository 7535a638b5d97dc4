#pragma once

#include "platform/Database.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// The stored rows of a document's table, read whole before an update replaces them: a row the
// user left as it was shown is written back as it was stored, every column as it stood (a column
// no box shows, a NULL another road left where the window would write 0), with only the columns
// the update renumbers taken anew. Read inside the update's transaction, after its stamp check.
class KeptRows {
public:
    // The rows of `table` matching `where` (its ? bound to `keys`) in `order`.
    KeptRows(const Database& db, const QString& table, const QString& where, const std::vector<Value>& keys,
        const QString& order);

    size_t Count() const { return rows_.size(); }
    // Stored row `row`'s value of `column` (NULL when the table has no such column).
    Value At(size_t row, const QString& column) const;
    // Inserts stored row `row` again, the columns of `replaced` given their new values.
    void WriteBack(
        const Database& db, size_t row, const std::vector<std::pair<QString, Value>>& replaced = {}) const;

private:
    QString table_;
    QStringList columns_;
    std::vector<std::vector<Value>> rows_;
};
