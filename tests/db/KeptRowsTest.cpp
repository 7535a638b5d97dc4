#include "db/KeptRows.h"

#include "QueryRows.h"
#include "TestFixtures.h"

namespace {

class KeptRowsTest : public CompanyTest { };

// The rows read before they are replaced go back as they were stored, a NULL as NULL and a
// figure as the type it was stored with, only the columns named taken anew.
TEST_F(KeptRowsTest, ARowGoesBackAsItWasStoredWithItsNewNumber)
{
    Db().ExecScript(
        QStringLiteral("CREATE TABLE t (SrNo INTEGER, RowNo INTEGER, Agent INTEGER, Qty REAL, Mark TEXT);"
                       "INSERT INTO t VALUES (1, 1, NULL, 150.25, ''), (1, 2, 0, 2, NULL), "
                       "(2, 1, 7, 1, 'Yes');"));
    const KeptRows kept(Db(), QStringLiteral("t"), QStringLiteral("SrNo = ?"), { Value(int64_t(1)) },
        QStringLiteral("RowNo"));
    ASSERT_EQ(kept.Count(), 2u);
    EXPECT_EQ(kept.At(0, QStringLiteral("qty")), Value(150.25));
    EXPECT_TRUE(kept.At(0, QStringLiteral("Agent")).IsNull());
    EXPECT_TRUE(kept.At(0, QStringLiteral("NoSuchColumn")).IsNull());
    Db().Execute(QStringLiteral("DELETE FROM t WHERE SrNo = 1"));
    kept.WriteBack(Db(), 1, { { QStringLiteral("RowNo"), int64_t(1) } });
    kept.WriteBack(Db(), 0, { { QStringLiteral("RowNo"), int64_t(2) } });
    EXPECT_EQ(QueryRows(Db(),
                  QStringLiteral("SELECT quote(SrNo), quote(RowNo), quote(Agent), quote(Qty), "
                                 "quote(Mark) FROM t WHERE SrNo = 1 ORDER BY RowNo")),
        (QStringList { "1|1|0|2.0|NULL", "1|2|NULL|150.25|''" }));
}

} // namespace
