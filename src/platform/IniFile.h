#pragma once

#include <QString>

// Private-profile (INI) files: sections and keys without regard to case, keys written in
// capitals, values read up to 749 characters. Not QSettings, whose keys are case-sensitive here.
namespace IniFile {

constexpr int MaxValueLength = 749;

// The key's value, or "" when the file, section or key is missing or unreadable. For a file of
// the user's own (their settings of the program): a link is followed, but only a file is read.
QString ReadIniValue(const QString& section, const QString& key, const QString& file);
// The same from the bytes of a file read by the caller.
QString IniValueIn(const QString& section, const QString& key, const QByteArray& bytes);
// Writes the value under the key (in capitals), creating file and section when needed.
// Answers false when the file cannot be written, or a link or anything but a file stands there. A file that
// holds no text of settings (bytes of another kind, as a failing disk or another program leaves them) is kept
// beside it as <file>.damaged before a new one is written, and `setAside` is told that name; when it cannot
// be kept, nothing is written.
bool WriteIniValue(const QString& section, const QString& key, const QString& value, const QString& file,
    QString* setAside = nullptr);
// Whether the bytes can be a settings file: text of the UTF-8 encoding without control
// characters but tabs and line ends. Lines that are neither sections nor keys are kept as text.
bool IsIniText(const QByteArray& bytes);

} // namespace IniFile
