/*
 * Checks a selection's dates and account and looks up account names. Validate runs every check and
 * joins the messages, so the user sees all failures at once.
 */
#include "books/OnLineSelection.h"

namespace OnLineSelection {

bool IsReconciliation(const QString& onLineMode)
{
    return onLineMode == ReconciliationMode;
}

QString Validate(const CompanyContext& c, const QString& separator, const QDate& from, const QDate& to,
    const QString& accountCode, bool accountNeeded)
{
    // Both end days of the financial year are allowed; an invalid date counts as outside.
    auto outside
        = [&](const QDate& d) { return !d.isValid() || d < c.CompanyFromDate || d > c.CompanyToDate; };
    QString message;
    if (outside(from))
        message += QStringLiteral("Date (From) Out Of Range...") + separator;
    if (outside(to))
        message += QStringLiteral("Date (To) Out Of Range...") + separator;
    if (to < from)
        message += QStringLiteral("(To Date) Cannot be Greater than (From Date)...") + separator;
    if (accountNeeded && accountCode.trimmed().isEmpty())
        message += QStringLiteral("Party Not Selected...");
    return message;
}

QString AccountName(const Database& db, const QString& code)
{
    bool ok = false;
    // A code that is not a whole number gives an empty name without asking the database.
    const qint64 n = code.trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    return db.Scalar(QStringLiteral("SELECT Name FROM tbl_AccountMaster WHERE Code = ?"), int64_t(n))
        .ToText();
}

} // namespace OnLineSelection
