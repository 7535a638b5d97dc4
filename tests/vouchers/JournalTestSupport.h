/*
 * Gives journal voucher tests a company with four accounts, and helpers that turn text amounts
 * into voucher lines and whole vouchers. SetUp must run before a voucher is saved, as the helpers
 * refer to accounts by the codes inserted there. The default voucher date lies inside the year
 * that the rules helper passes on, so a date message needs a date given by the test.
 */
#pragma once

#include "db/LedgerRows.h"
#include "vouchers/JournalVoucher.h"

#include "TestFixtures.h"

// A company with a few parties for journal vouchers, and a short way to write one.
class JournalTest : public CompanyTest {
protected:
    static constexpr int64_t Shah = 101, Mehta = 102, Patel = 103, Desai = 104;

    void SetUp() override
    {
        CompanyTest::SetUp();
        // The order must match the constants above, as the code is 101 + i: PATEL at index 2 gets
        // 103.
        const char* names[] = { "SHAH", "MEHTA", "PATEL", "DESAI" };
        for (int i = 0; i < 4; ++i) {
            Db().Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) "
                                        "VALUES (?, ?, 'CASH', 0)"),
                int64_t(101 + i), QString::fromLatin1(names[i]));
            LedgerRows::AddPlaceholder(Db(), 101 + i);
        }
    }

    // The parse result is dereferenced unchecked, so the text must be a valid amount.
    static Money Rs(const char* text) { return *Money::FromText(QString::fromLatin1(text)); }
    static JournalVoucher::Line L(
        int64_t acc, const char* debit, const char* credit, const char* bvNo = "", const char* discr = "")
    {
        JournalVoucher::Line l;
        l.AccCode = acc;
        l.BVNo = QString::fromLatin1(bvNo);
        l.Discr = QString::fromLatin1(discr);
        l.Damt = Rs(debit);
        l.Camt = Rs(credit);
        return l;
    }
    // A voucher dated within the year with the main account's two amounts.
    static JournalVoucher V(int64_t main, const char* debit, const char* credit,
        std::vector<JournalVoucher::Line> lines, QDate date = QDate(2026, 6, 15))
    {
        JournalVoucher v;
        v.Date = date;
        v.MainCode = main;
        v.DbAmts = Rs(debit);
        v.CrAmts = Rs(credit);
        v.Lines = std::move(lines);
        return v;
    }
    QStringList Rules(const JournalVoucher& v) const
    {
        return v.Rules(QDate(2026, 4, 1), QDate(2027, 3, 31));
    }
    // Both texts are joined into the SQL as they stand; a condition of "1" counts the whole table.
    int Count(const QString& table, const QString& where) const
    {
        return int(
            Db().Scalar(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE ") + where)
                .ToInt());
    }
};
