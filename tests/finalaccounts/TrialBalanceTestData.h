#pragma once

#include "TestFixtures.h"
#include "db/LedgerRows.h"
#include "finalaccounts/TrialBalance.h"

#include <map>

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

    QString Flag() const
    {
        return Db().Scalar(QStringLiteral("SELECT TempTrialBalanceUpto FROM tbl_TempTablesInUse")).ToText();
    }
};
