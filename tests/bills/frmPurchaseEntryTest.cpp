#include "BillStandIns.h"
#include "BillWindowTest.h"
#include "MainWindowArea.h"
#include "QueryRows.h"
#include "RacedForm.h"

#include "bills/RegisterBillsWindows.h"
#include "bills/frmPurchaseEntry.h"
#include "common/DrillDown.h"
#include "common/FormHelpers.h"
#include "common/ItemDetailsPanel.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Recordset.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using namespace BillStandIns;

using P = MasterFormProtocol;
using PurchaseEntryKind = PurchaseBill::Kind;

// Stands for the search panel, a drill-down opener.
class frmSearchPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    frmSearchPanel() { setObjectName(QStringLiteral("frmSearchPanel")); }
    QString Tag;
};

constexpr int64_t PurchaseEntrySupplier = 20;
constexpr int64_t PurchaseEntryOtherSupplier = 21;
constexpr int64_t PurchaseEntryTdsAccount = 30;
constexpr int64_t PurchaseEntryVatAccount = 31;
constexpr int64_t PurchaseEntryAVatAccount = 32;
constexpr int64_t PurchaseEntryExpenses = 40;

class PurchaseEntryTest : public BillWindowTest<frmPurchaseEntry> {
protected:
    void SetUp() override
    {
        BillWindowTest::SetUp();
        PurchaseAccounts();
        Item(5, QStringLiteral("GREY"), 0, 0, 12.5);
        Item(6, QStringLiteral("WHITE"));
        Forms::RegisterFactory(
            QStringLiteral("frmPurchaseEntry"), [] { return &Forms::Get<frmPurchaseEntry>(); });
    }
    frmPurchaseEntry& Open(const char* kind = "Pur", const char* cashOrCredit = "Credit")
    {
        State().Params.PurchaseEntryKind = QString::fromLatin1(kind);
        State().Params.PurchaseCashOrCredit = QString::fromLatin1(cashOrCredit);
        return Show();
    }
    // Picks the item and types a line into the boxes, then saves it (No to "Add Another Item?").
    static void AddLine(frmPurchaseEntry& f, int64_t item, const char* qty, const char* rate)
    {
        f.SSTab1->setCurrentIndex(0);
        if (f.Lines->cmdTrnNew->isEnabled())
            f.Lines->cmdTrnNew->click();
        f.cmdGetItemName->click();
        Choose("PurchaseEntryItem", item);
        Type(f.txtQty, QString::fromLatin1(qty));
        Type(f.txtRate, QString::fromLatin1(rate));
        f.txtItmAmt->setFocus();
        f.Lines->cmdTrnSave->click();
    }
    // A bill typed in: the party, the number, the book of a general purchase and one line.
    static void TypeBill(
        frmPurchaseEntry& f, int64_t party, const char* number, const char* qty, const char* rate)
    {
        if (!f.IsCash()) {
            f.cmdGetPartyName->click();
            Choose("PurchaseEntry", party);
        }
        if (f.Kind() == PurchaseEntryKind::GenPur) {
            f.cmdGetBookName->click();
            Choose("PurchaseEntry", PurchaseEntryExpenses);
        }
        f.txtBillNo->setText(QString::fromLatin1(number));
        AddLine(f, 5, qty, rate);
    }
    // Bills stored through the document, each of one line of `amount`.
    void Stored(PurchaseEntryKind kind, const QString& number, int64_t party, Money amount, Money tds = {})
    {
        PurchaseBill b;
        b.BillKind = kind;
        b.Date = QDate(2026, 5, 10);
        b.ChlDt = b.OrdDt = b.LRDt = b.Date;
        b.BVNo = number;
        b.AccCode = party;
        b.BookCode = kind == PurchaseEntryKind::GenPur ? PurchaseEntryExpenses : PurchaseBill::PurchaseBook;
        if (!tds.IsZero()) {
            b.TDSCode = PurchaseEntryTdsAccount;
            b.TDSAmt = tds;
        }
        OneGreyLine(b, amount, 1);
        b.SaveNew(Db());
    }
    void Payment(int64_t srNo, const QString& type)
    {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, "
                           "BillNo, RecPayAmount, RecPaySrNo, RecPayType) VALUES (?, 20, ?, 'X', 10, 1, "
                           "'CEP')"),
            srNo, type);
    }
    QString Tables() { return BillTables("tbl_PurMan", "tbl_PurTrn"); }
    static PurchaseBill::Line ReceiptLine(
        int64_t item, const char* name, const char* lot, double qty, double rate)
    {
        PurchaseBill::Line l;
        l.ItemCode = item;
        l.ItemName = QString::fromLatin1(name);
        l.Description = QString::fromLatin1(lot);
        l.Quantity = qty;
        l.Rate = rate;
        l.Amount = Money::FromDouble(qty * rate);
        return l;
    }
};

// Each kind opens with its caption, type, book label and proposals; Enter on the date goes to the
// party, or for a cash purchase to the item.
TEST_F(PurchaseEntryTest, EachKindOpensAsItsTableSays)
{
    RegisterBillsWindows();
    EXPECT_TRUE(Forms::HasFactory(QStringLiteral("frmPurchaseEntry")));
    struct Case {
        const char* kind;
        const char* cashOrCredit;
        const char* caption;
        const char* type;
        const char* bookLabel;
        const char* book;
        const char* party;
        bool dateToItem;
    } cases[] = {
        { "Pur", "Credit", "Purchase Entry", "PUR", "Book Code :", "PURCHASE A/C", "", false },
        { "Pur", "Cash", "Purchase Entry", "PUR", "Book Code :", "PURCHASE A/C", "CASH", true },
        { "GenPur", "Cash", "General Purchase Entry", "GPR", "Expense Code :", "", "", false },
        { "ReturnPurchase", "", "Return Purchase Entry", "RPR", "Book Code :", "PURCHASE A/C", "", false },
    };
    for (const Case& c : cases) {
        frmPurchaseEntry& f = Open(c.kind, c.cashOrCredit);
        EXPECT_EQ(f.windowTitle(), QString::fromLatin1(c.caption)) << c.kind;
        EXPECT_EQ(f.lblTitle->text(), QString::fromLatin1(c.caption)) << c.kind;
        EXPECT_EQ(f.txtType->text(), QString::fromLatin1(c.type)) << c.kind;
        EXPECT_EQ(f.lblBookExpCode->text(), QString::fromLatin1(c.bookLabel)) << c.kind;
        EXPECT_EQ(f.txtBookName->text(), QString::fromLatin1(c.book)) << c.kind;
        EXPECT_EQ(f.txtPartyName->text(), QString::fromLatin1(c.party)) << c.kind;
        EXPECT_EQ(f.txtInvDocTypeCode->text(), QStringLiteral("1"));
        EXPECT_EQ(f.txtInvDocTypeName->text(), QStringLiteral("INVOICE"));
        EXPECT_EQ(f.dtBillDt->Value(), QDate(2026, 6, 15));
        EXPECT_EQ(f.Label73->text(), QString());
        for (int i = 0; i <= P::Search; ++i)
            EXPECT_EQ(f.Protocol().cmd[size_t(i)]->isEnabled(), i == P::Save || i == P::Refresh) << i;
        EXPECT_TRUE(f.Lines->cmdTrnSave->isEnabled());
        EXPECT_FALSE(f.Lines->cmdTrnNew->isEnabled());
        f.dtBillDt->Editor()->setFocus();
        Enter(f.dtBillDt->Editor());
        EXPECT_EQ(Focused(), c.dateToItem ? static_cast<QWidget*>(f.cmdGetItemName) : f.cmdGetPartyName)
            << c.kind;
        dialogs->Answer(MsgResult::Yes); // the new bill is left unsaved
        Close(f);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(Forms::IsLoaded<frmPurchaseEntry>()) << c.kind;
    }
    // The book's balance shows unformatted.
    Posted(3, Money::Rupees(1180), {});
    frmPurchaseEntry& f = Open();
    EXPECT_EQ(f.txtBookCurBal->text(), QStringLiteral("1180"));
    EXPECT_EQ(f.lblBookStatus->text(), QStringLiteral("Debit"));
}

// The party's balance shows whole in its box, the largest an amount can be too.
// A line whose pieces or amount the grid cannot hold is refused when it is saved or updated:
// the range message, and the grid and its totals stay as they were (the totals threw out of the
// button, which ends the program).
TEST_F(PurchaseEntryTest, ALineWithFiguresBeyondWhatIsStoredIsRefusedAndTheGridKept)
{
    frmPurchaseEntry& f = Open();
    AddLine(f, 5, "2", "3");
    ASSERT_EQ(f.Lines->LineCount(), 1);
    const QString pieces = f.txtPiecesTot->text(), amount = f.txtAmtTot->text();
    const std::tuple<QLineEdit*, const char*, QString> cases[] = {
        { f.txtPieces, "12345678901234567890", WholeRangeError().Message() },
        { f.txtItmAmt, "99999999999999999999", MoneyRangeError().Message() },
    };
    for (const auto& [box, typed, message] : cases) {
        // The refused figures of the line before are dropped after a question.
        dialogs->Answer(MsgResult::Yes);
        if (f.Lines->cmdTrnNew->isEnabled())
            f.Lines->cmdTrnNew->click();
        f.cmdGetItemName->click();
        Choose("PurchaseEntryItem", 6);
        Type(f.txtQty, QStringLiteral("1"));
        Type(f.txtRate, QStringLiteral("1"));
        Type(f.txtItmAmt, QStringLiteral("1"));
        box->setText(QString::fromLatin1(typed));
        dialogs->Clear();
        f.Lines->cmdTrnSave->click();
        EXPECT_EQ(dialogs->Texts(), QStringList { message }) << typed;
        EXPECT_EQ(f.Lines->LineCount(), 1) << typed;
        EXPECT_EQ(f.txtPiecesTot->text(), pieces) << typed;
        EXPECT_EQ(f.txtAmtTot->text(), amount) << typed;
        // The same figure as an update of the line keeps the line as it was. The line typed is
        // let go first.
        dialogs->Answer(MsgResult::Yes);
        f.Lines->cmdTrnRefresh->click();
        EXPECT_EQ(dialogs->PendingAnswers(), 0u) << typed;
        f.MSHFlexGrid1->SetCurrentCell(1, 2);
        f.Lines->SelectRow(1);
        box->setText(QString::fromLatin1(typed));
        dialogs->Clear();
        f.Lines->cmdTrnUpdate->click();
        EXPECT_EQ(dialogs->Texts(), QStringList { message }) << typed;
        EXPECT_EQ(f.MSHFlexGrid1->TextMatrix(1, 2), QStringLiteral("GREY")) << typed;
        EXPECT_EQ(f.txtPiecesTot->text(), pieces) << typed;
        EXPECT_EQ(f.txtAmtTot->text(), amount) << typed;
    }
}

TEST_F(PurchaseEntryTest, ALargeBalanceShowsWhole)
{
    Posted(PurchaseEntrySupplier, {}, M("92233720368547.75"));
    frmPurchaseEntry& f = Open("GenPur");
    f.cmdGetPartyName->setFocus();
    QTest::keyClick(f.cmdGetPartyName, Qt::Key_Return);
    Choose("PurchaseEntry", PurchaseEntrySupplier);
    EXPECT_EQ(f.txtPartyCurBal->text(), QStringLiteral("92233720368547.75"));
    EXPECT_TRUE(ShowsWholeText(f.txtPartyCurBal));
}

// A purchase bill's and a purchase return's book list opens on the purchase books; a general
// purchase's expense account is any account.
TEST_F(PurchaseEntryTest, TheBookListOpensOnTheBooks)
{
    const std::pair<const char*, const char*> cases[] = {
        { "Pur", "PurchaseEntryBookName" },
        { "ReturnPurchase", "PurchaseEntryBookName" },
        { "GenPur", "PurchaseEntry" },
    };
    for (const auto& [kind, list] : cases) {
        frmPurchaseEntry& f = Open(kind);
        f.cmdGetBookName->click();
        EXPECT_EQ(State().Params.LookupKind, QString::fromLatin1(list)) << kind;
        Choose(list, PurchaseEntryExpenses);
        EXPECT_EQ(f.txtBookCode->text(), QStringLiteral("40")) << kind;
        EXPECT_EQ(Focused(), f.txtBillNo) << kind;
        Forms::Reset();
    }
}

TEST_F(PurchaseEntryTest, LookupAnswersFillTheHeaderAndMoveTheFocus)
{
    Posted(PurchaseEntrySupplier, {}, M("350.50"));
    Account(25, QStringLiteral("AGENT ONE"));
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_InvoiceDocumentTypeMaster (Code, Name) VALUES (4, 'DEBIT NOTE')"));
    frmPurchaseEntry& f = Open("GenPur");

    f.cmdGetBookName->click();
    EXPECT_EQ(State().Params.LookupKind, QStringLiteral("PurchaseEntry"));
    EXPECT_EQ(f.LookupTarget, QStringLiteral("BookName"));
    f.txtBillNo->setFocus();
    EXPECT_TRUE(Lookup::Skip(QStringLiteral("PurchaseEntry"))); // the book stays to be picked
    EXPECT_EQ(Focused(), f.txtBillNo);
    f.cmdGetBookName->setFocus();
    Choose("PurchaseEntry", PurchaseEntryExpenses);
    EXPECT_EQ(f.txtBookCode->text(), QStringLiteral("40"));
    EXPECT_EQ(f.txtBookName->text(), QStringLiteral("JOB CHARGES"));
    EXPECT_EQ(f.lblBookStatus->text(), QStringLiteral("Nill"));
    EXPECT_EQ(Focused(), f.txtBillNo);
    EXPECT_EQ(State().Params.LookupKind, QString());

    f.cmdGetPartyName->click();
    Choose("PurchaseEntry", PurchaseEntrySupplier);
    EXPECT_EQ(f.txtPartyName->text(), QStringLiteral("SUPPLIER ONE"));
    EXPECT_EQ(f.txtPartyCurBal->text(), QStringLiteral("350.5"));
    EXPECT_EQ(f.lblPartyStatus->text(), QStringLiteral("Credit"));
    EXPECT_EQ(Focused(), f.cmdGetItemName);

    f.cmdGetAgentName->click();
    Choose("PurchaseEntry", 25);
    EXPECT_EQ(f.txtAgentName->text(), QStringLiteral("AGENT ONE"));
    EXPECT_EQ(f.txtAgentCurBal->text(), QStringLiteral("0"));
    f.cmdGetAgentName->click();
    EXPECT_TRUE(Lookup::Skip(QStringLiteral("PurchaseEntry")));
    EXPECT_EQ(Focused(), f.cmdGetItemName);
    f.cmdClearAgent->click();
    EXPECT_EQ(f.txtAgentCode->text(), QString());
    EXPECT_EQ(f.txtAgentName->text(), QString());
    EXPECT_EQ(f.txtAgentCurBal->text(), QStringLiteral("0"));
    EXPECT_EQ(f.lblAgentStatus->text(), QString());

    // The tax and TDS accounts, picked or skipped, lead to their percents.
    f.SSTab1->setCurrentIndex(1);
    struct Case {
        QPushButton* button;
        const char* kind;
        int64_t code;
        QLineEdit* codeBox;
        QLineEdit* percent;
    } cases[] = {
        { f.cmdGetSTName, "PurchaseEntry", PurchaseEntryVatAccount, f.txtPurchaseTaxCode, f.txtStPer },
        { f.cmdGetASTName, "PurchaseEntry", PurchaseEntryAVatAccount, f.txtPurchaseATaxCode, f.txtAStPer },
        { f.cmdTDSName, "PurchaseEntryTDSName", PurchaseEntryTdsAccount, f.txtTDSCode, f.txtTDSPer },
    };
    for (const Case& c : cases) {
        c.button->click();
        EXPECT_EQ(State().Params.LookupKind, QString::fromLatin1(c.kind));
        f.txtFreightAmt->setFocus();
        EXPECT_TRUE(Lookup::Skip(QString::fromLatin1(c.kind)));
        EXPECT_EQ(Focused(), c.percent) << c.kind;
        f.txtFreightAmt->setFocus();
        Choose(c.kind, c.code);
        EXPECT_EQ(c.codeBox->text(), QString::number(c.code));
        EXPECT_EQ(Focused(), c.percent);
    }
    EXPECT_EQ(f.txtTDSName->text(), QStringLiteral("TDS PAYABLE"));
    EXPECT_EQ(f.txtPurchaseATaxName->text(), QStringLiteral("A VAT INPUT"));

    // The document type and the narrations are written by the list itself.
    f.SSTab1->setCurrentIndex(0);
    f.cmdGetInvDocTypeName->click();
    EXPECT_EQ(State().Params.LookupKind, QStringLiteral("InvDocTypePurEntry"));
    Lookup::Choice type;
    type.Code = QStringLiteral("4");
    type.Name = QStringLiteral("DEBIT NOTE");
    ASSERT_TRUE(Lookup::Deliver(QStringLiteral("InvDocTypePurEntry"), type));
    EXPECT_EQ(f.txtInvDocTypeCode->text(), QStringLiteral("4"));
    EXPECT_EQ(f.txtInvDocTypeName->text(), QStringLiteral("DEBIT NOTE"));
    EXPECT_EQ(Focused(), f.dtBillDt->Editor());
    EXPECT_EQ(f.LookupTarget, QStringLiteral("TDSName")); // unchanged by the type
    Lookup::Choice n;
    n.Name = QStringLiteral("BY HAND");
    f.cmdNarrationDescription->click();
    ASSERT_TRUE(Lookup::Deliver(QStringLiteral("NarrationPurchaseEntryDescription"), n));
    EXPECT_EQ(f.txtDescription->text(), QStringLiteral("BY HAND"));
    ASSERT_TRUE(Lookup::Deliver(QStringLiteral("NarrationPurchaseEntryLRNo"), n));
    ASSERT_TRUE(Lookup::Deliver(QStringLiteral("NarrationPurchaseEntryTransporter"), n));
    EXPECT_EQ(f.txtLRNo->text(), QStringLiteral("BY HAND"));
    EXPECT_EQ(f.txtTpt->text(), QStringLiteral("BY HAND"));
}

// Lines through the boxes: the proposed and last rates, the keyboard, the amount, totals and
// sub-total, corrections and deletes with their renumbering.
TEST_F(PurchaseEntryTest, LinesAreAddedCorrectedAndDeleted)
{
    Stored(PurchaseEntryKind::Pur, QStringLiteral("OLD"), PurchaseEntrySupplier, Money::Rupees(11));
    Stored(PurchaseEntryKind::GenPur, QStringLiteral("OLDG"), PurchaseEntrySupplier, Money::Rupees(99));
    frmPurchaseEntry& f = Open();
    Click(f, P::New);
    EXPECT_EQ(Focused(), f.cmdGetBookName);

    // Without a party no last rate is looked for.
    f.cmdGetItemName->click();
    EXPECT_EQ(State().Params.LookupKind, QStringLiteral("PurchaseEntryItem"));
    Choose("PurchaseEntryItem", 5);
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("12.50"));
    EXPECT_EQ(f.Label73->text(), QString());
    EXPECT_EQ(Focused(), f.txtPieces);

    f.cmdGetPartyName->click();
    Choose("PurchaseEntry", PurchaseEntrySupplier);
    f.cmdGetItemName->click();
    f.txtItmName->clear();
    Choose("PurchaseEntryItem", 5);
    EXPECT_EQ(f.Label73->text(), QStringLiteral("Last Purchase Rate : 11"));

    QTest::keyClicks(f.txtPieces, QStringLiteral("3"));
    Enter(f.txtPieces);
    EXPECT_EQ(f.txtPieces->text(), QStringLiteral("3"));
    EXPECT_EQ(Focused(), f.txtItmWt);
    QTest::keyClicks(f.txtItmWt, QStringLiteral("1.5"));
    Enter(f.txtItmWt);
    EXPECT_EQ(f.txtItmWt->text(), QStringLiteral("1.500"));
    QTest::keyClicks(f.txtQty, QStringLiteral("2.5"));
    Enter(f.txtQty);
    EXPECT_EQ(f.txtQty->text(), QStringLiteral("2.500"));
    EXPECT_EQ(f.txtItmAmt->text(), QStringLiteral("31.25")); // at the proposed rate
    EXPECT_EQ(Focused(), f.txtRate);
    f.txtRate->selectAll();
    QTest::keyClicks(f.txtRate, QStringLiteral("10"));
    Enter(f.txtRate);
    EXPECT_EQ(f.txtItmAmt->text(), QStringLiteral("25.00"));
    EXPECT_EQ(f.Label73->text(), QString()); // a typed rate
    Enter(f.txtItmAmt);
    EXPECT_EQ(Focused(), f.txtDescription);
    QTest::keyClicks(f.txtDescription, QStringLiteral("LOT 7 "));
    Enter(f.txtDescription);
    EXPECT_EQ(Focused(), f.Lines->cmdTrnSave);

    dialogs->Answer(MsgResult::Yes);
    f.Lines->cmdTrnSave->click();
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Add Another Item?"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Save Transaction"));
    EXPECT_EQ(Focused(), f.cmdGetItemName);
    FlexGrid* g = f.MSHFlexGrid1;
    const QStringList titles { "", "Code", "Name", "Description", "Pieces", "ItemWt", "Quantity", "Rate",
        "Amount", "RowNo" };
    for (int c = 0; c < titles.size(); ++c)
        EXPECT_EQ(g->TextMatrix(0, c), titles[c]);
    const QStringList first { "", "5", "GREY", "LOT 7 ", "3", "1.500", "2.500", "10.00", "25.00", "1" };
    for (int c = 1; c < first.size(); ++c)
        EXPECT_EQ(g->TextMatrix(1, c), first[c]) << c;

    // Rules of a line.
    f.Lines->cmdTrnNew->click();
    EXPECT_EQ(Focused(), f.cmdGetItemName);
    f.txtQty->clear();
    f.txtItmAmt->clear();
    f.Lines->cmdTrnSave->click();
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral(
            "Quantity Not Entered...\r\n\nItem Amount Not Entered...\r\n\nItem Not Entered...\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Purchase Entry (Items)"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(g->Rows(), 2);

    AddLine(f, 6, "4", "0.1");
    // No to "Add Another Item?": on to the TDS account on the second tab.
    EXPECT_EQ(f.SSTab1->currentIndex(), 1);
    EXPECT_EQ(Focused(), f.cmdTDSName);
    AddLine(f, 5, "1", "1000");
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(3, 9), QStringLiteral("3"));
    EXPECT_EQ(f.txtPiecesTot->text(), QStringLiteral("3"));
    EXPECT_EQ(f.txtQtyTot->text(), QStringLiteral("7.5"));
    EXPECT_EQ(f.txtAmtTot->text(), QStringLiteral("1025.4"));
    EXPECT_EQ(f.txtBillAmtSub->text(), QStringLiteral("1025.4"));
    EXPECT_EQ(f.txtBillAmtTot->text(), QStringLiteral("1025.40"));

    // A chosen line shows its weight and its own rate; updating keeps them and its number.
    f.SSTab1->setCurrentIndex(0);
    g->SetCurrentCell(1, 2);
    EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("***"));
    EXPECT_EQ(f.txtItmWt->text(), QStringLiteral("1.500"));
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("10.00"));
    Type(f.txtItmAmt, QStringLiteral("24"));
    f.Lines->cmdTrnUpdate->click();
    EXPECT_EQ(g->TextMatrix(1, 5), QStringLiteral("1.500"));
    EXPECT_EQ(g->TextMatrix(1, 8), QStringLiteral("24.00"));
    EXPECT_EQ(g->TextMatrix(1, 9), QStringLiteral("1"));
    EXPECT_EQ(f.txtBillAmtSub->text(), QStringLiteral("1024.4"));

    // Deleting line 2 of 3 renumbers the third.
    DeleteLine(f, 2);
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(2, 2), QStringLiteral("GREY"));
    EXPECT_EQ(g->TextMatrix(2, 9), QStringLiteral("2"));
    EXPECT_EQ(f.txtItmName->text(), QString());

    // Down to no line: totals "0", and the total falls back to the freight.
    f.SSTab1->setCurrentIndex(1);
    Type(f.txtFreightAmt, QStringLiteral("10"));
    f.SSTab1->setCurrentIndex(0);
    DeleteLine(f, 2);
    DeleteLine(f, 1);
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(0, 2), QStringLiteral("Name"));
    EXPECT_EQ(f.txtAmtTot->text(), QStringLiteral("0"));
    EXPECT_EQ(f.txtPiecesTot->text(), QStringLiteral("0"));
    EXPECT_EQ(f.txtBillAmtSub->text(), QStringLiteral("0"));
    EXPECT_EQ(f.txtBillAmtTot->text(), QStringLiteral("10.00"));
}

// The amount is worked out from the quantity and rate as the line keeps them: a stored 1.001 at
// 5.56 gave 5.57 beside 5.555 typed; the rate keeps its three places and the amount is
// 1.001 x 5.555.
TEST_F(PurchaseEntryTest, AStoredLineMultipliesOut)
{
    frmPurchaseEntry& f = Open();
    f.cmdGetItemName->click();
    Choose("PurchaseEntryItem", 5);
    Type(f.txtQty, QStringLiteral("1.001"));
    Type(f.txtRate, QStringLiteral("5.555"));
    f.txtItmAmt->setFocus();
    EXPECT_EQ(f.txtQty->text(), QStringLiteral("1.001"));
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("5.555"));
    EXPECT_EQ(f.txtItmAmt->text(), QStringLiteral("5.56"));
}

TEST_F(PurchaseEntryTest, PartyRatesNeedAParty)
{
    State().Company.CompanyRateFrom = QStringLiteral("AccItemRateMaster");
    PartyRate(PurchaseEntrySupplier, 5, 99, 14);
    frmPurchaseEntry& f = Open();
    f.txtRate->setText(QStringLiteral("3.00"));
    f.cmdGetItemName->click();
    Choose("PurchaseEntryItem", 5);
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("3.00")); // no party chosen: unchanged
    f.cmdGetPartyName->click();
    Choose("PurchaseEntry", PurchaseEntrySupplier);
    f.txtItmName->clear();
    Choose("PurchaseEntryItem", 5);
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("14.00"));
    Choose("PurchaseEntryItem", 6);
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("0.00"));
}

// The purchase side the same: a supplier's rate follows the supplier while the box holds it,
// whether or not the item is chosen again, and so does his last purchase rate; a typed rate stays,
// and so does a line's own rate chosen from the grid while the line keeps its item.
TEST_F(PurchaseEntryTest, APartysRateFollowsTheParty)
{
    State().Company.CompanyRateFrom = QStringLiteral("AccItemRateMaster");
    PartyRate(PurchaseEntrySupplier, 5, 99, 14);
    Stored(PurchaseEntryKind::Pur, QStringLiteral("OLD"), PurchaseEntryOtherSupplier, Money::Rupees(11));
    frmPurchaseEntry& f = Open();
    Click(f, P::New);
    const auto party = [&](int64_t code) {
        f.cmdGetPartyName->click();
        Choose("PurchaseEntry", code);
    };
    const auto grey = [&] {
        f.cmdGetItemName->click();
        Choose("PurchaseEntryItem", 5);
    };
    party(PurchaseEntrySupplier);
    grey();
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("14.00"));
    EXPECT_EQ(f.Label73->text(), QString());
    party(PurchaseEntryOtherSupplier);
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("0.00"));
    EXPECT_EQ(f.Label73->text(), QStringLiteral("Last Purchase Rate : 11"));
    grey();
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("0.00"));
    party(PurchaseEntrySupplier);
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("14.00"));
    EXPECT_EQ(f.Label73->text(), QString());
    Type(f.txtRate, QStringLiteral("13"));
    f.txtDescription->setFocus();
    party(PurchaseEntryOtherSupplier);
    grey();
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("13.00"));

    // A line taken and chosen again keeps its own rate, its item chosen again or another party;
    // a new line takes the party's rate again.
    Type(f.txtQty, QStringLiteral("2"));
    f.txtItmAmt->setFocus();
    f.Lines->cmdTrnSave->click();
    f.MSHFlexGrid1->SetCurrentCell(1, 2);
    ASSERT_EQ(f.txtRate->text(), QStringLiteral("13.00"));
    party(PurchaseEntrySupplier);
    grey();
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("13.00"));
    // Another item for the line: the rate was the other item's.
    f.cmdGetItemName->click();
    Choose("PurchaseEntryItem", 6);
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("0.00"));
    dialogs->Answer(MsgResult::Yes); // the changed line is dropped
    f.Lines->cmdTrnNew->click();
    grey();
    EXPECT_EQ(f.txtRate->text(), QStringLiteral("14.00"));
}

// The second tab: taxes from their percents, the TDS in two steps, the total to the paisa, a
// typed total until an amount changes, and a zero TDS letting go of its account.
TEST_F(PurchaseEntryTest, TaxesTdsAndTheTotal)
{
    frmPurchaseEntry& f = Open();
    AddLine(f, 5, "1", "1050");
    ASSERT_EQ(f.SSTab1->currentIndex(), 1);
    EXPECT_EQ(f.txtBillAmtSub->text(), QStringLiteral("1050"));

    Type(f.txtStPer, QStringLiteral("5"));
    Enter(f.txtStPer);
    EXPECT_EQ(f.txtStPer->text(), QStringLiteral("5.00"));
    EXPECT_EQ(f.txtStAmt->text(), QStringLiteral("52.00")); // 52.5 to the even rupee
    EXPECT_EQ(Focused(), f.txtStAmt);
    EXPECT_EQ(f.txtBillAmtTot->text(), QStringLiteral("1102.00"));
    Enter(f.txtStAmt);
    EXPECT_EQ(Focused(), f.cmdGetASTName);
    Type(f.txtAStPer, QStringLiteral("1"));
    Enter(f.txtAStPer);
    EXPECT_EQ(f.txtAStAmt->text(), QStringLiteral("10.00")); // 10.5 to the even rupee
    Enter(f.txtAStAmt);
    EXPECT_EQ(Focused(), f.txtBillAmtTot);
    Enter(f.txtBillAmtTot);
    EXPECT_EQ(Focused(), f.Protocol().cmd[P::Save]);

    // A line added later moves the sub-total, the taxes of the percents set and the total: the
    // taxes stayed at 52.00 and 10.00 beside their percents.
    AddLine(f, 6, "1", "100");
    EXPECT_EQ(f.txtStAmt->text(), QStringLiteral("58.00")); // 57.50 to the even rupee
    EXPECT_EQ(f.txtAStAmt->text(), QStringLiteral("12.00")); // 11.50 to the even rupee
    EXPECT_EQ(f.txtBillAmtTot->text(), QStringLiteral("1220.00"));

    // TDS 15 % of 1010: 151.50, then 152.
    frmPurchaseEntry& g = f;
    g.SSTab1->setCurrentIndex(0);
    g.MSHFlexGrid1->SetCurrentCell(2, 2);
    // An amount below 0 is typed whole and refused once the box is left, and by the line's
    // Update while it stands.
    Type(g.txtItmAmt, QStringLiteral("-40"));
    EXPECT_EQ(g.txtItmAmt->text(), QStringLiteral("-40"));
    dialogs->Clear();
    g.txtDescription->setFocus();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Amount Cannot Be Negative...") });
    EXPECT_EQ(Focused(), g.txtItmAmt);
    dialogs->Clear();
    g.Lines->cmdTrnUpdate->click();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Amount Cannot Be Negative...\r\n\n") });
    EXPECT_EQ(g.MSHFlexGrid1->TextMatrix(2, 8), QStringLiteral("100.00"));
    Type(g.txtItmAmt, QStringLiteral("40"));
    g.txtDescription->setFocus();
    g.Lines->cmdTrnUpdate->click();
    g.MSHFlexGrid1->SetCurrentCell(1, 2);
    Type(g.txtItmAmt, QStringLiteral("970"));
    g.Lines->cmdTrnUpdate->click();
    ASSERT_EQ(g.txtBillAmtSub->text(), QStringLiteral("1010"));
    g.SSTab1->setCurrentIndex(1);
    Type(g.txtTDSPer, QStringLiteral("15"));
    Enter(g.txtTDSPer);
    EXPECT_EQ(g.txtTDSAmt->text(), QStringLiteral("152.00"));
    EXPECT_EQ(Focused(), g.txtTDSAmt);
    // Letters never reach the boxes that filter their keys.
    Enter(g.txtTDSAmt);
    EXPECT_EQ(Focused(), g.txtFreightAmt);
    QTest::keyClicks(g.txtFreightAmt, QStringLiteral("1a0"));
    EXPECT_EQ(g.txtFreightAmt->text(), QStringLiteral("10"));
    Enter(g.txtFreightAmt);
    EXPECT_EQ(Focused(), g.txtDisAmt);
    QTest::keyClicks(g.txtDisAmt, QStringLiteral("5"));
    Enter(g.txtDisAmt);
    EXPECT_EQ(Focused(), g.cmdGetSTName);

    // Sub-total 1010, TDS 20, VAT 50, freight 10, discount 5 and no A-VAT: 1045.00.
    Type(g.txtTDSAmt, QStringLiteral("20"));
    Type(g.txtStAmt, QStringLiteral("50"));
    Type(g.txtAStAmt, QStringLiteral("0"));
    g.txtFreightAmt->setFocus();
    EXPECT_EQ(g.txtBillAmtTot->text(), QStringLiteral("1045.00"));
    // A typed total stands until an amount changes.
    Type(g.txtBillAmtTot, QStringLiteral("1000"));
    g.txtFreightAmt->setFocus();
    EXPECT_EQ(g.txtBillAmtTot->text(), QStringLiteral("1000.00"));
    Type(g.txtFreightAmt, QStringLiteral("11"));
    EXPECT_EQ(g.txtBillAmtTot->text(), QStringLiteral("1046.00"));

    // A TDS amount left at 0 clears the TDS account.
    g.cmdTDSName->click();
    Choose("PurchaseEntryTDSName", PurchaseEntryTdsAccount);
    Type(g.txtTDSAmt, QStringLiteral("0"));
    g.txtFreightAmt->setFocus();
    EXPECT_EQ(g.txtTDSCode->text(), QString());
    EXPECT_EQ(g.txtTDSName->text(), QString());
}

// A TDS or VAT amount typed over its percent's amount stands while the lines change and while the
// percent is passed through unchanged; a change of the percent itself works it out again.
TEST_F(PurchaseEntryTest, AnAmountTypedOverItsPercentStandsUntilThePercentChanges)
{
    frmPurchaseEntry& f = Open();
    AddLine(f, 5, "1", "1000");
    struct Case {
        QLineEdit* Percent;
        QLineEdit* Amount;
    };
    for (const Case& c : { Case { f.txtTDSPer, f.txtTDSAmt }, Case { f.txtStPer, f.txtStAmt } }) {
        SCOPED_TRACE(c.Amount->objectName().toStdString());
        f.SSTab1->setCurrentIndex(1);
        Type(c.Percent, QStringLiteral("2"));
        Enter(c.Percent);
        const int sub = f.txtBillAmtSub->text().toInt();
        ASSERT_EQ(c.Amount->text(), QString::number(sub * 2 / 100) + QStringLiteral(".00"));
        Type(c.Amount, QStringLiteral("26"));
        f.txtFreightAmt->setFocus();
        EXPECT_EQ(c.Amount->text(), QStringLiteral("26.00"));
        AddLine(f, 6, "1", "500");
        ASSERT_EQ(f.txtBillAmtSub->text(), QString::number(sub + 500));
        EXPECT_EQ(c.Amount->text(), QStringLiteral("26.00"));
        f.SSTab1->setCurrentIndex(1);
        c.Percent->setFocus();
        Enter(c.Percent);
        EXPECT_EQ(c.Amount->text(), QStringLiteral("26.00"));
        Type(c.Percent, QStringLiteral("3"));
        Enter(c.Percent);
        EXPECT_EQ(c.Amount->text(), QString::number((sub + 500) * 3 / 100) + QStringLiteral(".00"));
    }
}

// A TDS amount typed over its percent's amount and saved is the user's when the bill is opened
// again: it stands while the lines change, and is stored so, until its percent changes, as in a
// bill being entered. A stored amount that is its percent's own figure follows the lines.
TEST_F(PurchaseEntryTest, AnAmountTypedOverItsPercentStandsInTheBillOpenedAgain)
{
    PurchaseBill b;
    b.Date = b.ChlDt = b.OrdDt = b.LRDt = QDate(2026, 5, 10);
    b.BVNo = QStringLiteral("T-1");
    b.AccCode = PurchaseEntrySupplier;
    b.BookCode = PurchaseBill::PurchaseBook;
    b.TDSCode = PurchaseEntryTdsAccount;
    b.TDSPer = 2;
    b.TDSAmt = Money::Rupees(26); // typed over 2 % of 1000
    b.STCode = PurchaseEntryVatAccount;
    b.STPer = 5;
    b.STAmt = Money::Rupees(50); // 5 % of 1000
    OneGreyLine(b, Money::Rupees(1000), 1);
    b.SaveNew(Db());
    frmPurchaseEntry& f = Open();
    Click(f, P::First);
    f.SSTab1->setCurrentIndex(1);
    ASSERT_EQ(f.txtTDSAmt->text(), QStringLiteral("26.00"));
    ASSERT_EQ(f.txtStAmt->text(), QStringLiteral("50.00"));
    AddLine(f, 6, "1", "500");
    EXPECT_EQ(f.txtTDSAmt->text(), QStringLiteral("26.00"));
    EXPECT_EQ(f.txtStAmt->text(), QStringLiteral("75.00"));
    dialogs->Answer(MsgResult::Yes);
    Click(f, P::Update);
    EXPECT_EQ(QueryRows(Db(), QStringLiteral("SELECT TDSAmt, STAmt FROM tbl_PurMan")),
        QStringList { "260000|750000" });
    f.SSTab1->setCurrentIndex(1);
    Type(f.txtTDSPer, QStringLiteral("3"));
    Enter(f.txtTDSPer);
    EXPECT_EQ(f.txtTDSAmt->text(), QStringLiteral("45.00"));
}

// Every amount a percent works out is worked from the sub-total the lines give, whichever came
// first: each tax and the TDS, its percent typed before or after the line that completes the
// sub-total, or that line changed after Save, is stored as its formula worked by hand gives it
// (whole rupees, a half to the even one), and the total (not rounded) with it.
TEST_F(PurchaseEntryTest, APercentsAmountIsOneFigureWhateverTheOrderOfTyping)
{
    using F = frmPurchaseEntry;
    const auto account = [](QPushButton* F::*button, const char* kind, int64_t code) {
        return [=](F& f) {
            (f.*button)->click();
            Choose(kind, code);
        };
    };
    const std::vector<PercentCase> cases = {
        // 15 % of 1000 + 10 = 151.50, 152; 1010 - 152 = 858.
        { "TDS", &F::txtTDSPer, "15", nullptr, "30", "10", &F::txtTDSAmt, "TDSAmt", 152, "858",
            account(&F::cmdTDSName, "PurchaseEntryTDSName", PurchaseEntryTdsAccount) },
        // 5 % of 1000 + 50 = 52.50, 52; 1102.
        { "VAT", &F::txtStPer, "5", nullptr, "10", "50", &F::txtStAmt, "STAmt", 52, "1102",
            account(&F::cmdGetSTName, "PurchaseEntry", PurchaseEntryVatAccount) },
        // 1 % of 1000 + 50 = 10.50, 10; 1060.
        { "A-VAT", &F::txtAStPer, "1", nullptr, "150", "50", &F::txtAStAmt, "ASTAmt", 10, "1060",
            account(&F::cmdGetASTName, "PurchaseEntry", PurchaseEntryAVatAccount) },
    };
    PercentRoads roads;
    roads.NewBill = [](F& f, const char* number) { TypeBill(f, PurchaseEntrySupplier, number, "1", "1000"); };
    roads.AddSecondLine = [](F& f, const char* amount) { AddLine(f, 6, "1", amount); };
    roads.LineAmount = &F::txtItmAmt;
    // The taxes' percents of the bill before stay for the next: none here but the case's.
    roads.Percents = { &F::txtTDSPer, &F::txtStPer, &F::txtAStPer };
    roads.Away = [](F& f) -> QWidget* { return f.txtDueDays; };
    roads.Save = [](F& f) { Click(f, P::Save); };
    roads.Table = "tbl_PurMan";
    ExpectEachPercentInEveryOrder(Open(), roads, cases);
}

// A bill of each kind typed, saved, corrected and shown again: each moves its party's balance by
// its total; a TDS moves it back by the TDS.
TEST_F(PurchaseEntryTest, EachKindIsSavedAndMovesThePartysBalance)
{
    struct Case {
        const char* kind;
        const char* cashOrCredit;
        int64_t party;
        const char* number;
        int64_t serial;
        const char* tdsPer;
        QStringList rows;
        Money balance; // debit positive
    } cases[] = {
        { "Pur", "Credit", PurchaseEntrySupplier, "B-1", 1, nullptr, { "20>3 Cr 1180.00", "3>20 Dr 1180.00" },
            -Money::Rupees(1180) },
        { "Pur", "Cash", 1, "B-1", 2, nullptr, { "1>3 Cr 1180.00", "3>1 Dr 1180.00" }, -Money::Rupees(1180) },
        { "GenPur", "", PurchaseEntrySupplier, "B-2", 1, "2",
            { "20>40 Cr 1180.00", "40>20 Dr 1180.00", "20>30 Dr 24.00", "30>20 Cr 24.00" },
            -Money::Rupees(1180 + 1156) },
        { "ReturnPurchase", "", PurchaseEntrySupplier, "B-3", 1, nullptr,
            { "20>3 Dr 1180.00", "3>20 Cr 1180.00" }, -Money::Rupees(1180 + 1156 - 1180) },
    };
    for (const Case& c : cases) {
        frmPurchaseEntry& f = Open(c.kind, c.cashOrCredit);
        if (!f.Protocol().IsAddState())
            Click(f, P::New);
        TypeBill(f, c.party, c.number, "1", "1180");
        if (c.tdsPer) {
            f.cmdTDSName->click();
            Choose("PurchaseEntryTDSName", PurchaseEntryTdsAccount);
            Type(f.txtTDSPer, QString::fromLatin1(c.tdsPer));
            Enter(f.txtTDSPer);
        }
        dialogs->Clear();
        Click(f, P::Save);
        EXPECT_TRUE(dialogs->Texts().isEmpty()) << c.kind << dialogs->Texts().join(u' ').toStdString();
        EXPECT_EQ(f.txtSrNo->text(), QString::number(c.serial)) << c.kind;
        EXPECT_FALSE(f.Protocol().IsAddState());
        EXPECT_EQ(Focused(), f.Protocol().cmd[P::New]);
        EXPECT_EQ(f.SSTab1->currentIndex(), 0);
        EXPECT_EQ(Posted(c.serial, PurchaseBill::TypeOf(f.Kind())), c.rows) << c.kind;
        if (c.party == PurchaseEntrySupplier) {
            EXPECT_EQ(LedgerRows::CurrentBalance(Db(), PurchaseEntrySupplier).Amount, c.balance) << c.kind;
            EXPECT_EQ(f.txtPartyCurBal->text(), c.balance.Abs().ToText()) << c.kind;
        }
        Close(f);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The same number for the same party is refused in another book too.
    frmPurchaseEntry& f = Open("GenPur");
    Click(f, P::New);
    TypeBill(f, PurchaseEntrySupplier, "B-1", "1", "5");
    dialogs->Clear();
    Click(f, P::Save);
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("This Bill No. Already Exists For This Party...\r\n\n") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Purchase Entry"));
    f.cmdGetPartyName->click();
    Choose("PurchaseEntry", PurchaseEntryOtherSupplier);
    Click(f, P::Save);
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("2"));
}

TEST_F(PurchaseEntryTest, TwoFailingRulesShowInOneBoxBillNumberFirst)
{
    frmPurchaseEntry& f = Open();
    f.cmdGetPartyName->click();
    Choose("PurchaseEntry", PurchaseEntrySupplier);
    const QString before = Tables();
    Click(f, P::Save);
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("Bill No. Not Entered...\r\n\nTransactions Not Entered...\r\n\n") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Purchase Entry"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(Tables(), before);
    EXPECT_TRUE(f.Protocol().IsAddState());
}

// An update keeps the serial, the payments and the cleared mark; a typed total is shown as stored.
TEST_F(PurchaseEntryTest, UpdateKeepsTheSerialPaymentsAndClearedMark)
{
    Stored(PurchaseEntryKind::Pur, QStringLiteral("1"), PurchaseEntrySupplier, Money::Rupees(100));
    Stored(PurchaseEntryKind::Pur, QStringLiteral("2"), PurchaseEntrySupplier, Money::Rupees(200));
    Payment(2, QStringLiteral("PUR"));
    Db().Execute(QStringLiteral("UPDATE tbl_PurMan SET MarkOutStandingCleared = 'Yes' WHERE SrNo = 2"));
    frmPurchaseEntry& f = Open();
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("1"));
    Click(f, P::Last);
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("2"));
    f.cmdGetPartyName->click();
    Choose("PurchaseEntry", PurchaseEntryOtherSupplier);
    f.SSTab1->setCurrentIndex(1);
    Type(f.txtBillAmtTot, QStringLiteral("199.60"));
    UpdateAfterAsking(f, PurchaseEntryOtherSupplier, QStringLiteral("2"));
    EXPECT_EQ(f.txtBillAmtTot->text(), QStringLiteral("199.60"));
    EXPECT_EQ(f.txtPartyCurBal->text(), QStringLiteral("199.6"));
    EXPECT_EQ(LedgerRows::CurrentBalance(Db(), PurchaseEntrySupplier).Amount, -Money::Rupees(100));
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT MarkOutStandingCleared || AccCode FROM tbl_PurMan WHERE SrNo = 2"))
            .ToText(),
        QStringLiteral("Yes21"));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_OutStandingRecPay WHERE SalPurSrNo = 2")), 1);

    // Shown again later, the typed total stands; Next on the last bill says so and stays.
    Click(f, P::First);
    Click(f, P::Next);
    EXPECT_EQ(f.txtBillAmtTot->text(), QStringLiteral("199.60"));
    EXPECT_EQ(f.txtBillAmtSub->text(), QStringLiteral("200"));
    ExpectNextStaysOnTheLast(f, QStringLiteral("Purchase Entry"), QStringLiteral("2"));
}

// Delete asks, asks again when payments were made against the bill, and takes them with it; the
// first bill gives way to the next, a middle one to the one before, the only one to a new bill.
TEST_F(PurchaseEntryTest, DeletingAsksAboutPaymentsAndMovesOn)
{
    for (int i = 1; i <= 4; ++i)
        Stored(PurchaseEntryKind::Pur, QString::number(i), PurchaseEntrySupplier, Money::Rupees(10 * i));
    Stored(PurchaseEntryKind::GenPur, QStringLiteral("G1"), PurchaseEntrySupplier, Money::Rupees(5));
    Payment(1, QStringLiteral("PUR"));
    Payment(1, QStringLiteral("GPR"));
    frmPurchaseEntry& f = Open();
    ExpectDeletesMoveOn(f,
        QStringLiteral("Payments have been Paid against this Invoice. Are You Sure You Want To Delete?"),
        QStringLiteral("GPR"), [this] { return PurchaseBill::Serials(Db(), PurchaseEntryKind::Pur); });
    Close(f);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The only general purchase: a new bill afterwards, with an empty expense account.
    frmPurchaseEntry& g = Open("GenPur");
    ExpectDeletingTheOnlyBillStartsANewOne(g, QStringLiteral("GPR"));
    EXPECT_EQ(g.txtBookCode->text(), QString());
}

// Search looks among the bills of the window's own type; Refresh and closing ask about an
// unsaved bill.
TEST_F(PurchaseEntryTest, SearchRefreshAndClosing)
{
    Stored(PurchaseEntryKind::Pur, QStringLiteral("A-12"), PurchaseEntrySupplier, Money::Rupees(10));
    Stored(PurchaseEntryKind::Pur, QStringLiteral("13"), PurchaseEntrySupplier, Money::Rupees(20));
    Stored(PurchaseEntryKind::GenPur, QStringLiteral("G-5"), PurchaseEntrySupplier, Money::Rupees(5));
    frmPurchaseEntry& f = Open();
    Click(f, P::Last);
    f.SSTab1->setCurrentIndex(2);
    ExpectSearchStaysWithinTheType(f, QStringLiteral("G-5"), [&f] {
        EXPECT_EQ(f.SSTab1->currentIndex(), 0);
        EXPECT_EQ(State().Params.SearchInput, QStringLiteral("a-12"));
    });

    Click(f, P::New);
    QTest::keyClicks(f.txtBillNo, QStringLiteral("TYPED"));
    dialogs->Clear();
    Click(f, P::Refresh); // default No keeps the typed bill
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("This Entry Has Not Been Saved. Want To Continue Without Saving...?") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Save Current Record"));
    EXPECT_EQ(f.txtBillNo->text(), QStringLiteral("TYPED"));
    Close(f);
    EXPECT_TRUE(Forms::IsLoaded<frmPurchaseEntry>());
    dialogs->Answer(MsgResult::Yes);
    Click(f, P::Refresh);
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("1"));
    Close(f); // a stored bill shown: no question
    EXPECT_FALSE(Forms::IsLoaded<frmPurchaseEntry>());
}

// A write that fails half-way, or a company busy at another workstation, writes nothing; with
// "Read" access nothing is written at all.
TEST_F(PurchaseEntryTest, FailedBusyAndReadOnlyWritesLeaveTheTables)
{
    Stored(PurchaseEntryKind::Pur, QStringLiteral("1"), PurchaseEntrySupplier, Money::Rupees(10));
    frmPurchaseEntry& f = Open();
    Click(f, P::New);
    TypeBill(f, PurchaseEntrySupplier, "2", "1", "25");
    const QString before = Tables();
    FailWrites("INSERT", "tbl_TrnMan", "WHEN NEW.Damt > 0");
    dialogs->Clear();
    Click(f, P::Save);
    ASSERT_EQ(dialogs->Texts().size(), 1);
    EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(
        QStringLiteral("The Entry Was Not Saved: The Company Database Reported An Error...")))
        << dialogs->LastMessage().Text.toStdString();
    EXPECT_EQ(Tables(), before);
    EXPECT_EQ(f.txtSrNo->text(), QString());
    WritesMendedAgain();
    ExpectSaveRefusedWhileBusy(f);
    EXPECT_EQ(Tables(), before);

    ExpectWritesRefusedWithReadAccess(f);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Purchase Entry"));
    EXPECT_EQ(Tables(), before);
    State().Company.AccessRight = CompanyRights::Level::Administrator;
    Click(f, P::New);
    TypeBill(f, PurchaseEntrySupplier, "2", "1", "25");
    Click(f, P::Save);
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("2"));
}

// An amount beyond the books is refused with its message and nothing is written: a typed
// 10^15 was saved as 0. (Set without the total following it, as a paste would leave it.)
TEST_F(PurchaseEntryTest, AnAmountBeyondTheBooksIsRefused)
{
    frmPurchaseEntry& f = Open();
    Click(f, P::New);
    TypeBill(f, PurchaseEntrySupplier, "2", "1", "25");
    const QString before = Tables();
    for (QLineEdit* box : { f.txtStAmt, f.txtFreightAmt }) {
        {
            const QSignalBlocker quiet(box);
            box->setText(QStringLiteral("1000000000000000"));
        }
        dialogs->Clear();
        Click(f, P::Save);
        EXPECT_EQ(dialogs->Texts(), QStringList { MoneyRangeError().Message() })
            << box->objectName().toStdString();
        EXPECT_EQ(Tables(), before);
        const QSignalBlocker quiet(box);
        box->setText(QStringLiteral("0.00"));
    }
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Purchase Entry"));
    EXPECT_EQ(f.txtSrNo->text(), QString());
}

// The search panel's and the on-line ledger's rows open their bill in the window of its kind:
// purchases and returns up and to the left of the middle, general purchases in the middle; the
// bill can be corrected; a serial no longer there is told and opens no other bill.
TEST_F(PurchaseEntryTest, DrillDownOpensTheBillOfItsKind)
{
    Stored(PurchaseEntryKind::Pur, QStringLiteral("P1"), PurchaseEntrySupplier, Money::Rupees(10));
    Stored(PurchaseEntryKind::Pur, QStringLiteral("P2"), PurchaseEntrySupplier, Money::Rupees(20));
    Stored(PurchaseEntryKind::ReturnPurchase, QStringLiteral("R1"), PurchaseEntrySupplier, Money::Rupees(5));
    Stored(PurchaseEntryKind::GenPur, QStringLiteral("G1"), PurchaseEntrySupplier, Money::Rupees(7));
    Stored(PurchaseEntryKind::GenPur, QStringLiteral("G2"), PurchaseEntrySupplier, Money::Rupees(8));
    MainWindowArea main(QSize(1900, 1300));
    auto& panel = Forms::Get<frmSearchPanel>();
    ShowChild(&panel);
    const QSize client = main.Area()->viewport()->size();

    struct Case {
        const char* type;
        const char* serial;
        PurchaseEntryKind kind;
        const char* number;
        int offset;
    } cases[] = {
        { "PUR", "2", PurchaseEntryKind::Pur, "P2", 150 },
        { "RPR", "1", PurchaseEntryKind::ReturnPurchase, "R1", 150 },
        { "GPR", "2", PurchaseEntryKind::GenPur, "G2", 0 },
    };
    for (const Case& c : cases) {
        auto* f = static_cast<frmPurchaseEntry*>(DrillDown::Open(DrillDown::Opener::SearchPanel, &panel,
            QString::fromLatin1(c.type), QString::fromLatin1(c.serial)));
        ASSERT_NE(f, nullptr) << c.type;
        EXPECT_EQ(f->Kind(), c.kind) << c.type;
        EXPECT_EQ(f->txtBillNo->text(), QString::fromLatin1(c.number)) << c.type;
        EXPECT_EQ(State().Params.OpenedFromSearchPanel, QString());
        EXPECT_EQ(FrameOf(f)->pos(),
            QPoint(client.width() / 2 - f->width() / 2 - Twips(c.offset),
                client.height() / 2 - f->height() / 2 - Twips(c.offset)))
            << c.type;
    }

    // Deleted at another workstation since the panel read it: no other bill stands in for it.
    dialogs->Clear();
    EXPECT_EQ(
        DrillDown::Open(DrillDown::Opener::SearchPanel, &panel, QStringLiteral("GPR"), QStringLiteral("9")),
        nullptr);
    EXPECT_FALSE(Forms::IsLoaded<frmPurchaseEntry>());
    EXPECT_EQ(dialogs->Texts(), QStringList { MasterFormProtocol::NotStored });
    EXPECT_EQ(State().Params.OpenedFromSearchPanel, QString());

    // Corrected where it opened.
    auto* f = static_cast<frmPurchaseEntry*>(
        DrillDown::Open(DrillDown::Opener::SearchPanel, &panel, QStringLiteral("PUR"), QStringLiteral("1")));
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(f);
    f->txtBillNo->setText(QStringLiteral("P1-A"));
    dialogs->Answer(MsgResult::Yes);
    Click(*f, P::Update);
    EXPECT_EQ(PurchaseBill::Load(Db(), PurchaseEntryKind::Pur, 1)->BVNo, QStringLiteral("P1-A"));

    // From the on-line ledger: closing gives the focus back to its grid.
    auto& ledger = Forms::Get<frmOnlineReport>();
    ShowChild(&ledger);
    f = static_cast<frmPurchaseEntry*>(DrillDown::Open(
        DrillDown::Opener::OnLineReport, &ledger, QStringLiteral("RPR"), QStringLiteral("1")));
    ASSERT_NE(f, nullptr);
    ExpectExitGivesTheFocusBackTo(*f, ledger.MSHFlexGrid1);
}

// Make Bill: a lot receipt's three lines fill a new general purchase bill without an expense
// account; a job-work receipt's, with its book, saves at once; an unsaved bill kept with No is
// left as it was.
TEST_F(PurchaseEntryTest, MakeBillFillsANewGeneralPurchase)
{
    PurchaseBill::MadeBill lot;
    lot.BillNo = QStringLiteral("INV-77");
    lot.BillDate = QDate(2026, 5, 3);
    lot.PartyCode = PurchaseEntrySupplier;
    lot.PartyName = QStringLiteral("SUPPLIER ONE");
    lot.Lines = { ReceiptLine(5, "GREY", "L-101", 40, 12.5), ReceiptLine(6, "WHITE", "L-102", 10, 3),
        ReceiptLine(5, "GREY", "L-103", 2.5, 10) };

    // A purchase window open: it gives way to the general purchase.
    Stored(PurchaseEntryKind::Pur, QStringLiteral("P1"), PurchaseEntrySupplier, Money::Rupees(10));
    Open();
    frmPurchaseEntry* f = frmPurchaseEntry::MakeBill(lot);
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(f);
    EXPECT_EQ(f->Kind(), PurchaseEntryKind::GenPur);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("General Purchase Entry"));
    EXPECT_EQ(f->lblBookExpCode->text(), QStringLiteral("Expense Code :"));
    EXPECT_TRUE(f->Protocol().IsAddState());
    EXPECT_EQ(f->txtBillNo->text(), QStringLiteral("INV-77"));
    EXPECT_EQ(f->dtBillDt->Value(), QDate(2026, 5, 3));
    EXPECT_EQ(f->dtLRDt->Value(), QDate(2026, 5, 3));
    EXPECT_EQ(f->txtPartyName->text(), QStringLiteral("SUPPLIER ONE"));
    EXPECT_EQ(f->txtBookCode->text(), QString());
    FlexGrid* g = f->MSHFlexGrid1;
    ASSERT_EQ(g->Rows(), 4);
    const char* lots[] = { "L-101", "L-102", "L-103" };
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(g->TextMatrix(r, 3), QString::fromLatin1(lots[r - 1]));
        EXPECT_EQ(g->TextMatrix(r, 4), QStringLiteral("0"));
        EXPECT_EQ(g->TextMatrix(r, 5), QStringLiteral("0"));
        EXPECT_EQ(g->TextMatrix(r, 9), QString::number(r));
    }
    EXPECT_EQ(g->TextMatrix(3, 6), QStringLiteral("2.5"));
    EXPECT_EQ(g->TextMatrix(3, 8), QStringLiteral("25"));
    EXPECT_EQ(f->txtBillAmtSub->text(), QStringLiteral("555"));
    EXPECT_EQ(f->txtBillAmtTot->text(), QStringLiteral("555.00"));
    EXPECT_TRUE(f->Lines->cmdTrnSave->isEnabled());
    EXPECT_FALSE(f->Lines->cmdTrnUpdate->isEnabled());
    EXPECT_EQ(Focused(), f->Protocol().cmd[P::Save]);
    const QString before = Tables();
    Click(*f, P::Save);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Purchase Book Not Entered...\r\n\n") });
    EXPECT_EQ(Tables(), before);

    // A second Make Bill while this one is unsaved: No keeps it untouched.
    PurchaseBill::MadeBill job;
    job.BillNo = QStringLiteral("JW-5");
    job.BillDate = QDate(2026, 6, 1);
    job.PartyCode = PurchaseEntryOtherSupplier;
    job.PartyName = QStringLiteral("SUPPLIER TWO");
    job.BookCode = PurchaseEntryExpenses;
    job.BookName = QStringLiteral("JOB CHARGES");
    job.Lines = { ReceiptLine(6, "WHITE", "L-200", 8, 25) };
    dialogs->Clear();
    EXPECT_EQ(frmPurchaseEntry::MakeBill(job), nullptr);
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("This Entry Has Not Been Saved. Want To Continue Without Saving...?") });
    EXPECT_EQ(&Forms::Get<frmPurchaseEntry>(), f);
    EXPECT_EQ(f->txtBillNo->text(), QStringLiteral("INV-77"));
    EXPECT_EQ(f->MSHFlexGrid1->Rows(), 4);

    // Yes: the job-work bill, with its book, saves at once.
    dialogs->Answer(MsgResult::Yes);
    f = frmPurchaseEntry::MakeBill(job);
    ASSERT_NE(f, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::setActiveWindow(f);
    EXPECT_EQ(f->txtBookName->text(), QStringLiteral("JOB CHARGES"));
    dialogs->Clear();
    Click(*f, P::Save);
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u' ').toStdString();
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    const auto saved = PurchaseBill::Load(Db(), PurchaseEntryKind::GenPur, 1);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->BVNo, QStringLiteral("JW-5"));
    EXPECT_EQ(saved->Date, QDate(2026, 6, 1));
    EXPECT_EQ(saved->ChlDt, QDate(2026, 6, 1));
    ASSERT_EQ(saved->Lines.size(), 1u);
    EXPECT_EQ(saved->Lines[0].Description, QStringLiteral("L-200"));
    EXPECT_EQ(LedgerRows::CurrentBalance(Db(), PurchaseEntryOtherSupplier).Amount, -Money::Rupees(200));
}

// A new bill keeps the VAT and additional-VAT accounts and percents and the item weight shown
// before, not their amounts; the hidden dates and the due date follow the bill date.
TEST_F(PurchaseEntryTest, ANewBillKeepsTheTaxAccountsAndTheDatesFollowTheBillDate)
{
    frmPurchaseEntry& f = Open();
    f.cmdGetPartyName->click();
    Choose("PurchaseEntry", PurchaseEntrySupplier);
    f.txtBillNo->setText(QStringLiteral("V-1"));
    Type(f.txtItmWt, QStringLiteral("2.5"));
    AddLine(f, 5, "1", "1000");
    f.cmdGetSTName->click();
    Choose("PurchaseEntry", PurchaseEntryVatAccount);
    Type(f.txtStPer, QStringLiteral("5"));
    Enter(f.txtStPer);
    f.SSTab1->setCurrentIndex(2);
    Type(f.txtDueDays, QStringLiteral("30"));
    Enter(f.txtDueDays);
    EXPECT_EQ(f.txtDueDate->text(), QStringLiteral("15/07/2026"));
    f.dtBillDt->SetValue(QDate(2026, 5, 1));
    f.dtBillDt->Editor()->setFocus();
    f.txtBillNo->setFocus();
    EXPECT_EQ(f.txtDueDate->text(), QStringLiteral("31/05/2026"));
    EXPECT_EQ(f.dtChlDt->Value(), QDate(2026, 5, 1));
    EXPECT_EQ(f.dtOrdDt->Value(), QDate(2026, 5, 1));
    EXPECT_EQ(f.dtLRDt->Value(), QDate(2026, 5, 1));
    Click(f, P::Save);
    const auto saved = PurchaseBill::Load(Db(), PurchaseEntryKind::Pur, 1);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->STAmt, Money::Rupees(50));
    EXPECT_EQ(saved->OrdDt, QDate(2026, 5, 1));
    EXPECT_EQ(saved->DueDays, 30);
    EXPECT_EQ(f.txtDueDate->text(), QStringLiteral("31/05/2026"));

    Click(f, P::New);
    EXPECT_EQ(f.txtPurchaseTaxName->text(), QStringLiteral("VAT INPUT"));
    EXPECT_EQ(f.txtStPer->text(), QStringLiteral("5.00"));
    EXPECT_EQ(f.txtStAmt->text(), QStringLiteral("0"));
    EXPECT_EQ(f.txtItmWt->text(), QStringLiteral("2.500"));
    EXPECT_EQ(f.txtPartyCode->text(), QString());
    EXPECT_EQ(f.txtDueDays->text(), QStringLiteral("0"));
    EXPECT_EQ(f.dtBillDt->Value(), QDate(2026, 6, 15));
    EXPECT_EQ(f.dtOrdDt->Value(), QDate(2026, 6, 15));
    EXPECT_EQ(f.txtBillAmtTot->text(), QStringLiteral("0"));
}

// The VAT percent a new bill keeps from the bill shown before stored a VAT amount on a bill whose
// tax page was never opened, and so did a bill made from a job receipt. It is a proposal: its
// amount is 0, as the total and the ledger show it at Save, until the percent is confirmed on
// the bill by passing through its box.
TEST_F(PurchaseEntryTest, AVatPercentKeptFromTheBillBeforePostsNothingUntilConfirmed)
{
    frmPurchaseEntry& f = Open("GenPur");
    TypeBill(f, PurchaseEntrySupplier, "V-1", "1", "1000");
    f.cmdGetSTName->click();
    Choose("PurchaseEntry", PurchaseEntryVatAccount);
    Type(f.txtStPer, QStringLiteral("4"));
    Enter(f.txtStPer);
    Click(f, P::Save);
    const QString stored
        = QStringLiteral("SELECT STPer || ':' || STAmt || ' ' || InvoiceAmt FROM tbl_PurMan WHERE BVNo = ?");
    ASSERT_EQ(Db().Scalar(stored, QStringLiteral("V-1")).ToText(), QStringLiteral("4.0:400000 10400000"));

    // Passed through on the next bill, the VAT is this bill's: 4 % of 10 x 50.
    Click(f, P::New);
    EXPECT_EQ(f.txtStPer->text(), QStringLiteral("4.00"));
    TypeBill(f, PurchaseEntrySupplier, "V-2", "10", "50");
    EXPECT_TRUE(LeadingNumber(f.txtStAmt->text()).IsZero()) << f.txtStAmt->text().toStdString();
    f.SSTab1->setCurrentIndex(1);
    f.txtStPer->setFocus(Qt::TabFocusReason);
    Enter(f.txtStPer);
    EXPECT_EQ(f.txtStAmt->text(), QStringLiteral("20.00"));
    EXPECT_EQ(f.txtBillAmtTot->text(), QStringLiteral("520.00"));
    Click(f, P::Save);
    EXPECT_EQ(Db().Scalar(stored, QStringLiteral("V-2")).ToText(), QStringLiteral("4.0:200000 5200000"));

    // 10 x 50 typed on the first tab only: 500.00, the 4 % shown but not confirmed.
    Click(f, P::New);
    EXPECT_EQ(f.txtStPer->text(), QStringLiteral("4.00"));
    TypeBill(f, PurchaseEntrySupplier, "V-3", "10", "50");
    EXPECT_TRUE(LeadingNumber(f.txtStAmt->text()).IsZero()) << f.txtStAmt->text().toStdString();
    EXPECT_EQ(f.txtBillAmtTot->text(), QStringLiteral("500.00"));
    Click(f, P::Save);
    EXPECT_EQ(Db().Scalar(stored, QStringLiteral("V-3")).ToText(), QStringLiteral("0.0:0 5000000"));
    EXPECT_EQ(LedgerRows::CurrentBalance(Db(), PurchaseEntrySupplier).Amount, -Money::Rupees(2060));

    // A bill made from a job receipt, the VAT bill shown before it: 8 x 25 = 200.00.
    PurchaseBill::MadeBill job;
    job.BillNo = QStringLiteral("JW-5");
    job.BillDate = QDate(2026, 6, 1);
    job.PartyCode = PurchaseEntryOtherSupplier;
    job.PartyName = QStringLiteral("SUPPLIER TWO");
    job.BookCode = PurchaseEntryExpenses;
    job.BookName = QStringLiteral("JOB CHARGES");
    job.Lines = { ReceiptLine(6, "WHITE", "L-200", 8, 25) };
    frmPurchaseEntry* made = frmPurchaseEntry::MakeBill(job);
    ASSERT_NE(made, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::setActiveWindow(made);
    EXPECT_EQ(made->txtStPer->text(), QStringLiteral("4.00"));
    EXPECT_TRUE(LeadingNumber(made->txtStAmt->text()).IsZero()) << made->txtStAmt->text().toStdString();
    EXPECT_EQ(made->txtBillAmtTot->text(), QStringLiteral("200.00"));
    dialogs->Clear();
    Click(*made, P::Save);
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u' ').toStdString();
    EXPECT_EQ(Db().Scalar(stored, QStringLiteral("JW-5")).ToText(), QStringLiteral("0.0:0 2000000"));
    EXPECT_EQ(LedgerRows::CurrentBalance(Db(), PurchaseEntryOtherSupplier).Amount, -Money::Rupees(200));
}

// Updating a bill empties the line boxes but, like the VAT accounts, keeps the item weight for
// the next bill.
TEST_F(PurchaseEntryTest, AnUpdateKeepsTheItemWeightForTheNextBill)
{
    frmPurchaseEntry& f = Open();
    TypeBill(f, PurchaseEntrySupplier, "W-1", "1", "100");
    Click(f, P::Save);
    f.SSTab1->setCurrentIndex(0);
    Type(f.txtItmWt, QStringLiteral("2.5"));
    Enter(f.txtItmWt);
    dialogs->Answer(MsgResult::Yes);
    Click(f, P::Update);
    EXPECT_EQ(f.txtItmName->text(), QString());
    EXPECT_EQ(f.txtQty->text(), QString());
    EXPECT_EQ(f.txtItmWt->text(), QStringLiteral("2.500"));
    Click(f, P::New);
    EXPECT_EQ(f.txtItmWt->text(), QStringLiteral("2.500"));
}

TEST_F(PurchaseEntryTest, ReportsOpensTheBookOfTheKindAfresh)
{
    Stored(PurchaseEntryKind::ReturnPurchase, QStringLiteral("R1"), PurchaseEntrySupplier, Money::Rupees(5));
    Forms::RegisterFactory(
        QStringLiteral("frmSalePurchaseBookReport"), [] { return &Forms::Get<frmSalePurchaseBookReport>(); });
    frmPurchaseEntry& f = Open("ReturnPurchase");
    Click(f, P::Reports);
    EXPECT_EQ(Forms::Get<frmSalePurchaseBookReport>().KindAtLoad, QStringLiteral("ReturnPurchaseBookReport"));
    EXPECT_TRUE(Forms::Get<frmSalePurchaseBookReport>().isVisible());
}

// The tax percent boxes read what was typed as a number, never a text as 0 nor a figure too
// large as another; a negative loses its sign.
TEST_F(PurchaseEntryTest, PercentBoxesTakeTheTableOfTypedTexts)
{
    frmPurchaseEntry& f = Open();
    AddLine(f, 5, "1", "10000");
    ASSERT_EQ(f.SSTab1->currentIndex(), 1);
    for (QLineEdit* box : { f.txtTDSPer, f.txtStPer, f.txtAStPer })
        ExpectPercentBoxTakesTypedTexts(box, false);
}

// The bill the checks passed is the one written: a box changed after the checks is neither
// checked again inside the write nor stored, on a save as on an update.
TEST_F(PurchaseEntryTest, TheBillCheckedIsTheBillWritten)
{
    State().Params.PurchaseEntryKind = QStringLiteral("Pur");
    State().Params.PurchaseCashOrCredit = QStringLiteral("Credit");
    auto& f = Forms::Get<RacedForm<frmPurchaseEntry>>();
    f.show();
    QApplication::setActiveWindow(&f);
    if (!f.Protocol().IsAddState())
        Click(f, P::New);
    TypeBill(f, PurchaseEntrySupplier, "P-7", "10", "5");
    f.txtTpt->setText(QStringLiteral("BY HAND"));
    f.Meanwhile = [&f] { f.txtTpt->setText(QStringLiteral("changed meanwhile")); };
    Click(f, P::Save);
    const QString stored = QStringLiteral("SELECT BVNo || ':' || Tpt FROM tbl_PurMan");
    EXPECT_EQ(Db().Scalar(stored).ToText(), QStringLiteral("P-7:BY HAND"));

    f.txtTpt->setText(QStringLiteral("BY TRUCK"));
    f.Meanwhile = [&f] { f.txtBillNo->setText(QString()); };
    dialogs->Answer(MsgResult::Yes);
    Click(f, P::Update);
    EXPECT_EQ(Db().Scalar(stored).ToText(), QStringLiteral("P-7:BY TRUCK"));
    EXPECT_FALSE(dialogs->Texts().join(u'|').contains(QStringLiteral("Not Entered")));
}

// The purchase bill's (and challan's) commands show the hourglass while they run.
TEST_F(PurchaseEntryTest, TheHourglassShowsWhileACommandRuns)
{
    State().Params.PurchaseEntryKind = QStringLiteral("Pur");
    State().Params.PurchaseCashOrCredit = QStringLiteral("Credit");
    auto& f = Forms::Get<RacedForm<frmPurchaseEntry>>();
    f.show();
    QApplication::setActiveWindow(&f);
    if (!f.Protocol().IsAddState())
        Click(f, P::New);
    TypeBill(f, PurchaseEntrySupplier, "P-8", "10", "5");
    std::optional<Qt::CursorShape> during;
    f.Meanwhile = [&] {
        if (const QCursor* c = QGuiApplication::overrideCursor())
            during = c->shape();
    };
    Click(f, P::Save);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT BVNo FROM tbl_PurMan")).ToText(), QStringLiteral("P-8"));
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace

#include "frmPurchaseEntryTest.moc"
