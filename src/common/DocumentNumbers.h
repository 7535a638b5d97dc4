#pragma once

#include <QString>
#include <cstdint>
#include <optional>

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

} // namespace DocumentNumbers
