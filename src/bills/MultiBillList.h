#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <vector>

// The sale bills of a period as the multiple bill printing lists them: each bill once, by bill
// number as text ("10" before "9"), bills of one number by serial.
namespace MultiBillList {

struct Bill {
    int64_t SerialNo = 0;
    QString BVNo;
};

std::vector<Bill> Bills(const Database& db, const QDate& from, const QDate& to);

} // namespace MultiBillList
