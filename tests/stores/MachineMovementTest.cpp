#include "stores/MachineMovement.h"

#include "StoresTestData.h"
#include "TestFixtures.h"
#include "TypedTexts.h"

namespace {

using namespace StoresTestData;
using Kind = MachineMovement::Kind;

// Issues and returns alike: every test runs on both tables.
class MachineMovementTest : public CompanyTest, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        AddMasters(Db());
    }
    static Kind K() { return GetParam(); }
    static QString Table() { return MachineMovement::Table(GetParam()); }
    static MachineMovement Movement(
        const QString& pcs = QStringLiteral("4"), const QString& qty = QStringLiteral("2.500"))
    {
        MachineMovement m(GetParam());
        m.Date = QDate(2026, 5, 10);
        m.MachineNo = QStringLiteral("  M-7 ");
        m.ItemCode = QString::number(Yarn);
        m.ItemName = QStringLiteral("YARN");
        m.Pcs = pcs;
        m.Qty = qty;
        m.Remarks = QStringLiteral(" night shift ");
        return m;
    }
    QString Rows() const
    {
        QString out;
        Statement st
            = Db().Query(QStringLiteral("SELECT SrNo, MachineNo, Date, ItemCode, Remarks, Pcs, Qty FROM ")
                + Table() + QStringLiteral(" ORDER BY SrNo"));
        while (st.Step())
            for (int i = 0; i < st.ColumnCount(); ++i)
                out += st.Column(i).ToText() + (i + 1 < st.ColumnCount() ? u'|' : u'\n');
        return out;
    }
};

TEST_P(MachineMovementTest, RulesTestEmptyTextsOnlyInTheirOrder)
{
    const struct {
        const char* Name;
        const char* Pcs;
        const char* Qty;
        QStringList Messages;
    } cases[] = {
        { "", "", "", { "Item Name Not Entered...", "Pic Not Entered...", "Qty Not Entered..." } },
        { "YARN", "", "1.000", { "Pic Not Entered..." } },
        { "YARN", "3", "", { "Qty Not Entered..." } },
        { "", "3", "1.000", { "Item Name Not Entered..." } },
        // A typed 0 is an entry.
        { "YARN", "0", "0.000", {} },
    };
    for (const auto& c : cases) {
        MachineMovement m(K());
        m.ItemName = QString::fromLatin1(c.Name);
        m.Pcs = QString::fromLatin1(c.Pcs);
        m.Qty = QString::fromLatin1(c.Qty);
        EXPECT_EQ(m.Rules(), c.Messages) << c.Name << '|' << c.Pcs << '|' << c.Qty;
    }
}

// Serials are drawn per table; texts are trimmed; numbers come from the boxes' leading values and
// load back in the boxes' formats.
TEST_P(MachineMovementTest, SavesUnderTheNextSerialOfItsOwnTableAndLoadsBack)
{
    EXPECT_EQ(MachineMovement::NextSerial(Db(), K()), 1);
    MachineMovement first = Movement();
    EXPECT_EQ(first.SaveNew(Db()), 1);
    EXPECT_EQ(first.SrNo, 1);
    MachineMovement second = Movement(QStringLiteral("0"), QStringLiteral("12.3456"));
    second.MachineNo.clear();
    second.Date = QDate(2025, 1, 31); // before the year: not a rule here
    EXPECT_EQ(second.SaveNew(Db()), 2);
    EXPECT_EQ(Rows(),
        QStringLiteral("1|M-7|2026-05-10|1|night shift|4|2.5\n"
                       "2||2025-01-31|1|night shift|0|12.3456\n"));
    // The other table is untouched and numbers its own rows.
    const Kind other = K() == Kind::Issue ? Kind::Return : Kind::Issue;
    EXPECT_TRUE(MachineMovement::Serials(Db(), other).empty());
    EXPECT_EQ(MachineMovement::NextSerial(Db(), other), 1);
    EXPECT_EQ(MachineMovement::Serials(Db(), K()), (std::vector<int64_t> { 1, 2 }));

    const auto loaded = MachineMovement::Load(Db(), K(), 2);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Direction, K());
    EXPECT_EQ(loaded->Date, QDate(2025, 1, 31));
    EXPECT_EQ(loaded->MachineNo, QString());
    EXPECT_EQ(loaded->ItemCode, QStringLiteral("1"));
    EXPECT_EQ(loaded->ItemName, QStringLiteral("YARN"));
    EXPECT_EQ(loaded->Pcs, QStringLiteral("0"));
    EXPECT_EQ(loaded->Qty, QStringLiteral("12.3456")); // as stored, never rounded
    EXPECT_EQ(loaded->Remarks, QStringLiteral("night shift"));
    EXPECT_FALSE(MachineMovement::Load(Db(), K(), 3));
}

// A row whose item left the master loads with its code and no name, so its rules ask for an item
// rather than let it be written again naming a code that may be drawn anew.
TEST_P(MachineMovementTest, ARowWhoseItemIsGoneLoadsWithoutAName)
{
    Movement().SaveNew(Db());
    Db().Execute(QStringLiteral("DELETE FROM tbl_ItemMaster WHERE Code = ?"), Yarn);
    const auto loaded = MachineMovement::Load(Db(), K(), 1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->ItemCode, QStringLiteral("1"));
    EXPECT_EQ(loaded->ItemName, QString());
    EXPECT_EQ(loaded->Rules(), QStringList { QStringLiteral("Item Name Not Entered...") });
}

// An update deletes and writes again in one transaction: made to fail after its delete, it leaves
// the row as it was.
TEST_P(MachineMovementTest, AnUpdateThatFailsAfterItsDeleteLeavesTheRow)
{
    Movement().SaveNew(Db());
    const QString before = Rows();
    Db().Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ") + Table()
        + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    MachineMovement changed = Movement(QStringLiteral("9"));
    EXPECT_THROW(changed.Rewrite(Db(), 1), DbError);
    EXPECT_EQ(Rows(), before);

    Db().Execute(QStringLiteral("DROP TRIGGER refuse"));
    changed.Rewrite(Db(), 1);
    EXPECT_EQ(Rows(), QString(before).replace(QStringLiteral("|4|"), QStringLiteral("|9|")));
    MachineMovement::Delete(Db(), K(), 1);
    EXPECT_EQ(Rows(), QString());
}

// Pieces and quantity are stored as the numbers their boxes start with ("12.5 kg" is 12.5); one
// too long to store is refused and nothing is written.
TEST_P(MachineMovementTest, PiecesAndQuantityAreTheNumbersTheirBoxesStartWith)
{
    using TypedTexts::Meaning;
    for (const TypedTexts::Row& row : TypedTexts::Rows())
        for (const bool pieces : { true, false }) {
            MachineMovement m = pieces ? Movement(row.Text) : Movement(QStringLiteral("4"), row.Text);
            const QString outcome = TypedTexts::Outcome([&] {
                const int64_t srNo = m.SaveNew(Db());
                return TypedTexts::Number(
                    Db().Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE SrNo = ?")
                                    .arg(pieces ? QStringLiteral("Pcs") : QStringLiteral("Qty"), Table()),
                            srNo)
                        .ToDouble());
            });
            EXPECT_EQ(outcome, TypedTexts::Expected(Meaning::Leading, row))
                << (pieces ? "Pcs" : "Qty") << " \"" << qPrintable(row.Text) << '"';
        }
}

INSTANTIATE_TEST_SUITE_P(IssueAndReturn, MachineMovementTest, ::testing::Values(Kind::Issue, Kind::Return),
    [](const ::testing::TestParamInfo<Kind>& i) { return i.param == Kind::Issue ? "Issue" : "Return"; });

} // namespace
