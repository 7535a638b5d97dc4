/*
 * Reads the groups in their stored order and writes a new order back by group code.
 */
#include "masters/GroupSequence.h"

namespace GroupSequence {

std::vector<Row> Read(const Database& db)
{
    std::vector<Row> rows;
    Statement st = db.Prepare(QStringLiteral("SELECT GroupSequence, \"Group Name\", \"Category Name\", Code "
                                             "FROM qry_GroupMasterReport ORDER BY GroupSequence, Code"));
    while (st.Step())
        rows.push_back({ st.Column(3).ToText(), st.Column(1).ToText(), st.Column(2).ToText() });
    return rows;
}

void Save(const Database& db, const QStringList& codesInOrder)
{
    if (codesInOrder.isEmpty())
        return;
    Transaction tx(db, Transaction::Kind::Immediate);
    Statement st = db.Prepare(QStringLiteral("UPDATE tbl_GroupMaster SET Sequence = ? WHERE Code = ?"));
    for (int i = 0; i < codesInOrder.size(); ++i) {
        // The index starts at 0, so the first code gets 1. A code without a row updates nothing
        // and its number stays unused; a group not in the list keeps its old number.
        st.BindAll(i + 1, codesInOrder[i]);
        st.Exec();
        st.Reset();
    }
    tx.Commit();
}

} // namespace GroupSequence
