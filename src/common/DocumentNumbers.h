#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class Database;
class Value;

// Bill, challan and lot numbers are texts; a new document proposes the number after the latest.
namespace DocumentNumbers {

// The numeric value of a number text: its leading digits (blanks before them skipped), "0" when
// it has none. "0077" gives "77", "12/B" gives "12", "A-12" gives "0". Any length is kept.
QString LeadingValue(const QString& number);
// The number after it: the leading value plus one. "A-12" gives "1", "0077" gives "78".
QString Next(const QString& number);

// The serial a key box shows, when it holds one (blanks around it allowed); none for a new
// document's empty box or any other text.
std::optional<int64_t> StoredSerial(const QString& keyBox);

// The serials ("SrNo") of a document table's rows, lowest first: the key box's moves and its
// list. With a type, only those of the rows of that type.
std::vector<int64_t> StoredSerials(const Database& db, const QString& table);
std::vector<int64_t> StoredSerials(const Database& db, const QString& table, const QString& type);
// The same serials as the values read, for windows that keep their keys as values.
std::vector<Value> StoredSerialKeys(const Database& db, const QString& table);
// The serial a new document takes: one after the table's highest, 1 in an empty table; with a
// type, after the highest of that type. Drawn inside the writing transaction, so that two
// workstations never take one serial.
int64_t NextSerial(const Database& db, const QString& table);
int64_t NextSerial(const Database& db, const QString& table, const QString& type);

} // namespace DocumentNumbers
