#pragma once

#include "common/ListedBill.h"
#include "platform/Database.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <vector>

// The sale bills of a period as the multiple bill printing lists them: each bill once, by bill
// number as text ("10" before "9"), bills of one number by serial.
namespace MultiBillList {

struct Bill {
    int64_t SerialNo = 0;
    QString BVNo;
    // Not shown, but the bill's as listed: a serial deleted and drawn again names another bill.
    int64_t AccCode = 0;
    Money InvoiceAmt;
    ListedBill Listed() const;
};

std::vector<Bill> Bills(const Database& db, const QDate& from, const QDate& to);
// Every one of the bills still stands as listed (ListedBill), asked in one read.
bool StandAsListed(const Database& db, const std::vector<Bill>& bills);

} // namespace MultiBillList
