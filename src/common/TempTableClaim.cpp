#include "common/TempTableClaim.h"

#include "platform/Dialogs.h"

namespace {

const QString Table = QStringLiteral("tbl_TempTablesInUse");

QString Quoted(const QString& column)
{
    return u'"' + column + u'"';
}

} // namespace

const QString TempTableClaim::InUseMessage = QStringLiteral("Report In Use. Please Retry...");

void TempTableClaim::TellInUse()
{
    MsgBox(InUseMessage, MsgButtons::RetryCancel, MsgIcon::None, QStringLiteral("Report"));
}

QString TempTableClaim::CheckedColumn(const Database& db, const QString& column)
{
    // The column name goes into the SQL text, so only a column the table really has is taken.
    for (const QString& c : db.TableColumns(Table))
        if (c.compare(column.trimmed(), Qt::CaseInsensitive) == 0)
            return c;
    throw DbError(1, QStringLiteral("%1 has no column %2.").arg(Table, column));
}

TempTableClaim::TempTableClaim(const Database& db, const QString& column)
    : db_(db)
    , column_(CheckedColumn(db, column))
{
}

TempTableClaim::~TempTableClaim()
{
    if (!claimed_)
        return;
    try {
        Release();
    } catch (const DbError&) {
        // Opening the company again clears a flag left behind.
    }
}

bool TempTableClaim::Claim()
{
    if (claimed_)
        return true;
    // A flag is no company data: a reader claims it for a report too.
    UnguardedWrites flag(db_);
    const int changed
        = db_.Execute(QStringLiteral("UPDATE ") + Table + QStringLiteral(" SET ") + Quoted(column_)
            + QStringLiteral(" = 'YES' WHERE ") + Quoted(column_) + QStringLiteral(" IS NOT 'YES'"));
    claimed_ = changed > 0;
    return claimed_;
}

void TempTableClaim::Release()
{
    if (!claimed_)
        return;
    Release(db_, column_);
    claimed_ = false;
}

bool TempTableClaim::IsFree(const Database& db, const QString& column)
{
    const QString c = CheckedColumn(db, column);
    return db.Scalar(QStringLiteral("SELECT ") + Quoted(c) + QStringLiteral(" FROM ") + Table)
               .ToText()
               .compare(QStringLiteral("YES"), Qt::CaseInsensitive)
        != 0;
}

void TempTableClaim::Release(const Database& db, const QString& column)
{
    const QString c = CheckedColumn(db, column);
    UnguardedWrites flag(db);
    db.Execute(
        QStringLiteral("UPDATE ") + Table + QStringLiteral(" SET ") + Quoted(c) + QStringLiteral(" = 'NO'"));
}
