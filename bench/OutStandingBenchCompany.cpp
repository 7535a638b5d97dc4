/*
 * Fills a benchmark company with sale and purchase bills, the receipts and payments against them,
 * and opening bills brought into the year. Every row is computed from its loop counter, so the
 * same shape gives the same data on each run. The base company is made first, then all bill rows
 * go in under one transaction that is committed at the end.
 */
#include "OutStandingBenchCompany.h"

#include "platform/Money.h"

#include <QDate>

// No account is inserted here: the bills refer to party codes 101 to 100 + Parties. Numbers start
// at 1 on each call, so a second fill would repeat them.
void FillOutStandingBench(const Database& db, const OutStandingBenchShape& shape)
{
    Transaction tx(db, Transaction::Kind::Immediate);
    Statement sale = db.Prepare(
        QStringLiteral("INSERT INTO tbl_SalMan (SrNo, Date, BVNo, AccCode, InvoiceAmt, DueDays, Type, "
                       "MarkOutStandingCleared) VALUES (?, ?, ?, ?, ?, 30, 'SAL', '')"));
    Statement purchase = db.Prepare(
        QStringLiteral("INSERT INTO tbl_PurMan (SrNo, Date, BVNo, AccCode, InvoiceAmt, DueDays, Type, "
                       "MarkOutStandingCleared) VALUES (?, ?, ?, ?, ?, 30, ?, '')"));
    Statement paid = db.Prepare(
        QStringLiteral("INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, BillNo, "
                       "RecPayDate, RecPayAmount) VALUES (?, ?, ?, ?, ?, ?)"));
    const QDate start(2026, 4, 1);
    // Settles bill n only when ReceiptEvery, which must not be 0, divides it. The first receipt
    // falls ten days after the bill's date, each further one a day later.
    const auto receipts = [&](int n, int party, const QString& type, const QString& number) {
        if (n % shape.ReceiptEvery != 0)
            return;
        for (int r = 0; r < shape.ReceiptsPerBill; ++r) {
            paid.BindAll(n, party, type, number, start.addDays(n % 300 + 10 + r), Money::FromUnits(10000000));
            paid.Exec();
            paid.Reset();
        }
    };
    // Bill 1 gives 500,010,000 units, so one receipt of 10,000,000 covers about a fiftieth.
    const auto amount = [](int n) { return Money::FromUnits(int64_t(50000 + n % 997) * 10000); };
    for (int n = 1; n <= shape.SaleBills; ++n) {
        const int party = 101 + n % shape.Parties;
        const QString number = QStringLiteral("S-%1").arg(n);
        sale.BindAll(n, start.addDays(n % 300), number, party, amount(n));
        sale.Exec();
        sale.Reset();
        receipts(n, party, QStringLiteral("SAL"), number);
    }
    for (int n = 1; n <= shape.PurchaseBills; ++n) {
        const int party = 101 + n % shape.Parties;
        const QString number = QStringLiteral("P-%1").arg(n);
        // Odd bills are PUR and even ones GPR, so with ReceiptEvery at 2 the payments all fall on
        // GPR.
        const QString type = n % 2 ? QStringLiteral("PUR") : QStringLiteral("GPR");
        purchase.BindAll(n, start.addDays(n % 300), number, party, amount(n), type);
        purchase.Exec();
        purchase.Reset();
        receipts(n, party, type, number);
    }
    // One opening document a party and book, its bills over two lines each.
    Statement man = db.Prepare(QStringLiteral(
        "INSERT INTO tbl_OpSalPurBillWisePendingMan (SrNo, Type, PartyCode) VALUES (?, ?, ?)"));
    Statement trn = db.Prepare(QStringLiteral(
        "INSERT INTO tbl_OpSalPurBillWisePendingTrn (SrNo, RowNo, Type, BillNo, BillDate, DueDate, BillAmt, "
        "RecPayAmt, MarkOutStandingCleared) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '')"));
    for (const char* book : { "OpSales", "OpPurchase", "OpGenPur" }) {
        const QString type = QString::fromLatin1(book);
        for (int p = 0; p < shape.Parties; ++p) {
            man.BindAll(p + 1, type, 101 + p);
            man.Exec();
            man.Reset();
        }
        for (int n = 0; n < shape.OpeningBills; ++n) {
            const QDate date = QDate(2025, 4, 1).addDays(n % 360);
            for (int row = 1; row <= 2; ++row) {
                // SrNo leads back to the party's document above, and RowNo runs on through the
                // book: bill 1 has rows 3 and 4. The amount stands on the first line only but both
                // carry 1,000,000 received, leaving 38,000,000 of 40,000,000 open.
                trn.BindAll(n % shape.Parties + 1, n * 2 + row, type, QStringLiteral("O-%1").arg(n), date,
                    date.addDays(30), Money::FromUnits(row == 1 ? 40000000 : 0), Money::FromUnits(1000000));
                trn.Exec();
                trn.Reset();
            }
        }
    }
    tx.Commit();
}

Database MakeOutStandingBenchCompany(const QString& path, const OutStandingBenchShape& shape)
{
    Database db = MakeBenchCompany(path, shape.Company);
    FillOutStandingBench(db, shape);
    return db;
}
