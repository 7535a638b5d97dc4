/*
 * Builds the texts that pick and filter the machine reports. Query() is the shared base: the
 * selection formula prefixes its fields with that name and the item list reads from it, so the
 * names offered and the rows filtered come from one query.
 */
#include "stores/MachineReports.h"

#include "platform/Formats.h"
#include "report/ReportExpression.h"

namespace MachineReports {

QString Query(MachineMovement::Kind kind)
{
    return kind == MachineMovement::Kind::Issue ? QStringLiteral("qry_ItemIssueMachine")
                                                : QStringLiteral("qry_ItemReturnMachine");
}

// Sorting adds 2 and type adds 1 to the kind's first number: an item-wise summary of returns is
// 197 + 2 + 1 = 200, a date-wise detailed issue report stays at 193.
QString ReportFile(MachineMovement::Kind kind, Sorting sorting, Type type)
{
    const int first = kind == MachineMovement::Kind::Issue ? 193 : 197;
    const int n = first + (sorting == Sorting::ItemWise ? 2 : 0) + (type == Type::Summary ? 1 : 0);
    return QStringLiteral("\\RPTFiles\\%1.rpt").arg(n);
}

QString SubHeader(const QString& item, const QDate& from, const QDate& to, Sorting sorting)
{
    return item + QStringLiteral(" (From ") + Formats::FormatShortDate(from) + QStringLiteral(" to ")
        + Formats::FormatShortDate(to)
        + (sorting == Sorting::ItemWise ? QStringLiteral(")  (Item - Wise)") : QStringLiteral(")   "));
}

QString Selection(MachineMovement::Kind kind, const QString& item, const QDate& from, const QDate& to)
{
    const QString q = Query(kind);
    const QString period = QStringLiteral("({") + q + QStringLiteral(".Date} in Date (")
        + Formats::FormulaDate(from) + QStringLiteral(") to Date (") + Formats::FormulaDate(to)
        + QStringLiteral("))");
    if (item.isEmpty())
        return period;
    return QStringLiteral("({") + q + QStringLiteral(".ItemName} = ") + Expression::Quote(item)
        + QStringLiteral(") and ") + period;
}

QStringList ItemNames(const Database& db, MachineMovement::Kind kind)
{
    // The query is one of two fixed names, never typed text.
    QStringList names;
    // Blank names are left out because Selection() takes an empty item to mean no item filter, so
    // a blank entry could not stand for itself.
    Statement st = db.Query(QStringLiteral("SELECT DISTINCT ItemName FROM ") + Query(kind)
        + QStringLiteral(" WHERE ItemName IS NOT NULL AND ItemName <> '' ORDER BY ItemName"));
    while (st.Step())
        names << st.Column(0).ToText();
    return names;
}

} // namespace MachineReports
