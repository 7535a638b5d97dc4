#include "common/DocumentNumbers.h"

#include <gtest/gtest.h>

namespace {

TEST(DocumentNumbers, TheNextNumberFollowsTheLeadingDigits)
{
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
    for (const auto& [box, serial] : cases)
        EXPECT_EQ(DocumentNumbers::StoredSerial(QString::fromLatin1(box)), serial) << box;
}

} // namespace
