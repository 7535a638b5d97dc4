/*
 * Checks two kinds of document number. Numbers kept as text are raised by the value of their
 * leading digits, with no database. Whole-number serials are read from a key box's text, or from
 * the company database, where the tests list those stored and ask for the next one. Each database
 * test first asks of empty tables, then inserts rows and asks again.
 */
#include "common/DocumentNumbers.h"

#include "TestFixtures.h"
#include "platform/Database.h"
#include "platform/Value.h"

#include <gtest/gtest.h>

namespace {

TEST(DocumentNumbers, TheNextNumberFollowsTheLeadingDigits)
{
    // Blanks in front are skipped and whatever follows the digits is dropped: "12/B" reads as 12
    // and gives 13. Leading zeros are not kept, so "0077" gives "78". A minus is no digit, so "-5"
    // counts as 0 and gives "1". The last case has 23 digits, more than a 64-bit integer holds,
    // and must still carry exactly.
    const std::pair<const char*, const char*> cases[] = {
        { "A-12", "1" }, // no leading digits: the value is 0
        { "0077", "78" },
        { "12", "13" },
        { "12/B", "13" },
        { " 41", "42" },
        { "", "1" },
        { "-5", "1" },
        { "199", "200" },
        { "000", "1" },
        { "99999999999999999999999", "100000000000000000000000" },
    };
    for (const auto& [latest, next] : cases)
        EXPECT_EQ(DocumentNumbers::Next(QString::fromLatin1(latest)), QString::fromLatin1(next)) << latest;
    EXPECT_EQ(DocumentNumbers::LeadingValue(QStringLiteral("0077A")), QStringLiteral("77"));
}

TEST(DocumentNumbers, AKeyBoxHoldsAStoredSerialOnlyAsAWholeNumber)
{
    const std::pair<const char*, std::optional<int64_t>> cases[] = {
        { "", std::nullopt }, // a new document
        { "   ", std::nullopt }, { "12", 12 }, { " 7 ", 7 }, { "12A", std::nullopt }, { "1.5", std::nullopt },
        { "99999999999999999999", std::nullopt }, // beyond a serial
    };
    // Text that is no whole number gives the same empty result as a blank box, so the result alone
    // does not tell a new document from a mistyped key.
    for (const auto& [box, serial] : cases)
        EXPECT_EQ(DocumentNumbers::StoredSerial(QString::fromLatin1(box)), serial) << box;
}

class DocumentSerialsTest : public CompanyTest { };

// The key box's moves and list read a table's serials lowest first, of one type where asked.
TEST_F(DocumentSerialsTest, StoredSerialsComeLowestFirstAndOfTheTypeAsked)
{
    const QString journal = QStringLiteral("tbl_JournalMan");
    const QString opening = QStringLiteral("tbl_OpSalPurBillWisePendingMan");
    EXPECT_TRUE(DocumentNumbers::StoredSerials(Db(), journal).empty());
    EXPECT_TRUE(DocumentNumbers::StoredSerialKeys(Db(), journal).empty());
    // Inserted out of order, with the types mixed, so that neither insertion order nor an ignored
    // type could pass.
    Db().ExecScript(QStringLiteral("INSERT INTO tbl_JournalMan (SrNo) VALUES (12), (3), (7);"
                                   "INSERT INTO tbl_OpSalPurBillWisePendingMan (SrNo, Type) VALUES (2, 'S'), "
                                   "(1, 'P'), (9, 'S'), (4, 'P');"));
    EXPECT_EQ(DocumentNumbers::StoredSerials(Db(), journal), (std::vector<int64_t> { 3, 7, 12 }));
    EXPECT_EQ(DocumentNumbers::StoredSerialKeys(Db(), journal),
        (std::vector<Value> { Value(int64_t(3)), Value(int64_t(7)), Value(int64_t(12)) }));
    EXPECT_EQ(
        DocumentNumbers::StoredSerials(Db(), opening, QStringLiteral("S")), (std::vector<int64_t> { 2, 9 }));
    EXPECT_EQ(
        DocumentNumbers::StoredSerials(Db(), opening, QStringLiteral("P")), (std::vector<int64_t> { 1, 4 }));
    EXPECT_TRUE(DocumentNumbers::StoredSerials(Db(), opening, QStringLiteral("X")).empty());
}

// A new document takes the serial after the highest, of its own type where the table keeps types.
TEST_F(DocumentSerialsTest, TheNextSerialFollowsTheHighestOfItsType)
{
    const QString journal = QStringLiteral("tbl_JournalMan");
    const QString opening = QStringLiteral("tbl_OpSalPurBillWisePendingMan");
    EXPECT_EQ(DocumentNumbers::NextSerial(Db(), journal), 1);
    EXPECT_EQ(DocumentNumbers::NextSerial(Db(), opening, QStringLiteral("S")), 1);
    Db().ExecScript(
        QStringLiteral("INSERT INTO tbl_JournalMan (SrNo) VALUES (12), (3);"
                       "INSERT INTO tbl_OpSalPurBillWisePendingMan (SrNo, Type) VALUES (2, 'S'), (9, 'P');"));
    // The gap between 3 and 12 is not filled: the highest, 12, gives 13.
    EXPECT_EQ(DocumentNumbers::NextSerial(Db(), journal), 13);
    // The 9 stored under P does not count for S, whose highest is 2.
    EXPECT_EQ(DocumentNumbers::NextSerial(Db(), opening, QStringLiteral("S")), 3);
    EXPECT_EQ(DocumentNumbers::NextSerial(Db(), opening, QStringLiteral("P")), 10);
    EXPECT_EQ(DocumentNumbers::NextSerial(Db(), opening, QStringLiteral("X")), 1);
}

} // namespace
