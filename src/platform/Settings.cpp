#include "platform/Settings.h"

#include "platform/Clock.h"
#include "platform/Formats.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/ProtectedFiles.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>
#include <mutex>
#include <optional>
#include <utility>

namespace Settings {
namespace {

const QString DefaultDatabasePassword = QStringLiteral("plrmkvtho");
const QString DefaultShortDate = QStringLiteral("dd/MM/yyyy");

// Read from any thread: a long report is laid out on a thread of its own, and formats dates.
struct Cache {
    std::mutex lock;
    std::optional<QString> shortDate;
    QString refusedShortDate; // the SHORT_DATE written that could not be used
    bool refusalTold = false;
    QString damagedKeptAs; // where a config.ini that held no settings was kept, until told
};

Cache& TheCache()
{
    static Cache c;
    return c;
}

QString Read(const QString& key)
{
    // A link in the place of config.ini is never read: its defaults stand in (the start names it).
    QFile f(Paths::ConfigFile());
    if (!ProtectedFiles::OpenToRead(f).Ok())
        return {};
    return IniFile::IniValueIn(Section, key, f.readAll());
}

// Called with the cache's lock held.
bool WriteLocked(Cache& c, const QString& key, const QString& value)
{
    QString aside;
    const bool written = IniFile::WriteIniValue(Section, key, value, Paths::ConfigFile(), &aside);
    if (!aside.isEmpty())
        c.damagedKeptAs = aside;
    return written;
}

QString ReadOrWrite(Cache& c, const QString& key, const QString& fallback)
{
    const QString v = Read(key);
    if (!v.isEmpty())
        return v;
    if (!fallback.isEmpty())
        WriteLocked(c, key, fallback);
    return fallback;
}

// Every date shown is read back with the same format: it must give the day, the month and the
// year of any date of these years, or dates would print as some other text and read back wrong.
bool ShowsWholeDate(const QString& format)
{
    const QLocale c = QLocale::c();
    const int year = Clock::Today().year();
    for (const QDate& d : { QDate(year, 12, 31), QDate(year + 1, 1, 2), QDate(year - 10, 10, 9) })
        if (Formats::ParseDate(c.toString(d, format), format) != d)
            return false;
    return true;
}

QString DesktopCalculator()
{
    for (const char* p :
        { "gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc" }) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(p));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

} // namespace

QString DatabasePassword()
{
    auto& c = TheCache();
    const std::lock_guard guard(c.lock);
    return ReadOrWrite(c, QStringLiteral("DatabasePassword"), DefaultDatabasePassword);
}

QString Value(const QString& key)
{
    return Read(key);
}

bool Write(const QString& key, const QString& value)
{
    auto& c = TheCache();
    const std::lock_guard guard(c.lock);
    return WriteLocked(c, key, value);
}

QString TakeDamagedFileNotice()
{
    auto& c = TheCache();
    const std::lock_guard guard(c.lock);
    if (c.damagedKeptAs.isEmpty())
        return {};
    const QString kept = std::exchange(c.damagedKeptAs, QString());
    return QStringLiteral("The settings file %1 held no settings that could be read: it is kept as %2, and "
                          "%1 was written anew with the default settings.\nSettings made in it before "
                          "have to be made again.")
        .arg(Paths::ConfigFile(), kept);
}

QString ShortDateFormat()
{
    auto& c = TheCache();
    const std::lock_guard guard(c.lock);
    if (!c.shortDate) {
        const QString written = ReadOrWrite(c, QStringLiteral("SHORT_DATE"), DefaultShortDate);
        c.shortDate = ShowsWholeDate(written) ? written : DefaultShortDate;
        c.refusedShortDate = *c.shortDate == written ? QString() : written;
    }
    return *c.shortDate;
}

QString TakeShortDateRefusal()
{
    ShortDateFormat();
    auto& c = TheCache();
    const std::lock_guard guard(c.lock);
    if (c.refusedShortDate.isEmpty() || c.refusalTold)
        return {};
    c.refusalTold = true;
    return QStringLiteral(
        "The short date format \"%1\" (SHORT_DATE in %2) does not show the day, the month and the year "
        "of a date so that it reads back as the same date.\nDates are shown as %3 until it is corrected.")
        .arg(c.refusedShortDate, Paths::ConfigFile(), DefaultShortDate);
}

QString Calculator()
{
    const QString v = Read(QStringLiteral("CALCULATOR"));
    return v.isEmpty() ? DesktopCalculator() : v;
}

QString Converter()
{
    const QString v = Read(QStringLiteral("CONVERTER"));
    return v.isEmpty() ? DesktopCalculator() : v;
}

void WriteDefaults()
{
    DatabasePassword();
    ShortDateFormat();
}

void Reload()
{
    auto& c = TheCache();
    const std::lock_guard guard(c.lock);
    c.shortDate.reset();
    c.refusedShortDate.clear();
    c.refusalTold = false;
    c.damagedKeptAs.clear();
}

} // namespace Settings
