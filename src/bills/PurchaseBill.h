#pragma once

#include "bills/BillDocument.h"
#include "db/CompanyContext.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// A bill a supplier sends: a purchase of goods (PUR, on credit or for cash), a general purchase
// of expenses and other processors' job work booked to an expense account (GPR), or a purchase
// return (RPR). Its header and lines as tbl_PurMan and tbl_PurTrn hold them, the values a new
// bill starts with, its arithmetic, the readings the window shows, its rules, its ledger rows
// and its save, update and delete.
class PurchaseBill : public BillDocument {
public:
    // The kind the window was opened for; credit and cash purchases are both stored as PUR.
    enum class Kind { Pur, GenPur, ReturnPurchase };
    static Kind KindOf(const QString& purchaseEntryKind);
    static QString TypeOf(Kind kind);
    // "Purchase Entry", "General Purchase Entry", "Return Purchase Entry".
    static QString CaptionOf(Kind kind);
    // The label of the book field: "Book Code :", or "Expense Code :" for a general purchase.
    static QString BookLabelOf(Kind kind);
    // The book report the Reports button opens.
    static QString ReportKindOf(Kind kind);

    // Fixed accounts: the cash account (party of a cash purchase) and the purchase book.
    static constexpr int64_t CashAccount = 1;
    static constexpr int64_t PurchaseBook = 3;

    // One line as the grid and tbl_PurTrn hold it.
    struct Line {
        int64_t ItemCode = 0;
        QString ItemName;
        QString Description; // remarks; the lot number of a bill made from a receipt
        int64_t Pieces = 0;
        double ItmWt = 0;
        double Quantity = 0;
        double Rate = 0;
        Money Amount;
        int RowNo = 0;
    };

    Kind BillKind = Kind::Pur;
    int64_t InvDocumentTypeCode = 1;
    QString InvDocumentTypeName = QStringLiteral("INVOICE");
    int64_t ASTCode = 0;
    QString ASTName;
    double ASTPer = 0;
    Money ASTAmt;
    std::vector<Line> Lines;

    QString Type() const override { return TypeOf(BillKind); }

    // The rules of the save in their order: the messages of those that fail. The bill number
    // may not repeat for the party in any purchase book; the bill itself is passed over.
    QStringList CheckRules(const Database& db, const CompanyContext& company) const;
    // "Pieces Cannot Be Negative..." and the like for the lines' figures below 0 (the challan's
    // lines are of the same shape).
    static QStringList NegativeLineMessages(const std::vector<Line>& lines);

    // The ledger rows under a serial, in their order. T the total, D the TDS: the party is
    // credited T + D against the book (expense account) debited T + D, and a TDS of D debits the
    // party D against a credit of D to the TDS account, so the party nets to a credit of T. A
    // return turns every side round: the party nets to a debit of T.
    std::vector<LedgerRows::Row> Rows(int64_t srNo) const override;

    // Deletes a bill with its ledger rows, lines and the payments recorded against it; a general
    // purchase bill frees the receipt it was made from. False when the type has no such serial.
    static bool Delete(const Database& db, Kind kind, int64_t srNo, const DocumentStamp& loaded = {});
    static bool HasPayments(const Database& db, Kind kind, int64_t srNo);
    // The first bill of the type (by serial) with the number; nullopt when none has it.
    static std::optional<int64_t> FindByNumber(const Database& db, Kind kind, const QString& number);
    // The serials of the kind's bills in order, and the next one.
    static std::vector<int64_t> Serials(const Database& db, Kind kind);
    static int64_t NextSerial(const Database& db, Kind kind);

    // A new bill: today's dates, the document type of the latest bill of any type (1 "INVOICE"
    // when there is none or its type is gone), the purchase book for a purchase or a return, and
    // the cash account as party of a cash purchase. A general purchase starts without a book.
    static PurchaseBill New(const Database& db, Kind kind, bool cash, const QDate& today);
    // A stored bill of the kind's type with its lines in line order (lines whose item is gone are
    // left out), or nullopt when there is none with that serial.
    static std::optional<PurchaseBill> Load(const Database& db, Kind kind, int64_t srNo);

    // Arithmetic. The total is sub-total - TDS + VAT + additional VAT + freight - discount, to the
    // paisa, not rounded.
    Money Total() const;
    void RecalcBillTotal() { InvoiceAmt = Total(); }
    // A tax amount from its percent of the sub-total, rounded to whole rupees, a half going to the
    // even rupee (5 % of 1050 is 52.5, giving 52.00).
    static Money TaxAmount(Money subTotal, double percent);
    // The TDS from its percent of the sub-total in two steps (PercentAmount): 15 % of 1010 is
    // 151.50, giving 152.00.
    static Money TdsAmount(Money subTotal, double percent) { return PercentAmount(subTotal, percent); }

    // The places a line keeps its quantity and rate to, in its boxes as in its grid and table,
    // and its amount from them.
    static constexpr int QuantityDecimals = 3;
    static constexpr int RateDecimals = RatePlaces;
    static QString LineAmount(const QString& quantity, const QString& rate)
    {
        return BillDocument::LineAmount(quantity, QuantityDecimals, rate);
    }

    // The grid's totals: pieces as a whole number, quantity and amount exactly.
    struct LineTotals {
        int64_t Pieces = 0;
        Money Quantity; // quantities have at most three decimals: exact as money
        Money Amount;
    };
    static LineTotals TotalsOf(const std::vector<Line>& lines);
    // Lines as a line table of this shape (tbl_PurTrn, tbl_ChallanTrn) holds them: written under
    // a serial in their order (a line without a number takes its position), read back in line
    // order with their items' names (lines whose item is gone are left out).
    static void WriteLinesTo(const Database& db, const char* table, int64_t srNo, const QString& type,
        const std::vector<Line>& lines);
    static std::vector<Line> ReadLinesFrom(
        const Database& db, const char* table, int64_t srNo, const QString& type);

    // The name of a document type; nullopt when the type is not in the master.
    static std::optional<QString> DocumentTypeName(const Database& db, int64_t code);
    // "Last Purchase Rate : " and the rate of the party's latest purchase line of the item; ""
    // when there is none.
    static QString LastRateCaption(const Database& db, const QString& partyName, const QString& itemName);

    // A general purchase bill made from a lot or job-work receipt, to be completed and saved by
    // the user: the party, the bill number and date, the book (none for a lot receipt: the user
    // picks the expense account) and the lines with the lot numbers as descriptions, and a step
    // the bill's save runs inside its own transaction with the new serial.
    struct MadeBill {
        QString BillNo;
        QDate BillDate;
        int64_t PartyCode = 0;
        QString PartyName;
        int64_t BookCode = 0;
        QString BookName;
        std::vector<Line> Lines;
        std::function<void(const Database&, int64_t srNo)> SaveStep;
    };

    static const Tables Store;

protected:
    Tables TablesOf() const override { return Store; }
    Columns HeaderColumns() const override;
    void WriteLines(const Database& db, int64_t srNo) const override;
};
