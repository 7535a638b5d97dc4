#pragma once

#include "platform/Database.h"

#include <QString>
#include <optional>
#include <vector>

// One side of a two-sided statement as printed lines: a heading line at each new group with the
// group's total on that side, then the group's account lines. The rows come in statement order
// (group sequence, group, account), so a group's rows stand together.
namespace StatementSide {

struct Line {
    QString Name; // the category's name: on a heading and on every account line but a group's first
    QString GroupName; // a heading line
    std::optional<Money> GroupTotal;
    QString AccName; // an account line
    std::optional<Money> Amount;
};

// The rows of `st` (columns GrpName, AccName, the amount column and, when `nameColumn` is not
// empty, that one) laid out from the first line.
std::vector<Line> Lay(Statement st, const QString& amountColumn, const QString& nameColumn = {});

// The lines a table needs: the prepared count, or more when a side is longer.
int LinesNeeded(int prepared, const std::vector<const std::vector<Line>*>& sides);

} // namespace StatementSide
