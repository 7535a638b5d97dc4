#pragma once

#include "bills/BillDocument.h"
#include "db/CompanyContext.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The job-work (sale) bill: its header and lines as tbl_SalMan and tbl_SalTrn hold them, the
// values a new bill starts with, the proposals (bill number, rate, agent), the bill arithmetic,
// the readings the bill window shows (names, balances, last rate, stock), its rules, and its
// save, posting, update and delete. Every write takes the caller's connection and runs inside
// the caller's transaction.
class SaleBill : public BillDocument {
public:
    // The variant the window was opened for; credit and cash bills are both stored as SAL.
    enum class Kind { Credit, Cash, ReturnSales };
    static Kind KindOf(const QString& saleEntryKind);
    static QString TypeOf(Kind kind);
    static QString CaptionOf(Kind kind);

    // Fixed accounts: the cash account (party of a cash bill) and the sales book.
    static constexpr int64_t CashAccount = 1;
    static constexpr int64_t SalesBook = 2;

    // One line as the grid and tbl_SalTrn hold it.
    struct Line {
        int64_t ItemCode = 0;
        QString ItemName;
        QString Description; // design number
        QString PartyChallanNo;
        double Pieces = 0; // whole as typed; a billed dispatch's pieces as they stand
        double WFinishQty = 0;
        double DamageQty = 0;
        double Quantity = 0;
        double Rate = 0;
        Money Amount;
        int RowNo = 0;
        QString ItemRemark;
    };

    Kind BillKind = Kind::Credit;
    QString BillType = QStringLiteral("Other");
    double OctroiPer = 0;
    Money OctroiAmt;
    double DisPer = 0;
    QString AddLessNarration;
    Money AddLess;
    QDateTime RemovalTime;
    QString VehicleNo;
    QString DeliveryPartyName;
    QString DeliveryPartyAdd1;
    QString DeliveryPartyAdd2;
    QString DeliveryPartyAdd3;
    QString GreyYarnSale = QStringLiteral("Grey");
    QString CompanyFolder; // the folder of the company the bill was made in
    std::vector<Line> Lines;

    QString Type() const override { return TypeOf(BillKind); }

    // The rules of the save in their order: the messages of those that fail. The bill number is
    // looked for among all bills of any type but the shown bill itself.
    QStringList CheckRules(const Database& db, const CompanyContext& company) const;

    // The ledger rows under a serial, in their order. T the total, D the TDS, S the sales tax:
    // a sale bill debits the party T + D against the book, credits the book T + D - S, and with
    // TDS debits the TDS account D against a credit of D to the party; the sales-tax account is
    // credited S. A return bill credits the party T, debits the book T + D - S and the sales-tax
    // account S, and credits the TDS account D against the party. Either way the party nets to
    // T (a debit for a sale, a credit for a return) and the rows balance.
    std::vector<LedgerRows::Row> Rows(int64_t srNo) const override;

    // Deletes a bill with its ledger rows, its lines and the receipts recorded against it;
    // false when the type has no such serial. Rows of the other type with the serial stay.
    static bool Delete(const Database& db, Kind kind, int64_t srNo, const DocumentStamp& loaded = {});
    // Receipts or payments recorded against the bill.
    static bool HasReceipts(const Database& db, Kind kind, int64_t srNo);
    // The first bill of the type (by serial) with the number; nullopt when none has it.
    static std::optional<int64_t> FindByNumber(const Database& db, Kind kind, const QString& number);
    // The highest serial of the type plus one, 1 for the first bill.
    static int64_t NextSerial(const Database& db, Kind kind);

    // A new bill: the number proposed for the book shown at that moment (0: none shown, the
    // number shown stays), today's dates, the TDS, octroi and sales-tax settings of the latest
    // bill, the sales book and, for a cash bill, the cash account as party.
    static SaleBill New(
        const Database& db, Kind kind, int64_t shownBook, const QString& shownNumber, const QDate& today);

    // A stored bill of the variant's type with its lines (lines whose item is gone are left out),
    // or nullopt when there is none with that serial.
    static std::optional<SaleBill> Load(const Database& db, Kind kind, int64_t srNo);
    // The serials of the variant's bills in order.
    static std::vector<int64_t> Serials(const Database& db, Kind kind);

    // Arithmetic. The total leaves the sales tax out; it is rounded to whole rupees, a half
    // going to the even rupee.
    Money Total() const;
    void RecalcBillTotal() { InvoiceAmt = Total(); }
    Money TDSBase() const; // sub-total + octroi + freight - discount + add/less
    Money SalesTaxBase() const; // sub-total - TDS (the excise duties are not offered)
    Money OctroiBase() const { return BasicAmt; }
    Money DiscountBase() const; // sub-total + octroi + freight

    // The places a line keeps its quantity and rate to, in its boxes as in its grid and table,
    // and its amount from them. The rate box shows "#0.000" and the grid at least two places.
    static constexpr int QuantityDecimals = 2;
    static constexpr int RateDecimals = RatePlaces;
    static QString LineAmount(const QString& quantity, const QString& rate)
    {
        return BillDocument::LineAmount(quantity, QuantityDecimals, rate);
    }

    // The grid's totals: pieces, quantity and amount exactly.
    struct LineTotals {
        double Pieces = 0;
        QString Quantity = QStringLiteral("0.00");
        Money Amount;
    };
    static LineTotals TotalsOf(const std::vector<Line>& lines);

    // The number after the latest bill of the book (any type): its leading digits plus one;
    // blank when the book has no bill.
    static QString ProposeBillNumber(const Database& db, int64_t bookCode);
    // A bill of the type already has the number.
    static bool BillNumberUsed(const Database& db, const QString& type, const QString& number);
    // The profile whose bills take the bill number as challan number.
    static const QString ChallanFollowsBillNoProfile;

    // The agent of the party's latest bill (any type): 0 when it had none, nullopt when the
    // party has no bill.
    static std::optional<int64_t> LatestAgentOf(const Database& db, int64_t party);

    // "Last Rate : " and the rate of the party's latest sale bill line of the item; "" when none.
    static QString LastRateCaption(const Database& db, const QString& partyName, const QString& itemName);
    // Opening quantity plus purchases and sale returns less sales and purchase returns, each
    // term a whole number; nullopt when the stock query has no row for the item.
    static std::optional<int64_t> CurrentStock(const Database& db, int64_t item);

    // A bill filled by another document (the lot dispatch's Make Bill): party, challan and the
    // lines, and a step the bill's save runs inside its own transaction with the new serial.
    struct Prefill {
        int64_t PartyCode = 0;
        QString PartyName;
        QString ChallanNo;
        QDate ChallanDate;
        std::vector<Line> Lines;
        std::function<void(const Database&, int64_t srNo)> SaveStep;
    };

    static const Tables Store;

protected:
    Tables TablesOf() const override { return Store; }
    Columns HeaderColumns() const override;
    void WriteLines(const Database& db, int64_t srNo) const override;
};
