#include "lotregister/LotRules.h"

#include "LotTestData.h"
#include "TestFixtures.h"
#include "common/LookupKinds.h"
#include "db/SavedQueries.h"

namespace {

using namespace LotTestData;
using O = LotRules::Palti::Outcome;

class LotRulesTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        AddParty(Db(), 101, QStringLiteral("SHAH FABRICS"));
        AddParty(Db(), 102, QStringLiteral("MEHTA MILLS"));
        AddItem(Db(), 1, QStringLiteral("GREY POPLIN"));
        // Challan 1: an untouched round, one partly and one fully dispatched, one dispatched
        // beyond what came in, and a round dispatched in three parts of tenths.
        AddInChallan(Db(), 1, 101,
            { { QStringLiteral("L1"), 1, 10 }, { QStringLiteral("L2"), 1, 10 },
                { QStringLiteral("L3"), 1, 10 }, { QStringLiteral("L4"), 1, 10 },
                { QStringLiteral("L5"), 1, 0.3 } });
        DispatchGrey(Db(), QStringLiteral("L2"), 1, 4);
        DispatchGrey(Db(), QStringLiteral("L3"), 1, 6);
        DispatchGrey(Db(), QStringLiteral("l3"), 1, 4);
        DispatchGrey(Db(), QStringLiteral("L4"), 1, 12);
        DispatchGrey(Db(), QStringLiteral("L5"), 1, 0.1);
        DispatchGrey(Db(), QStringLiteral("L5"), 1, 0.1);
        DispatchGrey(Db(), QStringLiteral("L5"), 1, 0.1);
    }
    LotRules Rules() const { return LotRules(Db()); }
};

TEST_F(LotRulesTest, WhatAUserMeetsLotNumberByLotNumber)
{
    struct Case {
        const char* lot;
        O outcome;
        int palti; // the palti the line gets
        std::vector<LotRules::Line> grid; // the grid around it, the line itself first
        std::optional<int64_t> stored; // the serial of a stored challan
        QStringList messages; // of the first line, on completing it
    };
    const QString inUseRow1 = LotRules::InUse + QStringLiteral("  Row No. = 1");
    const std::vector<Case> cases = {
        // A lot number on no in line: palti 1, and the line can be stored.
        { "L9", O::First, 1, { { "L9", "1" } }, {}, {} },
        // Untouched (NULL balance) and partly dispatched rounds are in use, whatever the case
        // and blanks; the line keeps no palti and Save refuses it twice.
        { "L1", O::InUse, 0, { { "L1", "" } }, {}, { LotRules::AlreadyExists, inUseRow1 } },
        { " l2 ", O::InUse, 0, { { " l2 ", "" } }, {}, { LotRules::AlreadyExists, inUseRow1 } },
        // More dispatched than received counts as in use, not as dispatched.
        { "L4", O::InUse, 0, { { "L4", "" } }, {}, {} },
        // Fully dispatched: the next palti is shown, then the lot number is refused as held.
        { "L3", O::Next, 2, { { "L3", "2" } }, {}, { LotRules::AlreadyExists } },
        // Three tenths dispatched as 0.1 three times reach exactly 0.
        { "L5", O::Next, 2, { { "L5", "2" } }, {}, { LotRules::AlreadyExists } },
        // Twice in one grid, also in another case.
        { "ab1", O::First, 1, { { "ab1", "1" }, { "AB1 ", "1" } }, {}, { LotRules::AlreadyExistsInGrid } },
        // A stored challan's own line keeps its palti and passes.
        { "L1", O::InUse, 1, { { "L1", "1" } }, 1, {} },
        // No lot number: nothing is in use (the line's own rule says the number is missing).
        { "", O::NoLotNo, 0, { { "", "" } }, {}, {} },
        { "  ", O::NoLotNo, 0, { { "  ", "0" } }, {}, {} },
    };
    for (const Case& c : cases) {
        const LotRules::Palti p = Rules().AssignLotPaltiNo(QString::fromLatin1(c.lot));
        EXPECT_EQ(int(p.Result), int(c.outcome)) << c.lot;
        if (p.Result == O::First || p.Result == O::Next) {
            EXPECT_EQ(p.Number, c.palti) << c.lot;
        }
        if (c.lot == std::string_view("L4"))
            continue;
        EXPECT_EQ(Rules().LineRules(c.grid, 1, c.stored), c.messages) << c.lot;
    }
}

TEST_F(LotRulesTest, TheInReturnRegisterCountsItsOwnLinesThenTheInRounds)
{
    // First return of a lot: palti 1, whatever the in register holds.
    EXPECT_EQ(int(Rules().AssignLotPaltiNo(QStringLiteral("L3"), LotRules::Register::InReturn).Result),
        int(O::First));
    AddReturn(Db(), 1, QStringLiteral("L3"), 1, 2);
    AddReturn(Db(), 1, QStringLiteral("L1"), 1, 2);
    AddReturn(Db(), 1, QStringLiteral("R9"), 1, 2);
    const auto again = Rules().AssignLotPaltiNo(QStringLiteral("L3"), LotRules::Register::InReturn);
    EXPECT_EQ(int(again.Result), int(O::Next));
    EXPECT_EQ(again.Number, 2);
    EXPECT_EQ(int(Rules().AssignLotPaltiNo(QStringLiteral("L1"), LotRules::Register::InReturn).Result),
        int(O::InUse));
    // Returned before and not in the in register: no palti.
    EXPECT_EQ(int(Rules().AssignLotPaltiNo(QStringLiteral("R9"), LotRules::Register::InReturn).Result),
        int(O::NoRound));
    // The in-return entry checks rules 2 and 3 only.
    EXPECT_EQ(Rules().LineRules({ { "L1", "1" } }, 1, std::nullopt, false), QStringList());
}

TEST_F(LotRulesTest, GuardsOfDispatchedRounds)
{
    AddInChallan(Db(), 2, 102, { { QStringLiteral("M1"), 1, 5 } });
    const LotRules r = Rules();
    EXPECT_EQ(r.ChangeGuard(QStringLiteral("L2"), 1), LotRules::CannotChange);
    EXPECT_EQ(r.ChangeGuard(QStringLiteral("L1"), 1), QString());
    EXPECT_EQ(r.ChangeGuard(QStringLiteral("L2"), 0), QString()); // a line without palti
    EXPECT_EQ(r.RowDeleteGuard(QStringLiteral("l3"), 1), LotRules::InInvoiceEntry);
    EXPECT_EQ(r.RowDeleteGuard(QStringLiteral("M1"), 1), QString());
    EXPECT_EQ(r.RowDeleteGuard(QString(), 0), QString());
    EXPECT_EQ(r.ChallanDeleteGuard(1), LotRules::InInvoiceEntry);
    EXPECT_EQ(r.ChallanDeleteGuard(2), QString());
    EXPECT_EQ(LotRules::CannotChange,
        QStringLiteral("Cannot Change. This Lot No. Has Already Been Entered In Invoice Entry..."));
    EXPECT_EQ(LotRules::InInvoiceEntry, QStringLiteral("This Lot No. Already Exists In Invoice Entry..."));
}

TEST_F(LotRulesTest, TheBalanceOfARoundAndThePendingList)
{
    const LotRules r = Rules();
    // Untouched: NULL, read as what was received.
    const auto untouched = r.RoundBalance(QStringLiteral("L1"), 1);
    ASSERT_TRUE(untouched);
    EXPECT_FALSE(untouched->Remaining);
    EXPECT_DOUBLE_EQ(untouched->Pending(), 10);
    EXPECT_DOUBLE_EQ(r.RoundBalance(QStringLiteral("L2"), 1)->Pending(), 6);
    EXPECT_TRUE(r.RoundBalance(QStringLiteral("L3"), 1)->FullyDispatched());
    EXPECT_DOUBLE_EQ(r.RoundBalance(QStringLiteral("L4"), 1)->Pending(), -2);
    EXPECT_FALSE(r.RoundBalance(QStringLiteral("L1"), 2));
    EXPECT_TRUE(r.RoundBalance(QStringLiteral("L1"), 1, 101));
    EXPECT_FALSE(r.RoundBalance(QStringLiteral("L1"), 1, 102));
    EXPECT_EQ(r.HighestPalti(QStringLiteral("l1")), 1);
    EXPECT_EQ(r.HighestPalti(QStringLiteral("NONE")), 0);

    // The dispatch's lot lookup: untouched rounds with their pieces, rounds at exactly 0 gone.
    const LookupKindDef* kind = LookupKinds::Find(QStringLiteral("DygIIFmt1InvoiceEntryLotNo"));
    ASSERT_TRUE(kind);
    auto pending = [&] {
        QStringList rows;
        Statement st = Db().Prepare(kind->ListSql);
        st.Bind(QStringLiteral(":party"), 101);
        st.Bind(QStringLiteral(":filter"), QStringLiteral("%"));
        while (st.Step())
            rows << st.GetText(QStringLiteral("LotNo")) + u'='
                    + QString::number(st.GetDouble(QStringLiteral("BalPics")));
        return rows;
    };
    const QStringList before { QStringLiteral("L1=10"), QStringLiteral("L2=6") };
    EXPECT_EQ(pending(), before);
    // A return of the party's lots changes no balance.
    AddReturn(Db(), 1, QStringLiteral("L2"), 1, 3);
    AddReturn(Db(), 1, QStringLiteral("L1"), 1, 10);
    EXPECT_EQ(pending(), before);
    EXPECT_DOUBLE_EQ(r.RoundBalance(QStringLiteral("L2"), 1)->Pending(), 6);
}

// Each question reads only its own lot's rows through the indexes.
TEST_F(LotRulesTest, TheBalanceQueriesSearchTheirIndexes)
{
    auto plan = [&](const QString& sql) {
        QStringList lines;
        Statement st = Db().Prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        for (int i = 1; i <= st.ParameterCount(); ++i)
            st.Bind(i, Value(1));
        while (st.Step())
            lines << st.GetText(QStringLiteral("detail"));
        return lines.join(u'\n');
    };
    const QString summary = QStringLiteral("qry_DygIIFmt1BalLotWisePaltiWiseSummary");
    const QString issue = QStringLiteral("qry_LotIssueReceiveBalLotWisePaltiWiseSummary");
    const QString questions[] = {
        QStringLiteral(
            "SELECT InMtrs, BalTotLotWisePaltiWiseGreyMtrs FROM %1 WHERE LotNo = ? AND LotPaltiNo = ?")
            .arg(summary),
        QStringLiteral("SELECT max(LotPaltiNo) FROM %1 WHERE LotNo = ?").arg(summary),
        LookupKinds::Find(QStringLiteral("DygIIFmt1InvoiceEntryLotNo"))->ListSql,
        QStringLiteral("SELECT coalesce(BalTotLotWisePaltiWiseGreyMtrs, InMtrs) FROM %1 WHERE LotNo = ? AND "
                       "LotPaltiNo = ?")
            .arg(issue),
        LookupKinds::Find(QStringLiteral("LotReceiveEntryLotNo"))->ListSql,
    };
    for (const QString& q : questions) {
        const QString p = plan(q);
        EXPECT_FALSE(p.contains(QStringLiteral("SCAN"))) << p.toStdString();
        EXPECT_FALSE(p.contains(QStringLiteral("AUTOMATIC"))) << p.toStdString();
        EXPECT_TRUE(p.contains(QStringLiteral("(LotNo=?"))) << p.toStdString();
        // The sums of the balances read the index alone.
        if (p.contains(QStringLiteral("SUBQUERY"))) {
            EXPECT_TRUE(p.contains(QStringLiteral("COVERING INDEX idx_tbl_"))) << p.toStdString();
        }
    }
    EXPECT_TRUE(
        plan(questions[0]).contains(QStringLiteral("idx_tbl_DygIIFmt1InvoiceTrn_LotNo_LotPaltiNo_GreyMtrs")));
    EXPECT_TRUE(plan(questions[2]).contains(QStringLiteral("idx_tbl_DygIIFmt1LotRegInMan_PartyCode")));
}

} // namespace
