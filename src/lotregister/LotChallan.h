#pragma once

#include "db/DocumentStamp.h"
#include "db/DocumentStore.h"
#include "lotregister/LotRules.h"
#include "platform/Database.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

// A challan of the lot register in or of its returns: the header a party's challan carries
// (serial, number, date, party, remarks, totals) over lines of one lot each. The two registers
// keep the same header in tables of their own and differ in their lines, which each register's
// challan holds as the texts of its entry's grid cells; numbers are read from them as they are
// stored (a text that does not start with a number is 0); an amount or whole number too large
// to be stored is refused by the rules, and throws if written. Saving, updating and deleting run
// inside the caller's one transaction.
class LotChallan {
public:
    static const QString Title; // "Lot Register (In-Coming) Entry", of the messages of both

    // The tables of a register and where its palti assignment looks for a lot number first.
    struct Register {
        QString Man;
        QString Trn;
        LotRules::Register Palti;
        // Columns of the lines an update keeps from the stored rows (left out of the stamp).
        QStringList KeptInLines = {};
    };

    explicit LotChallan(const Register& where);
    virtual ~LotChallan() = default;
    const Register& Where() const { return where_; }

    QString SrNo; // "" while a new challan is entered
    QString ChallanNo;
    QDate ChallanDate;
    QString PartyCode, PartyName;
    QString Remarks;
    // The stored header and lines as loaded or last written: an update or delete of a challan
    // another workstation changed since is refused (RecordChangedError).
    DocumentStamp Stored;

    // The texts of the three total boxes: the first quantity column as a plain number, the
    // second and the amount "#0.00".
    virtual QStringList TotalTexts() const = 0;
    // The amount total the header stores: the sum of the amounts the lines store, which the
    // third box shows "#0.00". The quantity totals are stored as their boxes show them.
    QString StoredAmountTotal() const;
    // The grid's rules, line by line (ValidateGrid), each message complete ("  Row No. = n"
    // where it names a line).
    virtual QStringList GridMessages(const Database& db) const = 0;
    // The header's rules (ValidateRecord), then a party code or total amount too large to store.
    virtual QStringList HeaderMessages() const;
    // The grid's rules, else the header's, as Save and Update check them.
    virtual QStringList CheckRules(const Database& db) const;

    // Draws the serial (the highest stored plus one) and stores the challan; answers the serial.
    int64_t WriteNew(const Database& db);
    // Rewrites the stored challan under its serial, lines numbered 1..n in order; one deleted or
    // changed meanwhile throws RecordChangedError.
    void WriteUpdate(const Database& db, int64_t srNo);

    // The serial in the key box, when it is one.
    std::optional<int64_t> StoredSerial() const;

    // The register's stored serials in order, and whether one is stored.
    static std::vector<Value> Serials(const Database& db, const Register& where);
    static bool Exists(const Database& db, const Register& where, int64_t srNo);
    static void WriteDelete(
        const Database& db, const Register& where, int64_t srNo, const DocumentStamp& loaded = {});
    // The stamp of the serial's header and lines as they stand.
    static DocumentStamp Stamp(const Database& db, const Register& where, int64_t srNo);
    // Where a register's challans are stored: the header and the lines.
    static DocumentStore Store(const Register& where);

    // A line's amount: its quantity times its rate, "#0.00".
    static QString LineAmount(const QString& quantity, const QString& rate);

protected:
    // The item name of the first line ("" without lines): a challan needs one.
    virtual QString FirstItemName() const = 0;
    // The amount cells of the lines, in order.
    virtual std::vector<QString> LineAmounts() const = 0;
    // Writes the lines of the serial; the header is written before.
    virtual void WriteLines(const Database& db, int64_t srNo) const = 0;
    // Replaces the stored header and lines of the serial by this challan's (an update, checked).
    virtual void ReplaceRows(const Database& db, int64_t srNo) const;
    // Writes the header row with the totals of TotalTexts().
    void WriteHeader(const Database& db, int64_t srNo) const;
    // Reads the header of the serial into this challan; false when there is none.
    bool LoadHeader(const Database& db, int64_t srNo);

    // Sums of a quantity column, exact: as a plain number ("22.5", "12") or "#0.00".
    static QString PlainSum(const std::vector<QString>& texts);
    static QString FixedSum(const std::vector<QString>& texts);
    // The messages both registers give a line before their own: item, then lot number.
    static void ItemAndLotMessages(const QString& itemName, const QString& lotNo, int row, QStringList& out);
    static void ItemAndLotMessages(bool hasItem, const QString& lotNo, int row, QStringList& out);
    // The range message of a line's amount too large to store.
    static void AmountMessage(const QString& amount, int row, QStringList& out);
    // A line's counts (cut, pieces, metres) below 0, each by its column's title and text:
    // "Pics Cannot Be Negative...  Row No. = n".
    static void NegativeMessages(
        std::initializer_list<std::pair<QString, QString>> counts, int row, QStringList& out);

    // The cells both registers' lines hold, as the grid shows them.
    struct StoredLine {
        QString ItemCode, ItemName, LotNo, Rate, Amount, LotPaltiNo, Remarks;
    };
    // The stored lines of the serial in trn in row order, each with its item's name ("" when the
    // item has gone): `each` gets the row and its shared cells.
    static void ReadStoredLines(const Database& db, const QString& trn, int64_t srNo,
        const std::function<void(const Statement& row, const StoredLine& shared)>& each);
    // A stored number of the row as its cell shows it: `decimals` places, and any further digit
    // it has, so that a challan loaded and updated unchanged stores what it held.
    static QString Shown(const Statement& row, const char* column, int decimals);

private:
    DocumentStore::Writes Writes() const;

    Register where_;
};
