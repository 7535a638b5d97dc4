/*
 * Turns the accounts' figures as on a date into a two-sided table with numbered lines. CallBuild
 * takes the claim and hands over to Build, which fills the trial balance table, drops its zero
 * rows and calls Filltbl_TempTFormatBalanceSheeet. That method has CarryNetResult rewrite account
 * 6's row, then lays the two sides and writes them next to each other. The order matters because
 * the net result is read from the trial balance table, so that table must be filled first.
 */
#include "finalaccounts/BalanceSheet.h"

#include "common/TempTableClaim.h"
#include "finalaccounts/ProfitAndLoss.h"
#include "finalaccounts/StatementSide.h"
#include "platform/Formats.h"

namespace BalanceSheet {

namespace {

// A blank name goes into the table as an empty Value, not as a text of no length.
Value Text(const QString& text)
{
    return text.isEmpty() ? Value() : Value(text);
}

} // namespace

std::optional<Money> CarryNetResult(const Database& db, const QDate& asOn)
{
    // Read before account 6's row is replaced below, so the carried figure does not enter its own
    // sum.
    const std::optional<Money> net = ProfitAndLoss::NetProfitLoss(db);
    if (!net)
        return std::nullopt;
    const Money rounded = net->Rounded(2, Rounding::Mode::HalfAwayFromZero);
    // Only the report's own row: the account's opening stays as typed or carried by the year end.
    Transaction tx(db);
    db.Execute(QStringLiteral("DELETE FROM ") + TrialBalance::Table + QStringLiteral(" WHERE AccCode = ?"),
        ProfitAndLossAccount);
    // The sums have no GROUP BY, so they give one row even for an account without movements, and
    // coalesce makes its figures 0. The LEFT JOIN keeps the account when its group is not found.
    db.Execute(QStringLiteral("INSERT INTO ") + TrialBalance::Table
            + QStringLiteral(" (AccCode, AccName, OpBal, DbAmt, CrAmt, CuBal, GroupCode, GroupName, "
                             "CategoryCode, CategoryName, MainGroup) "
                             "SELECT a.Code, a.Name, coalesce(a.OpBal, 0) + ?3, m.Db, m.Cr, "
                             "coalesce(a.OpBal, 0) + ?3 + m.Db - m.Cr, a.GrpCode, g.GroupName, g.Category, "
                             "g.\"Category Name\", g.MainGroup "
                             "FROM tbl_AccountMaster AS a "
                             "CROSS JOIN (SELECT coalesce(sum(Damt), 0) AS Db, coalesce(sum(Camt), 0) AS Cr "
                             "FROM tbl_TrnMan WHERE AccCode = ?1 AND Date <= ?2) AS m "
                             "LEFT JOIN qry_GroupMasterReport AS g ON g.Code = a.GrpCode "
                             "WHERE a.Code = ?1"),
        ProfitAndLossAccount, asOn, rounded);
    tx.Commit();
    return rounded;
}

int Filltbl_TempTFormatBalanceSheeet(const Database& db, const QDate& asOn)
{
    using StatementSide::Line;
    static const QString rows = QStringLiteral("SELECT GrpName, AccName, Debit, Credit FROM ");
    static const QString order = QStringLiteral(" ORDER BY GroupSequence, GrpName, AccName");
    Transaction tx(db);
    CarryNetResult(db, asOn);
    db.Execute(QStringLiteral("DELETE FROM ") + Table);
    // In SQLite a comparison yields 1 or 0, so each sum counts the accounts with an amount on that
    // side. With 12 debit and 30 credit accounts this gives 30, and 55 lines are asked for below.
    const int accounts = int(db.Scalar(QStringLiteral("SELECT max(sum(Debit <> 0), sum(Credit <> 0)) "
                                                      "FROM qry_BalanceSheetFinalDetailedReport"))
                                 .ToInt());
    const std::vector<Line> left = StatementSide::Lay(
        db.Query(rows + QStringLiteral("qry_BalanceSheetFinalDetailedReport WHERE Debit <> 0") + order),
        QStringLiteral("Debit"));
    std::vector<Line> right = StatementSide::Lay(
        db.Query(rows + QStringLiteral("qry_BalanceSheetFinalDetailedReport WHERE Credit <> 0") + order),
        QStringLiteral("Credit"));
    // The closing stock is read from Debit although it joins the right side, whose other lines
    // come from Credit. Its accounts are not in the count above.
    const std::vector<Line> stock = StatementSide::Lay(
        db.Query(rows + QStringLiteral("qry_BalanceSheetFinalDetailedReportForClosingStock WHERE Debit <> 0")
            + order),
        QStringLiteral("Debit"));
    if (!stock.empty()) {
        // One empty line between the assets and the closing stock.
        if (!right.empty())
            right.push_back({});
        right.insert(right.end(), stock.begin(), stock.end());
    }
    const int lines = StatementSide::LinesNeeded(accounts + 25, { &left, &right });
    Statement insert = db.Prepare(QStringLiteral("INSERT INTO ") + Table
        + QStringLiteral(" (RowNo, DebitGroupName, DebitGroupTotal, DebitAccName, DebitAmount, "
                         "CreditGroupName, CreditGroupTotal, CreditAccName, CreditAmount) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    static const Line none;
    for (int i = 0; i < lines; ++i) {
        const Line& d = size_t(i) < left.size() ? left[size_t(i)] : none;
        const Line& c = size_t(i) < right.size() ? right[size_t(i)] : none;
        insert.BindAll(i + 1, Text(d.GroupName), d.GroupTotal.value_or(Money()), Text(d.AccName),
            d.Amount.value_or(Money()), Text(c.GroupName), c.GroupTotal.value_or(Money()), Text(c.AccName),
            c.Amount.value_or(Money()));
        insert.Exec();
        insert.Reset();
    }
    tx.Commit();
    return lines;
}

int Build(const Database& db, const QDate& asOn)
{
    Transaction tx(db);
    TrialBalance::Build(db, TrialBalance::Run::SheetUpto(asOn));
    // Done before the net result is carried, so the row CarryNetResult writes for account 6 stays
    // even when its closing balance comes to 0.
    db.Execute(QStringLiteral("DELETE FROM ") + TrialBalance::Table + QStringLiteral(" WHERE CuBal = 0"));
    const int lines = Filltbl_TempTFormatBalanceSheeet(db, asOn);
    tx.Commit();
    return lines;
}

TrialBalance::Outcome CallBuild(const Database& db, const QDate& asOn)
{
    // Declared ahead of the build so that it stays in scope until Build has committed.
    TempTableClaim claim(db, TrialBalance::InUseColumn);
    if (!claim.Claim()) {
        TempTableClaim::TellInUse();
        return TrialBalance::Outcome::InUse;
    }
    Build(db, asOn);
    return TrialBalance::Outcome::Filled;
}

QString SubHeader(const QDate& asOn)
{
    return QStringLiteral("Balance-Sheet as on ") + Formats::FormatShortDate(asOn);
}

QString ReportFile(bool landscape)
{
    return landscape ? QStringLiteral("\\RPTFILES\\136.rpt") : QStringLiteral("\\RPTFILES\\29.rpt");
}

} // namespace BalanceSheet
