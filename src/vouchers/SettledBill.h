#pragma once

#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <cstdint>

// A bill a cash or bank voucher settles (a settled-bill line), as the settlement grid hands it
// over to the voucher.
struct SettledBill {
    int64_t SalPurSrNo = 0;
    QDate InvoiceDate;
    QString InvoiceNo;
    int64_t AccCode = 0;
    Money InvoiceAmt;
    Money RecPayAmt; // received or paid against the bill before this voucher
    QDate DueDate;
    Money BalanceAmt;
    Money AdjustedAmt; // what this voucher applies to the bill
    QString SalPurType; // "SAL", "OpSales", "PUR", "GPR", "OpPurchase", "OpGenPur"
    QString BillClear; // "Yes" when the voucher marks the bill cleared, else ""
    bool Cleared() const
    {
        return BillClear.trimmed().compare(QStringLiteral("Yes"), Qt::CaseInsensitive) == 0;
    }
    bool operator==(const SettledBill&) const = default;
};
