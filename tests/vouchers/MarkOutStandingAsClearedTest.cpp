#include "vouchers/MarkOutStandingAsCleared.h"

#include "vouchers/BillSettlement.h"

#include "VoucherTestSupport.h"

namespace {

using M = MarkOutStandingAsCleared;

// Bills of one number in every book and of two parties: Ambica's sale bill S1 and opening
// sale bill in document 1, Bharat's sale bill S3, opening sale bill in document 2, purchase
// bill P1, general purchase bill G1 and opening purchase and general purchase bills, all "101".
class MarkOutStandingTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        AddBills();
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_SalMan (SrNo, Date, BVNo, AccCode, InvoiceAmt, Type) VALUES"
            " (3, '2026-04-12', '101', 102, 5000000, 'SAL');"
            "INSERT INTO tbl_PurMan (SrNo, Date, BVNo, AccCode, InvoiceAmt, Type) VALUES"
            " (1, '2026-04-11', '101', 102, 3000000, 'PUR'), (1, '2026-04-12', '101', 102, 2000000, 'GPR');"
            "INSERT INTO tbl_OpSalPurBillWisePendingMan (SrNo, Type, PartyCode) VALUES (1, 'OpPurchase', "
            "102),"
            " (1, 'OpGenPur', 102);"
            "INSERT INTO tbl_OpSalPurBillWisePendingTrn (SrNo, RowNo, Type, BillNo, BillDate, BillAmt) VALUES"
            " (1, 1, 'OpPurchase', '101', '2026-03-01', 1000000), (1, 1, 'OpGenPur', '101', '2026-03-01', "
            "1000000);"
            "UPDATE tbl_OpSalPurBillWisePendingTrn SET MarkOutStandingCleared = '';"));
    }
    // Every bill's mark, named by table, type and serial.
    QString Marks() const
    {
        return Db()
            .Scalar(QStringLiteral(
                "SELECT group_concat(k, ' ') FROM (SELECT 'S.' || Type || SrNo AS k FROM tbl_SalMan WHERE "
                "MarkOutStandingCleared = 'Yes' UNION ALL SELECT 'P.' || Type || SrNo FROM tbl_PurMan WHERE "
                "MarkOutStandingCleared = 'Yes' UNION ALL SELECT 'O.' || Type || SrNo FROM "
                "tbl_OpSalPurBillWisePendingTrn WHERE MarkOutStandingCleared = 'Yes' ORDER BY 1)"))
            .ToText();
    }
};

// Clear marks only the row's own bill, whatever else shares its number; clearing twice keeps the
// mark; UnClear takes it away and leaves an open bill open.
TEST_F(MarkOutStandingTest, ClearAndUnClearTouchOnlyTheRowsOwnBill)
{
    struct Case {
        const char* Type;
        int64_t SrNo;
        int64_t Party;
        int64_t Rupees;
        const char* Marked;
    };
    const Case cases[] = {
        { "SAL", 1, Ambica, 1000, "S.SAL1" },
        { "OpSales", 1, Ambica, 1000, "O.OpSales1" },
        { "OpSales", 2, Bharat, 1000, "O.OpSales2" },
        { "SAL", 3, Bharat, 500, "S.SAL3" },
        { "PUR", 1, Bharat, 300, "P.PUR1" },
        { "GPR", 1, Bharat, 200, "P.GPR1" },
        { "OpPurchase", 1, Bharat, 100, "O.OpPurchase1" },
        { "OpGenPur", 1, Bharat, 100, "O.OpGenPur1" },
    };
    for (const Case& c : cases) {
        const ListedBill bill { QString::fromLatin1(c.Type), c.SrNo, QStringLiteral("101"), c.Party,
            Money::Rupees(c.Rupees) };
        M::SetMark(Db(), bill, true);
        EXPECT_EQ(Marks(), QString::fromLatin1(c.Marked)) << c.Type << c.SrNo;
        M::SetMark(Db(), bill, true);
        EXPECT_EQ(Marks(), QString::fromLatin1(c.Marked)) << c.Type << c.SrNo;
        M::SetMark(Db(), bill, false);
        EXPECT_EQ(Marks(), QString()) << c.Type << c.SrNo;
        M::SetMark(Db(), bill, false);
        EXPECT_EQ(Marks(), QString()) << c.Type << c.SrNo;
    }
}

// A listed bill whose serial another bill holds now (its own deleted elsewhere and the serial
// drawn again, for another party or corrected), or that is gone, is not marked: the mark is
// refused as changed by another user and no bill's mark moves.
TEST_F(MarkOutStandingTest, ABillNoLongerAsListedIsNotMarked)
{
    const ListedBill listed { QStringLiteral("SAL"), 2, QStringLiteral("102"), Ambica, Money::Rupees(1000) };
    struct Case {
        const char* Name;
        const char* Elsewhere; // what the other workstation did to the listed bill
    };
    const Case cases[] = {
        { "deleted", "DELETE FROM tbl_SalMan WHERE Type = 'SAL' AND SrNo = 2" },
        { "its serial drawn again by another party's bill",
            "UPDATE tbl_SalMan SET AccCode = 102, BVNo = 'NEW-2', InvoiceAmt = 7000000 WHERE SrNo = 2" },
        { "entered again corrected", "UPDATE tbl_SalMan SET InvoiceAmt = 12000000 WHERE SrNo = 2" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Transaction undo(Db());
        Db().ExecScript(QString::fromLatin1(c.Elsewhere));
        for (const bool cleared : { true, false })
            EXPECT_THROW(M::SetMark(Db(), listed, cleared), RecordChangedError);
        EXPECT_EQ(Marks(), QString());
        EXPECT_EQ(
            Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_SalMan WHERE MarkClearedBy IS NOT NULL "
                                       "AND MarkClearedBy <> ''"))
                .ToInt(),
            0);
    }
    M::SetMark(Db(), listed, true);
    EXPECT_EQ(Marks(), QStringLiteral("S.SAL2"));
}

// The listing of each book: the party's bills of its two types between the dates, marked ones
// included, with what came against them; a bill marked "Yes" leaves the settlement's list.
TEST_F(MarkOutStandingTest, ListingsOfTheThreeBooks)
{
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, BillNo, "
                       "RecPayDate, RecPayAmount, RecPaySrNo, RecPayType) VALUES (1, 102, 'PUR', '101', "
                       "'2026-05-01', 500000, 1, 'CEP')"));
    auto list = [this](const M::Book& book, int64_t party, const QDate& from) {
        const Recordset rs = M::List(Db(), book, party, from, QDate(2027, 3, 31));
        QStringList rows;
        for (int i = 0; i < rs.RecordCount(); ++i) {
            const auto& r = rs.RowAt(i);
            rows << QStringList { r[0].ToText(), r[1].ToText(), r[2].ToText(), r[3].ToMoney().Format(2),
                r[4].ToText(), r[5].ToText(), r[6].ToText(), r[7].ToText() }
                        .join(u'|');
        }
        return rows;
    };
    const QDate from(2010, 1, 1);
    EXPECT_EQ(list(M::Sales(), Ambica, from),
        (QStringList { QStringLiteral("1|01/03/2026|101|1000.00|0|10000000|OpSales|"),
            QStringLiteral("1|10/04/2026|101|1000.00|0|10000000|SAL|"),
            QStringLiteral("2|20/04/2026|102|1000.00|0|10000000|SAL|") }));
    EXPECT_EQ(list(M::Purchase(), Bharat, from),
        (QStringList { QStringLiteral("1|01/03/2026|101|100.00|0|1000000|OpPurchase|"),
            QStringLiteral("1|11/04/2026|101|300.00|500000|2500000|PUR|") }));
    EXPECT_EQ(list(M::GenPurchase(), Bharat, from).size(), 2);
    EXPECT_TRUE(list(M::Sales(), Ambica, QDate(2026, 5, 1)).isEmpty());

    M::SetMark(Db(), { QStringLiteral("SAL"), 2, QStringLiteral("102"), Ambica, Money::Rupees(1000) }, true);
    EXPECT_TRUE(list(M::Sales(), Ambica, from).last().endsWith(QStringLiteral("|SAL|Yes")));
    BillSettlement s(CashBankBook::CashReceipts());
    s.List(Db(), Ambica, QDate(2026, 5, 10), QDate(2027, 3, 31));
    EXPECT_EQ(s.Lines.size(), 2u); // the marked bill is no longer outstanding

    EXPECT_EQ(M::ForMode(QStringLiteral("MarkOutStdGenPurchaseAsCleared")), &M::GenPurchase());
    EXPECT_EQ(M::ForMode(QStringLiteral("Reconcillation")), nullptr);
}

} // namespace
