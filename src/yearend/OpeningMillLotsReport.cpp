/*
 * Builds the texts and SQL that present the opening mill lots: formulas for the report engine, the
 * rows of the on-line grid and the pick lists. Nothing is kept between calls, so a caller passes
 * the same particular, period and order to each function it uses. Column picks the field to limit
 * by and SortColumns the sequence, both for the printed report and for the grid, which keeps the
 * two in step.
 */
#include "yearend/OpeningMillLotsReport.h"

#include "platform/Formats.h"
#include "report/ReportExpression.h"

namespace OpeningMillLotsReport {

namespace {

QString Field(const char* column)
{
    return QStringLiteral("{") + Query + u'.' + QString::fromLatin1(column) + u'}';
}

QString Column(Particular p)
{
    switch (p) {
    case Particular::ChallanNo:
        return QStringLiteral("ChallanNo");
    case Particular::Mill:
        return QStringLiteral("MillName");
    case Particular::Weaver:
        return QStringLiteral("WeaverName");
    case Particular::Item:
        return QStringLiteral("ItemName");
    case Particular::OurLotNo:
        return QStringLiteral("OurLotNo");
    case Particular::MillLotNo:
        return QStringLiteral("MillLotNo");
    }
    // Reached only by a value outside the enumeration; with no default case, a compiler can warn
    // when a new particular has no column.
    return {};
}

} // namespace

QString SubHeader(const QString& particular, const QDate& from, const QDate& to, Order order)
{
    // Indexed by the order's number, so the endings stand in the enumeration's sequence:
    // Order::Mill is 1 and takes ")  (Mill - Wise)".
    static const char* endings[] = { ")   ", ")  (Mill - Wise)", ")  (Weaver - Wise)", ")  (Item - Wise)",
        ")  (Our Lot No. - Wise)", ")  (Mill Lot No. - Wise)" };
    return particular + QStringLiteral(" (From ") + Formats::FormatShortDate(from) + QStringLiteral(" to ")
        + Formats::FormatShortDate(to) + QString::fromLatin1(endings[int(order)]);
}

namespace {

const std::vector<const char*>& SortColumns(Order order)
{
    // One row for each Order, in the enumeration's sequence, as the index is not checked. The
    // chosen column leads, and RowNo comes last to settle lines alike in the rest.
    static const std::vector<std::vector<const char*>> columns = {
        { "ChallanDate", "ChallanNo", "MillName", "ItemName", "MillLotNo", "RowNo" },
        { "MillName", "ChallanDate", "ChallanNo", "ItemName", "MillLotNo", "RowNo" },
        { "WeaverName", "ChallanDate", "ChallanNo", "ItemName", "MillLotNo", "RowNo" },
        { "ItemName", "ChallanDate", "ChallanNo", "MillName", "MillLotNo", "RowNo" },
        { "OurLotNo", "ChallanDate", "ChallanNo", "MillName", "ItemName", "MillLotNo", "RowNo" },
        { "MillLotNo", "ChallanDate", "ChallanNo", "MillName", "ItemName", "RowNo" },
    };
    return columns[size_t(order)];
}

} // namespace

QStringList SortFields(Order order)
{
    QStringList fields;
    for (const char* c : SortColumns(order))
        fields << u'+' + Field(c);
    return fields;
}

QString Selection(Particular particular, const QString& text, const QDate& from, const QDate& to)
{
    const QString period
        = u'(' + Expression::DateRange(Query + QStringLiteral(".ChallanDate"), from, to) + u')';
    // Without a text the period alone limits the report.
    if (text.isEmpty())
        return period;
    return QStringLiteral("({") + Query + u'.' + Column(particular) + QStringLiteral("} = ")
        + Expression::Quote(text) + QStringLiteral(") and ") + period;
}

QStringList ParticularList(const Database& db, Particular particular)
{
    const QString column = Column(particular);
    // An empty value picked from these lists could not limit anything, as Selection takes an empty
    // text for no limit.
    const bool skipEmpty = particular == Particular::Weaver || particular == Particular::OurLotNo
        || particular == Particular::MillLotNo;
    // Column names are ours, never typed text.
    const QString order
        = particular == Particular::ChallanNo ? QStringLiteral("min(EffectiveChallanNo), ChallanNo") : column;
    QString sql = QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + Query;
    if (skipEmpty)
        sql += QStringLiteral(" WHERE coalesce(") + column + QStringLiteral(", '') <> ''");
    // Grouping gives each value once and lets challans sort by an aggregate: a number on several
    // rows stands at its lowest EffectiveChallanNo, ties going by ChallanNo.
    sql += QStringLiteral(" GROUP BY ") + column + QStringLiteral(" ORDER BY ") + order;
    QStringList values;
    Statement st = db.Query(sql);
    while (st.Step())
        values << st.Column(0).ToText();
    return values;
}

OnLineQuery OnLineLines(
    Particular particular, const QString& text, const QDate& from, const QDate& to, Order order)
{
    // The same columns as SortFields, ascending by SQL's default as the "+" is there.
    QStringList orderBy;
    for (const char* c : SortColumns(order))
        orderBy << Query + u'.' + QString::fromLatin1(c);
    // Metres as the entry shows them.
    OnLineQuery q = OnLineModes::ParticularPeriod(
        QStringLiteral("SrNo, ChallanNo, ChallanDate, MillName, WeaverName, ItemName, OurLotNo, "
                       "MillLotNo, printf('%.2f', TotGreyMtrs) AS GreyMtrs"),
        Query, Query + u'.' + Column(particular), text, Query + QStringLiteral(".ChallanDate"), from, to,
        orderBy);
    q.DateColumns << QStringLiteral("ChallanDate");
    return q;
}

} // namespace OpeningMillLotsReport
