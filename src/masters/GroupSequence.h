#pragma once

#include "platform/Database.h"

#include <QStringList>
#include <vector>

// The order of the groups in the final accounts and the group lists.
namespace GroupSequence {

const QString Title = QStringLiteral("Group Sequence Master");

struct Row {
    QString Code;
    QString GroupName;
    QString CategoryName;
};

// Every group in its stored order (groups sharing a place in the order of their codes).
std::vector<Row> Read(const Database& db);

// Numbers the groups 1, 2, 3 ... in the order given, in one transaction.
void Save(const Database& db, const QStringList& codesInOrder);

} // namespace GroupSequence
