#include "BenchCompany.h"

#include "db/CompanyFiles.h"
#include "db/LedgerRows.h"

#include <QFile>

bool BenchSmokeRun()
{
    return qEnvironmentVariableIsSet("TAKABOOKS_BENCH_SMOKE");
}

Database MakeBenchCompany(const QString& path, const BenchCompanyShape& shape)
{
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral(TB_COMPANY_TEMPLATE), path))
        throw DbError(1, QStringLiteral("Cannot copy the company template to ") + path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    {
        Database db = Database::Open(path);
        Transaction tx(db, Transaction::Kind::Immediate);
        Statement account = db.Prepare(QStringLiteral(
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, SalePurchaseTaxCode, QbyPartyCode, OpBal) "
            "VALUES (?, ?, 'CASH', 1, -1, ?)"));
        for (int i = 0; i < shape.Accounts; ++i) {
            const int64_t code = 101 + i;
            account.BindAll(code, QStringLiteral("PARTY %1").arg(code), Money::Rupees(i % 7 * 1000 - 3000));
            account.Exec();
            account.Reset();
            LedgerRows::AddPlaceholder(db, code);
        }
        // Receipts and payments alternate; amounts vary; a day holds about as many vouchers as
        // the year spreads over 365 days.
        int64_t receipts = 0, payments = 0;
        const QDate start(2026, 4, 1);
        for (int v = 0; v < shape.Vouchers; ++v) {
            const bool receipt = v % 2 == 0;
            const int64_t party = 101 + (int64_t(v) * 7919) % std::max(shape.Accounts, 1);
            const Money amount = Money::FromUnits(int64_t(1000 + (v * 37) % 500000) * 100);
            LedgerRows::Row partyRow, bookRow;
            partyRow.SrNo = bookRow.SrNo = receipt ? ++receipts : ++payments;
            partyRow.Type = bookRow.Type
                = receipt ? LedgerRows::Types::CashReceipt : LedgerRows::Types::CashPayment;
            partyRow.Date = bookRow.Date = start.addDays(int64_t(v) * 365 / std::max(shape.Vouchers, 1));
            partyRow.TrnSrno = 1;
            bookRow.TrnSrno = 2;
            partyRow.AccCode = bookRow.RefAccCode = party;
            partyRow.RefAccCode = bookRow.AccCode = shape.BookAccount;
            (receipt ? partyRow.Camt : partyRow.Damt) = amount;
            (receipt ? bookRow.Damt : bookRow.Camt) = amount;
            partyRow.Discr = bookRow.Discr = QStringLiteral("Being cash");
            partyRow.BVNo = bookRow.BVNo = QString();
            partyRow.ChqDdNo = bookRow.ChqDdNo = QString();
            LedgerRows::PostDocument(db, { partyRow, bookRow });
        }
        tx.Commit();
    }
    return CompanyFiles::OpenCompanyDatabase(path);
}
