#pragma once

#include "TestFixtures.h"
#include "db/LedgerRows.h"
#include "finalaccounts/TrialBalance.h"

#include <QRandomGenerator>
#include <map>
#include <vector>

// A company with account groups of the three categories under main groups, and a reading of the
// trial balance table by account.
class TrialBalanceCompanyTest : public CompanyTest {
protected:
    struct Account {
        Money OpBal, DbAmt, CrAmt, CuBal;
        QString GroupName, MainGroup;
        int64_t CategoryCode = 0;
    };

    void AddGroup(const QString& code, const QString& name, int category, const QString& mainGroup)
    {
        Db().Execute(QStringLiteral("INSERT INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode) "
                                    "VALUES (?, ?, ?, ?)"),
            code, name, category, mainGroup);
    }
    // The account with its placeholder row, as the account master saves it (`placeholder` false:
    // an account with no ledger row at all).
    void AddAccount(
        int64_t code, const QString& name, const QString& group, Money opBal, bool placeholder = true)
    {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (?, ?, ?, ?)"),
            code, name, group, opBal);
        if (placeholder)
            LedgerRows::AddPlaceholder(Db(), code);
    }
    // A journal voucher of one debit and one credit.
    void Post(int64_t srNo, const QDate& date, int64_t debitAcc, int64_t creditAcc, Money amount)
    {
        LedgerRows::Row d, c;
        d.SrNo = c.SrNo = srNo;
        d.Type = c.Type = LedgerRows::Types::Journal;
        d.Date = c.Date = date;
        d.AccCode = c.RefAccCode = debitAcc;
        c.AccCode = d.RefAccCode = creditAcc;
        d.Damt = c.Camt = amount;
        LedgerRows::PostDocument(Db(), { d, c });
    }

    std::map<int64_t, Account> Read(const Database& db) const
    {
        std::map<int64_t, Account> out;
        Statement st = db.Query(QStringLiteral("SELECT * FROM tbl_TempTrialBalanceUpto"));
        while (st.Step()) {
            Account& a = out[st.GetInt(QStringLiteral("AccCode"))];
            a.OpBal = st.GetMoney(QStringLiteral("OpBal"));
            a.DbAmt = st.GetMoney(QStringLiteral("DbAmt"));
            a.CrAmt = st.GetMoney(QStringLiteral("CrAmt"));
            a.CuBal = st.GetMoney(QStringLiteral("CuBal"));
            a.GroupName = st.GetText(QStringLiteral("GroupName"));
            a.MainGroup = st.GetText(QStringLiteral("MainGroup"));
            a.CategoryCode = st.GetInt(QStringLiteral("CategoryCode"));
        }
        return out;
    }
    std::map<int64_t, Account> Read() const { return Read(Db()); }

    struct Movement {
        int64_t Acc;
        QDate Date;
        Money Damt, Camt;
    };
    // Random books of the year from a seed: groups of the three categories, accounts 201 to 229
    // spread over them and the group SD, opening balances that add up to zero with `opening` (the
    // balances already there; account 229, a capital account, takes the difference), and 300
    // balanced vouchers of 2 to 8 lines over `posting` and the new accounts; every amount a multiple
    // of `step` ten-thousandths. Answers every ledger movement posted.
    std::vector<Movement> AddRandomBooks(
        quint32 seed, Money opening, std::vector<int64_t> posting, int64_t step = 1)
    {
        QRandomGenerator random(seed);
        auto between = [&](int64_t low, int64_t high) {
            return low + int64_t(random.bounded(quint64(high - low + 1)));
        };
        AddGroup(QStringLiteral("DEXP"), QStringLiteral("DIRECT EXPENSES"), 1001, QStringLiteral("M1"));
        AddGroup(QStringLiteral("IEXP"), QStringLiteral("INDIRECT EXPENSES"), 1002, QStringLiteral("M1"));
        AddGroup(QStringLiteral("INC"), QStringLiteral("INDIRECT INCOME"), 1002, QStringLiteral("M2"));
        AddGroup(QStringLiteral("CAP"), QStringLiteral("CAPITAL ACCOUNT"), 1003, QStringLiteral("M3"));
        const QStringList groups { "DEXP", "IEXP", "INC", "CAP", "SD", "SALE", "PURC", "CASH" };
        Transaction books(Db());
        Money total = opening;
        for (int64_t code = 201; code < 230; ++code) {
            const bool capital = code == 229;
            const Money op
                = capital ? -total : Money::FromUnits(between(-5000000000 / step, 5000000000 / step) * step);
            total += op;
            AddAccount(code, QStringLiteral("ACCOUNT %1").arg(code),
                capital ? QStringLiteral("CAP") : groups[int(code % 8)], op);
            posting.push_back(code);
        }
        std::vector<Movement> rows;
        const QDate start(2026, 4, 1), end(2027, 3, 31);
        for (int64_t sr = 10; sr < 310; ++sr) {
            const int count = int(between(2, 8));
            const QDate date = start.addDays(between(0, start.daysTo(end)));
            std::vector<LedgerRows::Row> doc;
            Money balance; // debits less credits so far
            for (int i = 0; i < count; ++i) {
                LedgerRows::Row r;
                r.SrNo = sr;
                r.Type = LedgerRows::Types::Journal;
                r.TrnSrno = i + 1;
                r.Date = date;
                r.AccCode = posting[size_t(between(0, int64_t(posting.size()) - 1))];
                r.RefAccCode = 1;
                if (i + 1 < count) {
                    const Money amount = between(0, 9) == 0
                        ? Money()
                        : Money::FromUnits(between(1, 200000000 / step) * step);
                    (between(0, 1) ? r.Damt : r.Camt) = amount;
                } else if (balance > Money()) {
                    r.Camt = balance;
                } else {
                    r.Damt = -balance;
                }
                balance += r.Damt - r.Camt;
                doc.push_back(r);
                rows.push_back({ r.AccCode, date, r.Damt, r.Camt });
            }
            LedgerRows::PostDocument(Db(), doc);
        }
        books.Commit();
        return rows;
    }

    QString Flag() const
    {
        return Db().Scalar(QStringLiteral("SELECT TempTrialBalanceUpto FROM tbl_TempTablesInUse")).ToText();
    }
};
