#pragma once

#include "platform/Database.h"

#include <QString>
#include <cstdint>
#include <optional>

// The numbers missing between the numeric numbers of the company's job-work bills, each with the
// dates of the bills on either side of its gap.
namespace MissingBillNumbers {

const QString Table = QStringLiteral("tbl_TempMissingBillNo");
const QString InUseColumn = QStringLiteral("TempMissingBillNo");
// More missing numbers than this are not listed: one mistyped bill number would fill the disk.
constexpr int64_t MaxRows = 1000000;

// A bill number as a whole number: digits with optional decimals and blanks around, rounded half
// to even; nullopt for any other text ("A-12", "13B", "-4").
std::optional<int64_t> NumberOf(const QString& billNo);

struct Result {
    int64_t Rows = 0;
    // Set when nothing was written because the gaps hold too many numbers: the widest gap.
    bool TooMany = false;
    int64_t GapFrom = 0, GapTo = 0;
};

// Filltbl_TempMissingBillNo: empties the table and writes one row per missing number. The caller
// holds the transaction.
Result Fill(const Database& db);

// What the user is told when the gaps hold too many numbers.
QString TooManyMessage(const Result& r);

} // namespace MissingBillNumbers
