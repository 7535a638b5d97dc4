#include "platform/Formats.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include "TestFixtures.h"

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

class ShortDateSetting : public ProgramFolderTest { };

// SHORT_DATE is used only when it shows the day, the month and the year so that a date reads back
// as itself (a year of two digits in the century nearest today); otherwise the default stands in,
// the file keeps what the user wrote, and the refusal is told once.
TEST_F(ShortDateSetting, AFormatWithoutDayMonthAndYearIsNotUsed)
{
    struct Case {
        const char* written;
        const char* shown; // 5 April 2026
    } cases[] = {
        { "dd/MM/yyyy", "05/04/2026" },
        { "MM-dd-yyyy", "04-05-2026" },
        { "d MMM yyyy", "5 Apr 2026" },
        { "yyyy.MM.dd", "2026.04.05" },
        { "zz", "05/04/2026" },
        { "dd/MM", "05/04/2026" },
        { "MM/yyyy", "05/04/2026" },
        { "dd/MM/yy", "05/04/26" },
        { "dd-MMM-yy", "05-Apr-26" },
        { "dd/dd/yyyy", "05/04/2026" },
    };
    for (const Case& c : cases) {
        const QString written = QString::fromLatin1(c.written);
        ASSERT_TRUE(IniFile::WriteIniValue(
            Settings::Section, QStringLiteral("SHORT_DATE"), written, Paths::ConfigFile()));
        Settings::Reload();
        EXPECT_EQ(Formats::FormatShortDate(QDate(2026, 4, 5)), QString::fromLatin1(c.shown)) << c.written;
        const QString told = Settings::TakeShortDateRefusal();
        const bool used = Settings::ShortDateFormat() == written;
        EXPECT_EQ(Formats::ParseShortDate(QString::fromLatin1(c.shown)), QDate(2026, 4, 5)) << c.written;
        EXPECT_EQ(told.isEmpty(), used) << c.written;
        if (!used) {
            EXPECT_TRUE(told.contains(u'"' + written + u'"')) << told.toStdString();
            EXPECT_EQ(Settings::TakeShortDateRefusal(), QString()) << "told once";
        }
        EXPECT_EQ(IniFile::ReadIniValue(Settings::Section, QStringLiteral("SHORT_DATE"), Paths::ConfigFile()),
            written);
    }
}
