#pragma once

#include "platform/Database.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A lot dispatch (lot register out): one challan of one firm of the house sending processed
// lots back to their party, with one line per lot round and one row per taka. The lines and
// taka rows hold the texts of the entry's grid cells; numbers are read from them as they are
// stored (a text that does not start with a number is 0). A dispatch posts nothing into the
// ledger. Saving, updating and deleting run inside the caller's one transaction.
class Dispatch {
public:
    static const QString Title; // "Invoice Entry", of its messages

    // The line grid's cells, in its column order.
    struct Line {
        QString LotNo, ItemCode, ItemName, JobCode, JobName, JobRate, Over, FinishPics, WFinishPics,
            DamagePics, TakaDetails, GreyMtrs, GreyRate, GreyAmt, JobAmt, Takas, LotPaltiNo,
            TakaDetailsForPrint, Remarks;
    };
    // The taka grid's cells.
    struct Taka {
        QString GreyMtrs, FinishMtrs, RowNo, ChallanNo;
    };

    QString SrNo; // "" while a new dispatch is entered
    QString FirmCode, FirmName;
    QString ChallanNo, InvoiceNo;
    QDate InvoiceDate;
    QString PartyCode, PartyName;
    QString TripNo;
    bool PmtRecd = false;
    QString Remarks;
    // The bill made from the dispatch, as stored; saving leaves it alone.
    QString BillDetails;
    std::vector<Line> Lines;
    std::vector<Taka> Takas;

    // The four line totals, "#0.00": takas, grey pieces, grey amount and job amount.
    struct Totals {
        QString DespatchMtrs, GreyMtrs, GreyAmt, JobAmt;
    };
    Totals ComputeTotals() const;
    // The taka grid's totals: grey and finish metres "#0.00" and the number of taka rows.
    struct TakaTotals {
        QString GreyMtrs, FinishMtrs;
        int Count = 0;
    };
    TakaTotals ComputeTakaTotals() const;

    // The taka grid's totals against the lines' (grey against grey, finish against takas), as
    // the two-decimal numbers the boxes show.
    enum class TakaCheck {
        Agree, // both pairs equal
        GreyShort, // the takas' grey below the lines', finish equal
        FinishShort, // grey equal, the takas' finish below the lines'
        Differ, // anything else: another taka row is asked for
    };
    TakaCheck CheckTakaTotals() const;

    // What a line works out from its pieces and job rate: grey pieces and takas (finish +
    // W-finish + damage) and the job amount (finish x rate), "#0.00" (takas as pieces are shown).
    struct LineFigures {
        QString GreyMtrs, Takas, JobAmt;
    };
    static LineFigures Figures(
        const QString& finish, const QString& wfinish, const QString& damage, const QString& jobRate);
    // A count of pieces as the grid shows it: "#0", with its decimals when it has any.
    static QString PiecesText(double pieces);
    // The job rate of an item for a job type from the item and job rate master, "#0.00";
    // nullopt when either code is 0 or the pair has no rate.
    static std::optional<QString> ItemJobRate(
        const Database& db, const QString& itemCode, const QString& jobCode);

    static const QString OverBalance; // "Despatch Pics Cannot Be Greater Than Balance Pics..."
    // The most digits a whole number of the header (codes, trip number) may have: a longer
    // one would be stored as another number.
    static constexpr int MaxWholeDigits = 18;
    static bool FitsWhole(const QString& text);
    // A typed amount as the books hold it; one beyond them throws MoneyRangeError rather than
    // wrapping round into another amount.
    static Money AmountOf(const QString& text);
    // The line grid's rules (ValidateGrid), each message complete with its row: per line the
    // five entry rules, then its round's balance. A round's balance is what it received less
    // what other dispatches took; the lines of this dispatch for one round are added up in grid
    // order, so the line that goes past the balance is the one refused.
    QStringList GridMessages(const Database& db) const;
    // The header's rules (ValidateRecord), in order.
    QStringList HeaderMessages(const Database& db) const;
    // The grid's rules, else the header's, as Save and Update check them.
    QStringList CheckRules(const Database& db) const;

    // The challan number a firm's choice proposes (AutoChallanNo): the challan box holds the
    // firm's prefix; the number after that of the firm's latest dispatch by serial, or "" when
    // the firm has none. A stored dispatch and firm code 0 keep the box as it is.
    QString ProposedChallanNo(const Database& db) const;

    // Draws the serial (the highest stored plus one) and stores the dispatch with its lines
    // and taka rows; answers the serial.
    int64_t WriteNew(const Database& db);
    // Rewrites the stored dispatch under its serial; its bill details stay as stored.
    void WriteUpdate(const Database& db, int64_t srNo) const;
    // The header, lines and taka rows of the serial; nothing else (no bill, ledger row or receipt).
    static void WriteDelete(const Database& db, int64_t srNo);

    static std::optional<Dispatch> Load(const Database& db, int64_t srNo);
    // Every stored dispatch, in serial order, loaded and written again under its serial as an
    // update (the month-end purge, after it deleted lines): lines numbered 1..n in their order,
    // totals from the lines, taka rows naming the first line's lot. No line is left out. Runs
    // inside the caller's transaction.
    static void ComingFromMonthEnd(const Database& db);
    // The stored serials in order.
    static std::vector<Value> Serials(const Database& db);
    static bool Exists(const Database& db, int64_t srNo);
    // The serial in the key box, when it is one.
    std::optional<int64_t> StoredSerial() const;

private:
    void WriteRows(const Database& db, int64_t srNo, const Value& billDetails) const;
};
