#pragma once

#include "db/LedgerRows.h"

#include "TestFixtures.h"

// A company whose ledger holds one document of most kinds, with narrations, numbers and amounts
// that tell the search's filters apart: a quote in a name, "%" and "_" in texts, amounts whose
// stored digits hold "100" while their shown text does not.
class LedgerSearchFixture : public CompanyTest {
protected:
    static constexpr int64_t Cash = 1;
    static constexpr int64_t Sales = 2;
    static constexpr int64_t Ambica = 101;
    static constexpr int64_t Obrien = 102;
    static constexpr int64_t Bharat = 103;

    void SetUp() override
    {
        CompanyTest::SetUp();
        for (const auto& [code, name] : { std::pair<int64_t, const char*> { Ambica, "AMBICA MILLS" },
                 { Obrien, "O'BRIEN & CO" }, { Bharat, "BHARAT TEX" } }) {
            Db().Execute(
                QStringLiteral(
                    "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (?, ?, 'SUND', 0)"),
                code, QString::fromUtf8(name));
            LedgerRows::AddPlaceholder(Db(), code);
        }
        namespace Types = LedgerRows::Types;
        Post(1, Types::CashReceipt, { 2026, 5, 10 }, Cash, Ambica, Money::FromUnits(10005000),
            [](LedgerRows::Row& r) {
                r.Discr = QStringLiteral("Being cash for 50% advance");
                r.BVNo = QStringLiteral("BillNo: 17");
                r.ChqDdNo = QString();
            });
        Post(1, Types::CashPayment, { 2026, 4, 20 }, Bharat, Cash, Money::Rupees(2100),
            [](LedgerRows::Row& r) { r.Discr = QStringLiteral("Paid to O'Brien"); });
        Post(1, Types::BankCheque, { 2026, 6, 1 }, Cash, Obrien, Money::Rupees(10), [](LedgerRows::Row& r) {
            r.Discr = QStringLiteral("Cheque of O'Brien");
            r.ChqDdNo = QStringLiteral("CHQ_884");
        });
        Post(1, Types::Journal, { 2026, 5, 15 }, Ambica, Bharat, Money::Rupees(500),
            [](LedgerRows::Row& r) { r.Discr = QStringLiteral("Transfer 100%"); });
        Post(1, Types::Sale, { 2026, 5, 1 }, Bharat, Sales, Money::Rupees(1),
            [](LedgerRows::Row& r) { r.InvoiceNo = QStringLiteral("INQ-884"); });
        Post(2, Types::CashReceipt, { 2026, 7, 1 }, Cash, Ambica, Money::Rupees(500),
            [](LedgerRows::Row& r) { r.Discr = QStringLiteral("Lot 50 cleared"); });
        Post(2, Types::CashPayment, { 2026, 7, 2 }, Obrien, Cash, Money::Rupees(1500),
            [](LedgerRows::Row& r) { r.Discr = QStringLiteral("Freight"); });
    }

    // A two-row document: the debit account's row, then the credit account's.
    template <typename Fill>
    void Post(int64_t srNo, const QString& type, const QDate& date, int64_t debit, int64_t credit,
        Money amount, Fill fill) const
    {
        LedgerRows::Row dr, cr;
        dr.SrNo = cr.SrNo = srNo;
        dr.Type = cr.Type = type;
        dr.Date = cr.Date = date;
        dr.AccCode = cr.RefAccCode = debit;
        cr.AccCode = dr.RefAccCode = credit;
        dr.Damt = cr.Camt = amount;
        fill(dr);
        fill(cr);
        LedgerRows::PostDocument(Db(), { dr, cr });
    }

    // Ledger rows in the template and this fixture: six system placeholders, three of the
    // fixture's accounts, two rows for each of seven documents.
    static constexpr int AllRows = 6 + 3 + 14;
};
