#include "TestFixtures.h"

#include "bills/PurchaseBill.h"
#include "bills/SaleBill.h"
#include "common/DocumentNumbers.h"
#include "db/LedgerRows.h"
#include "db/References.h"
#include "jobwork/ReceiptBilling.h"
#include "vouchers/CashBankBook.h"
#include "vouchers/CashBankVoucher.h"
#include "yearend/OpeningBills.h"

#include <functional>
#include <map>

namespace {

// For every document the declaration says other rows name by serial, and every such column: the
// document deleted through its own delete, the next document of its kind draws the same serial
// again, and no row that named the old one names the new one; or the delete is refused while
// the row stands.
class SerialsDrawnAgainTest : public CompanyTest {
protected:
    // A stored document of `type` under the next serial of its kind; answers the serial.
    int64_t Store(const References::DocumentDef& d, const QString& type)
    {
        if (d.Table == QStringLiteral("tbl_TrnMan")) {
            const int64_t srNo = LedgerRows::NextSerial(Db(), type);
            LedgerRows::Row debit, credit;
            debit.SrNo = credit.SrNo = srNo;
            debit.Type = credit.Type = type;
            debit.Date = credit.Date = QDate(2026, 5, 1);
            debit.AccCode = credit.RefAccCode = 1;
            credit.AccCode = debit.RefAccCode = 2;
            debit.Damt = credit.Camt = Money::Rupees(10);
            LedgerRows::PostDocument(Db(), { debit, credit });
            return srNo;
        }
        const int64_t srNo = DocumentNumbers::NextSerial(Db(), d.Table, type);
        Db().Execute(QStringLiteral("INSERT INTO %1 (SrNo, Type) VALUES (?, ?)").arg(d.Table), srNo, type);
        return srNo;
    }
    // A row of the column's table naming the document; the opening bill it names has its bill.
    void Name(const References::SerialColumn& c, const QString& type, int64_t srNo)
    {
        QStringList columns { c.Name }, marks { QStringLiteral("?") };
        std::vector<Value> values { Value(srNo) };
        if (!c.TypeColumn.isEmpty()) {
            columns << c.TypeColumn;
            marks << QStringLiteral("?");
            values.emplace_back(type);
        }
        for (const QString& with : c.ClearedWith) {
            columns << with;
            marks << QStringLiteral("?");
            values.emplace_back(QStringLiteral("tells of the document"));
        }
        // Every table that names a document by serial keys its own rows by "SrNo" as well.
        if (c.Name.compare(QStringLiteral("SrNo"), Qt::CaseInsensitive) != 0
            && Db().TableColumns(c.Table).contains(QStringLiteral("SrNo"), Qt::CaseInsensitive)) {
            columns << QStringLiteral("SrNo");
            marks << QStringLiteral("?");
            values.emplace_back(int64_t(++own_));
        }
        Statement st = Db().Prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                        .arg(c.Table, columns.join(u','), marks.join(u',')));
        for (size_t i = 0; i < values.size(); ++i)
            st.Bind(int(i) + 1, values[i]);
        st.Exec();
    }
    int64_t Naming(const References::SerialColumn& c, const QString& type, int64_t srNo) const
    {
        QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(c.Table, c.Name);
        if (c.TypeColumn.isEmpty())
            return Db().Scalar(sql, srNo).ToInt();
        sql += QStringLiteral(" AND %1 = ?").arg(c.TypeColumn);
        return Db().Scalar(sql, srNo, type).ToInt();
    }
    int64_t own_ = 5000;
};

TEST_F(SerialsDrawnAgainTest, NoRowNamingADeletedDocumentNamesTheNextOfItsSerial)
{
    // Each declared document's own delete.
    using Delete = std::function<void(const QString& type, int64_t srNo)>;
    const std::map<QString, Delete> deletes {
        { QStringLiteral("tbl_SalMan"),
            [this](const QString& type, int64_t srNo) {
                for (SaleBill::Kind k : { SaleBill::Kind::Credit, SaleBill::Kind::ReturnSales })
                    if (SaleBill::TypeOf(k) == type) {
                        ASSERT_TRUE(SaleBill::Delete(Db(), k, srNo));
                    }
            } },
        { QStringLiteral("tbl_PurMan"),
            [this](const QString& type, int64_t srNo) {
                for (PurchaseBill::Kind k : { PurchaseBill::Kind::Pur, PurchaseBill::Kind::GenPur,
                         PurchaseBill::Kind::ReturnPurchase })
                    if (PurchaseBill::TypeOf(k) == type) {
                        ASSERT_TRUE(PurchaseBill::Delete(Db(), k, srNo));
                    }
            } },
        { QStringLiteral("tbl_OpSalPurBillWisePendingMan"),
            [this](const QString& type, int64_t srNo) { OpeningBills::Delete(Db(), type, srNo); } },
        { QStringLiteral("tbl_TrnMan"),
            [this](const QString& type, int64_t srNo) {
                const CashBankBook* book = CashBankBook::ForType(type);
                ASSERT_TRUE(book);
                ASSERT_TRUE(CashBankVoucher::Delete(Db(), *book, srNo));
            } },
    };
    int pairs = 0;
    for (const References::DocumentDef& d : References::Documents()) {
        SCOPED_TRACE(d.Name.toStdString());
        ASSERT_TRUE(deletes.count(d.Table)) << "no delete for " << d.Table.toStdString();
        for (const QString& type : d.Types)
            for (const References::SerialColumn& c : d.NamedBy) {
                if (c.TypeColumn.isEmpty() && c.Type != type)
                    continue;
                SCOPED_TRACE(QString(type + u' ' + c.Table + u'.' + c.Name).toStdString());
                ++pairs;
                Transaction pair(Db());
                const int64_t srNo = Store(d, type);
                Name(c, type, srNo);
                if (c.OnDelete == References::Fate::Refuses) {
                    bool refused = false;
                    try {
                        deletes.at(d.Table)(type, srNo);
                    } catch (const OpeningBills::Refused& e) {
                        refused = e.Messages.contains(c.Message());
                    }
                    EXPECT_TRUE(refused);
                    EXPECT_EQ(Naming(c, type, srNo), 1);
                    continue;
                }
                deletes.at(d.Table)(type, srNo);
                EXPECT_EQ(Store(d, type), srNo) << "the serial is drawn again";
                EXPECT_EQ(Naming(c, type, srNo), 0);
                // What the row told of the document goes with it.
                for (const QString& with : c.ClearedWith)
                    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NOT NULL")
                                              .arg(c.Table, with))
                                  .ToInt(),
                        0)
                        << with.toStdString();
            }
    }
    EXPECT_GE(pairs, 20);
}

// The road the issue took: a general purchase bill made from a job work receipt, deleted in the
// purchase window's way, and the next general purchase bill on its serial: the receipt is
// billable again and not billed by the new bill.
TEST_F(SerialsDrawnAgainTest, AReceiptFreedByItsBillsDeleteIsNotTheNextBillsOfItsSerial)
{
    Db().ExecScript(QStringLiteral("INSERT INTO tbl_FnshFromJobworkMan (SrNo, ChallanNo, InvoiceNo, "
                                   "JobworkCode) VALUES (1, 'JR-1', 'JR-1', 1);"
                                   "INSERT INTO tbl_PurMan (SrNo, Type, BVNo) VALUES (1, 'GPR', 'JR-1');"
                                   "UPDATE tbl_FnshFromJobworkMan SET BillSrNo = 1;"));
    const auto kind = ReceiptBilling::Receipt::Jobwork;
    ASSERT_EQ(ReceiptBilling::BillOf(Db(), kind, 1), 1);
    ASSERT_TRUE(BillDocument::DeleteStored(Db(), PurchaseBill::Store, QStringLiteral("GPR"), 1));
    Db().Execute(QStringLiteral("INSERT INTO tbl_PurMan (SrNo, Type, BVNo) VALUES (?, 'GPR', 'M-77')"),
        PurchaseBill::NextSerial(Db(), PurchaseBill::Kind::GenPur));
    EXPECT_EQ(ReceiptBilling::BillOf(Db(), kind, 1), std::nullopt);
    EXPECT_EQ(ReceiptBilling::Refusal(Db(), kind, 1, QStringLiteral("125.00")), std::nullopt);
}

} // namespace
