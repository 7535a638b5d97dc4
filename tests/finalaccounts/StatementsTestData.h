/*
 * Loads the statements' books and turns a filled statement table into text that a test can compare
 * whole. Both table readers select their columns under names starting with Debit or Credit and
 * hand the query to one renderer, which builds each side from the same name endings. The tables
 * must have been filled beforehand; nothing here builds them.
 */
#pragma once

#include "ReportCases.h"
#include "TestFolders.h"
#include "TrialBalanceTestData.h"

#include <QStringList>

// The books of tests/data/finalaccounts/statements.sql, and the two-sided statement tables as
// text: one line per line with something on it, "[group total]" for a heading, "name amount" for
// an account, "{name}" before a line's text where the category's name stands on it.
class StatementsTest : public TrialBalanceCompanyTest {
protected:
    void LoadStatements() const
    {
        Db().ExecScript(
            ReportCases::ReadText(TestDataFolder() + QStringLiteral("/finalaccounts/statements.sql")));
    }

    // tbl_TempTFormatTradingAccount or tbl_TempTFormatProfitLossAccount.
    QString StatementTable(const QString& table) const
    {
        // The endings passed along must match the selected columns: "GrpName" is read as
        // DebitGrpName and CreditGrpName. The fixed endings GroupTotal and Amount have to be in
        // the query as well.
        return Render(
            QStringLiteral("SELECT RowNo, DebitName, DebitGrpName, DebitGroupTotal, DebitAccName, "
                           "DebitAmount, CreditName, CreditGrpName, CreditGroupTotal, CreditAccName, "
                           "CreditAmount FROM ")
                + table + QStringLiteral(" ORDER BY RowNo"),
            QStringLiteral("Name"), QStringLiteral("GrpName"), QStringLiteral("AccName"));
    }

    QString BalanceSheetTable() const
    {
        // The empty first ending tells the renderer that this table has no category column, so
        // none is looked up.
        return Render(
            QStringLiteral("SELECT RowNo, DebitGroupName, DebitGroupTotal, DebitAccName, DebitAmount, "
                           "CreditGroupName, CreditGroupTotal, CreditAccName, CreditAmount "
                           "FROM tbl_TempTFormatBalanceSheetFinal ORDER BY RowNo"),
            QString(), QStringLiteral("GroupName"), QStringLiteral("AccName"));
    }

private:
    QString Render(const QString& sql, const QString& name, const QString& group, const QString& acc) const
    {
        QStringList lines;
        int count = 0;
        Statement st = Db().Query(sql);
        while (st.Step()) {
            // Text of one side, s being "Debit" or "Credit". It reads the statement's current row,
            // so it has to be called before the next Step.
            auto side = [&](const QString& s) -> QString {
                QString out;
                if (!name.isEmpty() && !st.IsNull(s + name))
                    out += u'{' + st.GetText(s + name) + QStringLiteral("} ");
                // A heading wins over an account: once a group name is set, the account columns of
                // that side are not looked at.
                if (!st.IsNull(s + group))
                    return out + u'[' + st.GetText(s + group) + u' '
                        + st.GetMoney(s + QStringLiteral("GroupTotal")).Format() + u']';
                // With neither heading nor account the side is empty, or just the category's name,
                // whose trailing blank is trimmed off.
                if (st.IsNull(s + acc))
                    return out.trimmed();
                return out + st.GetText(s + acc) + u' ' + st.GetMoney(s + QStringLiteral("Amount")).Format();
            };
            const QString debit = side(QStringLiteral("Debit"));
            const QString credit = side(QStringLiteral("Credit"));
            // Blank lines are counted though not printed, so the closing "lines: 30" after six
            // printed lines also checks the spare ones.
            ++count;
            // Both sides go in with one arg call, so a percent sign and digit in a name are not
            // taken for a placeholder.
            if (!debit.isEmpty() || !credit.isEmpty())
                lines << QStringLiteral("%1: %2 || %3")
                             .arg(st.GetInt(QStringLiteral("RowNo")))
                             .arg(debit, credit);
        }
        lines << QStringLiteral("lines: %1").arg(count);
        return lines.join(u'\n') + u'\n';
    }
};
