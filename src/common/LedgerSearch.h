#pragma once

#include "platform/Database.h"
#include "platform/Recordset.h"

#include <QString>
#include <QStringList>
#include <vector>

// The search panel's four filters as typed. A filter is given when its text is not empty, so a
// filter of blanks counts too.
struct LedgerSearchFilters {
    QString AccountName; // equal to the trimmed text
    QString Narration; // contained, trimmed
    QString Number; // contained, as typed, in the invoice, voucher or cheque number
    QString Amount; // contained, trimmed, in the "#0.00" text of a debit or credit other than 0
};

// Finds ledger rows by any mix of the four filters, in date order, over the saved query
// qry_FillTblTempLedgerSearchPanel (serial first, type second).
class LedgerSearch {
public:
    static const QString Query;

    explicit LedgerSearch(const Database& db);

    // The account combo's list: every account name once, in order.
    QStringList AccountNames() const;
    // The rows that pass every given filter, ordered by date.
    Recordset Run(const LedgerSearchFilters& filters) const;

    // The rows of one document (its type and serial), whatever the filters, in the same columns: a
    // row the panel showed still stands when one of these holds it.
    Recordset RowsOf(const QString& type, int64_t srNo) const;

    // The statement of these filters; `params` receives the values it binds.
    static QString Sql(const LedgerSearchFilters& filters, QMap<QString, Value>& params);
    // The columns the grid formats as money.
    static QStringList MoneyColumns();
    // Grid column widths in twips from the hidden column 0 to column 10; columns beyond keep
    // the grid's own width.
    static const std::vector<int>& ColumnWidths();

private:
    Database db_;
};
