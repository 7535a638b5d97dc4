#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class ChosenNames;

// The rules of the bill-wise and item-wise sale and purchase summaries without their windows:
// the validation, the sub-header, the orders' sort fields and report files, and the selection
// formula over the summary's saved query.
namespace SummarySelection {

enum class Book { Sale, Purchase, GeneralPurchase, SaleItems, PurchaseItems };
enum class Order { InvoiceDate, InvoiceNo, Party, Item };

struct Kind {
    Book Which;
    QString Query; // the saved query the report files read
    QString Type; // the bills' type the report keeps
    bool WithItems;
    QString PartyKind; // ReportKind of the party dialog
    QString ItemKind; // ReportKind of the item dialog ("" without items)
};
const Kind& KindOf(Book book);

inline const QString DateOrderMessage = QStringLiteral("(To Date) cannot be Lesser than (From Date)...");
inline const QString NoPartiesSelected = QStringLiteral("No Parties Selected...");
inline const QString NoItemsSelected = QStringLiteral("No Items Selected...");

// One list's choice: all names, or the names chosen in this window since its last run.
struct ListChoice {
    bool All = false;
    const ChosenNames* Chosen = nullptr; // nullptr: nothing chosen here since the last run
    bool Counts() const;
};

// The failed rules, each message followed by `separator` but the dates' one: "" when the run
// may go.
QString Validate(const Kind& kind, const QDate& from, const QDate& to, const ListChoice& parties,
    const ListChoice& items, const QString& separator);

struct OrderSpec {
    QString Text; // "(Invoice Date Wise)   "
    QStringList SortFields; // 0, 1, 2; none for the item summaries' party and item orders
    QString ReportFile; // "\RPTFILES\108.rpt"
};
OrderSpec OrderOf(const Kind& kind, Order order);

// Formula 1: the parties' (and items') text, the order's text and the period.
QString SubHeader(
    const Kind& kind, Order order, bool allParties, bool allItems, const QDate& from, const QDate& to);

// The report's selection formula: the conditions in the order the windows always wrote them,
// joined with " and "; `book` "" for every book.
QString SelectionFormula(const Kind& kind, const ListChoice& parties, const ListChoice& items,
    const QString& book, const QDate& from, const QDate& to);

} // namespace SummarySelection
