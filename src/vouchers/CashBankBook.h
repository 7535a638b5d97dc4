#pragma once

#include <QString>

// One of the four books of the cash and bank voucher window, chosen by its opener through
// CashBankBook and fixed from the window's load to its close. The first account field always
// holds the account credited, the second the account debited; which of them is the party
// depends on the book.
struct CashBankBook {
    QString Name; // "CashReceipts", "CashPayments", "SlipBook", "ChequeBook"
    QString Type; // "CIR", "CEP", "BSB", "BCB"
    QString Caption; // the window's caption
    QString TitleLine;
    QString FirstLabel;
    QString SecondLabel;
    bool Receipt = false; // a receipt book: the party is the first field
    bool Bank = false; // a bank book: the cheque number is shown and stored
    bool ChequePrint = false; // the cheque print and "A/C Pay" are shown
    bool ChangeParty = false; // the change-party controls may be used
    bool BillSearch = false; // the party search by bill number is shown

    // The party field is the first account field in the receipt books.
    bool PartyIsFirst() const { return Receipt; }

    // The book of that name; the cash receipts book for a name no opener uses.
    static const CashBankBook& Find(const QString& name);
    // The book of a ledger type code ("CIR" ...); nullptr for the other codes.
    static const CashBankBook* ForType(const QString& type);
    static const CashBankBook& CashReceipts();
    static const CashBankBook& CashPayments();
    static const CashBankBook& SlipBook();
    static const CashBankBook& ChequeBook();
};
