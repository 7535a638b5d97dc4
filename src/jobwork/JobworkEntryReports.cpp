/*
 * Turns the choices made in a report window into texts: selection formulas, sort fields and
 * sub-headers for the report engine, and a query for the on-line grid. Each job-work register is a
 * table of data, built once, that lists its orders and its particulars. The functions at the end
 * take such a definition with one of its own orders or particulars, a value and a period, and
 * combine them without keeping any state. An empty value means the whole period throughout the
 * selection formulas.
 */
#include "jobwork/JobworkEntryReports.h"

#include "common/OnLineModes.h"
#include "lotregister/LotEntryReports.h"
#include "platform/Formats.h"

namespace JobworkEntryReports {

using LotEntryReports::Equals;
using LotEntryReports::Period;

QStringList IssueParties(const Database& db)
{
    return LotEntryReports::PartiesOf(db, QStringLiteral("tbl_LotIssueMan"));
}

QStringList ReceiveParties(const Database& db)
{
    return LotEntryReports::PartiesOf(db, QStringLiteral("tbl_LotReceiveMan"));
}

QString IssueSelection(const QString& party, const QDate& from, const QDate& to)
{
    const QString period = Period(IssueQuery, QStringLiteral("ChallanDate"), from, to);
    // An empty party drops the comparison altogether; comparing with an empty text would pick only
    // lines without a name.
    if (party.isEmpty())
        return period;
    return Equals(IssueQuery, QStringLiteral("PartyName"), party) + QStringLiteral(" and ") + period;
}

namespace {

// The names of the accounts that a header column names, read through its index rather than
// through every line: every stored document has lines.
QString NamesOf(const QString& headers, const QString& column)
{
    // EXISTS answers an account once however many documents name it, so no DISTINCT is needed.
    // Table and column go into the SQL as plain text, so they must be fixed names from this code
    // and never something a user typed.
    return QStringLiteral("SELECT a.Name FROM tbl_AccountMaster AS a WHERE a.Name IS NOT NULL AND EXISTS "
                          "(SELECT 1 FROM %1 AS m WHERE m.%2 = a.Code) ORDER BY a.Name")
        .arg(headers, column);
}

QString LineNames(const QString& lines, const QString& master, const QString& column)
{
    // The inner join leaves out lines whose code is NULL or not in the master, and DISTINCT folds
    // the rest: lines of items A, B and A list A and B.
    return QStringLiteral("SELECT DISTINCT x.Name FROM %1 AS t JOIN %2 AS x ON x.Code = t.%3 "
                          "ORDER BY x.Name")
        .arg(lines, master, column);
}

QString LotNumbers(const QString& lines, const QString& column)
{
    // The test drops NULL as well as empty lot numbers, since NULL <> '' is not true in SQL. A
    // blank entry would be of no use in the list, because RegisterSelection reads an empty value
    // as no choice.
    return QStringLiteral("SELECT DISTINCT %2 FROM %1 WHERE %2 <> '' ORDER BY %2").arg(lines, column);
}

// The texts are positional and mostly of one type, so the compiler cannot notice the detailed and
// summary files being swapped. The first column list orders the printed report, the last one the
// on-line grid. fromLatin1 reads one byte as one character, so the literals have to stay within
// Latin-1.
RegisterSorting Sorting(const char* name, const char* caption, const char* ending, const QStringList& columns,
    const char* detailed, const char* summary, const QStringList& onLineOrder)
{
    return { QString::fromLatin1(name), QString::fromLatin1(caption), QString::fromLatin1(ending), columns,
        QString::fromLatin1(detailed), QString::fromLatin1(summary), onLineOrder };
}

// The list is SQL whose first column holds the values, as ParticularList reads no other. The
// column is one of the register's query, not of the table the list comes from, and has to hold the
// same values for the selection to find anything.
RegisterParticular Particular(const char* name, const char* caption, const QString& list, const char* column)
{
    return { QString::fromLatin1(name), QString::fromLatin1(caption), list, QString::fromLatin1(column) };
}

// Defines the register of goods sent to job workers. Its grid orders leave out the challan number
// that the report orders carry, so in the grid the lines of one day's challans are sorted by the
// other columns.
RegisterDef MakeSend()
{
    const QString trn = QStringLiteral("tbl_SentToJobworkTrn");
    RegisterDef d;
    d.Caption = QStringLiteral("Jobwork Send Reports");
    d.Query = QStringLiteral("qry_SentToJobworkEntryReport");
    // Names the column that bounds the period both in the report's formula and in the grid's
    // query.
    d.DateColumn = QStringLiteral("ChallanDate");
    d.OnLineKey = QStringLiteral("SentToJobworkEntryReport");
    d.EntryWindow = QStringLiteral("frmJobworkSendEntry");
    d.DateFrame = QStringLiteral("Select Challan Date");
    // Each ending brings the bracket that closes the period opened by RegisterSubHeader, and as
    // its last character the quote that closes the formula. RegisterSubHeader cuts exactly one
    // character, so a new ending must finish with that quote too.
    d.Sortings = {
        Sorting("optChallanDateWise", "C&hallan Date", ")   '",
            { "ChallanDate", "ChallanNo", "JobworkName", "ItemName", "JobworkLotNo", "RowNo" },
            "\\RPTFiles\\143.rpt", "\\RPTFiles\\144.rpt",
            { "ChallanDate", "JobworkName", "ItemName", "JobworkLotNo", "RowNo" }),
        Sorting("optMillWise", "&Jobwork Name", ")  (Jobwork - Wise)'",
            { "JobworkName", "ChallanDate", "ChallanNo", "ItemName", "JobworkLotNo", "RowNo" },
            "\\RPTFiles\\149.rpt", "\\RPTFiles\\150.rpt",
            { "JobworkName", "ChallanDate", "ItemName", "JobworkLotNo", "RowNo" }),
        // The grid's item order names the job worker second, a column the query has.
        Sorting("optItemWise", "I&tem Name", ")  (Item - Wise)'",
            { "ItemName", "ChallanDate", "ChallanNo", "JobworkName", "JobworkLotNo", "RowNo" },
            "\\RPTFiles\\145.rpt", "\\RPTFiles\\146.rpt",
            { "ItemName", "ChallanDate", "JobworkName", "JobworkLotNo", "RowNo" }),
        Sorting("optMillLotNoWise", "Jobwork L&otNo.", ")  (Jobwork Lot No. - Wise)'",
            { "JobworkLotNo", "ChallanDate", "ChallanNo", "JobworkName", "ItemName", "RowNo" },
            "\\RPTFiles\\147.rpt", "\\RPTFiles\\148.rpt",
            { "JobworkLotNo", "ChallanDate", "JobworkName", "ItemName", "RowNo" }),
    };
    // The challan list selects its sort column second, where ParticularList passes over it;
    // DISTINCT therefore works on the pair. Job workers are looked up from the document headers,
    // while job types, items and lot numbers come from the lines, where those columns are stored.
    d.Particulars = {
        Particular("optAllParticularChallanNo", "&Chl No.",
            QStringLiteral("SELECT DISTINCT ChallanNo, EffectiveChallanNo FROM tbl_SentToJobworkMan "
                           "ORDER BY EffectiveChallanNo"),
            "ChallanNo"),
        Particular("optAllParticularMill", "Jo&bwork",
            NamesOf(QStringLiteral("tbl_SentToJobworkMan"), QStringLiteral("JobworkCode")), "JobworkName"),
        Particular("optAllParticularJobType", "JobT&ype",
            LineNames(trn, QStringLiteral("tbl_DygIIFmt1StyleMaster"), QStringLiteral("JobTypeCode")),
            "JobTypeName"),
        Particular("optAllParticularItem", "&Item",
            LineNames(trn, QStringLiteral("tbl_ItemMaster"), QStringLiteral("ItemCode")), "ItemName"),
        Particular("optAllParticularOurLotNo", "O&ur LotNo", LotNumbers(trn, QStringLiteral("OurLotNo")),
            "OurLotNo"),
        Particular("optAllParticularMillLotNo", "&LotNo", LotNumbers(trn, QStringLiteral("JobworkLotNo")),
            "JobworkLotNo"),
    };
    // A zero-based index, here the job worker; it has to be changed along with the order of the
    // list above.
    d.DefaultParticular = 1;
    return d;
}

// Defines the register of goods received back. The grid orders use EffectiveInvoiceNo where the
// report orders use InvoiceNo. The item and lot number orders name one file for both report types,
// so the choice between detailed and summary does not change the file there.
RegisterDef MakeReceive()
{
    const QString man = QStringLiteral("tbl_FnshFromJobworkMan");
    const QString trn = QStringLiteral("tbl_FnshFromJobworkTrn");
    RegisterDef d;
    d.Caption = QStringLiteral("Jobwork Receive Reports");
    d.Query = QStringLiteral("qry_FnshFromJobworkEntryReport");
    d.DateColumn = QStringLiteral("InvoiceDate");
    d.OnLineKey = QStringLiteral("FnshRecdFromJobworkEntryReport");
    d.EntryWindow = QStringLiteral("frmJobworkReceiveEntry");
    d.DateFrame = QStringLiteral("Select Date");
    // The book order prints 151 and 152, lines and summary by book.
    d.Sortings = {
        Sorting("optInvoiceDateWise", "D&ate", ")  (Invoice Date - Wise)'",
            { "InvoiceDate", "InvoiceNo", "JobworkName", "FnshItemName", "JobworkLotNo", "RowNo" },
            "\\RPTFiles\\155.rpt", "\\RPTFiles\\156.rpt",
            { "InvoiceDate", "EffectiveInvoiceNo", "JobworkName", "FnshItemName", "JobworkLotNo", "RowNo" }),
        Sorting("optMillWise", "&Jobworker", ")  (Mill - Wise)'",
            { "JobworkName", "InvoiceDate", "InvoiceNo", "FnshItemName", "JobworkLotNo", "RowNo" },
            "\\RPTFiles\\159.rpt", "\\RPTFiles\\160.rpt",
            { "JobworkName", "InvoiceDate", "EffectiveInvoiceNo", "FnshItemName", "JobworkLotNo", "RowNo" }),
        Sorting("optBookWise", "B&ook Wise", ")  (Book - Wise)'",
            { "BookName", "InvoiceDate", "InvoiceNo", "JobworkName", "FnshItemName", "JobworkLotNo",
                "RowNo" },
            "\\RPTFiles\\151.rpt", "\\RPTFiles\\152.rpt",
            { "BookName", "InvoiceDate", "EffectiveInvoiceNo", "JobworkName", "FnshItemName", "JobworkLotNo",
                "RowNo" }),
        Sorting("optItemWise", "Item &Wise", ")  (Item - Wise)'",
            { "FnshItemName", "InvoiceDate", "InvoiceNo", "JobworkName", "JobworkLotNo", "RowNo" },
            "\\RPTFiles\\157.rpt", "\\RPTFiles\\157.rpt",
            { "FnshItemName", "InvoiceDate", "EffectiveInvoiceNo", "JobworkName", "JobworkLotNo", "RowNo" }),
        Sorting("optMillLotNoWise", "Jobwork Lot&No", ")  (Mill Lot No. - Wise)'",
            { "JobworkLotNo", "InvoiceDate", "InvoiceNo", "JobworkName", "FnshItemName", "RowNo" },
            "\\RPTFiles\\158.rpt", "\\RPTFiles\\158.rpt",
            { "JobworkLotNo", "InvoiceDate", "EffectiveInvoiceNo", "JobworkName", "FnshItemName", "RowNo" }),
    };
    // Job worker and book are both codes in the document header that point to the account master,
    // so NamesOf serves them both. Blank invoice numbers are left out of the first list, as an
    // empty value would select the whole period.
    d.Particulars = {
        Particular("optAllParticularInvoiceNo", "&Invoice No.",
            QStringLiteral("SELECT DISTINCT InvoiceNo, EffectiveInvoiceNo FROM tbl_FnshFromJobworkMan "
                           "WHERE InvoiceNo <> '' ORDER BY EffectiveInvoiceNo"),
            "InvoiceNo"),
        Particular(
            "optAllParticularMill", "Jobwor&k", NamesOf(man, QStringLiteral("JobworkCode")), "JobworkName"),
        Particular("optAllParticularBook", "&Book", NamesOf(man, QStringLiteral("BookCode")), "BookName"),
        Particular("optAllParticularItem", "I&tem",
            LineNames(trn, QStringLiteral("tbl_ItemMaster"), QStringLiteral("FnshItemCode")), "FnshItemName"),
        Particular("optAllParticularMillLotNo", "&LotNo", LotNumbers(trn, QStringLiteral("JobworkLotNo")),
            "JobworkLotNo"),
    };
    // Again the second entry, the job worker.
    d.DefaultParticular = 1;
    return d;
}

} // namespace

const RegisterDef& SendRegister()
{
    // Built on the first call and kept until the program ends, so callers may hold references to
    // the definition and to its orders and particulars. C++ makes this first initialisation happen
    // once even when threads call together.
    static const RegisterDef d = MakeSend();
    return d;
}

const RegisterDef& ReceiveRegister()
{
    static const RegisterDef d = MakeReceive();
    return d;
}

QStringList ParticularList(const Database& db, const RegisterParticular& particular)
{
    QStringList out;
    // The SQL runs as the definition holds it, with nothing bound; the period chosen in the window
    // does not narrow the list.
    Statement st = db.Prepare(particular.ListSql);
    while (st.Step())
        out << st.Column(0).ToText();
    return out;
}

QString RegisterSubHeader(
    const QString& value, const QDate& from, const QDate& to, const RegisterSorting& sorting)
{
    // The ending closes the formula's quote; the sub-header is what stands between the quotes.
    QString ending = sorting.Ending;
    // For the value LOT7 and the ending ")  (Item - Wise)'" the result is "LOT7 (From ... to ...)
    // (Item - Wise)", with the short dates in the gaps. Without a value the text starts with the
    // space before the bracket.
    ending.chop(1);
    return value + QStringLiteral(" (From ") + Formats::FormatShortDate(from) + QStringLiteral(" to ")
        + Formats::FormatShortDate(to) + ending;
}

QStringList RegisterSortFields(const RegisterDef& def, const RegisterSorting& sorting)
{
    // Uses the report's columns; OnLineOrder serves RegisterLines alone.
    return LotEntryReports::SortFields(def.Query, sorting.Columns);
}

QString RegisterSelection(const RegisterDef& def, const RegisterParticular& particular, const QString& value,
    const QDate& from, const QDate& to)
{
    // The particular has to come from the same definition, as its column is named within
    // def.Query: JobTypeName, for instance, is a particular of the send register only, and
    // BookName of the receive register only.
    const QString period = Period(def.Query, def.DateColumn, from, to);
    if (value.isEmpty())
        return period;
    return Equals(def.Query, particular.Column, value) + QStringLiteral(" and ") + period;
}

OnLineQuery RegisterLines(const RegisterDef& def, const RegisterSorting& sorting,
    const RegisterParticular& particular, const QString& value, const QDate& from, const QDate& to)
{
    // The register is recognised by its query's name; a definition with any other query gets the
    // receive columns.
    const bool send = def.Query == SendRegister().Query;
    // The aliases are the column names the grid's query returns. SQLite's printf gives text with
    // fixed decimals: a rate of 7.5 arrives as 7.50, and 120.6 under RecdPics as 121.
    const QString select = send
        ? QStringLiteral(
            "SrNo, ChallanNo, ChallanDate, JobworkName, ItemName, TotalPcs, JobworkLotNo, RemarksMan")
        : QStringLiteral(
            "SrNo, InvoiceNo AS ChallanNo, InvoiceDate AS InvDate, JobworkName, BookName, JobworkLotNo, "
            "FnshItemName, printf('%.0f', RecdFnshMtrs) AS RecdPics, printf('%.2f', Rate) AS Rate, "
            "ItemAmount AS ItemAmt, RemarksTrn, RowNo, RemarksMan, printf('%.2f', TotalRecdFnshMtrs) AS "
            "TotRecPics, TotalItemAmt AS TotItemAmt, AddLess, InvoiceAmt AS InvAmt");
    // The filter and the order are given the query's own names, such as InvoiceDate, not the
    // aliases selected above. A particular's column need not be among those selected: JobTypeName
    // narrows the send lines without being shown.
    OnLineQuery q = OnLineModes::ParticularPeriod(
        select, def.Query, particular.Column, value, def.DateColumn, from, to, sorting.OnLineOrder);
    // From here on columns go by their names in the result, so the receive date is InvDate and not
    // InvoiceDate. An alias changed in the select has to be changed here as well.
    if (send) {
        q.DateColumns << QStringLiteral("ChallanDate");
    } else {
        q.DateColumns << QStringLiteral("InvDate");
        // Rate and the two quantities are not listed, because printf has already made them
        // finished text.
        q.MoneyColumns << QStringLiteral("ItemAmt") << QStringLiteral("TotItemAmt")
                       << QStringLiteral("AddLess") << QStringLiteral("InvAmt");
    }
    return q;
}

} // namespace JobworkEntryReports
