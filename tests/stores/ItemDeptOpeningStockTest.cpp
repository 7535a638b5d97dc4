/*
 * Follows the opening stock of an item in a department through its rules, its serials and its
 * writes, in a company database with two items and two departments. Entry builds a valid entry as
 * the window would hand it over, and the tests spoil or extend it before calling Rules or SaveNew.
 * An entry is one header row plus its dated lines, and the pair of item and department may occur
 * in only one entry. Rows dumps both tables as text, which is how the tests show what a write
 * stored or that a failed one changed nothing.
 */
#include "stores/ItemDeptOpeningStock.h"

#include "StoresTestData.h"
#include "TestFixtures.h"

#include <functional>

namespace {

using namespace StoresTestData;

// Kept in one place because the test expects the same message more than once.
const QString DateTaken = QStringLiteral(
    "This Date Already Entered... (In case of Updation, Delete this Entry and Re-enter it.)");

class ItemDeptOpeningStockTest : public CompanyTest {
protected:
    // The department codes and names have to match those Entry fills in, since Load looks the
    // names up here by code.
    void SetUp() override
    {
        CompanyTest::SetUp();
        AddMasters(Db());
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_DeptMaster (Code, Name) VALUES (1, 'WEAVING'), (2, 'DYEING')"));
    }
    // Inside this class the name hides the Line helper of StoresTestData, which builds consumption
    // bill lines.
    static ItemDeptOpeningStock::Line Line(
        const char* rowNo, const QDate& date, const char* qty, const char* remarks = "")
    {
        return { QString::fromLatin1(rowNo), date, QString::fromLatin1(qty), QString::fromLatin1(remarks) };
    }
    // An entry as the window hands it: codes and names from the lookups, lines from the grid.
    static ItemDeptOpeningStock Entry(int64_t item = Yarn, int64_t dept = 1)
    {
        // SrNo keeps its default of 0, which marks an entry not yet stored. The names are filled
        // as well as the codes because the rules judge an item or department missing by its name.
        ItemDeptOpeningStock e;
        e.ItemCode = QString::number(item);
        e.ItemName = item == Yarn ? QStringLiteral("YARN") : QStringLiteral("DYE");
        e.DeptCode = QString::number(dept);
        e.DeptName = dept == 1 ? QStringLiteral("WEAVING") : QStringLiteral("DYEING");
        e.Lines = { Line("1", QDate(2026, 4, 1), "12.500", " opening ") };
        return e;
    }
    // Lines are ordered by rowid within a serial, so the dump shows them in the order they were
    // written and not by date. Values are parted by '|' and the last one of a row ends the text
    // line.
    QString Rows() const
    {
        QString out;
        for (const char* sql :
            { "SELECT SrNo, ItemCode, DeptCode FROM tbl_ItemDeptWiseOpBalMan ORDER BY SrNo",
                "SELECT SrNo, RowNo, OpDt, OpQty, Remarks FROM tbl_ItemDeptWiseOpBalTrn ORDER BY SrNo, "
                "rowid" }) {
            Statement st = Db().Query(QString::fromLatin1(sql));
            while (st.Step())
                for (int i = 0; i < st.ColumnCount(); ++i)
                    out += st.Column(i).ToText() + (i + 1 < st.ColumnCount() ? u'|' : u'\n');
        }
        return out;
    }
};

// Rules in their order, each on its own; the pair is looked up among the other entries only.
TEST_F(ItemDeptOpeningStockTest, RulesInTheirOrder)
{
    // Becomes serial 1 and holds the pair that the cases below run into.
    Entry(Yarn, 1).SaveNew(Db());
    const QString pair = QStringLiteral("This Combination Of (Item and Department) Already Exists...");
    const QString noLines = QStringLiteral("Opening Balance Not Entered...");
    // Change spoils a fresh valid entry; Messages is the full list expected, in order, so an extra
    // message fails the case too.
    struct Case {
        const char* Name;
        std::function<void(ItemDeptOpeningStock&)> Change;
        QStringList Messages;
    };
    const Case cases[] = {
        { "a new pair", [](ItemDeptOpeningStock&) {}, {} },
        { "everything missing", [](ItemDeptOpeningStock& e) { e = ItemDeptOpeningStock(); },
            { "Item Not Entered...", "Department Not Entered...", noLines } },
        { "item and department taken, no line",
            [](ItemDeptOpeningStock& e) {
                e = Entry(Yarn, 1);
                // The name is blank but the code is still there. The pair is looked up by code, so
                // the missing item and the taken pair are both told.
                e.ItemName = QStringLiteral("  ");
                e.Lines.clear();
            },
            { "Item Not Entered...", pair, noLines } },
        { "the pair of another entry", [](ItemDeptOpeningStock& e) { e = Entry(Yarn, 1); }, { pair } },
        { "the stored entry itself",
            [](ItemDeptOpeningStock& e) {
                e = Entry(Yarn, 1);
                // With serial 1 the entry is the stored one itself, so its own pair is no
                // collision.
                e.SrNo = 1;
            },
            {} },
        { "the empty line of a fresh grid",
            [](ItemDeptOpeningStock& e) { e.Lines = { Line("", QDate(), "") }; }, { noLines } },
        // The openings are the year's: a line dated after it, or before it, is refused.
        { "a line after the year",
            [](ItemDeptOpeningStock& e) { e.Lines.push_back(Line("2", QDate(2027, 5, 1), "1")); },
            { QStringLiteral("Opening Date Out Of Range...") } },
        { "a line before the year",
            [](ItemDeptOpeningStock& e) { e.Lines.push_back(Line("2", QDate(2026, 3, 31), "1")); },
            { QStringLiteral("Opening Date Out Of Range...") } },
    };
    for (const Case& c : cases) {
        // Item Dye in department 2 is never stored in this test, so each case starts from an entry
        // without faults and shows just what Change did.
        ItemDeptOpeningStock e = Entry(Dye, 2);
        c.Change(e);
        EXPECT_EQ(e.Rules(Db(), QDate(2026, 4, 1), QDate(2027, 3, 31)), c.Messages) << c.Name;
    }
    // Updating another entry onto a stored pair collides.
    ItemDeptOpeningStock second = Entry(Yarn, 2);
    second.SaveNew(Db());
    // The entry is already stored under its own serial, but its new pair belongs to serial 1.
    // Being stored excuses an entry from colliding with itself, not with others.
    second.DeptCode = QStringLiteral("1");
    EXPECT_EQ(second.Rules(Db()), QStringList { pair });
}

TEST_F(ItemDeptOpeningStockTest, ALineDateAlreadyInTheGridIsToldOncePerLine)
{
    const std::vector<ItemDeptOpeningStock::Line> lines { Line("1", QDate(2026, 4, 1), "1.000"),
        Line("2", QDate(2026, 5, 1), "2.000"), Line("3", QDate(2026, 4, 1), "3.000") };
    EXPECT_EQ(
        ItemDeptOpeningStock::LineMessages(lines, QDate(2026, 4, 1)), (QStringList { DateTaken, DateTaken }));
    EXPECT_EQ(ItemDeptOpeningStock::LineMessages(lines, QDate(2026, 6, 1)), QStringList());
    // The blank line of a fresh grid has no valid date and so matches none.
    EXPECT_EQ(
        ItemDeptOpeningStock::LineMessages({ Line("", QDate(), "") }, QDate(2026, 6, 1)), QStringList());
}

// Serial 1 first, then the highest + 1 whatever was deleted; lines come back ordered by date with
// their stored numbers, quantities "#0.000" and trimmed remarks.
TEST_F(ItemDeptOpeningStockTest, SerialsAndLinesOrderedByDate)
{
    EXPECT_EQ(ItemDeptOpeningStock::NextSerial(Db()), 1);
    ItemDeptOpeningStock first = Entry(Yarn, 1);
    // The later date is entered first, so the order of writing and the order by date differ and
    // the checks below can tell them apart.
    first.Lines = { Line("1", QDate(2026, 5, 10), "2.5", " late "), Line("2", QDate(2026, 4, 1), "12.3456") };
    EXPECT_EQ(first.SaveNew(Db()), 1);
    // SaveNew also puts the serial drawn into the object itself.
    EXPECT_EQ(first.SrNo, 1);
    EXPECT_EQ(Entry(Yarn, 2).SaveNew(Db()), 2);
    EXPECT_EQ(Entry(Dye, 1).SaveNew(Db()), 3);
    ItemDeptOpeningStock::Delete(Db(), 2);
    // Serials 1 and 3 are left, so the next is 4; the gap at 2 is not filled.
    EXPECT_EQ(Entry(Dye, 2).SaveNew(Db()), 4);
    ItemDeptOpeningStock::Delete(Db(), 4);
    ItemDeptOpeningStock::Delete(Db(), 3);
    // With 4 and 3 gone the highest is 1, and 2 is proposed again: a serial freed at the top is
    // reused.
    EXPECT_EQ(ItemDeptOpeningStock::NextSerial(Db()), 2);
    EXPECT_EQ(ItemDeptOpeningStock::Serials(Db()), std::vector<int64_t> { 1 });
    EXPECT_TRUE(ItemDeptOpeningStock::Exists(Db(), 1));
    EXPECT_FALSE(ItemDeptOpeningStock::Exists(Db(), 2));
    // Stored in the order entered, as plain numbers and with trimmed remarks; ordering by date and
    // padding to three decimals happen on loading.
    EXPECT_EQ(Rows(), QStringLiteral("1|1|1\n1|1|2026-05-10|2.5|late\n1|2|2026-04-01|12.3456|\n"));

    const auto loaded = ItemDeptOpeningStock::Load(Db(), 1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->ItemCode, QStringLiteral("1"));
    EXPECT_EQ(loaded->ItemName, QStringLiteral("YARN"));
    EXPECT_EQ(loaded->DeptCode, QStringLiteral("1"));
    EXPECT_EQ(loaded->DeptName, QStringLiteral("WEAVING"));
    ASSERT_EQ(loaded->Lines.size(), 2u);
    // Row 2 comes first for its date of 1 April, but keeps the number it was stored with.
    EXPECT_EQ(loaded->Lines[0].RowNo, QStringLiteral("2"));
    EXPECT_EQ(loaded->Lines[0].OpDt, QDate(2026, 4, 1));
    EXPECT_EQ(loaded->Lines[0].OpQty, QStringLiteral("12.3456")); // as stored, never rounded
    EXPECT_EQ(loaded->Lines[1].RowNo, QStringLiteral("1"));
    // Three decimals are the least shown: 2.5 becomes "2.500", while 12.3456 above keeps its
    // fourth.
    EXPECT_EQ(loaded->Lines[1].OpQty, QStringLiteral("2.500"));
    EXPECT_EQ(loaded->Lines[1].Remarks, QStringLiteral("late"));
    EXPECT_FALSE(ItemDeptOpeningStock::Load(Db(), 2));

    // Gone from their masters: codes kept, names empty, so the rules ask for both again.
    Db().ExecScript(QStringLiteral("DELETE FROM tbl_ItemMaster WHERE Code = 1; DELETE FROM tbl_DeptMaster;"));
    const auto orphan = ItemDeptOpeningStock::Load(Db(), 1);
    ASSERT_TRUE(orphan);
    EXPECT_EQ(orphan->ItemCode, QStringLiteral("1"));
    EXPECT_EQ(orphan->ItemName, QString());
    EXPECT_EQ(orphan->DeptName, QString());
    // Only the names are missed. The pair is not told as taken, because the one entry holding it
    // is this one.
    EXPECT_EQ(orphan->Rules(Db()),
        (QStringList { QStringLiteral("Item Not Entered..."), QStringLiteral("Department Not Entered...") }));
}

// A statement made to fail after the header: save, update and delete leave both tables as they
// were.
TEST_F(ItemDeptOpeningStockTest, AWriteThatFailsAfterTheHeaderLeavesBothTables)
{
    ItemDeptOpeningStock stored = Entry(Yarn, 1);
    stored.Lines.push_back(Line("2", QDate(2026, 5, 1), "3.000"));
    stored.SaveNew(Db());
    const QString before = Rows();
    ItemDeptOpeningStock changed = Entry(Yarn, 1);
    // Differs from the stored entry in quantity and in having one line instead of two, so a
    // half-done rewrite would show in the dump.
    changed.Lines.front().OpQty = QStringLiteral("99.000");

    // Lets the header through and stops the first line, so only a rollback of the whole save
    // brings the tables back.
    Db().Execute(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON tbl_ItemDeptWiseOpBalTrn "
                                "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
    ItemDeptOpeningStock added = Entry(Dye, 2);
    EXPECT_THROW(added.SaveNew(Db()), DbError);
    // The object does not keep a serial from a save that failed; it still counts as new.
    EXPECT_EQ(added.SrNo, 0);
    EXPECT_THROW(changed.Rewrite(Db(), 1), DbError);
    EXPECT_EQ(Rows(), before);
    // The next trigger has the same name, so this one must go first.
    Db().Execute(QStringLiteral("DROP TRIGGER fail"));

    Db().Execute(QStringLiteral("CREATE TRIGGER fail BEFORE DELETE ON tbl_ItemDeptWiseOpBalTrn "
                                "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
    EXPECT_THROW(ItemDeptOpeningStock::Delete(Db(), 1), DbError);
    EXPECT_EQ(Rows(), before);
    Db().Execute(QStringLiteral("DROP TRIGGER fail"));

    // With the triggers gone the same object is written: two lines become one, "99.000" is stored
    // as the number 99, and the remark loses its spaces.
    changed.Rewrite(Db(), 1);
    EXPECT_EQ(Rows(), QStringLiteral("1|1|1\n1|1|2026-04-01|99|opening\n"));
    ItemDeptOpeningStock::Delete(Db(), 1);
    // An empty dump means that the lines went together with their header.
    EXPECT_EQ(Rows(), QString());
}

} // namespace
