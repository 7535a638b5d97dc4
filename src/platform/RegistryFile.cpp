/*
 * Keeps registry keys and their values in memory and converts them to and from .reg text. Load
 * replaces the whole set with what a file holds, the setters change only memory, and nothing
 * reaches the disk until Save. Lookups and setters walk the same list of keys, so a key read from
 * a file and one set later under another casing are one key.
 */
#include "platform/RegistryFile.h"

#include "platform/ProtectedFiles.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString Quote(const QString& s)
{
    QString out = s;
    // Backslashes go first: doubling them after the quotes would also double the ones that escape
    // quotes. The text a\"b is written as "a\\\"b".
    out.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + out + u'"';
}

// Reads a quoted string starting at `pos` (at the opening quote); moves pos past it.
QString Unquote(const QString& s, int& pos)
{
    QString out;
    for (++pos; pos < s.size(); ++pos) {
        const QChar c = s[pos];
        // The character after a backslash is taken as it is, so an escaped quote does not end the
        // string.
        if (c == u'\\' && pos + 1 < s.size()) {
            out += s[++pos];
        } else if (c == u'"') {
            ++pos;
            break;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

bool RegistryFile::Load(const QString& path)
{
    // Cleared before anything can fail, so a load that answers false leaves no keys from earlier.
    keys_.clear();
    QFile f(path);
    // A link in its place is never read, even one that leads nowhere.
    if (!QFileInfo(path).isSymLink() && !f.exists())
        return true;
    if (!ProtectedFiles::OpenToRead(f).Ok())
        return false;
    Key* current = nullptr;
    for (QString line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // Adding a key may move the others in memory; current is replaced in the same step, so
            // it never points at a moved one.
            current = &FindOrAdd(line.mid(1, line.size() - 2));
            continue;
        }
        // Skips the format's heading, blank lines and whatever precedes the first section.
        if (!current || !line.startsWith(u'"'))
            continue;
        int pos = 0;
        Entry e;
        e.Name = Unquote(line, pos);
        if (pos >= line.size() || line[pos] != u'=')
            continue;
        ++pos;
        if (line.mid(pos).startsWith(QStringLiteral("dword:"))) {
            e.ValueType = Type::Dword;
            // Read as hexadecimal, so 000000ff gives 255; digits that do not parse give 0.
            e.Number = line.mid(pos + 6).toUInt(nullptr, 16);
        } else if (pos < line.size() && line[pos] == u'"') {
            e.Text = Unquote(line, pos);
        } else {
            continue;
        }
        current->Entries.push_back(e);
    }
    return true;
}

bool RegistryFile::Save(const QString& path) const
{
    QString text = QStringLiteral("Windows Registry Editor Version 5.00\n");
    for (const Key& k : keys_) {
        text += QStringLiteral("\n[") + k.Name + QStringLiteral("]\n");
        for (const Entry& e : k.Entries) {
            text += Quote(e.Name) + u'=';
            if (e.ValueType == Type::Dword)
                text += QStringLiteral("dword:%1").arg(e.Number, 8, 16, QChar(u'0'));
            else
                text += Quote(e.Text);
            text += u'\n';
        }
    }
    // Whole or not at all, never through a link.
    return ProtectedFiles::WriteWhole(path, text.toUtf8()).Ok();
}

// The reference holds only until another key is added.
RegistryFile::Key& RegistryFile::FindOrAdd(const QString& key)
{
    for (Key& k : keys_)
        if (k.Name.compare(key, Qt::CaseInsensitive) == 0)
            return k;
    keys_.push_back(Key { key, {} });
    return keys_.back();
}

const RegistryFile::Key* RegistryFile::Find(const QString& key) const
{
    for (const Key& k : keys_)
        if (k.Name.compare(key, Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

void RegistryFile::CreateKey(const QString& key)
{
    FindOrAdd(key);
}

void RegistryFile::Set(const QString& key, Entry entry)
{
    Key& k = FindOrAdd(key);
    for (Entry& e : k.Entries)
        if (e.Name.compare(entry.Name, Qt::CaseInsensitive) == 0) {
            // Replaced in place, type and spelling of the name included, so the value keeps its
            // position in the file.
            e = entry;
            return;
        }
    k.Entries.push_back(entry);
}

void RegistryFile::SetString(const QString& key, const QString& name, const QString& value)
{
    Set(key, Entry { name, Type::String, value, 0 });
}

void RegistryFile::SetDword(const QString& key, const QString& name, quint32 value)
{
    Set(key, Entry { name, Type::Dword, {}, value });
}

std::optional<RegistryFile::Entry> RegistryFile::Get(const QString& key, const QString& name) const
{
    if (const Key* k = Find(key))
        for (const Entry& e : k->Entries)
            if (e.Name.compare(name, Qt::CaseInsensitive) == 0)
                return e;
    return std::nullopt;
}

QStringList RegistryFile::Keys() const
{
    QStringList names;
    for (const Key& k : keys_)
        names << k.Name;
    return names;
}

std::vector<RegistryFile::Entry> RegistryFile::Values(const QString& key) const
{
    const Key* k = Find(key);
    // An unknown key gives an empty list, just as a key without values does.
    return k ? k->Entries : std::vector<Entry> {};
}
