#pragma once

#include <QString>

// Program settings kept in config.ini of the program folder, section "config".
namespace Settings {

const QString Section = QStringLiteral("config");

// The one password handed in every connect string; written with its default when missing.
// SQLite files carry no password: company folders are protected by file permissions.
QString DatabasePassword();
// The short date format of every date shown or typed ("dd/MM/yyyy" unless SHORT_DATE says). A
// SHORT_DATE that does not show the day, the month and the year so that a date reads back as
// itself is not used: the default stands in and the file is left as the user wrote it.
QString ShortDateFormat();
// The words telling that SHORT_DATE was not used, the first time they are asked for after a
// (re)load; "" otherwise.
QString TakeShortDateRefusal();
// A setting as config.ini holds it now; "" when it is missing or the file cannot be read (a link
// or anything but a file in its place is never read).
QString Value(const QString& key);
// Writes a setting into config.ini. A config.ini that holds no text of settings is kept beside
// it first (IniFile::WriteIniValue); false when it cannot be written.
bool Write(const QString& key, const QString& value);
// The words telling that config.ini held no settings and was kept aside before it was written
// anew, the first time they are asked for after that; "" otherwise.
QString TakeDamagedFileNotice();
// Programs started by Utilities > Calculator and Conversion ("" when none is known).
QString Calculator();
QString Converter();

// Writes the defaults of missing keys (first start, or a config.ini from an older version).
void WriteDefaults();
// Forgets cached values (another program folder, or a test's fresh one).
void Reload();

} // namespace Settings
