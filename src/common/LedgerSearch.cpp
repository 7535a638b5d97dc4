/*
 * Builds one SELECT over a saved ledger query from the filters that hold text, and opens the
 * result as a recordset. Sql writes the conditions and fills the parameter map in the same pass,
 * so Run can hand both on together. RowsOf leaves the filters out and finds one document's rows by
 * type and serial.
 */
#include "common/LedgerSearch.h"

#include "common/LookupKinds.h"
#include "db/SavedQueries.h"

const QString LedgerSearch::Query = QStringLiteral("qry_FillTblTempLedgerSearchPanel");

LedgerSearch::LedgerSearch(const Database& db)
    : db_(db)
{
}

QStringList LedgerSearch::AccountNames() const
{
    QStringList names;
    Statement st = db_.Prepare(
        QStringLiteral("SELECT DISTINCT Name FROM tbl_AccountMaster WHERE Name IS NOT NULL ORDER BY Name"));
    while (st.Step())
        names << st.Column(0).ToText();
    return names;
}

QString LedgerSearch::Sql(const LedgerSearchFilters& filters, QMap<QString, Value>& params)
{
    const auto contains
        = [](const QString& typed) { return LookupKinds::Pattern(typed, LookupKindDef::Match::Contains); };
    // Conditions collect here and are joined with AND, so a row must pass every given filter.
    QStringList where;
    if (!filters.AccountName.isEmpty()) {
        where << QStringLiteral("Name = :account");
        params.insert(QStringLiteral(":account"), filters.AccountName.trimmed());
    }
    if (!filters.Narration.isEmpty()) {
        where << QStringLiteral("Discr LIKE :narration ESCAPE '\\'");
        params.insert(QStringLiteral(":narration"), contains(filters.Narration.trimmed()));
    }
    // The one :number value serves all three comparisons. The outer brackets keep the ORs
    // together, since AND binds tighter in SQL.
    if (!filters.Number.isEmpty()) {
        where << QStringLiteral("(InvoiceNo LIKE :number ESCAPE '\\' OR Bvno LIKE :number ESCAPE '\\' "
                                "OR ChqDdNo LIKE :number ESCAPE '\\')");
        params.insert(QStringLiteral(":number"), contains(filters.Number));
    }
    if (!filters.Amount.isEmpty()) {
        // Amounts are whole ten-thousandths: they are matched on the text the grid shows. Only a
        // side holding an amount counts: the "0.00" of a row's other side is no amount of it.
        where << QStringLiteral("((Debit <> 0 AND FormatMoney(Debit) LIKE :amount ESCAPE '\\') "
                                "OR (Credit <> 0 AND FormatMoney(Credit) LIKE :amount ESCAPE '\\'))");
        // Typing "2.5" finds 2.50 and also 12.55, because the match is on text and not on value.
        params.insert(QStringLiteral(":amount"), contains(filters.Amount.trimmed()));
    }
    // With no filter given the WHERE is left out and the query's rows all come back.
    QString sql = QStringLiteral("SELECT * FROM ") + Query;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // Serial and type keep the rows of one day in a steady order from one search to the next.
    return sql + QStringLiteral(" ORDER BY Date, SrNo, Type");
}

Recordset LedgerSearch::Run(const LedgerSearchFilters& filters) const
{
    QMap<QString, Value> params;
    const QString sql = Sql(filters, params);
    return Recordset::OpenNamed(db_, sql, params);
}

Recordset LedgerSearch::RowsOf(const QString& type, int64_t srNo) const
{
    // The placeholders are positional, so the values must stay in the order type, serial.
    return Recordset::Open(db_,
        QStringLiteral("SELECT * FROM ") + Query + QStringLiteral(" WHERE Type = ? AND SrNo = ?"),
        { type, srNo });
}

QStringList LedgerSearch::MoneyColumns()
{
    return SavedQueries::MoneyColumns(Query);
}

const std::vector<int>& LedgerSearch::ColumnWidths()
{
    // The index is the grid column: entry 0 hides its column, entry 4 gives 3000 twips.
    static const std::vector<int> widths { 0, 500, 1200, 1200, 3000, 1200, 1200, 1200, 1200, 1200, 1200 };
    return widths;
}
