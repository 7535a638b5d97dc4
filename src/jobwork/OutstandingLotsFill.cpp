#include "jobwork/OutstandingLotsFill.h"

#include "platform/Formats.h"

#include <QStringList>

const QString OutstandingLotsFill::Query = QStringLiteral("qry_OutstandingLotsWithJobwork");
const QString OutstandingLotsFill::Table = QStringLiteral("tbl_TempOutstandingLotsWithJobwork");

namespace {

// The query's columns the table takes unchanged, in the table's order.
const char* const Copied[] = { "SentSrNo", "SentChlNo", "SentEffChlNo", "SentChlDt", "JobworkCode",
    "JobworkName", "WeaverCode", "WeaverName", "SentItemCode", "SentItemName", "OurLotNo", "JobworkLotNo",
    "RecdSrNo", "RecdChlNo", "RecdEffChlNo", "RecdInvNo", "RecdEffInvNo", "RecdInvDt", "RecdBookCode",
    "RecdBookName", "RecdGreyMtrs", "RecdFnshItemCode", "RecdFnshItemName", "RecdFnshMtrs", "RecdLumpDetails",
    "RecdRate", "RecdItemAmt", "RecdRmksTrn", "RecdRowNo", "RecdRmksMan", "RecdTotRecdGreyMtrs",
    "RecdTotRecdFnshMtrs", "RecdTotItemAmt", "RecdAddLessNar", "RecdAddLess", "RecdInvAmt", "JobTypeName",
    "SentTotLotGreyMtrs" };

QString OrderOf(OutstandingLotsFill::Sorting order)
{
    using S = OutstandingLotsFill::Sorting;
    switch (order) {
    case S::DateWise:
        return QStringLiteral("SentChlDt, SentEffChlNo, JobworkName, JobworkLotNo, RecdInvDt, RecdEffInvNo");
    case S::OurLotWise:
        return QStringLiteral(
            "OurLotNo, JobworkName, JobworkLotNo, SentChlDt, SentEffChlNo, RecdInvDt, RecdEffInvNo");
    case S::JobworkLotWise:
        return QStringLiteral("JobworkLotNo, JobworkName, SentChlDt, SentEffChlNo, RecdInvDt, RecdEffInvNo");
    case S::JobworkWise:
        break;
    }
    return QStringLiteral("JobworkName, JobworkLotNo, SentChlDt, SentEffChlNo, RecdInvDt, RecdEffInvNo");
}

} // namespace

QString OutstandingLotsFill::ColumnOf(Particular particular)
{
    switch (particular) {
    case Particular::SentChallanNo:
        return QStringLiteral("SentChlNo");
    case Particular::ItemName:
        return QStringLiteral("SentItemName");
    case Particular::OurLotNo:
        return QStringLiteral("OurLotNo");
    case Particular::JobworkLotNo:
        return QStringLiteral("JobworkLotNo");
    case Particular::JobType:
        return QStringLiteral("JobTypeName");
    case Particular::Jobwork:
        break;
    }
    return QStringLiteral("JobworkName");
}

int OutstandingLotsFill::Run(const Database& db, const Options& o)
{
    db.Execute(QStringLiteral("DELETE FROM temp.") + Table);

    // Column names and the order are program constants; every value is bound.
    QStringList where;
    std::vector<Value> values;
    if (o.State == Lots::Pending)
        where << QStringLiteral("TotJobworkLotNoWiseBalGreyMtrs <> 0");
    else if (o.State == Lots::Cleared)
        where << QStringLiteral("TotJobworkLotNoWiseBalGreyMtrs = 0");
    if (!o.FirstValue.isEmpty()) {
        where << ColumnOf(o.First) + QStringLiteral(" = ?");
        values.emplace_back(o.FirstValue);
        if (!o.SecondValue.isEmpty()) {
            where << ColumnOf(o.Second) + QStringLiteral(" = ?");
            values.emplace_back(o.SecondValue);
        }
    }
    where << (o.Basis == DateBasis::Sent ? QStringLiteral("SentChlDt") : QStringLiteral("RecdInvDt"))
            + QStringLiteral(" BETWEEN ? AND ?");
    values.emplace_back(o.From);
    values.emplace_back(o.To);

    QStringList columns, copied;
    for (const char* c : Copied) {
        columns << QString::fromLatin1(c);
        copied << QStringLiteral("q.") + QString::fromLatin1(c);
    }
    // A group's first row is the one whose send serial, challan number or lot differs from the
    // row before it; the totals stand on it alone. The serials and row numbers settle ties.
    const QString window = OrderOf(o.Order) + QStringLiteral(", SentSrNo, JobworkLotNo, RecdSrNo, RecdRowNo");
    const QString sql = QStringLiteral(
        "INSERT INTO temp.%1 (TempTableRowNo, %2, JobworkLotNoWiseTotRecdFnshMtrs, "
        "TotJobworkLotNoWiseSentGreyMtrs, TotJobworkLotNoWiseRecGreyMtrs, TotJobworkLotNoWiseBalGreyMtrs, "
        "ShortagePer) "
        "SELECT q.RowNo, %3, "
        "CASE WHEN q.First THEN CASE WHEN q.NoLot THEN 0 ELSE q.JobworkLotNoWiseTotRecdFnshMtrs END END, "
        "CASE WHEN q.First THEN CASE WHEN q.NoLot THEN q.SentTotLotGreyMtrs "
        "ELSE q.TotJobworkLotNoWiseSentGreyMtrs END END, "
        "CASE WHEN q.First THEN CASE WHEN q.NoLot THEN 0 ELSE q.TotJobworkLotNoWiseRecGreyMtrs END END, "
        "CASE WHEN q.First THEN CASE WHEN q.NoLot THEN q.SentTotLotGreyMtrs "
        "ELSE q.TotJobworkLotNoWiseBalGreyMtrs END END, "
        "CASE WHEN q.First AND NOT q.NoLot THEN CASE WHEN q.TotJobworkLotNoWiseBalGreyMtrs <> 0 "
        "OR coalesce(q.TotJobworkLotNoWiseSentGreyMtrs, 0) = 0 THEN 0 "
        "ELSE (q.TotJobworkLotNoWiseSentGreyMtrs - q.JobworkLotNoWiseTotRecdFnshMtrs) "
        "* 100.0 / q.TotJobworkLotNoWiseSentGreyMtrs END END "
        "FROM (SELECT v.*, row_number() OVER w AS RowNo, coalesce(v.JobworkLotNo, '') = '' AS NoLot, "
        "(row_number() OVER w = 1 OR lag(v.SentSrNo) OVER w IS NOT v.SentSrNo "
        "OR lag(v.SentChlNo) OVER w IS NOT v.SentChlNo "
        "OR lag(v.JobworkLotNo) OVER w IS NOT v.JobworkLotNo) AS First "
        "FROM %4 AS v WHERE %5 WINDOW w AS (ORDER BY %6)) AS q")
                            .arg(Table, columns.join(QStringLiteral(", ")), copied.join(QStringLiteral(", ")),
                                Query, where.join(QStringLiteral(" AND ")), window);
    Statement st = db.Prepare(sql);
    for (size_t i = 0; i < values.size(); ++i)
        st.Bind(int(i) + 1, values[i]);
    return st.Exec();
}

QStringList OutstandingLotsFill::ParticularList(const Database& db, Particular particular)
{
    const QString column = ColumnOf(particular);
    QStringList out;
    Statement st
        = db.Query(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE coalesce(%1, '') <> '' ORDER BY %1")
                       .arg(column, Query));
    while (st.Step())
        out << st.GetText(column);
    return out;
}

QString OutstandingLotsFill::SubHeader(const Options& o)
{
    QString text = o.State == Lots::Pending ? QStringLiteral("(Pending)")
        : o.State == Lots::Cleared          ? QStringLiteral("(Cleared)")
                                            : QStringLiteral("(Both)");
    text.prepend(o.Basis == DateBasis::Sent ? QStringLiteral("(SentDate) ") : QStringLiteral("(RecdDate) "));
    switch (o.Order) {
    case Sorting::DateWise:
        text.prepend(QStringLiteral("(DateWise) "));
        break;
    case Sorting::JobworkWise:
        text.prepend(QStringLiteral("(JobworkWise) "));
        break;
    case Sorting::OurLotWise:
        text.prepend(QStringLiteral("(OurLotNoWise) "));
        break;
    case Sorting::JobworkLotWise:
        text.prepend(QStringLiteral("(JobworkLotNoWise) "));
        break;
    }
    text.prepend(QStringLiteral("(From ") + Formats::FormatShortDate(o.From) + QStringLiteral(" to ")
        + Formats::FormatShortDate(o.To) + QStringLiteral(") "));
    if (!o.FirstValue.isEmpty() && !o.SecondValue.isEmpty())
        text.prepend(u'(' + o.SecondValue + QStringLiteral(") "));
    if (!o.FirstValue.isEmpty())
        text.prepend(u'(' + o.FirstValue + QStringLiteral(") "));
    return text;
}

QString OutstandingLotsFill::ReportFile(Sorting order, ReportType type)
{
    // Detailed and challan summary per order; the job-worker summary of the job-worker order.
    int first = 165;
    switch (order) {
    case Sorting::DateWise:
        first = 161;
        break;
    case Sorting::JobworkLotWise:
        first = 163;
        break;
    case Sorting::OurLotWise:
        first = 168;
        break;
    case Sorting::JobworkWise:
        break;
    }
    const int offset = type == ReportType::Detailed ? 0 : type == ReportType::SummaryChallan ? 1 : 2;
    if (offset == 2 && order != Sorting::JobworkWise)
        return QStringLiteral("%1.rpt").arg(first + 1);
    return QStringLiteral("%1.rpt").arg(first + offset);
}
