#include "platform/Clock.h"

#include <gtest/gtest.h>

// Today is read again and again while a report is laid out; a fixed moment set between two reads
// is seen at once, and the real date comes back when it is cleared.
TEST(Clock, AFixedMomentIsSeenAtOnceBetweenReadsOfToday)
{
    const QDate real = QDate::currentDate();
    for (int i = 0; i < 3; ++i) {
        const QDate before = Clock::Today();
        EXPECT_TRUE(before == real || before == QDate::currentDate());
        const QDateTime fixed(QDate(2025, 3, 31), QTime(23, 59, 59));
        Clock::SetFixed(fixed);
        EXPECT_EQ(Clock::Today(), fixed.date());
        EXPECT_EQ(Clock::Now(), fixed);
        Clock::SetFixed(fixed.addSecs(1));
        EXPECT_EQ(Clock::Today(), QDate(2025, 4, 1));
        Clock::SetFixed({});
        const QDate after = Clock::Today();
        EXPECT_TRUE(after == real || after == QDate::currentDate());
    }
}
