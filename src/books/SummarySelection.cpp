/*
 * Turns a summary's kind and the user's choices into validation messages, sub-header, sorting,
 * report file and selection formula. KindOf() supplies the fixed facts of each book, and the other
 * functions combine them with the arguments without keeping anything between calls. A ListChoice
 * is first judged by Validate() and then written out by SelectionFormula(), which skips a list
 * that has no names object.
 */
#include "books/SummarySelection.h"

#include "common/ChosenNames.h"
#include "platform/Formats.h"
#include "report/ReportExpression.h"

#include <array>

namespace SummarySelection {

const Kind& KindOf(Book book)
{
    // The rows must stay in the order of enum Book, because the enum value is the index. Purchase
    // and GeneralPurchase share one query and differ in the bill type, PUR or GPR, which the
    // selection formula tests.
    static const std::array<Kind, 5> kinds { {
        { Book::Sale, QStringLiteral("qry_SaleSummaryReport"), QStringLiteral("SAL"), false,
            QStringLiteral("SaleSummaryReport"), QString() },
        { Book::Purchase, QStringLiteral("qry_PurchaseSummaryReport"), QStringLiteral("PUR"), false,
            QStringLiteral("PurchaseSummaryReport"), QString() },
        { Book::GeneralPurchase, QStringLiteral("qry_PurchaseSummaryReport"), QStringLiteral("GPR"), false,
            QStringLiteral("PurchaseSummaryReport"), QString() },
        { Book::SaleItems, QStringLiteral("qry_SaleSummaryWithItemReport"), QStringLiteral("SAL"), true,
            QStringLiteral("SaleSummaryWithItemReport"), QStringLiteral("SaleSummaryWithItemReportSelItem") },
        { Book::PurchaseItems, QStringLiteral("qry_PurchaseSummaryWithItemReport"), QStringLiteral("PUR"),
            true, QStringLiteral("PurchaseSummaryWithItemReport"),
            QStringLiteral("PurchaseSummaryWithItemReportSelItem") },
    } };
    return kinds[size_t(book)];
}

bool ListChoice::Counts() const
{
    return All || (Chosen && !Chosen->IsEmpty());
}

QString Validate(const Kind& kind, const QDate& from, const QDate& to, const ListChoice& parties,
    const ListChoice& items, const QString& separator)
{
    QString message;
    // Equal dates pass, so a one-day period is valid. The tests do not stop at the first failure;
    // their messages add up in one string.
    if (to < from)
        message += DateOrderMessage;
    if (!parties.Counts())
        message += NoPartiesSelected + separator;
    if (kind.WithItems && !items.Counts())
        message += NoItemsSelected + separator;
    return message;
}

OrderSpec OrderOf(const Kind& kind, Order order)
{
    const QString q = QStringLiteral("+{") + kind.Query;
    const QString date = q + QStringLiteral(".Date}");
    const QString number = q + QStringLiteral(".EffectiveBillNo}");
    const QString party = q + QStringLiteral(".AccName}");
    // report files: date and number orders, party order, item order
    static const std::array<std::array<const char*, 3>, 5> files { {
        { "108", "109", "" },
        { "89", "90", "" },
        { "89", "90", "" },
        { "110", "112", "111" },
        { "91", "93", "92" },
    } };
    // The rows of the file table also follow enum Book. PurchaseItems has index 4, so its party
    // order takes f[1], "93", and gives \RPTFILES\93.rpt. Date and number orders share f[0] and
    // differ only in their sort fields.
    const auto& f = files[size_t(kind.Which)];
    const auto file = [](const char* n) -> QString {
        return QStringLiteral("\\RPTFILES\\") + QString::fromLatin1(n) + QStringLiteral(".rpt");
    };
    switch (order) {
    case Order::InvoiceDate:
        return { QStringLiteral("(Invoice Date Wise)   "), { date, number, party }, file(f[0]) };
    case Order::InvoiceNo:
        return { QStringLiteral("(Invoice No. Wise)   "), { number, date, party }, file(f[0]) };
    case Order::Party:
        return { QStringLiteral("(Party Wise)   "),
            kind.WithItems ? QStringList() : QStringList { party, date, number }, file(f[1]) };
    case Order::Item:
        break;
    }
    // Only item-wise windows offer this order; the third file name is empty in the bill-wise rows.
    return { QStringLiteral("(Item Wise)   "), {}, file(f[2]) };
}

QString SubHeader(
    const Kind& kind, Order order, bool allParties, bool allItems, const QDate& from, const QDate& to)
{
    QString lead = allParties ? QStringLiteral("All Parties") : QStringLiteral("Selective Parties");
    if (kind.WithItems)
        lead += allItems ? QStringLiteral(" & All Items") : QStringLiteral(" & Selective Items");
    return lead + QStringLiteral("   ") + OrderOf(kind, order).Text + QStringLiteral("(From ")
        + Formats::FormatShortDate(from) + QStringLiteral(" to ") + Formats::FormatShortDate(to) + u')';
}

QString SelectionFormula(const Kind& kind, const ListChoice& parties, const ListChoice& items,
    const QString& book, const QDate& from, const QDate& to)
{
    const QString field = u'{' + kind.Query + u'.';
    // Answers an empty string when the list sets no limit. Otherwise the names' formula is
    // bracketed, so it joins the other conditions as one unit.
    const auto list = [&](const ListChoice& c, const char* column) -> QString {
        return c.All || !c.Chosen
            ? QString()
            : u'(' + c.Chosen->Formula(field + QString::fromLatin1(column) + u'}') + u')';
    };
    const QString party = list(parties, "AccName");
    const QString type = u'(' + field + QStringLiteral("Type} = ") + Expression::Quote(kind.Type) + u')';
    const QString bookPart = book.isEmpty()
        ? QString()
        : u'(' + field + QStringLiteral("BookName} = ") + Expression::Quote(book) + u')';
    const QString date = u'(' + Expression::DateRange(kind.Query + QStringLiteral(".Date"), from, to) + u')';
    QStringList parts { party };
    // Only the position of type and book differs between the bill-wise branches: a sale summary
    // for all parties puts the type first, the others the book. Since "and" joins them, the same
    // rows are selected either way.
    if (kind.WithItems)
        parts << list(items, "ItemName") << type;
    else if (kind.Which == Book::Sale && parties.All)
        parts << type << bookPart;
    else
        parts << bookPart << type;
    parts << date;
    // Empty conditions must go before the join, or they would leave a stray " and ". A sale
    // summary with all parties and no book keeps two parts, type and date.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" and "));
}

} // namespace SummarySelection
