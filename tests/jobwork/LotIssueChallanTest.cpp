#include "jobwork/LotIssueChallan.h"

#include "IssueTestData.h"
#include "TestFixtures.h"
#include "platform/Money.h"
#include "platform/Recordset.h"

namespace {

using namespace LotTestData;
using namespace IssueTestData;
using LotIssueChallanLine = LotIssueChallan::Line;

QString Lock()
{
    return LotIssueChallan::Received; // not copied before the library's statics are made
}

class LotIssueChallanTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        AddParty(Db(), 301, QStringLiteral("SHREE PROCESSORS"));
        AddParty(Db(), 302, QStringLiteral("NAVKAR DYEING"));
        AddItem(Db(), 1, QStringLiteral("GREY POPLIN"));
    }
    static LotIssueChallanLine L(
        const char* lot, const char* pics, const char* palti = "1", const char* cut = "1.00")
    {
        return { QStringLiteral("1"), QStringLiteral("GREY POPLIN"), QString::fromLatin1(lot),
            QString::fromLatin1(cut), QString::fromLatin1(pics), QStringLiteral("D7"),
            QStringLiteral("12.50"),
            LotChallan::LineAmount(QString::fromLatin1(pics), QStringLiteral("12.50")),
            QString::fromLatin1(palti), QStringLiteral("ok") };
    }
    static LotIssueChallan Challan(std::vector<LotIssueChallanLine> lines, const char* party = "301")
    {
        LotIssueChallan c;
        c.ChallanNo = QStringLiteral(" 12 ");
        c.ChallanDate = QDate(2026, 6, 10);
        c.PartyCode = QString::fromLatin1(party);
        c.PartyName = QStringLiteral("SHREE PROCESSORS");
        c.Lines = std::move(lines);
        c.CurrentRow = 1;
        return c;
    }
    int64_t Save(LotIssueChallan& c)
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        const int64_t s = c.WriteNew(Db());
        tx.Commit();
        return s;
    }
    void Update(LotIssueChallan c, int64_t srNo)
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        c.WriteUpdate(Db(), srNo);
        tx.Commit();
    }
    // A stored challan shown again and changed by `edit`, as Update would check it.
    QStringList UpdateGuardAfter(int64_t srNo, const std::function<void(LotIssueChallan&)>& edit)
    {
        auto c = LotIssueChallan::Load(Db(), srNo);
        if (!c)
            return { QStringLiteral("gone") };
        edit(*c);
        return c->UpdateGuard(Db());
    }
};

TEST_F(LotIssueChallanTest, NewProposesTheNumberAfterTheLatestChallans)
{
    struct Case {
        std::vector<const char*> stored; // challan numbers by serial
        const char* proposed;
    };
    const std::vector<Case> cases = {
        { {}, "" },
        { { "12" }, "13" },
        { { "A12" }, "1" },
        // the challan with the highest serial, not the highest number
        { { "50", "7" }, "8" },
    };
    for (const Case& c : cases) {
        Db().Execute(QStringLiteral("DELETE FROM tbl_LotIssueMan"));
        int64_t serial = 0;
        for (const char* number : c.stored)
            AddIssue(Db(), ++serial, 301, {}, QString::fromLatin1(number));
        EXPECT_EQ(LotIssueChallan::ProposedChallanNo(Db()), QString::fromLatin1(c.proposed))
            << c.stored.size();
    }
}

TEST_F(LotIssueChallanTest, AnIssuedLotGoesOutUnderThePaltiAfterTheRegistersHighest)
{
    using O = LotRules::Palti::Outcome;
    // The register holds lots 100, 200 and 300 up to palti 3: 100's last round is dispatched in
    // full, 200's in part, 300's not at all. 100, 200 and 400 went out to a processor before.
    AddInChallan(Db(), 1, 301,
        { { QStringLiteral("100"), 3, 10 }, { QStringLiteral("200"), 3, 10 },
            { QStringLiteral("300"), 3, 10 } });
    DispatchGrey(Db(), QStringLiteral("100"), 3, 10);
    DispatchGrey(Db(), QStringLiteral("200"), 3, 4);
    AddIssue(Db(), 1, 302,
        { { QStringLiteral("100"), 1, 5 }, { QStringLiteral("200"), 4, 5 },
            { QStringLiteral("400"), 1, 5 } });
    struct Case {
        const char* lot;
        O outcome;
        int palti;
    };
    const std::vector<Case> cases = {
        { "300", O::First, 1 }, // never issued, whatever the register's palti
        { "100", O::Next, 4 }, // issued before: the register's highest, balance 0
        { " 200 ", O::Next, 4 }, // ... with pieces still in the house, issued again at 4
        { "400", O::NoRound, 0 }, // issued, but no round in the register: the cell stays
        { "", O::NoLotNo, 0 },
    };
    for (const Case& c : cases) {
        const LotRules::Palti p
            = LotRules(Db()).AssignLotPaltiNo(QString::fromLatin1(c.lot), LotRules::Register::Issue);
        EXPECT_EQ(int(p.Result), int(c.outcome)) << c.lot;
        EXPECT_EQ(p.Number, c.palti) << c.lot;
    }
}

TEST_F(LotIssueChallanTest, LineRulesComeBeforeTheHeadersAndTheCurrentLotIsLookedForOnce)
{
    auto blank = L("", "0");
    blank.ItemCode.clear();
    blank.ItemName.clear();
    // A line whose item has since been removed still names one.
    auto gone = L("300", "5");
    gone.ItemName.clear();
    // An amount the books cannot hold was written wrapped round into another.
    auto huge = L("100", "99999999");
    huge.Rate = QStringLiteral("99999999");
    huge.Amount = LotChallan::LineAmount(huge.Pics, huge.Rate);
    const QString range = MoneyRangeError().Message();
    struct Case {
        const char* what;
        std::vector<LotIssueChallanLine> lines;
        int current;
        bool header; // challan number and party empty
        QStringList messages;
    };
    const std::vector<Case> cases = {
        { "an empty line, before the empty header", { blank }, 1, true,
            { "Item Not Entered...  Row No. = 1", "Lot No. Not Entered...  Row No. = 1",
                "Pics Not Entered...  Row No. = 1" } },
        { "the header", { L("100", "5") }, 1, true,
            { "Challan No. Not Entered...", "Party Not Entered..." } },
        { "no line", {}, 0, false, { "Transactions Not Entered..." } },
        { "the current line's lot on another", { L("100", "5"), L(" 100", "6") }, 1, false,
            { LotRules::AlreadyExistsInGrid } },
        { "once for each other line", { L("100", "5"), L("100", "6"), L("100", "7") }, 2, false,
            { LotRules::AlreadyExistsInGrid, LotRules::AlreadyExistsInGrid } },
        { "the current line on a third lot", { L("100", "5"), L("100", "6"), L("200", "7") }, 3, false, {} },
        { "rows first, then the lot", { L("100", "5"), L("100", "0") }, 2, false,
            { "Pics Not Entered...  Row No. = 2", LotRules::AlreadyExistsInGrid } },
        { "an item gone from the master", { gone }, 1, false, {} },
        { "an amount beyond the books", { huge }, 1, false, { range + QStringLiteral("  Row No. = 1") } },
    };
    for (const Case& c : cases) {
        LotIssueChallan challan = Challan(c.lines);
        challan.CurrentRow = c.current;
        if (c.header) {
            challan.ChallanNo = QStringLiteral("  ");
            challan.PartyName.clear();
        }
        EXPECT_EQ(challan.CheckRules(Db()), c.messages) << c.what;
    }

    // A stored challan changed to a party code too long to store is refused, not written as another.
    LotIssueChallan longCode = Challan({ L("100", "5") });
    EXPECT_EQ(Save(longCode), 1);
    auto stored = LotIssueChallan::Load(Db(), 1);
    ASSERT_TRUE(stored);
    stored->CurrentRow = 1;
    stored->PartyCode = QStringLiteral("99999999999999999999");
    EXPECT_EQ(stored->CheckRules(Db()), QStringList { "Party Code Cannot Have More Than 18 Digits..." });
}

TEST_F(LotIssueChallanTest, StoredAsTypedAndShownAgainWithAnItemThatHasGone)
{
    LotIssueChallan c = Challan({ L("100", "5", "1", "10.5"), L(" 101 ", "7.25", "2", "12") });
    EXPECT_EQ(c.TotalTexts(), (QStringList { "22.5", "12.25", "153.13" }));
    EXPECT_EQ(Save(c), 1);
    EXPECT_EQ(QueryRows(Db(),
                  QStringLiteral("SELECT SrNo, ChallanNo, ChallanDate, PartyCode, TotalTakas, TotalMtrs, "
                                 "TotalAmt FROM tbl_LotIssueMan")),
        QStringList { "1|12|2026-06-10|301|22.5|12.25|1531300" });
    EXPECT_EQ(QueryRows(Db(),
                  QStringLiteral("SELECT RowNo, ItemCode, LotNo, Cut, Takas, Mtrs, DesignNo, Rate, Amount, "
                                 "LotPaltiNo, Remarks FROM tbl_LotIssueTrn ORDER BY RowNo")),
        (QStringList { "1|1|100|10.5|5|5|D7|12.5|625000|1|ok", "2|1|101|12|7.25|7.25|D7|12.5|906300|2|ok" }));

    // The item of line 1 is removed: the line still shows, without a name, and Update keeps it.
    Db().Execute(QStringLiteral("DELETE FROM tbl_ItemMaster WHERE Code = 1"));
    auto shown = LotIssueChallan::Load(Db(), 1);
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->Lines.size(), 2u);
    EXPECT_EQ(shown->Lines[0].ItemName, QString());
    EXPECT_EQ(shown->Lines[0].Pics, QStringLiteral("5.00"));
    EXPECT_EQ(shown->Lines[1].LotPaltiNo, QStringLiteral("2"));
    EXPECT_EQ(shown->PartyName, QStringLiteral("SHREE PROCESSORS"));
    shown->CurrentRow = 1;
    EXPECT_EQ(shown->CheckRules(Db()), QStringList());
    Update(*shown, 1);
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_LotIssueTrn WHERE SrNo = 1 AND ItemCode = 1"))
            .ToInt(),
        2);
    EXPECT_FALSE(LotIssueChallan::Load(Db(), 2));

    // Deleted at another workstation since it was shown: the update does not bring it back.
    LotChallan::WriteDelete(Db(), LotIssueChallan::Issue, 1);
    EXPECT_THROW(Update(*shown, 1), RecordChangedError);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_LotIssueTrn")).ToInt(), 0);
}

TEST_F(LotIssueChallanTest, WhatAPartyReceivedBackStaysIssuedToIt)
{
    // 10 pieces of lot 100 palti 1 issued to 301 on challan 1, 6 received back from it.
    AddIssue(Db(), 1, 301, { { QStringLiteral("100"), 1, 10 }, { QStringLiteral("200"), 1, 4 } });
    AddReceipt(Db(), 1, 301, QStringLiteral("100"), 1, 6);
    const QString row1 = Lock() + QStringLiteral("  Row No. = 1");
    struct Case {
        const char* what;
        std::function<void(LotIssueChallan&)> edit;
        QStringList messages;
    };
    const std::vector<Case> cases = {
        { "nothing changed", [](LotIssueChallan&) {}, {} },
        { "down to the pieces received", [](LotIssueChallan& c) { c.Lines[0].Pics = QStringLiteral("6.00"); },
            {} },
        { "below them", [](LotIssueChallan& c) { c.Lines[0].Pics = QStringLiteral("5.00"); }, { row1 } },
        { "another party", [](LotIssueChallan& c) { c.PartyCode = QStringLiteral("302"); }, { row1 } },
        { "another palti", [](LotIssueChallan& c) { c.Lines[0].LotPaltiNo = QStringLiteral("2"); },
            { row1 } },
        { "the line removed: told at its stored row",
            [](LotIssueChallan& c) { c.Lines.erase(c.Lines.begin()); }, { row1 } },
        { "the round moved to line 2 in part",
            [](LotIssueChallan& c) {
                c.Lines[0].Pics = QStringLiteral("3.00");
                c.Lines[1] = L("100", "2");
            },
            { row1 } },
        { "the round split over two lines in full",
            [](LotIssueChallan& c) {
                c.Lines[0].Pics = QStringLiteral("3.00");
                c.Lines[1] = L(" 100 ", "3");
            },
            {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdateGuardAfter(1, c.edit), c.messages) << c.what;
    EXPECT_EQ(LotIssueChallan::DeleteGuard(Db(), 1), Lock());
    EXPECT_EQ(LotIssueChallan::DeleteGuard(Db(), 9), QString());
    // The Update checks it too, once the rules pass; a new challan never.
    auto shown = LotIssueChallan::Load(Db(), 1);
    shown->CurrentRow = 1;
    shown->Lines[0].Pics = QStringLiteral("5.00");
    EXPECT_EQ(shown->CheckRules(Db()), QStringList { row1 });
    shown->SrNo.clear();
    EXPECT_EQ(shown->CheckRules(Db()), QStringList());

    // Another party's issue of the round does not count; another challan of the party's does.
    AddIssue(Db(), 2, 302, { { QStringLiteral("100"), 1, 6 } });
    EXPECT_EQ(LotIssueChallan::DeleteGuard(Db(), 1), Lock());
    AddIssue(Db(), 3, 301, { { QStringLiteral("100"), 1, 5 } });
    EXPECT_EQ(LotIssueChallan::DeleteGuard(Db(), 1), Lock());
    Db().Execute(QStringLiteral("UPDATE tbl_LotIssueTrn SET Mtrs = 6 WHERE SrNo = 3"));
    EXPECT_EQ(LotIssueChallan::DeleteGuard(Db(), 1), QString());
    // ...and a receipt by another party holds nothing of 301's.
    Db().Execute(QStringLiteral("DELETE FROM tbl_LotIssueMan WHERE SrNo = 3"));
    Db().Execute(QStringLiteral("DELETE FROM tbl_LotIssueTrn WHERE SrNo = 3"));
    Db().Execute(QStringLiteral("UPDATE tbl_LotReceiveMan SET PartyCode = 302"));
    EXPECT_EQ(LotIssueChallan::DeleteGuard(Db(), 1), QString());
}

TEST_F(LotIssueChallanTest, AStoredLinesLotMayChangeWhileNoReceiptNamesItsRound)
{
    AddReceipt(Db(), 1, 302, QStringLiteral("100"), 2, 1);
    EXPECT_EQ(LotIssueChallan::ChangeGuard(Db(), QStringLiteral(" 100 "), 2), Lock());
    EXPECT_EQ(LotIssueChallan::ChangeGuard(Db(), QStringLiteral("100"), 1), QString());
    EXPECT_EQ(LotIssueChallan::ChangeGuard(Db(), QStringLiteral("101"), 2), QString());
}

// Pieces and cut issued are never below 0, nor the amount they make: the rules name each with
// its line.
TEST_F(LotIssueChallanTest, NegativePiecesOrCutAreRefused)
{
    LotIssueChallan c = Challan({ L("100", "-5"), L("101", "5", "1", "-1.00") });
    EXPECT_EQ(c.GridMessages(Db()),
        (QStringList { "Pics Cannot Be Negative...  Row No. = 1", "Amount Cannot Be Negative...  Row No. = 1",
            "Cut Cannot Be Negative...  Row No. = 2" }));
}

} // namespace
