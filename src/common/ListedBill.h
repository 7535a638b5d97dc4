#pragma once

#include "platform/Database.h"
#include "platform/Money.h"

#include <QString>
#include <cstdint>
#include <optional>

// A sale, purchase or general purchase bill, or an opening bill, as a list showed it: its type,
// its serial (an opening bill's: its document's), its number, its party and its amount.
// Whatever acts on the bill from the list (gives it to another party, marks it cleared, prints
// it) first asks, inside its own transaction, that the bill still stands so: the serial of a bill
// deleted elsewhere is drawn again by the next bill of its kind, which may be another party's.
struct ListedBill {
    QString Type; // "SAL", "PUR", "GPR", "OpSales", "OpPurchase", "OpGenPur"
    int64_t SrNo = 0;
    QString BillNo;
    int64_t AccCode = 0;
    // Nothing where the list showed another figure than the bill's own (a voucher's settled-bill
    // line keeps the amount the bill had when it was settled).
    std::optional<Money> Amount;

    // The bills of its book (qry_OpPlusSalesBillWise and its purchase and general purchase twins)
    // hold one of its type, serial, number (trimmed, without regard to case), party and amount.
    // A type of no such book never stands.
    bool Stands(const Database& db) const;
    bool operator==(const ListedBill&) const = default;
};
