#pragma once

#include <QString>

// Private-profile (INI) files: sections and keys without regard to case, keys written in
// capitals, values read up to 749 characters. Not QSettings, whose keys are case-sensitive here.
namespace IniFile {

constexpr int MaxValueLength = 749;

// The key's value, or "" when the file, section or key is missing or unreadable.
QString ReadIniValue(const QString& section, const QString& key, const QString& file);
// Writes the value under the key (in capitals), creating file and section when needed.
// Answers false when the file cannot be written.
bool WriteIniValue(const QString& section, const QString& key, const QString& value, const QString& file);

} // namespace IniFile
