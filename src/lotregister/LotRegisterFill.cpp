/*
 * Fills the lot register's report table from one of two saved queries. Select turns the options
 * into a filtered, ordered statement; Run empties the table, steps through that statement and
 * writes a row for each row read, comparing it with the one before to tell where a round begins.
 * The column tables at the top drive both the text of the insert and the parameter numbers, so the
 * two stay in step only while their order is shared.
 */
#include "lotregister/LotRegisterFill.h"

#include <QStringList>
#include <array>

const QString LotRegisterFill::RegisterQuery = QStringLiteral("qry_DygIIFmt1LotRegisterReport");
const QString LotRegisterFill::IssueReceiveQuery = QStringLiteral("qry_LotIssueReceiveRegisterReport");
const QString LotRegisterFill::Table = QStringLiteral("tbl_TempDygIIFmt1LotRegister");
const QString LotRegisterFill::InUseColumn = QStringLiteral("TempDygIIFmt1LotRegister");

namespace {

// The table's columns in the order they are written, with the query column each copies.
struct Copied {
    // Column is the name in the report table and Source the name in the query. They differ for
    // JobCharges, taken from JobRate, and JobChargeAmount, taken from JobAmount.
    const char* Column;
    const char* Source;
};

// Columns 1 to 27: the round's first row only.
constexpr std::array<Copied, 27> FirstRow { {
    { "InTakas", "InTakas" },
    { "InMtrs", "InMtrs" },
    { "InDesignNo", "InDesignNo" },
    { "InRate", "InRate" },
    { "InAmount", "InAmount" },
    { "InRemarks", "InRemarks" },
    { "InRowNo", "InRowNo" },
    { "OutSrNo", "OutSrNo" },
    { "OutInvoiceNo", "OutInvoiceNo" },
    { "OutInvoiceDate", "OutInvoiceDate" },
    { "OutChallanNo", "OutChallanNo" },
    { "OutItemCode", "OutItemCode" },
    { "OutItemName", "OutItemName" },
    { "OutTakas", "OutTakas" },
    { "OutMtrs", "OutMtrs" },
    { "JobCharges", "JobRate" },
    { "JobChargeAmount", "JobAmount" },
    { "OutGreyMtrs", "OutGreyMtrs" },
    { "OutGreyRate", "OutGreyRate" },
    { "OutGreyAmount", "OutGreyAmount" },
    { "OutRowNo", "OutRowNo" },
    { "RetrunLotNo", "RetrunLotNo" },
    { "RetrunChallanNo", "RetrunChallanNo" },
    { "RetrunChallanDate", "RetrunChallanDate" },
    { "RetrunPartyName", "RetrunPartyName" },
    { "RetrunTakas", "RetrunTakas" },
    { "RetrunMtrs", "RetrunMtrs" },
} };

// Of those, the ones a round's later rows write too (columns 9, 10, 14 and 15).
constexpr std::array<int, 4> EveryRowOfFirst { 8, 9, 13, 14 };

// Columns 31 to 39: every row.
constexpr std::array<Copied, 9> EveryRow { {
    { "InSrNo", "InSrNo" },
    { "LotPaltiNo", "LotPaltiNo" },
    { "LotNo", "LotNo" },
    { "InChallanNo", "InChallanNo" },
    { "InChallanDate", "InChallanDate" },
    { "PartyCode", "PartyCode" },
    { "PartyName", "PartyName" },
    { "InItemCode", "InItemCode" },
    { "InItemName", "InItemName" },
} };

// The order built here fixes the parameter numbers Run binds to: 1 to 27 from FirstRow, 28 to 30
// the computed figures, 31 to 39 from EveryRow and 40 the row number. A column added in one place
// shifts all those after it.
QString InsertSql()
{
    QStringList columns;
    for (const Copied& c : FirstRow)
        columns << QString::fromLatin1(c.Column);
    columns << QStringLiteral("BalGreyMtrs") << QStringLiteral("ShortMtrs")
            << QStringLiteral("ShortPercentage");
    for (const Copied& c : EveryRow)
        columns << QString::fromLatin1(c.Column);
    columns << QStringLiteral("TempTblRowNo");
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO ") + LotRegisterFill::Table + QStringLiteral(" (")
        + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", "))
        + u')';
}

// Turns a column name into its index once, before the rows are read. A saved query that lacks the
// column stops the fill with its name in the error.
int Required(const Statement& st, const char* name)
{
    const int i = st.ColumnIndex(QString::fromLatin1(name));
    if (i < 0)
        throw DbError(
            1, QStringLiteral("The lot register's query has no column ") + QString::fromLatin1(name));
    return i;
}

} // namespace

// The result is cleared before parsing, so a failed read also leaves nullopt, which elsewhere
// means every round. Callers must therefore look at the return value: " 3 " gives 3, blank text
// gives nullopt and true, "2a" gives nullopt and false.
bool LotRegisterFill::ReadPalti(const QString& text, std::optional<int>& palti)
{
    const QString t = text.trimmed();
    palti.reset();
    if (t.isEmpty())
        return true;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        return false;
    palti = n;
    return true;
}

Statement LotRegisterFill::Select(const Database& db, const Options& o)
{
    // Only the two register queries are read: the name goes into the statement's text.
    if (o.Query != RegisterQuery && o.Query != IssueReceiveQuery)
        throw DbError(1, QStringLiteral("Not a lot register query: ") + o.Query);
    QStringList where;
    const bool chosen = !o.ChoiceText.isEmpty();
    // Decides both whether :palti appears in the text and whether it is bound, so the two cannot
    // disagree. A palti given with a party or group choice is ignored.
    const bool byPalti
        = chosen && o.Palti && (o.ChoiceKind == Choice::LotNo || o.ChoiceKind == Choice::DesignNo);
    if (chosen) {
        switch (o.ChoiceKind) {
        case Choice::Party:
            where << QStringLiteral("(PartyName = :choice)");
            break;
        case Choice::PartyGroup:
            where << QStringLiteral("(GrpName = :choice)");
            break;
        case Choice::LotNo:
            where << (byPalti ? QStringLiteral("(LotNo = :choice AND LotPaltiNo = :palti)")
                              : QStringLiteral("(LotNo = :choice)"));
            break;
        case Choice::DesignNo:
            where << (byPalti ? QStringLiteral("(InDesignNo = :choice AND LotPaltiNo = :palti)")
                              : QStringLiteral("(InDesignNo = :choice)"));
            break;
        }
    }
    // A round dispatched beyond what came in is cleared, never pending.
    switch (o.State) {
    // Null needs its own test, since comparing it with InMtrs is never true in SQL and a round
    // without any dispatch would drop out. Of 100 metres in, 60 dispatched is pending, while 100
    // or 120 is cleared.
    case Rounds::Pending:
        where << QStringLiteral("(TotLotWiseDespGreyMtrs IS NULL OR TotLotWiseDespGreyMtrs < InMtrs)");
        break;
    case Rounds::Cleared:
        where << QStringLiteral("(TotLotWiseDespGreyMtrs >= InMtrs)");
        break;
    case Rounds::Both:
        break;
    }
    where << QStringLiteral("(InChallanDate >= :from AND InChallanDate <= :to)");
    // Run depends on the first three sort columns: they bring the rows of a round together, and a
    // round split up by another order would be started, and its inward figures written, more than
    // once.
    Statement st = db.Prepare(QStringLiteral("SELECT * FROM ") + o.Query + QStringLiteral(" WHERE ")
        + where.join(QStringLiteral(" AND "))
        + QStringLiteral(" ORDER BY LotNo, LotPaltiNo, PartyCode, OutInvoiceDate, EffectiveNo(OutInvoiceNo), "
                         "OutSrNo, OutRowNo"));
    if (chosen)
        st.Bind(QStringLiteral(":choice"), o.ChoiceText);
    if (byPalti)
        st.Bind(QStringLiteral(":palti"), *o.Palti);
    st.Bind(QStringLiteral(":from"), o.From);
    st.Bind(QStringLiteral(":to"), o.To);
    return st;
}

int LotRegisterFill::Run(const Database& db, const Options& o)
{
    db.Execute(QStringLiteral("DELETE FROM ") + Table);
    Statement rows = Select(db, o);
    // Entry i holds the query's column index for insert parameter i + 1; result columns count from
    // 0 and parameters from 1.
    std::array<int, FirstRow.size()> first {};
    for (size_t i = 0; i < FirstRow.size(); ++i)
        first[i] = Required(rows, FirstRow[i].Source);
    std::array<int, EveryRow.size()> every {};
    for (size_t i = 0; i < EveryRow.size(); ++i)
        every[i] = Required(rows, EveryRow[i].Source);
    const int lotNo = Required(rows, "LotNo");
    const int palti = Required(rows, "LotPaltiNo");
    const int party = Required(rows, "PartyCode");
    const int inMtrs = Required(rows, "InMtrs");
    const int totGrey = Required(rows, "TotLotWiseDespGreyMtrs");
    const int totOut = Required(rows, "TotLotWiseDespMtrs");

    Statement insert = db.Prepare(InsertSql());
    // With the present tables this gives 28, and 31 and 40 for the two positions derived from it.
    const int computedAt = int(FirstRow.size()) + 1; // parameter of BalGreyMtrs
    const int everyAt = computedAt + 3;
    const int rowNoAt = everyAt + int(EveryRow.size());
    QString lastLot;
    int64_t lastPalti = 0;
    QString lastParty;
    int written = 0;
    while (rows.Step()) {
        const QString lot = rows.Column(lotNo).ToText();
        const int64_t round = rows.Column(palti).ToInt();
        const QString owner = rows.Column(party).ToText();
        // The first row always starts a round, whatever its lot number; lot numbers compare as
        // the database orders them, without regard to case. A lot and palti issued to two
        // processors makes two rounds.
        const bool continues = written > 0 && round == lastPalti
            && lot.compare(lastLot, Qt::CaseInsensitive) == 0 && owner == lastParty;
        // Reset keeps the bound values in SQLite. Without this, a round's later rows would repeat
        // the inward and job figures of its first row, and sums over the table would count them
        // again.
        insert.ClearBindings();
        if (continues) {
            for (int i : EveryRowOfFirst)
                insert.Bind(i + 1, rows.Column(first[size_t(i)]));
        } else {
            for (size_t i = 0; i < first.size(); ++i)
                insert.Bind(int(i) + 1, rows.Column(first[i]));
            const double in = rows.Column(inMtrs).ToDouble();
            const Value grey = rows.Column(totGrey);
            const Value out = rows.Column(totOut);
            // A null total means nothing was dispatched, so the whole inward quantity remains.
            // With 200 in, 150 grey metres and 180 metres dispatched, the balance is 50, the
            // shortage 20 and the percentage 10.
            const double balance = grey.IsNull() ? in : in - grey.ToDouble();
            const double shortMtrs = out.IsNull() ? in : in - out.ToDouble();
            insert.Bind(computedAt, balance);
            insert.Bind(computedAt + 1, shortMtrs);
            // A round with no inward metres gets 0 percent, which avoids a division by zero.
            insert.Bind(computedAt + 2, in != 0 ? shortMtrs / in * 100 : 0.0);
        }
        for (size_t i = 0; i < every.size(); ++i)
            insert.Bind(everyAt + int(i), rows.Column(every[i]));
        // The counter serves as the row number from 1 and as the result, and once above 0 it lets
        // later rows continue a round.
        insert.Bind(rowNoAt, ++written);
        insert.Exec();
        insert.Reset();
        // Remembered after continuing rows too, so each row is compared with its direct
        // predecessor.
        lastLot = lot;
        lastPalti = round;
        lastParty = owner;
    }
    return written;
}
