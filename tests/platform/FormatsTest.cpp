#include "platform/Formats.h"

#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

// The usual date format is written without the locale: it must read as the locale writes it,
// for every day of a year and at the ends of the range of years.
TEST(Formats, ShortDateAsTheLocaleWritesIt)
{
    std::vector<QDate> days;
    for (QDate d(2024, 1, 1); d.year() == 2024; d = d.addDays(1))
        days.push_back(d);
    for (const int year : { 999, 1000, 1899, 2000, 9999, 10000 })
        days.push_back(QDate(year, 12, 31));
    for (const QDate& d : days)
        EXPECT_EQ(Formats::FormatShortDate(d), QLocale::c().toString(d, QStringLiteral("dd/MM/yyyy")))
            << d.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(Formats::FormatShortDate(QDate(2026, 4, 1)), QStringLiteral("01/04/2026"));
    EXPECT_EQ(Formats::FormatShortDate(QDate()), QString());
}
