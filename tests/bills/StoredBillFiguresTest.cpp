// Bills whose figures have more places than the boxes and cells that show them (a quantity made
// from a dispatch, an amount typed to the paisa's fraction) show them as stored, and an Update of
// a bill as loaded writes every row as it stood. One table over the bill windows.
#include "BillWindowTest.h"
#include "bills/PurchaseChallan.h"
#include "bills/RegisterBillsWindows.h"
#include "bills/frmChallanEntry.h"
#include "bills/frmPurchaseEntry.h"
#include "bills/frmSaleEntry.h"

#include <QTabWidget>

namespace {
namespace StoredBillFigures {

using P = MasterFormProtocol;

const QDate On(2026, 5, 10);
constexpr int64_t Party = 20, Tds = 30, Vat = 31, AVat = 32, Grey = 5;

// One line of 200.0005 of GREY at 3.125, whose amount is typed to the fourth place.
template <class Document> void OddLine(Document& d)
{
    // The line type is taken from the document's own Lines, so one function serves the sale bill,
    // the purchase bill and the challan.
    typename decltype(d.Lines)::value_type l;
    l.ItemCode = Grey;
    l.ItemName = QStringLiteral("GREY");
    l.Pieces = 12;
    l.Quantity = 200.0005;
    l.Rate = 3.125;
    // The product 200.0005 x 3.125 is 625.0015625, which is 625.0016 at four places.
    l.Amount = M("625.0016");
    l.RowNo = 1;
    d.Lines = { l };
    // This one line is the whole bill, so its amount is also the sub-total.
    d.BasicAmt = l.Amount;
}

// The window of type W shown and active, its bills browsed from the first.
template <class W> W& Browsed()
{
    W& w = Forms::Get<W>();
    w.show();
    QApplication::setActiveWindow(&w);
    // Loads the first stored bill into the boxes, so the case's Store must have run before.
    w.Protocol().cmd[P::First]->click();
    return w;
}

QString Cell(const FlexGrid* g, int column)
{
    // Row 1 is the first line of the bill, and the only one, since OddLine stores just one.
    return g->TextMatrix(1, column);
}

// One row of the table. Store writes the bill, Show opens its window and gives the texts of the
// chosen boxes and cells, and Shown holds the texts expected, in the order in which Show lists
// them. Header and Lines name the two tables compared before and after the Update.
struct BillCase {
    const char* Name;
    const char *Header, *Lines;
    std::function<void(const Database&)> Store;
    // The window showing the bill: its protocol and the texts of the odd figures.
    std::function<std::pair<MasterFormProtocol*, QStringList>()> Show;
    QStringList Shown;
};

std::vector<BillCase> Cases()
{
    return {
        { "credit sale bill", "tbl_SalMan", "tbl_SalTrn",
            [](const Database& db) {
                SaleBill b;
                b.BillKind = SaleBill::Kind::Credit;
                b.Date = b.ChlDt = b.OrdDt = b.LRDt = On;
                b.CompanyFolder = State().Company.CompanyFolderName;
                b.BVNo = QStringLiteral("S-1");
                b.AccCode = Party;
                b.BookCode = SaleBill::SalesBook;
                OddLine(b);
                b.Lines[0].DamageQty = 0.125;
                // Replaces OddLine's quantity but leaves the amount at 625.0016. As 40.125 x 3.125
                // is about 125.39, an Update that worked the amount out again from the line would
                // change the stored row.
                b.Lines[0].Quantity = 40.125;
                b.STCode = Vat;
                b.STPer = 2.125;
                b.STAmt = SaleBill::PercentAmount(b.SalesTaxBase(), b.STPer);
                b.TDSCode = Tds;
                b.TDSAmt = M("5.4733");
                b.OctroiAmt = M("2.4326");
                b.FreightAmt = M("10.125");
                b.DisAmt = M("1.125");
                b.AddLess = M("0.0625");
                b.RecalcBillTotal();
                b.SaveNew(db);
            },
            [] {
                // The kind is set before the window is fetched and browsed, so that it is already
                // in place when First looks for a bill.
                State().Params.SaleEntryKind = QStringLiteral("Credit");
                frmSaleEntry& f = Browsed<frmSaleEntry>();
                return std::pair { &f.Protocol(),
                    QStringList { f.txtSTPer->text(), f.txtTDSAmt->text(), f.txtOctroiAmt->text(),
                        f.txtFreightAmt->text(), f.txtDisAmt->text(), f.txtAddLess->text(),
                        f.txtBasicAmt->text(), Cell(f.MSHFlexGrid1, 7), Cell(f.MSHFlexGrid1, 8) } };
            },
            { "2.125", "5.4733", "2.4326", "10.125", "1.125", "0.0625", "625.0016", "0.125", "40.125" } },
        { "purchase bill", "tbl_PurMan", "tbl_PurTrn",
            [](const Database& db) {
                PurchaseBill b;
                b.BillKind = PurchaseBill::Kind::Pur;
                b.Date = b.ChlDt = b.OrdDt = b.LRDt = On;
                b.BVNo = QStringLiteral("P-1");
                b.AccCode = Party;
                b.BookCode = PurchaseBill::PurchaseBook;
                OddLine(b);
                b.Lines[0].ItmWt = 1.5005;
                b.STCode = Vat;
                b.STPer = 2.125;
                // 2.125 % of 625.0016 is 13.28, taken as a whole 13.
                b.STAmt = PurchaseBill::TaxAmount(b.BasicAmt, b.STPer);
                b.ASTCode = AVat;
                b.ASTAmt = M("1.0625");
                b.TDSCode = Tds;
                b.TDSAmt = M("2.5625");
                b.FreightAmt = M("10.125");
                b.DisAmt = M("1.125");
                // Unlike the sale bill's, this total keeps its fraction: 625.0016 + 13 + 1.0625 -
                // 2.5625 + 10.125 - 1.125 = 645.5016.
                b.RecalcBillTotal();
                b.SaveNew(db);
            },
            [] {
                State().Params.PurchaseEntryKind = QStringLiteral("Pur");
                State().Params.PurchaseCashOrCredit = QStringLiteral("Credit");
                frmPurchaseEntry& f = Browsed<frmPurchaseEntry>();
                return std::pair { &f.Protocol(),
                    QStringList { f.txtBillAmtSub->text(), f.txtStPer->text(), f.txtAStAmt->text(),
                        f.txtTDSAmt->text(), f.txtFreightAmt->text(), f.txtDisAmt->text(),
                        f.txtBillAmtTot->text(), Cell(f.MSHFlexGrid1, 5), Cell(f.MSHFlexGrid1, 6),
                        Cell(f.MSHFlexGrid1, 7), Cell(f.MSHFlexGrid1, 8) } };
            },
            { "625.0016", "2.125", "1.0625", "2.5625", "10.125", "1.125", "645.5016", "1.5005", "200.0005",
                "3.125", "625.0016" } },
        { "purchase challan", "tbl_ChallanMan", "tbl_ChallanTrn",
            [](const Database& db) {
                PurchaseChallan c;
                c.Date = c.ChlDt = c.OrdDt = c.LRDt = On;
                c.BVNo = QStringLiteral("C-1");
                c.AccCode = Party;
                OddLine(c);
                c.STCode = Vat;
                c.STPer = 2.125;
                c.STAmt = PurchaseChallan::TaxAmount(c.BasicAmt, c.STPer);
                c.FreightAmt = M("10.125");
                c.AddLess = M("0.0625");
                // With the VAT again a whole 13, the total is 625.0016 + 13 + 10.125 + 0.0625 =
                // 648.1891.
                c.RecalcBillTotal();
                c.SaveNew(db);
            },
            [] {
                frmChallanEntry& f = Browsed<frmChallanEntry>();
                return std::pair { &f.Protocol(),
                    QStringList { f.txtBillAmtSub->text(), f.txtStPer->text(), f.txtFreightAmt->text(),
                        f.txtAddLess->text(), f.txtBillAmtTot->text(), Cell(f.MSHFlexGrid1, 6),
                        Cell(f.MSHFlexGrid1, 7) } };
            },
            { "625.0016", "2.125", "10.125", "0.0625", "648.1891", "200.0005", "3.125" } },
    };
}

// The base is given the sale window, but each case fetches its own window through Browsed.
class StoredBillFiguresTest : public BillWindowTest<frmSaleEntry> {
protected:
    void SetUp() override
    {
        BillWindowTest::SetUp();
        PurchaseAccounts();
        Item(Grey, QStringLiteral("GREY"));
        RegisterBillsWindows();
    }
};

TEST_F(StoredBillFiguresTest, ABillLoadedAndUpdatedUnchangedKeepsEveryStoredFigure)
{
    for (const BillCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        c.Store(Db());
        // Taken after Store and before the window opens, so that a change made by merely showing
        // the bill would be caught as well.
        const QString stored = BillTables(c.Header, c.Lines);
        const auto [protocol, shown] = c.Show();
        // Joined into one text, the figures are compared in number and order too, and a failure
        // prints the whole row.
        EXPECT_EQ(shown.join(u'|').toStdString(), c.Shown.join(u'|').toStdString());
        // Drops whatever was told while the bill was browsed, so that the texts checked below come
        // from the Update alone.
        dialogs->Clear();
        // The answer is queued before the click, because the question is asked and answered while
        // the click runs.
        dialogs->Answer(MsgResult::Yes);
        protocol->cmd[P::Update]->click();
        // The question must be the only text: a refusal would leave the tables unchanged too, and
        // the comparison below would then prove nothing.
        EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are You Sure..?") });
        EXPECT_EQ(BillTables(c.Header, c.Lines).toStdString(), stored.toStdString());
        // Closes the case's window before the next one opens. The protocol pointer belongs to that
        // window and must not be used after this.
        Forms::Reset();
    }
}

} // namespace StoredBillFigures
} // namespace
