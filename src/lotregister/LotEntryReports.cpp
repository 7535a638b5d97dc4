/*
 * Turns the choices made in a report window into text: selection formulas, sub-headers and sort
 * fields for the report engine, plus the SQL behind the choice lists and the on-line grids. The
 * formulas are put together from a few small builders for a field, a period and an equality,
 * joined with "and". The result of LotClause is meant to go into InSelection, which adds party and
 * period. One sort option drives sub-header, sort fields and grid order alike, so a caller passes
 * the same value to each to keep heading and order in step. No state is kept between calls; only
 * the list functions read the database.
 */
#include "lotregister/LotEntryReports.h"

#include "common/ChosenNames.h"
#include "common/LookupKinds.h"
#include "platform/Formats.h"
#include "report/ReportExpression.h"

namespace LotEntryReports {

namespace {

// Collects the first column of each row as text, in the order the SQL gives. A null param means
// the statement has no placeholder, so nothing is bound; SQL with a "?" needs a non-null value
// here.
QStringList FirstColumn(const Database& db, const QString& sql, const Value& param = Value())
{
    QStringList out;
    Statement st = db.Prepare(sql);
    if (!param.IsNull())
        st.Bind(1, param);
    while (st.Step())
        out << st.Column(0).ToText();
    return out;
}

} // namespace

// Both names go in unquoted and unchecked, so they have to be query and column names fixed in
// code. Typed or stored text belongs in Equals, which quotes it.
QString Field(const QString& query, const QString& column)
{
    return u'{' + query + u'.' + column + u'}';
}

// The outer parentheses keep the range one unit when callers join it to other conditions with
// "and".
QString Period(const QString& query, const QString& column, const QDate& from, const QDate& to)
{
    return u'(' + Field(query, column) + QStringLiteral(" in Date (") + Formats::FormulaDate(from)
        + QStringLiteral(")") + QStringLiteral(" to ") + QStringLiteral("Date (") + Formats::FormulaDate(to)
        + QStringLiteral("))");
}

// Quoting keeps an apostrophe in a name from ending the literal early: O'Neil becomes 'O''Neil'.
QString Equals(const QString& query, const QString& column, const QString& text)
{
    return u'(' + Field(query, column) + QStringLiteral(" = ") + Expression::Quote(text) + u')';
}

// The order of the columns is the sort priority: the first leads and each later one only breaks
// ties.
QStringList SortFields(const QString& query, const QStringList& columns)
{
    QStringList out;
    for (const QString& c : columns)
        out << QStringLiteral("+{") + query + u'.' + c + u'}';
    return out;
}

namespace {

// Dates for people to read in a sub-header; Period uses FormulaDate instead, because its text is
// parsed by the report engine.
QString Dates(const QDate& from, const QDate& to)
{
    return Formats::FormatShortDate(from) + QStringLiteral(" to ") + Formats::FormatShortDate(to);
}

} // namespace

// The names of the parties that the header table names; every stored challan or dispatch has
// lines, so these are the parties of its report query, read through the header's party index
// rather than through every line.
QStringList PartiesOf(const Database& db, const QString& headers)
{
    // A table name cannot be bound as a parameter, so headers is spliced into the SQL and must be
    // a fixed name, never typed text. DISTINCT folds accounts that share a name into one entry.
    return FirstColumn(db,
        QStringLiteral(
            "SELECT DISTINCT a.Name FROM tbl_AccountMaster AS a WHERE a.Name IS NOT NULL AND EXISTS "
            "(SELECT 1 FROM ")
            + headers + QStringLiteral(" AS m WHERE m.PartyCode = a.Code) ORDER BY a.Name"));
}

QStringList InParties(const Database& db)
{
    return PartiesOf(db, QStringLiteral("tbl_DygIIFmt1LotRegInMan"));
}

QStringList OutParties(const Database& db)
{
    return PartiesOf(db, QStringLiteral("tbl_DygIIFmt1InvoiceMan"));
}

QStringList Firms(const Database& db)
{
    return FirstColumn(db, QStringLiteral("SELECT Name FROM tbl_FirmMaster ORDER BY Name"));
}

QStringList InLots(const Database& db, const QString& typed)
{
    // Straight from the in lines' lot index: every line belongs to a stored challan (lines are
    // written and deleted with it), so these are the lots of the in-entry report's query. The
    // list is read again at every key typed into the filter.
    if (typed.isEmpty())
        return FirstColumn(db,
            QStringLiteral("SELECT DISTINCT LotNo FROM tbl_DygIIFmt1LotRegInTrn WHERE LotNo IS NOT NULL "
                           "ORDER BY LotNo"));
    // The C++ literal '\\' reaches SQL as a single backslash, which must stay the escape character
    // that Pattern puts before wildcards. No null test is needed here, since LIKE does not match a
    // null lot number.
    return FirstColumn(db,
        QStringLiteral("SELECT DISTINCT LotNo FROM tbl_DygIIFmt1LotRegInTrn WHERE LotNo LIKE ? ESCAPE '\\' "
                       "ORDER BY LotNo"),
        LookupKinds::Pattern(typed, LookupKindDef::Match::Prefix));
}

QString LotClause(const QStringList& lots, const QString& selectionMode)
{
    return ChosenNames(lots, selectionMode).Formula(Field(InQuery, QStringLiteral("LotNo")));
}

// An empty lotClause or party drops that condition, while the period is present in all four cases.
// The lot clause gets its own parentheses because it may contain "or", which binds more weakly
// than "and": without them, "A or B and period" would let lot A through for every date.
QString InSelection(const QString& lotClause, const QString& party, const QDate& from, const QDate& to)
{
    const QString period = Period(InQuery, QStringLiteral("ChallanDate"), from, to);
    const QString partyCondition = Equals(InQuery, QStringLiteral("PartyName"), party);
    const bool lots = !lotClause.isEmpty();
    const bool aParty = !party.isEmpty();
    if (lots && aParty)
        return u'(' + lotClause + u')' + QStringLiteral(" and ") + partyCondition + QStringLiteral(" and ")
            + period;
    if (lots)
        return u'(' + lotClause + u')' + QStringLiteral(" and ") + period;
    if (aParty)
        return partyCondition + QStringLiteral(" and ") + period;
    return u' ' + period;
}

// Each option text opens "(From " and the return line adds the dates and the closing parenthesis.
// For party X sorted by party this gives "X (Party-Wise) (From d1 to d2)"; with an empty party the
// text starts with a space.
QString InSubHeader(const QString& party, InSort sort, const QDate& from, const QDate& to)
{
    QString option;
    switch (sort) {
    case InSort::PartyWise:
        option = QStringLiteral(" (Party-Wise) (From ");
        break;
    case InSort::DateWise:
        option = QStringLiteral(" (Date - Wise) (From ");
        break;
    case InSort::LotNoWise:
        option = QStringLiteral(" (Lot No.-Wise) (From ");
        break;
    case InSort::ItemWise:
        option = QStringLiteral(" (Item - Wise (From ");
        break;
    }
    return party + option + Dates(from, to) + u')';
}

// Each option reorders the same six columns. LotPaltiNo directly follows LotNo so that the rounds
// of a lot stay together, and RowNo comes last as the final tie-break. The empty list is returned
// only for a value outside the enum.
QStringList InSortFields(InSort sort, const QString& query)
{
    switch (sort) {
    case InSort::PartyWise:
        return SortFields(query, { "PartyName", "ChallanDate", "LotNo", "LotPaltiNo", "ItemName", "RowNo" });
    case InSort::DateWise:
        return SortFields(query, { "ChallanDate", "PartyName", "LotNo", "LotPaltiNo", "ItemName", "RowNo" });
    case InSort::LotNoWise:
        return SortFields(query, { "LotNo", "LotPaltiNo", "PartyName", "ChallanDate", "ItemName", "RowNo" });
    case InSort::ItemWise:
        return SortFields(query, { "ItemName", "PartyName", "ChallanDate", "LotNo", "LotPaltiNo", "RowNo" });
    }
    return {};
}

// Collects the conditions that apply and joins them, so no stray "and" can appear. The period is
// always added, so the formula is never empty.
QString OutSelection(const QString& firm, const QString& party, Payment payment, const QDate& from,
    const QDate& to, const QString& query)
{
    QStringList conditions;
    if (!firm.isEmpty())
        conditions << Equals(query, QStringLiteral("FirmName"), firm);
    if (!party.isEmpty())
        conditions << Equals(query, QStringLiteral("PartyName"), party);
    // Both adds no condition at all, so lines are kept whatever PmtRecd holds. With Pending and
    // neither firm nor party, the formula begins {query.PmtRecd} = 'NO' and then the period; after
    // a firm or party the same test stands in parentheses.
    if (payment != Payment::Both) {
        const QString paid = Field(query, QStringLiteral("PmtRecd")) + QStringLiteral(" = ")
            + (payment == Payment::Cleared ? QStringLiteral("'YES'") : QStringLiteral("'NO'"));
        // Written without its parentheses when it comes first, as the report has always had it.
        conditions << (conditions.isEmpty() ? paid : u'(' + paid + u')');
    }
    conditions << Period(query, QStringLiteral("InvoiceDate"), from, to);
    return conditions.join(QStringLiteral(" and "));
}

QString OutSubHeader(const QString& party, OutSort sort, Payment payment, const QDate& from, const QDate& to)
{
    QString option;
    switch (sort) {
    case OutSort::PartyWise:
        option = QStringLiteral(" (Party-Wise) (From ");
        break;
    case OutSort::DateWise:
        option = QStringLiteral(" (Date - Wise) (From ");
        break;
    // ChallanWise means by invoice here: the heading says so, and OutSortFields leads with
    // InvoiceNo for it.
    case OutSort::ChallanWise:
        option = QStringLiteral(" (Invoice-Wise) (From ");
        break;
    case OutSort::LotNoWise:
        option = QStringLiteral(" (Lot No.-Wise) (From ");
        break;
    case OutSort::ItemWise:
        option = QStringLiteral(" (Item - Wise (From ");
        break;
    }
    QString text = party + option + Dates(from, to) + u')';
    if (sort == OutSort::PartyWise) {
        switch (payment) {
        case Payment::Pending:
            text += QStringLiteral(" (Pending Pmts)");
            break;
        case Payment::Cleared:
            text += QStringLiteral(" (Cleared Pmts)");
            break;
        case Payment::Both:
            text += QStringLiteral(" (Both Pending and Cleared Pmts)");
            break;
        }
    }
    return text;
}

// The same seven columns in each option, with LotNo and LotPaltiNo kept adjacent and RowNo last,
// as in InSortFields.
QStringList OutSortFields(OutSort sort, const QString& query)
{
    switch (sort) {
    case OutSort::PartyWise:
        return SortFields(
            query, { "PartyName", "InvoiceDate", "InvoiceNo", "LotNo", "LotPaltiNo", "ItemName", "RowNo" });
    case OutSort::DateWise:
        return SortFields(
            query, { "InvoiceDate", "InvoiceNo", "PartyName", "LotNo", "LotPaltiNo", "ItemName", "RowNo" });
    case OutSort::ChallanWise:
        return SortFields(
            query, { "InvoiceNo", "InvoiceDate", "LotNo", "LotPaltiNo", "PartyName", "ItemName", "RowNo" });
    case OutSort::LotNoWise:
        return SortFields(
            query, { "LotNo", "LotPaltiNo", "PartyName", "InvoiceDate", "InvoiceNo", "ItemName", "RowNo" });
    case OutSort::ItemWise:
        return SortFields(
            query, { "ItemName", "PartyName", "InvoiceDate", "InvoiceNo", "LotNo", "LotPaltiNo", "RowNo" });
    }
    return {};
}

// The sort option picks only the leading column; SrNo and RowNo then keep the lines of one challan
// together and in row order among equal values. The grid's Pics column is filled from TotalMtrs.
OnLineQuery InLines(
    const QString& party, InSort sort, const QDate& from, const QDate& to, const QString& query)
{
    QString order;
    switch (sort) {
    case InSort::PartyWise:
        order = QStringLiteral("PartyName");
        break;
    case InSort::DateWise:
        order = QStringLiteral("ChallanDate");
        break;
    case InSort::LotNoWise:
        order = QStringLiteral("LotNo");
        break;
    case InSort::ItemWise:
        order = QStringLiteral("ItemName");
        break;
    }
    OnLineQuery q = OnLineModes::PartyPeriod(
        QStringLiteral("SrNo, ChallanNo, ChallanDate, PartyName, ItemName, LotNo, TotalMtrs AS Pics"), query,
        QStringLiteral("PartyName"), party, QStringLiteral("ChallanDate"), from, to,
        { order, QStringLiteral("SrNo"), QStringLiteral("RowNo") });
    q.DateColumns << QStringLiteral("ChallanDate");
    return q;
}

// The caller supplies the select list, but the query must still offer PartyName, InvoiceDate,
// SrNo, RowNo and the column sorted by, since the filter and order name them. DateWise and
// ChallanWise share one grid order: invoice date, then serial, then row.
OnLineQuery OutLines(const QString& selectList, const QString& party, OutSort sort, const QDate& from,
    const QDate& to, const QString& query)
{
    QString order;
    switch (sort) {
    case OutSort::PartyWise:
        order = QStringLiteral("PartyName");
        break;
    case OutSort::DateWise:
    case OutSort::ChallanWise:
        order = QStringLiteral("InvoiceDate");
        break;
    case OutSort::LotNoWise:
        order = QStringLiteral("LotNo");
        break;
    case OutSort::ItemWise:
        order = QStringLiteral("ItemName");
        break;
    }
    return OnLineModes::PartyPeriod(selectList, query, QStringLiteral("PartyName"), party,
        QStringLiteral("InvoiceDate"), from, to, { order, QStringLiteral("SrNo"), QStringLiteral("RowNo") });
}

QString OutReportFile(bool billDetails)
{
    return billDetails ? QStringLiteral("\\RPTFiles\\206.rpt") : QStringLiteral("\\RPTFiles\\124.rpt");
}

} // namespace LotEntryReports
