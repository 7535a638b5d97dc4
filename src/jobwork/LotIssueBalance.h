#pragma once

#include "platform/Database.h"

#include <QString>
#include <optional>

// What a processor holds of a round issued to it (a lot and palti): the pieces of its issue lines
// of the round less the grey pieces its receipts took back. Receipts are held to it and changes of
// issue challans keep it; the receipt's lot list shows it. Pieces are in whole ten-thousandths.
class LotIssueBalance {
public:
    // The pieces issued to the party under the round, leaving out an issue challan; nullopt when
    // none of its issue lines names the round.
    static std::optional<__int128> Issued(const Database& db, int64_t party, const QString& lotNo, int palti,
        std::optional<int64_t> exceptIssue = std::nullopt);
    // The grey pieces of the party's receipt lines of the round, leaving out a receipt.
    static __int128 Received(const Database& db, int64_t party, const QString& lotNo, int palti,
        std::optional<int64_t> exceptReceipt = std::nullopt);
    // Issued less received (leaving out a receipt); nullopt when the party was issued nothing of
    // the round.
    static std::optional<__int128> Held(const Database& db, int64_t party, const QString& lotNo, int palti,
        std::optional<int64_t> exceptReceipt = std::nullopt);
};
