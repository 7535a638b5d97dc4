#pragma once

#include "db/LedgerRows.h"
#include "db/ProgramState.h"
#include "vouchers/Reconciliation.h"

#include "TestFixtures.h"

// A bank account (opening balance 10,000.00) with postings before, inside and after the period
// 01/06/2026 - 30/09/2026 of the year 2026-27:
//
//   BCB 1  05/04/2026  000101  Cr 12,500.00  reconciled 03/10/2026 (after To)
//   BSB 1  10/05/2026  778899  Dr  7,500.50  never reconciled
//   BSB 2  01/06/2026  445566  Dr  2,000.00  reconciled 01/06/2026 (= From)
//   BCB 2  15/07/2026  000102  Cr  3,000.00 and Cr 25.00 (bank charges, same voucher), not reconciled
//   JOU 1  20/08/2026          Dr    500.00  against -1, reconciled 25/08/2026 (inside)
//   BSB 3  30/09/2026  445577  Dr  1,000.00  reconciled 30/09/2026 (= To)
//   BCB 3  05/10/2026  000103  Cr    800.00  (after the period)
class ReconciliationTest : public CompanyTest {
protected:
    static constexpr int64_t Bank = 105, Ambica = 110, Bharat = 111, Charges = 112;

    void SetUp() override
    {
        CompanyTest::SetUp();
        Account(Bank, "STATE BANK OF INDIA", "2500", Money::Rupees(10000));
        Account(Ambica, "AMBICA MILLS", "6500", Money());
        Account(Bharat, "BHARAT TEX", "6500", Money());
        Account(Charges, "BANK CHARGES", "8000", Money());
        using namespace LedgerRows;
        Voucher(Types::BankCheque, 1, QDate(2026, 4, 5), "000101", Ambica, Money::Rupees(12500), false,
            QDate(2026, 10, 3));
        Voucher(
            Types::BankSlip, 1, QDate(2026, 5, 10), "778899", Bharat, Money::FromUnits(75005000), true, {});
        Voucher(Types::BankSlip, 2, QDate(2026, 6, 1), "445566", Bharat, Money::Rupees(2000), true,
            QDate(2026, 6, 1));
        // A cheque with its bank charges: two rows of one voucher on the bank account.
        const QDate july(2026, 7, 15);
        PostDocument(Db(),
            { Side(Types::BankCheque, 2, july, 1, Ambica, Bank, Money::Rupees(3000), Money(), "000102"),
                Side(Types::BankCheque, 2, july, 2, Bank, Ambica, Money(), Money::Rupees(3000), "000102"),
                Side(Types::BankCheque, 2, july, 3, Bank, Charges, Money(), Money::Rupees(25), "000102"),
                Side(Types::BankCheque, 2, july, 4, Charges, Bank, Money::Rupees(25), Money(), "000102") });
        Row jd = Side(Types::Journal, 1, QDate(2026, 8, 20), {}, Bank, -1, Money::Rupees(500), Money(), "");
        jd.Reconciled = true;
        jd.ReconciledDate = QDate(2026, 8, 25);
        PostDocument(Db(),
            { jd,
                Side(Types::Journal, 1, QDate(2026, 8, 20), {}, Charges, -1, Money(), Money::Rupees(500),
                    "") });
        Voucher(Types::BankSlip, 3, QDate(2026, 9, 30), "445577", Bharat, Money::Rupees(1000), true,
            QDate(2026, 9, 30));
        Voucher(Types::BankCheque, 3, QDate(2026, 10, 5), "000103", Ambica, Money::Rupees(800), false, {});
        // Reports date the placeholders; they carry no counter account and never list.
        DatePlaceholders(Db(), From);
    }

    void Account(int64_t code, const char* name, const char* group, Money opening)
    {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (?, ?, ?, ?)"),
            code, QString::fromLatin1(name), QString::fromLatin1(group), opening);
        LedgerRows::AddPlaceholder(Db(), code);
    }

    static LedgerRows::Row Side(const QString& type, int64_t srNo, const QDate& date,
        std::optional<int> trnSrNo, int64_t acc, int64_t ref, Money debit, Money credit, const char* cheque)
    {
        LedgerRows::Row r;
        r.SrNo = srNo;
        r.Type = type;
        r.TrnSrno = trnSrNo;
        r.Date = date;
        r.AccCode = acc;
        r.RefAccCode = ref;
        r.Damt = debit;
        r.Camt = credit;
        r.Discr = QStringLiteral("NARRATION");
        r.BVNo = QString();
        r.ChqDdNo = QString::fromLatin1(cheque);
        return r;
    }

    // A slip (money into the bank) or a cheque (out of it) against a party.
    void Voucher(const QString& type, int64_t srNo, const QDate& date, const char* cheque, int64_t party,
        Money amount, bool intoBank, const QDate& reconciled)
    {
        LedgerRows::Row p = Side(type, srNo, date, 1, party, Bank, intoBank ? Money() : amount,
            intoBank ? amount : Money(), cheque);
        LedgerRows::Row b = Side(type, srNo, date, 2, Bank, party, intoBank ? amount : Money(),
            intoBank ? Money() : amount, cheque);
        b.Reconciled = reconciled.isValid();
        b.ReconciledDate = reconciled;
        LedgerRows::PostDocument(Db(), { p, b });
    }

    ReconciliationPeriod Period() const { return { Bank, QStringLiteral("STATE BANK OF INDIA"), From, To }; }

    // The reconciliation date stored on the bank row of a document (the first by TrnSrno unless told).
    QDate StoredDate(const QString& type, int64_t srNo, int trnSrNo = 2) const
    {
        return Db()
            .Scalar(QStringLiteral("SELECT ReconciledDate FROM tbl_TrnMan WHERE Type = ? AND SrNo = ? "
                                   "AND TrnSrno IS ? AND AccCode = ?"),
                type, srNo, type == LedgerRows::Types::Journal ? Value() : Value(trnSrNo), Bank)
            .ToDate();
    }

    static inline const QDate From { 2026, 6, 1 };
    static inline const QDate To { 2026, 9, 30 };
};
