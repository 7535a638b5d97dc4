/*
 * Calls SerialRange directly on strings, so these tests need neither a window nor a database. The
 * first and last tests pair the texts of a From and a To box with the exact messages expected, in
 * order, and SCOPED_TRACE names the pair that fails. The tests between follow a box's text as it
 * is typed, entered and left, and then the filter text made from both ends.
 */
#include "common/SerialRange.h"

#include <gtest/gtest.h>

namespace {

TEST(SerialRangeTest, ChecksGiveTheirMessagesInOrder)
{
    const QString blank = SerialRange::BlankMessage;
    const QString order = SerialRange::OrderMessage;
    struct Case {
        const char* From;
        const char* To;
        QStringList Messages;
    };
    // A blank To is reported and also ranks below a filled From, so "5" with "" gives both
    // messages, while two blank boxes give the blank message once. Equal ends are a valid range.
    const Case cases[] = {
        { "", "", { blank } }, { "", "5", { blank } }, // 5 is not less than an empty From
        { "5", "", { blank, order } }, { "7", "5", { order } }, { "5", "5", {} }, { "0", "0", {} },
        { "9", "10", {} }, // numbers, not texts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.From) + " / " + c.To);
        EXPECT_EQ(SerialRange::Check(QString::fromLatin1(c.From), QString::fromLatin1(c.To)), c.Messages);
    }
    // With false as third argument, 7 to 5 no longer gives the order message it gave above.
    EXPECT_TRUE(SerialRange::Check(QStringLiteral("7"), QStringLiteral("5"), false).isEmpty());
}

TEST(SerialRangeTest, BoxesKeepNumbersWithoutSign)
{
    // A leading minus is dropped, but a text that is a number only in part empties the box: "12a"
    // gives "" and not "12".
    const std::pair<const char*, const char*> typed[] = {
        { "12", "12" },
        { "-12", "12" },
        { "-", "" },
        { "12a", "" },
        { "a", "" },
        { "3.5", "3.5" },
        { "", "" },
    };
    for (auto [in, out] : typed)
        EXPECT_EQ(SerialRange::Typed(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
    EXPECT_EQ(SerialRange::FocusIn(QStringLiteral("0")), QString());
    EXPECT_EQ(SerialRange::FocusIn(QStringLiteral("0.00")), QString());
    EXPECT_EQ(SerialRange::FocusIn(QStringLiteral("7")), QStringLiteral("7"));
    EXPECT_EQ(SerialRange::FocusOut(QString()), QStringLiteral("0"));
    EXPECT_EQ(SerialRange::FocusOut(QStringLiteral("7")), QStringLiteral("7"));
}

TEST(SerialRangeTest, SelectionTakesTheNumbersOnly)
{
    // Each end gives only the number it starts with: " 5" becomes 5 and "12 or 1=1" becomes 12, so
    // the rest never joins the condition.
    EXPECT_EQ(SerialRange::Selection(
                  QStringLiteral("qry_Invoice.SerialNo"), QStringLiteral(" 5"), QStringLiteral("12 or 1=1")),
        QStringLiteral("{qry_Invoice.SerialNo} >=5 and {qry_Invoice.SerialNo} <= 12"));
    // An empty end counts as 0, and decimals stay as typed: 2.50, not 2.5.
    EXPECT_EQ(SerialRange::Selection(QStringLiteral("X.SrNo"), QString(), QStringLiteral("2.50")),
        QStringLiteral("{X.SrNo} >=0 and {X.SrNo} <= 2.50"));
}

TEST(SerialRangeTest, SrNoRulesOfTheLedgerReports)
{
    const QString from = SerialRange::FromSrNoMissing;
    const QString to = SerialRange::ToSrNoMissing;
    const QString order = SerialRange::SrNoOrderMessage;
    struct Case {
        bool Chosen;
        const char* From;
        const char* To;
        QStringList Messages;
    };
    const Case cases[] = {
        { true, "", "", { from, to } },
        { true, "5", "", { to, order } },
        { true, "", "5", { from } },
        { true, "10", "3", { order } },
        { true, "9", "10", {} }, // numbers, not texts
        // Without the range the boxes need nothing, but their order is still checked.
        { false, "", "", {} },
        { false, "10", "3", { order } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Chosen ? "chosen " : "") + c.From + " / " + c.To);
        EXPECT_EQ(SerialRange::CheckSrNo(c.Chosen, QString::fromLatin1(c.From), QString::fromLatin1(c.To)),
            c.Messages);
    }
}

} // namespace
