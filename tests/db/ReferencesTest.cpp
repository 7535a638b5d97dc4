#include "db/References.h"

#include "TestFixtures.h"
#include "platform/Paths.h"

#include <QRegularExpression>
#include <set>

namespace {

// Every column of every table of the template as shipped, against the declaration.
class ReferencesTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        db = Database::Open(Paths::TemplateDatabase(), Database::Mode::ReadOnly);
        Statement st = db.Query(
            QStringLiteral("SELECT m.name, p.name FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                           "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite%' ORDER BY m.name, p.cid"));
        while (st.Step())
            columns.insert(Key(st.Column(0).ToText(), st.Column(1).ToText()));
    }
    static QString Key(const QString& table, const QString& column)
    {
        return (table + u'.' + column).toLower();
    }
    bool Stands(const QString& table, const QString& column) const
    {
        return columns.count(Key(table, column)) > 0;
    }
    static bool Matches(const References::Unrelated& u, const QString& table, const QString& column)
    {
        const bool tableMatches = u.Table.endsWith(u'%')
            ? table.startsWith(u.Table.chopped(1), Qt::CaseInsensitive)
            : table.compare(u.Table, Qt::CaseInsensitive) == 0;
        return tableMatches && (u.Name.isEmpty() || column.compare(u.Name, Qt::CaseInsensitive) == 0);
    }
    static bool Listed(
        const std::vector<References::Unrelated>& list, const QString& table, const QString& column)
    {
        return std::any_of(list.begin(), list.end(),
            [&](const References::Unrelated& u) { return Matches(u, table, column); });
    }
    Database db;
    std::set<QString> columns; // "table.column", lower case
};

// A column that names a master's code (by its name: a "...Code", or the name of a master's code
// column that is not "Code", such as a program's "DesignNo") is declared as holding one, is its
// master's own, or is declared as holding none, with why. A table added later is walked too.
TEST_F(ReferencesTest, EveryColumnNamingAMasterIsDeclared)
{
    QStringList codeNames;
    for (const References::MasterDef& m : References::Masters())
        if (m.CodeColumn.compare(QStringLiteral("Code"), Qt::CaseInsensitive) != 0)
            codeNames << m.CodeColumn;
    auto declared = [](const QString& table, const QString& column) {
        for (const References::MasterDef& m : References::Masters()) {
            if (table.compare(m.Table, Qt::CaseInsensitive) == 0
                && column.compare(m.CodeColumn, Qt::CaseInsensitive) == 0)
                return true;
            for (const References::Column& c : m.HeldBy)
                if (table.compare(c.Table, Qt::CaseInsensitive) == 0
                    && column.compare(c.Name, Qt::CaseInsensitive) == 0)
                    return true;
        }
        return Listed(References::NotMasterCodes(), table, column);
    };
    QStringList undeclared;
    int walked = 0;
    Statement st = db.Query(
        QStringLiteral("SELECT m.name, p.name FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                       "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite%' ORDER BY m.name, p.cid"));
    while (st.Step()) {
        const QString table = st.Column(0).ToText(), column = st.Column(1).ToText();
        if (!column.contains(QStringLiteral("code"), Qt::CaseInsensitive)
            && !codeNames.contains(column, Qt::CaseInsensitive))
            continue;
        ++walked;
        if (!declared(table, column))
            undeclared << table + u'.' + column;
    }
    EXPECT_GT(walked, 100);
    EXPECT_TRUE(undeclared.isEmpty()) << undeclared.join(QStringLiteral(", ")).toStdString();
}

// Every column other than a table's own "SrNo" (a document's serial, or its lines' serial of the
// document they belong to) whose name says serial is declared as naming a document, or as naming
// none, with why.
TEST_F(ReferencesTest, EveryColumnNamingASerialIsDeclared)
{
    auto declared = [](const QString& table, const QString& column) {
        for (const References::DocumentDef& d : References::Documents())
            for (const References::SerialColumn& c : d.NamedBy)
                if (table.compare(c.Table, Qt::CaseInsensitive) == 0
                    && column.compare(c.Name, Qt::CaseInsensitive) == 0)
                    return true;
        return Listed(References::NotSerials(), table, column);
    };
    QStringList undeclared;
    for (const QString& key : columns) {
        const QString table = key.section(u'.', 0, 0), column = key.section(u'.', 1);
        if (column.contains(QStringLiteral("srno")) && column != QStringLiteral("srno")
            && !declared(table, column))
            undeclared << key;
    }
    EXPECT_TRUE(undeclared.isEmpty()) << undeclared.join(QStringLiteral(", ")).toStdString();
}

// What the declaration names stands in the schema, and each entry says whom a refusal names or
// why it refuses nothing: a renamed column cannot leave a guard reading nothing.
TEST_F(ReferencesTest, EveryDeclaredColumnStandsAndIsNamed)
{
    std::set<References::Master> kinds;
    for (const References::MasterDef& m : References::Masters()) {
        SCOPED_TRACE(m.Name.toStdString());
        kinds.insert(m.Kind);
        EXPECT_EQ(References::Of(m.Kind).Name, m.Name);
        if (!m.Table.isEmpty()) {
            EXPECT_TRUE(Stands(m.Table, m.CodeColumn)) << m.Table.toStdString();
            EXPECT_EQ(References::MasterOfTable(m.Table), m.Kind);
        }
        std::set<QString> seen;
        for (const References::Column& c : m.HeldBy) {
            const QString key = Key(c.Table, c.Name);
            EXPECT_TRUE(Stands(c.Table, c.Name)) << key.toStdString();
            EXPECT_TRUE(seen.insert(key).second) << key.toStdString() << " declared twice";
            EXPECT_FALSE(c.Holder.isEmpty()) << key.toStdString();
            EXPECT_EQ(c.Message(), QStringLiteral("Exists In ") + c.Holder + QStringLiteral("..."));
            // A word for a column that keeps no delete from happening.
            EXPECT_FALSE(c.NotGuarded.contains(u' ')) << key.toStdString();
        }
        // The guards are the guarding columns, in order, with their conditions.
        std::vector<MasterTable::Guard> expected;
        for (const References::Column& c : m.HeldBy)
            if (c.Guards())
                expected.push_back({ c.Table, c.Name, c.Message(), c.Condition });
        const std::vector<MasterTable::Guard> guards = References::DeleteGuards(m.Kind);
        ASSERT_EQ(guards.size(), expected.size());
        for (size_t i = 0; i < guards.size(); ++i)
            EXPECT_TRUE(guards[i].Table == expected[i].Table && guards[i].Column == expected[i].Column
                && guards[i].Message == expected[i].Message && guards[i].Condition == expected[i].Condition);
    }
    EXPECT_EQ(kinds.size(), References::Masters().size());
    for (const References::DocumentDef& d : References::Documents()) {
        SCOPED_TRACE(d.Name.toStdString());
        EXPECT_TRUE(Stands(d.Table, QStringLiteral("SrNo")));
        EXPECT_TRUE(Stands(d.Table, QStringLiteral("Type")));
        EXPECT_FALSE(d.Types.isEmpty());
        for (const References::SerialColumn& c : d.NamedBy) {
            EXPECT_TRUE(Stands(c.Table, c.Name)) << c.Name.toStdString();
            EXPECT_TRUE(c.TypeColumn.isEmpty() ? d.Types.contains(c.Type) : Stands(c.Table, c.TypeColumn));
            EXPECT_FALSE(c.Holder.isEmpty()) << c.Table.toStdString();
        }
    }
    for (const std::vector<References::Unrelated>* list :
        { &References::NotMasterCodes(), &References::NotSerials() })
        for (const References::Unrelated& u : *list) {
            EXPECT_FALSE(u.Why.isEmpty()) << u.Table.toStdString();
            if (!u.Name.isEmpty()) {
                EXPECT_TRUE(Stands(u.Table, u.Name)) << u.Table.toStdString() << "." << u.Name.toStdString();
            }
        }
}

} // namespace
