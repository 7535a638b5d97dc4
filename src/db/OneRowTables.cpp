#include "db/OneRowTables.h"

namespace OneRowTables {
namespace {

// Each table and the row it gets back: the flags all "NO" by their defaults, the terms and the
// tax information empty until opening and their windows write them.
struct OneRow {
    const char* Table;
    const char* Row;
};
const OneRow Rows[] = {
    { "tbl_TempTablesInUse", "DEFAULT VALUES" },
    { "tbl_CompanyTerms", "(CompanyFolder, Terms) VALUES ('', '')" },
    { "tbl_InvoiceTaxInformationMaster", "(SubCompanyName) VALUES ('')" },
};

} // namespace

QStringList Names()
{
    QStringList names;
    for (const OneRow& r : Rows)
        names << QString::fromLatin1(r.Table);
    return names;
}

void PutBack(const Database& db)
{
    for (const OneRow& r : Rows) {
        // Names and rows are the list's own.
        const QString table = QString::fromLatin1(r.Table);
        if (db.Scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM main.%1)").arg(table)).ToInt() == 0)
            db.ExecScript(QStringLiteral("INSERT INTO main.%1 %2").arg(table, QString::fromLatin1(r.Row)));
    }
}

} // namespace OneRowTables
