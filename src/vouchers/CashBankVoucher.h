#pragma once

#include "db/CompanyContext.h"
#include "db/DocumentStamp.h"
#include "db/DocumentStore.h"
#include "db/LedgerRows.h"
#include "platform/Database.h"
#include "platform/Money.h"
#include "vouchers/CashBankBook.h"
#include "vouchers/SettledBill.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// A cash or bank voucher: one amount moved between a party and a cash or bank account, with up
// to five add/less amounts between the party and other accounts, and the bills it settles. It is
// posted as ledger rows (TrnSrno 1 the party, 2 the cash or bank account, 2n+1 and 2n+2 the pair
// of add/less slot n) and, for each settled bill, a receipt or payment against the bill, a
// settled-bill line and the bill's cleared mark. Every write takes the caller's connection and
// runs inside the caller's transaction.
class CashBankVoucher {
public:
    static constexpr int SlotCount = 5;

    // An add/less slot: an account and a signed amount. A slot is posted only when it has both.
    struct Slot {
        int64_t Code = 0; // 0: no account
        Money Amount;
        bool Posted() const { return Code != 0 && !Amount.IsZero(); }
        bool operator==(const Slot&) const = default;
    };

    // A bill the voucher settles, under the name its callers know it by.
    using SettledBill = ::SettledBill;

    explicit CashBankVoucher(const CashBankBook& book);

    const CashBankBook& Book() const { return *book_; }

    int64_t SrNo = 0; // 0 while the voucher is new
    QDate Date;
    int64_t FirstCode = 0; // the account credited
    int64_t SecondCode = 0; // the account debited
    Money Amount;
    QString ChqDdNo;
    QString VBNo; // the voucher or bill number as typed, without "BillNo: "
    QString Discr;
    std::array<Slot, SlotCount> Slots {};
    std::vector<SettledBill> Bills;
    // The stored ledger rows, settled-bill lines and receipts against bills as loaded or last
    // written: an update or delete of a voucher another workstation changed since is refused.
    DocumentStamp Stored;

    int64_t PartyCode() const { return book_->PartyIsFirst() ? FirstCode : SecondCode; }
    int64_t OtherCode() const { return book_->PartyIsFirst() ? SecondCode : FirstCode; }

    // The amount less what is adjusted against bills (below 0: more adjusted than paid).
    Money PayOutstanding() const;
    // The difference D that the add/less slots propose: the balances of the bills marked
    // cleared less the amounts adjusted against them, to two decimals.
    Money ClearDifference() const;
    // Enter in slot n (1..5) with the slots' amounts: the amount slot n+1 is proposed when the
    // sum of slots 1..n differs from D (for slot 5 the difference left open); nullopt when equal.
    static std::optional<Money> OpenDifference(const std::array<Money, SlotCount>& amounts, int n, Money d);

    // The failed rules in their order (validation of the voucher window), then those of its
    // settled bills and its add/less slots.
    QStringList CheckRules(const CompanyContext& company) const;
    // "Add / Less Account Not Entered...  Slot No. = n": slot n (1..5) holds an amount and no
    // account.
    static QString SlotWithoutAccount(int n);
    // The settled bills that are no bill of the voucher's party as their lines name them (type,
    // serial and number): deleted since, or their serial taken by another bill. One message each;
    // their receipts would be recorded against no bill, or against another.
    QStringList BillMessages(const Database& db) const;

    // The ledger rows of the voucher under a serial, in TrnSrno order.
    std::vector<LedgerRows::Row> Rows(int64_t srNo) const;
    // An account's balance once this voucher is saved as it stands: the current balance, less
    // the stored voucher's rows when it is an update, plus this voucher's rows.
    LedgerRows::Balance BalanceAfter(const Database& db, int64_t accCode) const;

    // A new voucher: draws the book's next serial (inside the caller's BEGIN IMMEDIATE
    // transaction), posts the rows and the settlement; answers the serial.
    int64_t SaveNew(const Database& db);
    // An update under the stored serial: the old settlement undone, the rows rewritten (keeping
    // the reconciliation of unchanged rows), the settlement written again. A voucher deleted or
    // changed elsewhere meanwhile is not written again (RecordChangedError).
    void Rewrite(const Database& db, int64_t srNo);
    // Deletes a voucher: its receipts and payments against bills, its ledger rows, its settled-bill
    // lines, and the cleared marks it had set. Answers false when it was not there; one changed
    // since `loaded` was taken throws RecordChangedError.
    static bool Delete(
        const Database& db, const CashBankBook& book, int64_t srNo, const DocumentStamp& loaded = {});
    // A stored voucher with its slots closed up, its bills in line order and, when it has bills,
    // their numbers as its voucher number; nullopt when the book has no such serial.
    static std::optional<CashBankVoucher> Load(const Database& db, const CashBankBook& book, int64_t srNo);

    // The book's serials in order.
    static std::vector<int64_t> Serials(const Database& db, const CashBankBook& book);
    static bool Exists(const Database& db, const CashBankBook& book, int64_t srNo);
    // The date New proposes: the date of the book's last row (today when that row has none);
    // nullopt when the book is empty, so the shown date stays.
    static std::optional<QDate> ProposedDate(
        const Database& db, const CashBankBook& book, const QDate& today);
    // The cheque number proposed for a bank: one more than the leading number of the cheque
    // number on the bank's latest cheque voucher by serial; "" when the bank has none.
    static QString NextChequeNo(const Database& db, int64_t bankCode);
    // "000123" -> "124", "12A" -> "13", "ABC" -> "1", "" -> "1".
    static QString NextNumber(const QString& text);

    // The name of an account of the account list (codes above 0); nullopt when there is none.
    static std::optional<QString> AccountName(const Database& db, int64_t code);

    // The settled-bill lines of a stored voucher, in line order.
    static std::vector<SettledBill> StoredBills(const Database& db, const CashBankBook& book, int64_t srNo);
    // The stamp of a voucher's rows as they stand.
    static DocumentStamp Stamp(const Database& db, const CashBankBook& book, int64_t srNo);

private:
    // Where a book's vouchers are stored: their lines, the payments they record against bills
    // and their ledger rows.
    static DocumentStore Store(const CashBankBook& book);
    DocumentStore::Writes Writes() const;
    // The settlement rows of Bills, then the cleared marks of the bills settled `before` (as
    // stored) and now.
    void WriteSettlement(const Database& db, int64_t srNo, const std::vector<SettledBill>& before) const;
    // Receipts against bills, the ledger rows (`rows`), the settled-bill lines: a delete's order.
    // Answers the lines as they were stored, for the cleared marks.
    static std::vector<SettledBill> UndoSettlement(
        const Database& db, const CashBankBook& book, int64_t srNo, bool rows);

    const CashBankBook* book_;
};
