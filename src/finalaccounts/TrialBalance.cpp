/*
 * Rebuilds the trial balance table from one of three saved queries. The three Call methods pack a
 * query name and its dates into a Run, which passes through the claim on the in-use flag and then
 * to Build, where the old rows are swapped for new ones in one transaction. Callers must look at
 * the Outcome before reading the table, since after InUse its rows do not come from their run.
 */
#include "finalaccounts/TrialBalance.h"

#include "common/TempTableClaim.h"
#include "db/SavedQueries.h"

const QString TrialBalance::Table = QStringLiteral("tbl_TempTrialBalanceUpto");
const QString TrialBalance::InUseColumn = QStringLiteral("TempTrialBalanceUpto");
const QString TrialBalance::FromUptoQuery = QStringLiteral("qry_TrialBalanceFromUpto");
const QString TrialBalance::UptoQuery = QStringLiteral("qry_TrialBalanceUpto");
const QString TrialBalance::SheetUptoQuery = QStringLiteral("qry_TrialBalanceSheetUpto");

// The names here must match the placeholders in the saved query's text, because Build binds by
// name.
TrialBalance::Run TrialBalance::Run::FromUpto(const QDate& from, const QDate& to)
{
    return { FromUptoQuery, { { QStringLiteral(":From"), from }, { QStringLiteral(":To"), to } } };
}

TrialBalance::Run TrialBalance::Run::Upto(const QDate& asOn)
{
    return { UptoQuery, { { QStringLiteral(":AsOn"), asOn } } };
}

TrialBalance::Run TrialBalance::Run::SheetUpto(const QDate& asOn)
{
    return { SheetUptoQuery, { { QStringLiteral(":AsOn"), asOn } } };
}

TrialBalance::Outcome TrialBalance::CallQryTrialBalanceFromUpto(
    const Database& db, const QDate& from, const QDate& to)
{
    return Filltbl_TempTrialBalanceUpto(db, Run::FromUpto(from, to));
}

TrialBalance::Outcome TrialBalance::CallQryTrialBalanceUpto(const Database& db, const QDate& asOn)
{
    return Filltbl_TempTrialBalanceUpto(db, Run::Upto(asOn));
}

TrialBalance::Outcome TrialBalance::CallQryTrialBalanceSheetUpto(const Database& db, const QDate& asOn)
{
    return Filltbl_TempTrialBalanceUpto(db, Run::SheetUpto(asOn));
}

TrialBalance::Outcome TrialBalance::Filltbl_TempTrialBalanceUpto(const Database& db, const Run& run)
{
    // The claim is a local that outlives Build, so it still stands when the rows are committed and
    // is also destroyed when Build throws.
    TempTableClaim claim(db, InUseColumn);
    if (!claim.Claim()) {
        // The rows belong to the workstation building them: nothing is read or written here.
        TempTableClaim::TellInUse();
        return Outcome::InUse;
    }
    Build(db, run);
    return Outcome::Filled;
}

int TrialBalance::Build(const Database& db, const Run& run)
{
    static const QString columns = QStringLiteral("AccCode, AccName, OpBal, DbAmt, CrAmt, CuBal, GroupCode, "
                                                  "GroupName, CategoryCode, CategoryName, MainGroup");
    // Looked up before the transaction starts, so a missing query throws with the table untouched.
    const QString query = SavedQueries::Sql(run.Query);
    if (query.isEmpty())
        throw DbError(1, QStringLiteral("There is no saved query ") + run.Query);
    Transaction tx(db);
    db.Execute(QStringLiteral("DELETE FROM ") + Table);
    // The saved query becomes a subselect, so it must be a bare SELECT without a closing
    // semicolon. One column list names both target and source, which pairs the columns by name
    // whatever order the query gives them in.
    Statement insert = db.Prepare(QStringLiteral("INSERT INTO ") + Table + QStringLiteral(" (") + columns
        + QStringLiteral(") SELECT ") + columns + QStringLiteral(" FROM (") + query + u')');
    for (const auto& [name, date] : run.Dates)
        insert.Bind(name, date);
    const int written = insert.Exec();
    tx.Commit();
    return written;
}

bool TrialBalance::IsTempTrialBalanceUptoFree(const Database& db)
{
    return TempTableClaim::IsFree(db, InUseColumn);
}
