#pragma once

#include "db/LedgerRows.h"
#include "db/ProgramState.h"
#include "vouchers/CashBankVoucher.h"

#include "TestFixtures.h"

// A company with a few accounts of its own besides the template's CASH (1): parties, a bank and
// accounts for the add/less slots, each with its placeholder row.
class VoucherTest : public CompanyTest {
protected:
    static constexpr int64_t Cash = 1;
    static constexpr int64_t Ambica = 101;
    static constexpr int64_t Bharat = 102;
    static constexpr int64_t Bank = 103;
    static constexpr int64_t Discount = 104;
    static constexpr int64_t Interest = 105;
    static constexpr int64_t Freight = 106;
    static constexpr int64_t Brokerage = 107;
    static constexpr int64_t RoundOff = 108;

    void SetUp() override
    {
        CompanyTest::SetUp();
        AddAccounts(Db());
    }

    static void AddAccounts(const Database& db)
    {
        const std::pair<int64_t, const char*> accounts[]
            = { { Ambica, "AMBICA MILLS" }, { Bharat, "BHARAT TEX" }, { Bank, "STATE BANK" },
                  { Discount, "DISCOUNT A/C" }, { Interest, "INTEREST A/C" }, { Freight, "FREIGHT A/C" },
                  { Brokerage, "BROKERAGE A/C" }, { RoundOff, "ROUND OFF A/C" } };
        for (const auto& [code, name] : accounts) {
            db.Execute(QStringLiteral(
                           "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (?, ?, ?, 0)"),
                code, QString::fromLatin1(name),
                code == Bank ? QStringLiteral("2500") : QStringLiteral("SUND"));
            LedgerRows::AddPlaceholder(db, code);
        }
    }

    // A voucher of the book between the party and the cash or bank account.
    static CashBankVoucher Voucher(const CashBankBook& book, int64_t party, int64_t other, Money amount,
        const QDate& date = QDate(2026, 5, 10))
    {
        CashBankVoucher v(book);
        v.Date = date;
        (book.PartyIsFirst() ? v.FirstCode : v.SecondCode) = party;
        (book.PartyIsFirst() ? v.SecondCode : v.FirstCode) = other;
        v.Amount = amount;
        return v;
    }

    int64_t Save(CashBankVoucher v) const { return v.SaveNew(Db()); }

    int Count(const QString& sql) const { return int(Db().Scalar(sql).ToInt()); }

    // Ambica's sale bills 101 and 102, Ambica's opening sale bill 101 (document 1) and Bharat's
    // opening sale bill 101 (document 2, already marked cleared by hand), all of 1000.00.
    void AddBills() const
    {
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_SalMan (SrNo, Date, BVNo, AccCode, InvoiceAmt, DueDays, Type) VALUES"
            " (1, '2026-04-10', '101', 101, 10000000, 30, 'SAL'),"
            " (2, '2026-04-20', '102', 101, 10000000, 0, 'SAL');"
            "INSERT INTO tbl_OpSalPurBillWisePendingMan (SrNo, Type, PartyCode, TotalPartyAmt, "
            "TotalRecPayAmt)"
            " VALUES (1, 'OpSales', 101, 10000000, 0), (2, 'OpSales', 102, 10000000, 0);"
            "INSERT INTO tbl_OpSalPurBillWisePendingTrn (SrNo, RowNo, Type, BillNo, BillDate, DueDate, "
            "BillAmt,"
            " RecPayAmt, MarkOutStandingCleared) VALUES"
            " (1, 1, 'OpSales', '101', '2026-03-01', '2026-03-31', 10000000, 0, ''),"
            " (2, 1, 'OpSales', '101', '2026-03-05', '2026-03-31', 10000000, 0, 'Yes');"
            "UPDATE tbl_AccountMaster SET InterestRate = 18 WHERE Code = 101;"));
    }

    // Bharat's purchase bills P1 and P2 and general purchase bill G1, all of 1000.00, for the
    // payment books.
    void AddPurchaseBills() const
    {
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_PurMan (SrNo, Date, BVNo, AccCode, InvoiceAmt, DueDays, Type) VALUES"
            " (1, '2026-04-01', 'P1', 102, 10000000, 0, 'PUR'), (2, '2026-04-05', 'P2', 102, 10000000, 0, "
            "'PUR'),"
            " (1, '2026-04-08', 'G1', 102, 10000000, 0, 'GPR');"));
    }
};
