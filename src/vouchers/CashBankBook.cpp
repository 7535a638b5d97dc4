/*
 * Keeps one constant table of the cash and bank books and looks entries up by name, type code or
 * fixed position. Callers get the table's own entry, not a copy, so a reference or pointer stays
 * usable until static objects are destroyed at program exit.
 */
#include "vouchers/CashBankBook.h"

#include <array>

namespace {

const std::array<CashBankBook, 4>& Books()
{
    // The accessors below index this table by position and Find falls back on entry 0, so
    // reordering rows changes the book they return. Each row follows the struct's field order,
    // ending with Receipt, Bank, ChequePrint, ChangeParty and BillSearch.
    static const std::array<CashBankBook, 4> books { {
        { QStringLiteral("CashReceipts"), QStringLiteral("CIR"), QStringLiteral("Cash Receipt Entry"),
            QStringLiteral("Cash Receipt"), QStringLiteral("Received From :"),
            QStringLiteral("Cash Book Name:"), true, false, false, true, true },
        { QStringLiteral("CashPayments"), QStringLiteral("CEP"), QStringLiteral("Cash Payment Entry"),
            QStringLiteral("Cash Payment"), QStringLiteral("Cash Book Name :"), QStringLiteral("Paid To :"),
            false, false, false, false, false },
        { QStringLiteral("SlipBook"), QStringLiteral("BSB"), QStringLiteral("Bank Slip Entry"),
            QStringLiteral("Bank Slip Entry"), QStringLiteral("Party Name:"), QStringLiteral("Bank Name:"),
            true, true, false, true, true },
        { QStringLiteral("ChequeBook"), QStringLiteral("BCB"), QStringLiteral("Bank Cheque Entry"),
            QStringLiteral("Bank Cheque Entry"), QStringLiteral("Bank Name:"), QStringLiteral("Party Name:"),
            false, true, true, false, false },
    } };
    return books;
}

} // namespace

const CashBankBook& CashBankBook::Find(const QString& name)
{
    // Unlike ForType, this ignores case only: "slipbook" matches, but with a leading space it ends
    // at the fallback.
    for (const CashBankBook& b : Books())
        if (b.Name.compare(name, Qt::CaseInsensitive) == 0)
            return b;
    return Books()[0];
}

const CashBankBook* CashBankBook::ForType(const QString& type)
{
    for (const CashBankBook& b : Books())
        if (b.Type.compare(type.trimmed(), Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

const CashBankBook& CashBankBook::CashReceipts()
{
    return Books()[0];
}

const CashBankBook& CashBankBook::CashPayments()
{
    return Books()[1];
}

const CashBankBook& CashBankBook::SlipBook()
{
    return Books()[2];
}

const CashBankBook& CashBankBook::ChequeBook()
{
    return Books()[3];
}
