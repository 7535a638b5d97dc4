#include "jobwork/OutstandingLotsFill.h"

#include "jobwork/JobworkLotTotals.h"
#include "platform/Formats.h"
#include "platform/StoredRows.h"

#include <QStringList>
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

const QString OutstandingLotsFill::Query = QStringLiteral("qry_OutstandingLotsWithJobwork");
const QString OutstandingLotsFill::Lines = QStringLiteral("qry_OutstandingLotsWithJobworkLines");
const QString OutstandingLotsFill::LineCodes = QStringLiteral("qry_OutstandingLotsWithJobworkLineCodes");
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

// A column of the chosen order and how it compares: texts without regard to case, as their
// NOCASE columns sort; dates (ISO text) byte for byte.
struct OrderKey {
    const char* Column;
    bool NoCase;
};

std::vector<OrderKey> OrderOf(OutstandingLotsFill::Sorting order)
{
    using S = OutstandingLotsFill::Sorting;
    const OrderKey name { "JobworkName", true }, lot { "JobworkLotNo", true }, ourLot { "OurLotNo", true },
        sentDate { "SentChlDt", false }, challan { "SentEffChlNo", true }, recdDate { "RecdInvDt", false },
        invoice { "RecdEffInvNo", true };
    std::vector<OrderKey> keys;
    switch (order) {
    case S::DateWise:
        keys = { sentDate, challan, name, lot, recdDate, invoice };
        break;
    case S::OurLotWise:
        keys = { ourLot, name, lot, sentDate, challan, recdDate, invoice };
        break;
    case S::JobworkLotWise:
        keys = { lot, name, sentDate, challan, recdDate, invoice };
        break;
    case S::JobworkWise:
        keys = { name, lot, sentDate, challan, recdDate, invoice };
        break;
    }
    // The serials and row numbers settle ties.
    keys.insert(keys.end(), { { "SentSrNo", false }, lot, { "RecdSrNo", false }, { "RecdRowNo", false } });
    return keys;
}

// The table's rows: those of the chosen lot state in order, numbered from 1, then the copied
// cells, then the lot totals and shortage on a group's first row.
class TableRows : public StoredRowsFeed {
public:
    TableRows(const StoredRows& rows, const std::vector<int>& order,
        std::vector<const JobworkLotTotals::Lot*> lots, OutstandingLotsFill::Lots state,
        const QStringList& columns, int copied)
        : rows_(rows)
        , order_(order)
        , lots_(std::move(lots))
        , state_(state)
        , copied_(copied)
        , srNoAt_(int(columns.indexOf(QStringLiteral("SentSrNo"))))
        , challanAt_(int(columns.indexOf(QStringLiteral("SentChlNo"))))
        , lotAt_(int(columns.indexOf(QStringLiteral("JobworkLotNo"))))
        , sentAt_(int(columns.indexOf(QStringLiteral("SentTotLotGreyMtrs"))))
    {
    }
    int Written() const { return written_; }

    bool Next() override
    {
        using L = OutstandingLotsFill::Lots;
        while (++at_ < order_.size()) {
            const int row = order_[at_];
            const JobworkLotTotals::Lot* lt = lots_[size_t(row)];
            if (state_ != L::Both) {
                // A lot without totals is neither pending nor cleared.
                if (!lt || lt->Bal.IsNull() || (lt->Bal.ToDouble() != 0) != (state_ == L::Pending))
                    continue;
            }
            // A group's first row is the one whose send serial, challan number or lot differs from
            // the row before it; the totals stand on it alone.
            const bool first = row_ < 0 || rows_.Compare(row, row_, srNoAt_, true) != 0
                || rows_.Compare(row, row_, challanAt_, true) != 0
                || rows_.Compare(row, row_, lotAt_, true) != 0;
            row_ = row;
            ++written_;
            Value& fnsh = totals_[0];
            Value& sent = totals_[1];
            Value& recd = totals_[2];
            Value& bal = totals_[3];
            Value& shortage = totals_[4];
            for (Value& v : totals_)
                v = Value();
            // A row without a job-work lot number stands for its own pieces, sent and still out.
            const bool noLot = rows_.IsNull(row, lotAt_)
                || (rows_.TypeOf(row, lotAt_) == StoredRows::Type::Text && rows_.Bytes(row, lotAt_).empty());
            if (first && noLot) {
                fnsh = recd = 0;
                sent = bal = rows_.Cell(row, sentAt_);
            } else if (first) {
                fnsh = recd = shortage = 0;
                if (lt) {
                    fnsh = lt->RecdFnsh;
                    sent = lt->Sent;
                    recd = lt->RecdGrey;
                    bal = lt->Bal;
                    // The shortage of a lot fully back.
                    if (!bal.IsNull() && bal.ToDouble() == 0 && sent.ToDouble() != 0)
                        shortage = (sent.ToDouble() - fnsh.ToDouble()) * 100.0 / sent.ToDouble();
                }
            }
            return true;
        }
        return false;
    }

    void Take(int column, Cell& cell) override
    {
        if (column == 0)
            cell.Set(int64_t(written_));
        else if (column <= copied_)
            cell.Set(rows_, row_, column - 1);
        else
            cell.Set(totals_[column - copied_ - 1]);
    }

private:
    const StoredRows& rows_;
    const std::vector<int>& order_;
    const std::vector<const JobworkLotTotals::Lot*> lots_;
    const OutstandingLotsFill::Lots state_;
    const int copied_, srNoAt_, challanAt_, lotAt_, sentAt_;
    size_t at_ = size_t(-1);
    int row_ = -1; // the current row, the one before it while moving on
    int written_ = 0;
    Value totals_[5]; // finished received, sent, grey received, balance, shortage
};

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

    // Column names and the order are program constants; every value is bound. The lot state is
    // told by the lot totals, worked out below only for the lots these rows hold.
    QStringList where;
    std::vector<Value> values;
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

    QStringList columns;
    for (const char* c : Copied)
        columns << QString::fromLatin1(c);
    const int copied = int(columns.size());
    // The rows are ordered here, not by SQLite, whose sorter would copy every wide row once more.
    StoredRows rows;
    // Without a name to narrow by, the rows are read with their codes and the names taken from
    // one read of each master, not searched for once per row.
    const auto byName = [](Particular p, const QString& value) {
        return !value.isEmpty()
            && (p == Particular::Jobwork || p == Particular::ItemName || p == Particular::JobType);
    };
    bool named = false;
    if (!byName(o.First, o.FirstValue) && !byName(o.Second, o.SecondValue)) {
        columns << QStringLiteral("JobTypeCode");
        // Without any narrowing every line is read: a pass over each table joined here costs less
        // than SQLite's searches per line.
        named = o.FirstValue.isEmpty() && JoinLineCodes(db, o.Basis, o.From, o.To, columns, rows);
        if (!named) {
            QStringList read;
            for (const QString& c : columns) {
                // No send table holds a weaver: his name stays NULL as the names are being taken.
                const bool name = c == QLatin1String("WeaverName") || IsName(c);
                read << (name ? QStringLiteral("NULL AS ") + c : c);
            }
            rows.Read(db,
                QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                    .arg(read.join(QStringLiteral(", ")), LineCodes, where.join(QStringLiteral(" AND "))),
                values);
            named = TakeNames(db, rows, columns);
        }
    }
    if (!named)
        rows.Read(db,
            QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                .arg(columns.mid(0, copied).join(QStringLiteral(", ")), Lines,
                    where.join(QStringLiteral(" AND "))),
            values);
    std::vector<std::pair<int, bool>> keys;
    for (const OrderKey& key : OrderOf(o.Order))
        keys.emplace_back(int(columns.indexOf(QLatin1String(key.Column))), key.NoCase);
    // Rows equal in every key keep the order they were read in.
    const std::vector<int> order = rows.Ordered(keys);

    const int jobworkerAt = int(columns.indexOf(QStringLiteral("JobworkCode")));
    const int lotAt = int(columns.indexOf(QStringLiteral("JobworkLotNo")));
    JobworkLotTotals totals(db);
    TableRows table(rows, order, totals.ForRows(rows, lotAt, jobworkerAt), o.State, columns, copied);
    // The rows go to the table in one statement, not one run and a bind per cell for each.
    table.Insert(db,
        QStringLiteral("INSERT INTO temp.%1 (TempTableRowNo, %2, JobworkLotNoWiseTotRecdFnshMtrs, "
                       "TotJobworkLotNoWiseSentGreyMtrs, TotJobworkLotNoWiseRecGreyMtrs, "
                       "TotJobworkLotNoWiseBalGreyMtrs, ShortagePer)")
            .arg(Table, columns.mid(0, copied).join(QStringLiteral(", "))),
        copied + 6);
    return table.Written();
}

QStringList OutstandingLotsFill::ParticularList(const Database& db, Particular particular)
{
    const QString column = ColumnOf(particular);
    QStringList out;
    Statement st
        = db.Query(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE coalesce(%1, '') <> '' ORDER BY %1")
                       .arg(column, Lines));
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
