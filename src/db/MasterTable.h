#pragma once

#include "platform/Database.h"

#include <QMap>
#include <QString>
#include <optional>
#include <vector>

// Column values of one row, by column name.
using FieldValues = QMap<QString, Value>;

// A master table walked by key: the keys in order, one row by key, and the writes of a new row,
// an update that refuses a row changed elsewhere, a delete, the unique-name rule and the delete
// guards. Table and column names are the program's own; every value is bound.
class MasterTable {
public:
    struct Guard {
        QString Table;
        QString Column;
        QString Message; // the line shown when the guard finds the key in use
        QString Condition; // extra condition of the guard's own ("Type <> 'ZZZ'"), or empty
    };
    struct TableDef {
        QString Table;
        QString KeyColumn = QStringLiteral("Code");
        bool TextKey = false; // typed text codes (groups); else whole numbers drawn on save
        QString Filter; // rows the window shows ("Code > 0"), or empty
        QString OrderBy; // empty: by the key
        int64_t KeyFloor = 0; // drawn keys start above this (accounts: 100)
        QString NameColumn = QStringLiteral("Name");
        std::vector<Guard> Guards;
    };

    MasterTable() = default;
    MasterTable(Database db, TableDef def)
        : db_(std::move(db))
        , def_(std::move(def))
    {
    }

    const TableDef& Definition() const { return def_; }
    const Database& Db() const { return db_; }

    // The keys of the shown rows in the window's order.
    std::vector<Value> Keys() const;
    std::optional<FieldValues> Read(const Value& key) const;
    // The next key: the highest shown key, raised to the floor, plus 1. Call inside the save's
    // transaction so that two workstations never draw the same one.
    Value DrawKey() const;
    void Insert(const FieldValues& values) const;
    // Rewrites the row of `key`; RecordChangedError when it no longer holds `original`.
    void Update(const Value& key, const FieldValues& original, const FieldValues& values) const;
    // Deletes the rows of the key; answers how many went. With `original` (the row as read), a
    // row changed since throws RecordChangedError and stays.
    int Delete(const Value& key, const FieldValues& original = {}) const;
    // Another row (any row for a new entry, i.e. an empty key) already has this name.
    bool NameTaken(const QString& name, const Value& excludingKey) const;
    // Messages of the guards that find the key in use.
    QStringList FailedGuards(const Value& key) const;
    bool Exists(const Value& key) const;

private:
    QString Where() const;
    Database db_;
    TableDef def_;
};
