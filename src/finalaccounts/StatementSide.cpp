/*
 * Turns the ordered rows of a query into the printed lines of one side of a statement, and works
 * out how many lines a table needs to hold its longest side.
 */
#include "finalaccounts/StatementSide.h"

namespace StatementSide {

std::vector<Line> Lay(Statement st, const QString& amountColumn, const QString& nameColumn)
{
    struct Row {
        QString Name, GroupName, AccName;
        Money Amount;
    };
    std::vector<Row> rows;
    while (st.Step())
        rows.push_back({ nameColumn.isEmpty() ? QString() : st.GetText(nameColumn),
            st.GetText(QStringLiteral("GrpName")), st.GetText(QStringLiteral("AccName")),
            st.GetMoney(amountColumn) });
    std::vector<Line> lines;
    // Amounts 10 and 5 in group A and 7 in group B give five lines: heading A with 15, then 10, 5,
    // heading B with 7, then 7. The total is summed ahead because the heading goes out before its
    // accounts.
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        if (i == 0 || r.GroupName != rows[i - 1].GroupName) {
            Money total;
            for (size_t j = i; j < rows.size() && rows[j].GroupName == r.GroupName; ++j)
                total += rows[j].Amount;
            lines.push_back({ r.Name, r.GroupName, total, {}, {} });
            lines.push_back({ {}, {}, {}, r.AccName, r.Amount });
        } else {
            lines.push_back({ r.Name, {}, {}, r.AccName, r.Amount });
        }
    }
    return lines;
}

int LinesNeeded(int prepared, const std::vector<const std::vector<Line>*>& sides)
{
    int lines = prepared;
    for (const std::vector<Line>* side : sides)
        lines = std::max(lines, int(side->size()));
    return lines;
}

} // namespace StatementSide
