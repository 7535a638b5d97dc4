#include "masters/ItemRates.h"
#include "db/ProgramState.h"

#include "TestFixtures.h"

namespace {

using ItemRates::Side;

class ItemRatesTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Db().Execute(QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name, SaleRate, PurchaseRate) "
                                    "VALUES (1, 'GREY', 12.3456, 7.125)"));
    }
    void PartyRate(double sale, double purchase)
    {
        Db().Execute(QStringLiteral("INSERT INTO tbl_AccItemRateMaster (SrNo, AccCode, ItemCode, SaleRate, "
                                    "PurchaseRate) VALUES (1, 101, 1, ?, ?)"),
            sale, purchase);
    }
};

TEST_F(ItemRatesTest, DefaultLineRateBySourceRowAndSide)
{
    struct Case {
        const char* rateFrom;
        bool partyRow;
        Side side;
        const char* expected;
    };
    const Case cases[] = {
        // Sale rates "#0.000", purchase rates "#0.00", each with every further place it has: a
        // line takes the master's rate whole (12.3456 written there by another road, never
        // 12.346).
        { "ItemMaster", false, Side::Sale, "12.3456" },
        { "ItemMaster", false, Side::Purchase, "7.125" },
        { "ItemMaster", true, Side::Sale, "12.3456" }, // the party's row is not read
        { "ItemMaster", true, Side::Purchase, "7.125" },
        { "AccItemRateMaster", true, Side::Sale, "20.500" },
        { "AccItemRateMaster", true, Side::Purchase, "18.25" },
        { "AccItemRateMaster", false, Side::Sale, "0.000" },
        { "AccItemRateMaster", false, Side::Purchase, "0.00" },
    };
    for (const Case& c : cases) {
        Db().Execute(QStringLiteral("DELETE FROM tbl_AccItemRateMaster"));
        if (c.partyRow)
            PartyRate(20.5, 18.25);
        const auto rate
            = ItemRates::DefaultLineRate(Db(), QString::fromLatin1(c.rateFrom), c.side, Value(101), Value(1));
        ASSERT_TRUE(rate) << c.rateFrom;
        EXPECT_EQ(*rate, QString::fromLatin1(c.expected))
            << c.rateFrom << " row " << c.partyRow << " side " << int(c.side);
    }
}

TEST_F(ItemRatesTest, EdgesOfTheTwoSources)
{
    // An item that is not there proposes nothing but zero.
    EXPECT_EQ(*ItemRates::DefaultLineRate(Db(), QStringLiteral("ItemMaster"), Side::Sale, Value(), Value(99)),
        QStringLiteral("0.000"));
    EXPECT_EQ(
        *ItemRates::DefaultLineRate(Db(), QStringLiteral("ItemMaster"), Side::Purchase, Value(), Value(99)),
        QStringLiteral("0.00"));
    // Party rates without a party chosen: the line's rate stays as it is.
    EXPECT_FALSE(
        ItemRates::DefaultLineRate(Db(), QStringLiteral("AccItemRateMaster"), Side::Sale, Value(), Value(1)));
    EXPECT_FALSE(ItemRates::DefaultLineRate(
        Db(), QStringLiteral("AccItemRateMaster"), Side::Sale, Value(QStringLiteral(" ")), Value(1)));
    // Two rows of one party and item: the first stored.
    PartyRate(3, 4);
    PartyRate(5, 6);
    EXPECT_EQ(*ItemRates::DefaultLineRate(
                  Db(), QStringLiteral("AccItemRateMaster"), Side::Sale, Value(101), Value(1)),
        QStringLiteral("3.000"));
    // Another party's row is not this party's.
    EXPECT_EQ(*ItemRates::DefaultLineRate(
                  Db(), QStringLiteral("AccItemRateMaster"), Side::Purchase, Value(102), Value(1)),
        QStringLiteral("0.00"));
}

} // namespace
