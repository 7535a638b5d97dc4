/*
 * Finds and changes single values in INI text handled as a list of lines. Reader and writer
 * recognise sections and keys through the same helpers, so they agree on what a line means. A
 * write loads all the lines, replaces or adds one and hands the whole text to ProtectedFiles,
 * which keeps comments and unknown lines in place. Nothing is cached between calls.
 */
#include "platform/IniFile.h"

#include "platform/ProtectedFiles.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <cerrno>

namespace IniFile {
namespace {

QStringList LinesOf(const QByteArray& bytes)
{
    QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    for (QString& l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    // Text ending in a line end splits into one empty piece too many: "a\n" gives "a" and "".
    // Kept, it would add a blank line at every write.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool IsSection(const QString& line, QString* name = nullptr)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'[') || !t.endsWith(u']'))
        return false;
    if (name)
        *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// Key of a "key=value" line, or "" for comments and other lines.
QString KeyOf(const QString& line, QString* value = nullptr)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#'))
        return {};
    const int eq = t.indexOf(u'=');
    // The first "=" divides the line, so "A=b=c" has the value "b=c"; a line starting with "=" has
    // no key.
    if (eq <= 0)
        return {};
    if (value)
        *value = t.mid(eq + 1).trimmed();
    return t.left(eq).trimmed();
}

} // namespace

bool IsIniText(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The bytes are decoded as the result becomes a QString, so hasError() can be asked only after
    // this.
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return false;
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control && c != u'\t' && c != u'\n' && c != u'\r';
    });
}

QString ReadIniValue(const QString& section, const QString& key, const QString& file)
{
    QFile f(file);
    return ProtectedFiles::OpenOwnToRead(f).Ok() ? IniValueIn(section, key, f.readAll()) : QString();
}

QString IniValueIn(const QString& section, const QString& key, const QByteArray& bytes)
{
    bool inSection = false;
    for (const QString& line : LinesOf(bytes)) {
        QString name;
        if (IsSection(line, &name)) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString value;
        if (inSection && KeyOf(line, &value).compare(key, Qt::CaseInsensitive) == 0) {
            // Only a matching pair of quotes is dropped, and before the cut, so it does not count
            // towards the length.
            if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
                && value.back() == value.front())
                value = value.mid(1, value.size() - 2);
            return value.left(MaxValueLength);
        }
    }
    return {};
}

bool WriteIniValue(
    const QString& section, const QString& key, const QString& value, const QString& file, QString* setAside)
{
    // Keys are never added into a file a link leads to, nor put in place of what is not a file.
    QFile f(file);
    // A missing file goes on as empty text; any other failure ends here with nothing changed.
    if (const ProtectedFiles::Result read = ProtectedFiles::OpenToRead(f); !read.Ok() && read.Error != ENOENT)
        return false;
    const QByteArray bytes = f.isOpen() ? f.readAll() : QByteArray();
    f.close();
    QStringList lines;
    if (IsIniText(bytes)) {
        lines = LinesOf(bytes);
    } else {
        // Rewritten as text it would be lost: kept as it is first.
        const QString aside = file + QStringLiteral(".damaged");
        // QFile::rename does not overwrite, so an earlier copy has to go first.
        QFile::remove(aside);
        if (!QFile::rename(file, aside))
            return false;
        if (setAside)
            *setAside = aside;
    }
    const QString entry = key.toUpper() + u'=' + value;
    int sectionLine = -1, insertAt = -1;
    bool written = false;
    for (int i = 0; i < lines.size() && !written; ++i) {
        QString name;
        if (IsSection(lines[i], &name)) {
            if (sectionLine >= 0)
                break; // end of our section
            if (name.compare(section, Qt::CaseInsensitive) == 0)
                sectionLine = insertAt = i;
            continue;
        }
        if (sectionLine < 0)
            continue;
        // Remembers the last line in use, so a new key lands before the blank lines that end the
        // section: with "[A]", "X=1", "", "[B]" insertAt stays 1 and the entry goes in at 2.
        if (!lines[i].trimmed().isEmpty())
            insertAt = i;
        if (KeyOf(lines[i]).compare(key, Qt::CaseInsensitive) == 0) {
            lines[i] = entry;
            written = true;
        }
    }
    if (!written) {
        if (sectionLine < 0) {
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines << QString();
            lines << u'[' + section + u']' << entry;
        } else {
            lines.insert(insertAt + 1, entry);
        }
    }
    return ProtectedFiles::WriteWhole(file, (lines.join(u'\n') + u'\n').toUtf8()).Ok();
}

} // namespace IniFile
