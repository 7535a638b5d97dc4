#pragma once

#include "db/CompanyContext.h"
#include "db/DocumentStamp.h"
#include "db/DocumentStore.h"
#include "platform/Database.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The lines of a document that takes processed lots out of a round (the dispatch of the lot
// register, the receipt of lots issued to a processor): one line per lot round with its finished,
// W-finished and damaged pieces and job amount, and the document's taka rows with their grey and
// finish metres. Lines and taka rows hold the texts of the entry's grid cells; numbers are read
// from them as they are stored (a text that does not start with a number is 0).
class FinishLines {
public:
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
    // Where a document keeps its head, lines and taka rows.
    struct Tables {
        QString Head, Lines, Takas;
    };

    // The head the documents share.
    QString SrNo; // "" while a new document is entered
    QString FirmCode, FirmName;
    QString ChallanNo, InvoiceNo;
    QDate InvoiceDate;
    QString PartyCode, PartyName;
    QString TripNo;
    bool PmtRecd = false;
    QString Remarks;

    std::vector<Line> Lines;
    std::vector<Taka> Takas;
    // The stored head, lines and taka rows as loaded or last written: an update or delete of a
    // document another workstation changed since is refused (RecordChangedError).
    DocumentStamp Stored;

    // The serial in the key box, when it is one.
    std::optional<int64_t> StoredSerial() const;

    // The four line totals, "#0.00": takas, grey pieces, grey amount and job amount.
    struct Totals {
        QString DespatchMtrs, GreyMtrs, GreyAmt, JobAmt;
    };
    Totals ComputeTotals() const;
    // The totals the head stores: the quantities as the boxes show them, the amounts the sums
    // of the amounts the lines store (the boxes show them "#0.00").
    Totals StoredTotals() const;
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
    // A count of pieces as the grid shows it: "#0", with every decimal it has.
    static QString PiecesText(double pieces);
    // The job rate of an item for a job type from the item and job rate master, "#0.00";
    // nullopt when either code is 0 or the pair has no rate.
    static std::optional<QString> ItemJobRate(
        const Database& db, const QString& itemCode, const QString& jobCode);

    // What a round (lot number and palti) can still give this document; nullopt leaves its
    // lines unchecked.
    using Available = std::function<std::optional<__int128>(const QString& lotNo, int palti)>;
    // The line rules, each message complete with its row: per line the entry rules (lot, item,
    // style, over, finished pieces; `noFinish` names the missing pieces), pieces below 0, an
    // amount too large to store, then its round's balance. The pieces of this document's lines
    // for one round are added up in grid order, each round's balance read once, so the line that
    // goes past it is the one refused. Then taka metres below 0; last, amounts within the books
    // whose totals are not.
    QStringList LineMessages(
        const QString& noFinish, const QString& overBalance, const Available& available) const;

    // Quantities in whole ten-thousandths, as rounds are summed and compared (exact).
    static __int128 Units(const QString& text);
    static __int128 Units(double value);
    // Ten-thousandths as "#0.00", and as their shortest exact text.
    static QString TwoDecimals(__int128 units);
    static QString ExactText(__int128 units);

protected:
    // The head's rules (ValidateRecord), in order; the document says whether its challan number
    // counts as entered. An entered number another of its documents holds is refused.
    QStringList HeadMessages(
        const Database& db, const CompanyContext& company, const Tables& where, bool numbered) const;

    // The stored serials in order, whether one is stored, and the next to draw (the highest
    // stored plus one).
    static std::vector<Value> StoredSerials(const Database& db, const Tables& where);
    static bool IsStored(const Database& db, const Tables& where, int64_t srNo);
    static int64_t NextSerial(const Database& db, const Tables& where);

    // Writes the lines (numbered 1..n in their order) and the taka rows of the serial; every
    // document keeps at least one taka row, each naming the first line's lot. Runs inside the
    // caller's transaction.
    void WriteLines(const Database& db, const Tables& where, int64_t srNo, const QString& challanNo) const;
    // Reads the serial's lines (also one whose item or job type is gone, so that an update never
    // drops it) and its taka rows, one empty taka row when it has none.
    void ReadLines(const Database& db, const Tables& where, int64_t srNo);
    // Reads the shared head from the serial's head row, with the party's and firm's names;
    // answers the row for the document's own columns, nullopt when none is stored.
    std::optional<Statement> ReadHead(const Database& db, const Tables& where, int64_t srNo);
    // A column of the row, "" when NULL.
    static QString TextOf(const Statement& row, const char* column);
    // Where a kind of these documents is stored: its head, lines and taka rows; `billColumns` of
    // the head record the bill made from the document, which its update keeps.
    static DocumentStore Store(const Tables& where, const QStringList& billColumns);
    // A new document under the next serial, through the store: `rows` writes its own rows.
    int64_t WriteNewTo(const Database& db, const Tables& where, const DocumentStore& store,
        const std::function<void(const Database&, int64_t)>& rows);
};
