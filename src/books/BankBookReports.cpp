/*
 * Turns the choices of the bank book window into account lists, ledger options, report names and
 * selection formulas. The chosen book steers two separate paths: Types limits the rows of the
 * ledger, while VoucherQuery and VoucherReport pick the source of the voucher list. No state is
 * kept between calls.
 */
#include "books/BankBookReports.h"

#include "common/LookupKinds.h"
#include "common/SerialRange.h"
#include "db/LedgerRows.h"
#include "report/ReportExpression.h"

namespace BankBookReports {

QString Caption(const QString& kind)
{
    return kind == BankEntry ? QStringLiteral("Bank Book Reports") : QStringLiteral("Bank Reports");
}

QStringList Accounts(const Database& db, const QString& kind, const QString& filter)
{
    const QString like = LookupKinds::Pattern(filter, LookupKindDef::Match::Prefix);
    // Only LedgerReport drops the group condition; any other kind is held to the bank group. That
    // query has one more placeholder, so BankGroup is bound ahead of the pattern.
    Statement st = kind == LedgerReport
        ? db.Query(QStringLiteral("SELECT Name FROM tbl_AccountMaster WHERE Code > 0 AND Name LIKE ? "
                                  "ESCAPE '\\' ORDER BY Name"),
            like)
        : db.Query(QStringLiteral("SELECT Name FROM tbl_AccountMaster WHERE Code > 0 AND GrpCode = ? AND "
                                  "Name LIKE ? ESCAPE '\\' ORDER BY Name"),
            BankGroup, like);
    QStringList out;
    while (st.Step())
        out << st.Column(0).ToText();
    return out;
}

QStringList Types(Book book)
{
    switch (book) {
    case Book::Cheque:
        return { LedgerRows::Types::BankCheque };
    case Book::Slip:
        return { LedgerRows::Types::BankSlip };
    // Both gives an empty list rather than the two types together, which would leave out rows of
    // other types.
    case Book::Both:
        break;
    }
    return {};
}

LedgerBuild::Options LedgerOptions(Book book, bool allParties, const ChosenNames& names, const QDate& from,
    const QDate& to, bool printDays, bool bookDetails)
{
    LedgerBuild::Options o;
    o.Which = allParties ? LedgerBuild::Accounts::All : LedgerBuild::Accounts::Chosen;
    // Names handed in along with "all parties" are ignored, and the options keep their default.
    if (!allParties)
        o.Names = names;
    o.Types = Types(book);
    o.From = from;
    o.To = to;
    o.PrintDays = printDays;
    o.BookDetails = bookDetails;
    o.Kind = LedgerBuild::Variant::Bank;
    return o;
}

// The separator also stands before the first name, and only outer blanks go: " Main " and "City
// Bank" give "--Main--City Bank". An empty list gives an empty text.
QString PartyNames(const QStringList& names)
{
    QString out;
    for (const QString& n : names)
        out += QStringLiteral("--") + n.trimmed();
    return out;
}

// The name is also the prefix of the formula fields in VoucherSelection, as in
// {qry_BankChqBookReport.BankName}, so both must be asked for the same book.
QString VoucherQuery(Book book)
{
    switch (book) {
    case Book::Cheque:
        return QStringLiteral("qry_BankChqBookReport");
    case Book::Slip:
        return QStringLiteral("qry_BankSlipBookReport");
    case Book::Both:
        break;
    }
    return QStringLiteral("qry_BankBothBookReport");
}

QString VoucherReport(Book book)
{
    switch (book) {
    case Book::Cheque:
        return QStringLiteral("\\RPTFILES\\171.rpt");
    case Book::Slip:
        return QStringLiteral("\\RPTFILES\\170.rpt");
    case Book::Both:
        break;
    }
    return QStringLiteral("\\RPTFILES\\172.rpt");
}

QString VoucherSelection(Book book, const QDate& from, const QDate& to, const ChosenNames& banks,
    bool bySerial, const QString& fromSrNo, const QString& toSrNo)
{
    const QString query = VoucherQuery(book);
    // The date range is always present, so each later condition can simply start with " and ".
    QString formula = Expression::DateRange(query + QStringLiteral(".Date"), from, to);
    // The bank field gets its braces here, while the date and serial helpers take the bare field
    // name.
    const QString names = banks.Formula(u'{' + query + QStringLiteral(".BankName}"));
    // The parentheses keep the bank condition whole: an "or" inside it would otherwise let some
    // banks' vouchers past the date range.
    if (!names.isEmpty())
        formula += QStringLiteral(" and (") + names + u')';
    if (bySerial)
        formula += QStringLiteral(" and ")
            + SerialRange::Selection(query + QStringLiteral(".SrNo"), fromSrNo, toSrNo);
    return formula;
}

} // namespace BankBookReports
