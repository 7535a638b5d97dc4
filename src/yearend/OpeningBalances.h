#pragma once

#include "platform/Database.h"
#include "platform/Money.h"

#include <QString>
#include <optional>
#include <vector>

// The opening balances of the accounts: every account above code 0 in stored order, shown as an
// amount and a Debit/Credit side, and written back as one signed OpBal (debit positive).
namespace OpeningBalances {

inline const QString Title = QStringLiteral("Opening Balance Master");

struct Account {
    Value Code;
    QString Name;
    QString GrpCode;
    QString GroupName; // "" when the group is missing
    Money Amount; // the absolute opening balance
    bool Credit = false; // a balance below 0
};

// Codes of the accounts above 0, in the order they were stored.
std::vector<Value> Codes(const Database& db);
// The account of the code, or nothing when it is gone.
std::optional<Account> Read(const Database& db, const Value& code);
// Writes the signed amount into OpBal (last writer wins); an account removed meanwhile is a row
// changed by another user, and nothing is written.
void Write(const Database& db, const Value& code, Money amount, bool credit);

} // namespace OpeningBalances
