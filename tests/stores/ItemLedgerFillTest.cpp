#include "stores/ItemLedgerFill.h"

#include "StoresTestData.h"
#include "TestFixtures.h"

#include <QRandomGenerator>
#include <cmath>
#include <map>

namespace {

using namespace StoresTestData;
using Items = ItemLedgerFill::Items;

class ItemLedgerFillTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        AddMasters(Db());
    }
    // One stock line on a bill of its own: PUR and RPR on the purchase side, SAL and RSL on the
    // sale side, as the bill windows store them (with the placeholder lines beside them).
    void Line(const char* type, int64_t item, const QDate& date, double qty, int64_t party = Shah,
        const QString& billNo = QString())
    {
        const QString t = QString::fromLatin1(type);
        const bool purchase = t == QStringLiteral("PUR") || t == QStringLiteral("RPR");
        const QString man = purchase ? QStringLiteral("tbl_PurMan") : QStringLiteral("tbl_SalMan");
        const QString trn = purchase ? QStringLiteral("tbl_PurTrn") : QStringLiteral("tbl_SalTrn");
        const int64_t srNo = ++serial_;
        Db().Execute(QStringLiteral("INSERT INTO ") + man
                + QStringLiteral(" (SrNo, Date, BVNo, AccCode, Type) VALUES (?, ?, ?, ?, ?)"),
            srNo, date, billNo.isEmpty() ? QString::number(srNo) : billNo, party, t);
        Db().Execute(QStringLiteral("INSERT INTO ") + trn
                + QStringLiteral(" (SrNo, Type, ItemCode, Quantity, RowNo) VALUES (?, ?, ?, ?, 1)"),
            srNo, t, item, qty);
    }
    void Opening(int64_t item, double qty)
    {
        Db().Execute(QStringLiteral("UPDATE tbl_ItemMaster SET OpQuantity = ? WHERE Code = ?"), qty, item);
    }
    // Per item: the last DateWiseBalance (date-wise fill) or Balance (ledger fill).
    std::map<int64_t, double> Closing(const char* column) const
    {
        std::map<int64_t, double> out;
        Statement st = Db().Query(QStringLiteral("SELECT ItemCode, ") + QString::fromLatin1(column)
            + QStringLiteral(" FROM tbl_TempItemLedger WHERE ") + QString::fromLatin1(column)
            + QStringLiteral(" IS NOT NULL ORDER BY rowid"));
        while (st.Step())
            out[st.Column(0).ToInt()] = st.Column(1).ToDouble();
        return out;
    }
    QString Rows(const char* columns) const
    {
        QString out;
        Statement st = Db().Query(QStringLiteral("SELECT ") + QString::fromLatin1(columns)
            + QStringLiteral(" FROM tbl_TempItemLedger ORDER BY rowid"));
        while (st.Step())
            for (int i = 0; i < st.ColumnCount(); ++i)
                out += st.Column(i).ToText() + (i + 1 < st.ColumnCount() ? u'|' : u'\n');
        return out;
    }
    static QString Six(double v) { return QString::number(v, 'f', 6); }

    const QDate yearStart { 2026, 4, 1 }, yearEnd { 2027, 3, 31 };
    int64_t serial_ = 0;
};

// Over a generated year of fractional purchases, returns and sales: every item's closing stock is
// its opening plus what came in less what went out, the same from any From date, and the same as
// the year-end stock query, the raw item stock and the stock ledger.
TEST_F(ItemLedgerFillTest, ClosingStockIsTheSameByEveryRoad)
{
    QRandomGenerator random(64);
    const int64_t items = 6;
    for (int64_t c = 3; c <= items; ++c)
        Db().Execute(QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name) VALUES (?, ?)"), c,
            QStringLiteral("ITEM %1").arg(c));
    for (int64_t c = 1; c <= items; ++c)
        Opening(c, random.bounded(1000) / 8.0);
    const char* types[] = { "PUR", "RPR", "SAL", "RSL" };
    Transaction tx(Db());
    for (int i = 0; i < 400; ++i)
        Line(types[random.bounded(4)], 1 + random.bounded(int(items - 1)),
            yearStart.addDays(random.bounded(365)), random.bounded(10000) / 1000.0);
    tx.Commit();
    // Item 6 has no movement at all.

    std::map<int64_t, double> expected;
    Statement st = Db().Query(
        QStringLiteral("SELECT s.Code, coalesce(s.OpQuantity, 0) + coalesce(s.TotPurchaseQty, 0) "
                       "+ coalesce(s.TotReturnSaleQty, 0) - coalesce(s.TotSaleQty, 0) - "
                       "coalesce(s.TotReturnPurchaseQty, 0), r.Quantity FROM "
                       "qry_CurrentStockFinal AS s JOIN qry_RawItemStock AS r ON r.ItemCode = s.Code"));
    while (st.Step()) {
        expected[st.Column(0).ToInt()] = st.Column(1).ToDouble();
        EXPECT_EQ(Six(st.Column(2).ToDouble()), Six(st.Column(1).ToDouble())) << st.Column(0).ToInt();
    }

    for (const QDate& from : { yearStart, QDate(2026, 9, 17) }) {
        SCOPED_TRACE(from.toString(Qt::ISODate).toStdString());
        ASSERT_TRUE(ItemLedgerFill::FillDateWise(Db(), from, yearEnd, Items()));
        // Opening + purchased - sold, row by row.
        std::map<int64_t, double> sums;
        Statement rows = Db().Query(QStringLiteral("SELECT ItemCode, max(OpStk) + sum(Purchased) - sum(Sold) "
                                                   "FROM tbl_TempItemLedger GROUP BY ItemCode"));
        while (rows.Step())
            sums[rows.Column(0).ToInt()] = rows.Column(1).ToDouble();
        const auto dateWise = Closing("DateWiseBalance");
        EXPECT_EQ(dateWise.size(), size_t(items - 1));
        for (const auto& [item, closing] : dateWise) {
            EXPECT_EQ(Six(closing), Six(expected[item])) << item;
            EXPECT_EQ(Six(sums[item]), Six(closing)) << item;
        }
        ASSERT_TRUE(ItemLedgerFill::FillLedger(Db(), from, yearEnd, Items()));
        const auto ledger = Closing("Balance");
        EXPECT_EQ(ledger.size(), size_t(items - 1));
        for (const auto& [item, closing] : ledger)
            EXPECT_EQ(Six(closing), Six(expected[item])) << item;
        // The item without movements is brought forward with its opening quantity.
        EXPECT_EQ(
            Six(Db().Scalar(QStringLiteral("SELECT OpStk FROM tbl_TempItemLedger WHERE ItemCode = ?"), items)
                    .ToDouble()),
            Six(expected[items]));
    }
}

// Both fills of one small year: the signs and marks of the returns, the opening kept to its
// decimals, the day's last row carrying its balance, the ledger's brought-forward and closing
// values.
TEST_F(ItemLedgerFillTest, RowsOfBothFills)
{
    Opening(Yarn, 10.5);
    Opening(Dye, 12.5);
    Db().Execute(QStringLiteral("UPDATE tbl_ItemMaster SET PurchaseRate = 2 WHERE Code IN (1, 2)"));
    Line("PUR", Yarn, QDate(2026, 3, 20), 1.25); // before From: in the opening
    Line("RPR", Yarn, QDate(2026, 3, 21), 0.25);
    Line("PUR", Yarn, QDate(2026, 4, 2), 3, Shah, QStringLiteral("P-1"));
    Line("SAL", Yarn, QDate(2026, 4, 2), 0.5, DSouza, QStringLiteral("S-1"));
    Line("RSL", Yarn, QDate(2026, 4, 3), 0.25, DSouza, QStringLiteral("S-1"));
    Line("RPR", Yarn, QDate(2026, 4, 4), 1, Shah, QStringLiteral("P-1"));

    ASSERT_TRUE(ItemLedgerFill::FillDateWise(Db(), yearStart, yearEnd, Items()));
    EXPECT_EQ(Rows("Date, Day, ItemName, PartyName, Purchased, Sold, Balance, OpStk, BalCarry, BillNo, "
                   "DateWiseBalance"),
        QStringLiteral(
            "2026-04-02|Thursday|YARN|D'SOUZA PRINTS|0|0.5|11|11.5|Stock Brought Forward...      11.5|S-1|\n"
            "2026-04-02|Thursday|YARN|SHAH MILLS|3|0|14|11.5|Stock Brought Forward...      11.5|P-1|14\n"
            "2026-04-03|Friday|YARN|(R)  D'SOUZA PRINTS|0.25|0|14.25|11.5|Stock Brought Forward...      "
            "11.5|S-1|14.25\n"
            "2026-04-04|Saturday|YARN|(R)  SHAH MILLS|0|1|13.25|11.5|Stock Brought Forward...      "
            "11.5|P-1|13.25\n"));

    ASSERT_TRUE(ItemLedgerFill::FillLedger(Db(), yearStart, yearEnd, Items()));
    EXPECT_EQ(Rows("Date, ItemName, PartyName, Purchased, Sold, Balance, OpStk, BalCarry, PurchaseRate, "
                   "BalanceAmount"),
        QStringLiteral("|DYE|||||12.5|Stock Brought Forward...      12.5|2|250000\n"
                       "2026-04-02|YARN|D'SOUZA PRINTS|0|0.5|11|11.5|Stock Brought Forward...      11.5||\n"
                       "2026-04-02|YARN|SHAH MILLS|3|0|14||||\n"
                       "2026-04-03|YARN|(RSL)  D'SOUZA PRINTS|0|-0.25|14.25||||\n"
                       "2026-04-04|YARN|(RPR)  SHAH MILLS|-1|0|13.25|||2|265000\n"));

    // An item without movements and without stock is left out; a period without movements gives
    // an empty table.
    Opening(Dye, 0);
    ItemLedgerFill::FillLedger(Db(), QDate(2026, 4, 5), yearEnd, Items());
    EXPECT_EQ(Rows("ItemName, OpStk"), QStringLiteral("YARN|13.25\n"));
    ItemLedgerFill::FillDateWise(Db(), QDate(2026, 4, 5), yearEnd, Items());
    EXPECT_EQ(Rows("ItemName"), QString());
}

// Chosen names are bound, quotes and all; an empty choice leaves the table as it was.
TEST_F(ItemLedgerFillTest, SelectedAndNotSelectedItems)
{
    Db().Execute(QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name) VALUES (3, 'D''Souza Twill')"));
    for (int64_t item : { Yarn, Dye, int64_t(3) })
        Line("PUR", item, QDate(2026, 5, 1), 1);
    auto names = [&] {
        QStringList out;
        Statement st = Db().Query(QStringLiteral("SELECT ItemName FROM tbl_TempItemLedger ORDER BY rowid"));
        while (st.Step())
            out << st.Column(0).ToText();
        return out;
    };
    const Items selected = ChosenNames(
        { QStringLiteral("D'Souza Twill"), QStringLiteral("yarn") }, QStringLiteral("Selected"));
    const Items others = ChosenNames(
        { QStringLiteral("D'Souza Twill"), QStringLiteral("YARN") }, QStringLiteral("NotSelected"));
    for (auto fill : { &ItemLedgerFill::FillDateWise, &ItemLedgerFill::FillLedger }) {
        ASSERT_TRUE(fill(Db(), yearStart, yearEnd, selected));
        EXPECT_EQ(names(), (QStringList { "D'Souza Twill", "YARN" }));
        ASSERT_TRUE(fill(Db(), yearStart, yearEnd, others));
        EXPECT_EQ(names(), QStringList { "DYE" });
        EXPECT_FALSE(fill(Db(), yearStart, yearEnd, ChosenNames({}, QStringLiteral("Selected"))));
        EXPECT_EQ(names(), QStringList { "DYE" });
    }
}

} // namespace
