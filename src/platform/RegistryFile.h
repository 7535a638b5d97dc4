#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A registry hive kept as a text file in the .reg format: keys as [sections], string values
// as "Name"="text", 32-bit numbers as "Name"=dword:0000000a. Keys and value names are matched
// without regard to case, as the registry does; order of first writing is kept.
class RegistryFile {
public:
    enum class Type { String, Dword };
    struct Entry {
        QString Name;
        Type ValueType = Type::String;
        QString Text;
        quint32 Number = 0;
    };

    bool Load(const QString& path); // a missing file loads empty
    bool Save(const QString& path) const;

    void SetString(const QString& key, const QString& name, const QString& value);
    void SetDword(const QString& key, const QString& name, quint32 value);
    // The key exists (created or opened).
    void CreateKey(const QString& key);
    std::optional<Entry> Get(const QString& key, const QString& name) const;
    QStringList Keys() const;
    std::vector<Entry> Values(const QString& key) const;

private:
    struct Key {
        QString Name;
        std::vector<Entry> Entries;
    };
    Key& FindOrAdd(const QString& key);
    const Key* Find(const QString& key) const;
    void Set(const QString& key, Entry entry);
    std::vector<Key> keys_;
};
