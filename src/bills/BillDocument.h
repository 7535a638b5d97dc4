#pragma once

#include "common/NumberText.h"
#include "db/DocumentStamp.h"
#include "db/DocumentStore.h"
#include "db/LedgerRows.h"
#include "platform/Database.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

// What every bill of the sale and purchase books shares: the header values both kinds keep, the
// accounts and items their windows name, the line and percent arithmetic, and the writing of a
// bill into its pair of tables. A save, an update and a delete each run in one transaction (a
// savepoint inside the caller's): the header, the lines and the ledger rows land together or not
// at all, and a new serial is drawn inside it.
class BillDocument {
public:
    virtual ~BillDocument() = default;

    int64_t SrNo = 0; // 0: not saved yet
    QDate Date;
    QString BVNo;
    int64_t AccCode = 0;
    QString PartyName;
    int64_t AgentCode = 0;
    QString AgentName;
    int64_t BookCode = 0;
    QString BookName;
    int64_t TDSCode = 0;
    QString TDSName;
    double TDSPer = 0;
    Money TDSAmt;
    int64_t STCode = 0;
    QString STName;
    double STPer = 0;
    Money STAmt;
    Money FreightAmt;
    Money DisAmt;
    Money BasicAmt; // sub-total of the lines
    Money InvoiceAmt; // bill total
    int DiscountOption = 1;
    QString OrdNo;
    QDate OrdDt;
    QString LRNo;
    QDate LRDt;
    QString Tpt;
    QString ChlNo;
    QDate ChlDt;
    int64_t DueDays = 0;
    // The stored header, lines and ledger rows as loaded or last written: an update or delete of
    // a bill another workstation changed since is refused (RecordChangedError).
    DocumentStamp Stored;

    // The bill's document type code (SAL, RSL, PUR, GPR, RPR).
    virtual QString Type() const = 0;
    // The ledger rows of the bill under a serial, in their order.
    virtual std::vector<LedgerRows::Row> Rows(int64_t srNo) const = 0;

    // A new bill: draws the next serial of its type (inside a BEGIN IMMEDIATE transaction),
    // writes the header, the lines and the ledger rows; answers the serial.
    int64_t SaveNew(const Database& db);
    // An update under a stored serial: the header's columns rewritten in place (what the bill
    // does not hold, such as the cleared mark and the payments recorded against it, stays), the
    // lines and the ledger rows written again. A bill deleted or changed meanwhile gives
    // RecordChangedError.
    void Rewrite(const Database& db, int64_t srNo);

    struct Account {
        int64_t Code = 0;
        QString Name;
        QString Add1;
        QString Add2;
        QString Add3;
    };
    // An account the lookups offer (code above 0).
    static std::optional<Account> FindAccount(const Database& db, int64_t code);
    // Its name, "" when there is none.
    static QString AccountName(const Database& db, int64_t code);
    static std::optional<QString> FindItemName(const Database& db, int64_t code);

    // An amount from a percent in two steps: two decimals as shown, then whole rupees with a
    // half to the even rupee (1 % of 5349.50 is 53.495, shown 53.50, giving 54.00).
    static Money PercentAmount(Money base, double percent);
    // A line's amount: quantity x rate, the quantity first rounded to the places the line keeps it
    // to (half away from zero, as its box shows it once left), the rate whole (one typed has no
    // more places than the line keeps; one put there by the program, an item's rate, is stored
    // whole), exactly, shown with two decimals: the stored line multiplies out.
    static QString LineAmount(const QString& quantity, int quantityDecimals, const QString& rate);
    // The header's figures that mean nothing below 0, as the bills' rules refuse them: the TDS and
    // sales-tax percents, the sales-tax amount, the bill's total and the due days.
    QStringList NegativeHeaderMessages() const;

    // The due date: the bill date plus the due days as typed (none: the bill date itself).
    static QDate DueDateOf(const QDate& billDate, const QString& dueDays);

    // The header and line tables of a kind of bill (program constants, never typed text).
    struct Tables {
        const char* Header;
        const char* Lines;
        // False for records that post nothing (purchase challans): no ledger rows and no payments
        // are written, read or deleted under their serials, which another book's type may share.
        bool Ledger = true;
    };
    // The serials of a type in order.
    static std::vector<int64_t> StoredSerials(const Database& db, const Tables& tables, const QString& type);
    // The highest serial of the type plus one, 1 for the first bill.
    static int64_t NextStoredSerial(const Database& db, const Tables& tables, const QString& type);
    // The first bill of the type (by serial) with the number, trimmed; nullopt when none has it.
    static std::optional<int64_t> FindStored(
        const Database& db, const Tables& tables, const QString& type, const QString& number);
    // Receipts or payments the vouchers recorded against the bill.
    static bool HasPayments(const Database& db, const QString& type, int64_t srNo);
    // Deletes a bill with its ledger rows, its lines and the rows declared to name it (the
    // payments recorded against it, the vouchers' settled-bill lines for it, the receipts it was
    // made of), in one transaction; false when the
    // type has no such serial, RecordChangedError when it changed since `loaded` was taken. Rows
    // of another type under the same serial stay.
    static bool DeleteStored(const Database& db, const Tables& tables, const QString& type, int64_t srNo,
        const DocumentStamp& loaded = {});
    // The stamp of a bill's header, lines and ledger rows as they stand.
    static DocumentStamp Stamp(const Database& db, const Tables& tables, const QString& type, int64_t srNo);

protected:
    using Columns = std::vector<std::pair<QString, Value>>;
    virtual Tables TablesOf() const = 0;
    // The header's columns as a save writes them (the serial and the type come with the key). An
    // update writes the same columns, so a rewritten bill reads back as a new one would.
    virtual Columns HeaderColumns() const = 0;
    virtual void WriteLines(const Database& db, int64_t srNo) const = 0;

    // The ledger rows of the bill under a serial, each one account against another, in the order
    // they are added.
    class RowList {
    public:
        RowList(const BillDocument& bill, int64_t srNo);
        void Add(int64_t account, int64_t against, Money debit, Money credit);
        std::vector<LedgerRows::Row> Rows;

    private:
        LedgerRows::Row base_;
    };
    // The stored header of a bill (not yet stepped).
    static Statement StoredHeader(
        const Database& db, const Tables& tables, const QString& type, int64_t srNo);
    // The caption of the last rate: `prefix` and the first column of the first row the query
    // gives for the party's and the item's names, "" when it gives none.
    static QString LastRateCaptionFrom(const Database& db, const QString& query, const QString& prefix,
        const QString& partyName, const QString& itemName);

    // The shared columns: a zero TDS or tax amount keeps no account and no percent.
    Columns CommonColumns() const;
    // The shared header values of a stored bill, with the accounts' names; the percents of a TDS
    // or tax without an account are left at 0.
    void ReadCommon(const Database& db, const Statement& header);

private:
    // Where a kind of bill is stored: its header, its lines and, for a bill that posts, its
    // ledger rows.
    static DocumentStore Store(const Tables& tables, const QString& type);
    DocumentStore::Writes Writes() const;
    void WriteHeader(const Database& db, bool update, int64_t srNo) const;
};
