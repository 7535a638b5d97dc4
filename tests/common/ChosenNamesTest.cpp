/*
 * Checks how chosen names and a mode become a filter in two forms: a formula with the names quoted
 * in its text, and an SQL condition whose names go into a separate list for binding. The SQL is
 * also run on an in-memory table, so the rows found are checked, not the wording. The last test
 * reads the two sets of one selection result apart.
 */
#include "common/ChosenNames.h"

#include "db/FormParameters.h"
#include "platform/Database.h"

#include <gtest/gtest.h>

namespace {

const QString Field = QStringLiteral("tbl_AccountMaster.Name");

TEST(ChosenNames, FormulaComparesEachNameAndJoinsByTheMode)
{
    struct Case {
        QStringList Names;
        const char* Mode;
        const char* Formula;
    };
    const Case cases[] = {
        { { "A", "B" }, "Selected", "tbl_AccountMaster.Name  = 'A' or tbl_AccountMaster.Name  = 'B'" },
        { { "A", "B" }, "NotSelected", "tbl_AccountMaster.Name  <> 'A' and tbl_AccountMaster.Name  <> 'B'" },
        // Any mode but "Selected" leaves the names out.
        { { "A" }, "", "tbl_AccountMaster.Name  <> 'A'" },
        { { "D'Souza" }, "Selected", "tbl_AccountMaster.Name  = 'D''Souza'" },
        { {}, "Selected", "" },
        { {}, "NotSelected", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Formula);
        const ChosenNames chosen(c.Names, QString::fromLatin1(c.Mode));
        EXPECT_EQ(chosen.Formula(Field), QString::fromLatin1(c.Formula));
        std::vector<Value> params;
        // With no names the condition is empty too, so a caller must not put WHERE before it
        // unchecked.
        EXPECT_EQ(chosen.Sql(QStringLiteral("Name"), params).isEmpty(), c.Names.isEmpty());
        EXPECT_EQ(params.size(), size_t(c.Names.size()));
    }
}

TEST(ChosenNames, SqlBindsTheNamesSoQuotesAndCaseNeedNothing)
{
    Database db = Database::OpenMemory();
    db.ExecScript(QStringLiteral("CREATE TABLE t (Name TEXT COLLATE NOCASE);"
                                 "INSERT INTO t VALUES ('D''SOUZA'), ('AMBICA'), ('SHAH'), (NULL);"));
    auto names = [&](const ChosenNames& chosen) {
        std::vector<Value> params;
        Statement st = db.Prepare(QStringLiteral("SELECT Name FROM t WHERE ")
            + chosen.Sql(QStringLiteral("Name"), params) + QStringLiteral(" ORDER BY Name"));
        // SQL parameters count from 1, so params[0] goes to the first.
        for (size_t i = 0; i < params.size(); ++i)
            st.Bind(int(i) + 1, params[i]);
        QStringList out;
        while (st.Step())
            out << st.GetText(QStringLiteral("Name"));
        return out;
    };
    const QStringList chosen { QStringLiteral("d'souza"), QStringLiteral("Shah') OR ('1'='1") };
    // The NOCASE column matches d'souza to D'SOUZA. The second name, bound as one value, equals no
    // row, so SHAH is missing here and present below; the NULL row passes neither comparison.
    EXPECT_EQ(names(ChosenNames(chosen, QStringLiteral("Selected"))), QStringList({ "D'SOUZA" }));
    EXPECT_EQ(names(ChosenNames(chosen, QStringLiteral("NotSelected"))), QStringList({ "AMBICA", "SHAH" }));
}

TEST(ChosenNames, TakesTheTickedElementsOfEitherSet)
{
    SelectionResults s;
    // Names start at element 1 and the count ends them: 2 takes A and B and ignores STALE.
    s.SelectedItems = { "", "A", "B", "STALE" };
    s.SelectedItemCount = 2;
    s.SelectionMode = QStringLiteral("NotSelected");
    s.SelectedItems2 = { "", "X" };
    s.SelectedItemCount2 = 1;
    s.SelectionMode2 = QStringLiteral("Selected");
    const ChosenNames first = ChosenNames::FromSelection(s);
    EXPECT_EQ(first.Names(), QStringList({ "A", "B" }));
    EXPECT_FALSE(first.OnlyThese());
    const ChosenNames second = ChosenNames::FromSecondSelection(s);
    EXPECT_EQ(second.Names(), QStringList({ "X" }));
    EXPECT_TRUE(second.OnlyThese());
    s.SelectedItemCount = 0;
    EXPECT_TRUE(ChosenNames::FromSelection(s).IsEmpty());
}

} // namespace
