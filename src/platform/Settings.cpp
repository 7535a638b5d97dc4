#include "platform/Settings.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QStandardPaths>
#include <mutex>
#include <optional>

namespace Settings {
namespace {

const QString DefaultDatabasePassword = QStringLiteral("plrmkvtho");
const QString DefaultShortDate = QStringLiteral("dd/MM/yyyy");

// Read from any thread: a long report is laid out on a thread of its own, and formats dates.
struct Cache {
    std::mutex lock;
    std::optional<QString> shortDate;
};

Cache& TheCache()
{
    static Cache c;
    return c;
}

QString Read(const QString& key)
{
    return IniFile::ReadIniValue(Section, key, Paths::ConfigFile());
}

QString ReadOrWrite(const QString& key, const QString& fallback)
{
    const QString v = Read(key);
    if (!v.isEmpty())
        return v;
    if (!fallback.isEmpty())
        IniFile::WriteIniValue(Section, key, fallback, Paths::ConfigFile());
    return fallback;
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
    return ReadOrWrite(QStringLiteral("DatabasePassword"), DefaultDatabasePassword);
}

QString ShortDateFormat()
{
    auto& c = TheCache();
    const std::lock_guard guard(c.lock);
    if (!c.shortDate)
        c.shortDate = ReadOrWrite(QStringLiteral("SHORT_DATE"), DefaultShortDate);
    return *c.shortDate;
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
}

} // namespace Settings
