#include "common/frmSearchPanel.h"
#include "common/DrillDown.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Twips.h"

#include "LedgerSearchFixture.h"
#include "WindowAreaTest.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

// What a receiving window saw while it loaded.
struct Received {
    QString Window;
    QString Flag; // OpenedFromSearchPanel before the window took it
    // Copied together for every window; the test compares the one that belongs to the window that
    // opened.
    QString CashBankBook, SaleEntryKind, PurchaseEntryKind;
    // Optional, so that no serial at all can be told from an empty one.
    std::optional<QString> Serial;
};
std::vector<Received>& Log()
{
    static std::vector<Received> log;
    return log;
}

// Stands for an entry window that takes the drill-down's serial while it loads.
template <int N> class Receiver : public QWidget {
public:
    explicit Receiver(const char* name)
    {
        setObjectName(QString::fromLatin1(name));
        const FormParameters& p = State().Params;
        // The parameters are copied before Drill.Take(), so Flag shows what the panel had set and
        // not what is left after the window took the serial.
        Received r { objectName(), p.OpenedFromSearchPanel, p.CashBankBook, p.SaleEntryKind,
            p.PurchaseEntryKind, {} };
        r.Serial = Drill.Take();
        Log().push_back(r);
        // Widths run from 310 to 340, so the centring check works with a different size for each
        // window type.
        resize(300 + 10 * N, 200);
    }
    // Qualified because the enclosing template is called Receiver too. As a member it is already
    // built when the constructor body calls Take().
    DrillDown::Receiver Drill;
};

class frmCashBankEntry : public Receiver<1> {
public:
    frmCashBankEntry()
        : Receiver("frmCashBankEntry")
    {
    }
};
class frmSaleEntry : public Receiver<2> {
public:
    frmSaleEntry()
        : Receiver("frmSaleEntry")
    {
    }
};
class frmPurchaseEntry : public Receiver<3> {
public:
    frmPurchaseEntry()
        : Receiver("frmPurchaseEntry")
    {
    }
};
// The class name differs from the object name; the panel's lookup goes by the object name,
// "frmJournalEntry".
class SearchPanelfrmJournalEntry : public Receiver<4> {
public:
    SearchPanelfrmJournalEntry()
        : Receiver("frmJournalEntry")
    {
    }
};

class SearchPanelTest : public WindowAreaTest<LedgerSearchFixture> {
protected:
    SearchPanelTest()
        : WindowAreaTest(QSize(1100, 700))
    {
    }
    // The log is emptied after the base set-up, so each test starts without entries from an
    // earlier one.
    void SetUp() override
    {
        WindowAreaTest::SetUp();
        Log().clear();
    }
    template <typename T> void Register()
    {
        // The temporary T() is built just to read its object name, but its constructor writes to
        // the log as well, hence the clearing below. The factory goes through Forms::Get, so the
        // window it returns is one that Forms keeps track of.
        Forms::RegisterFactory(T().objectName(), [] { return static_cast<QWidget*>(&Forms::Get<T>()); });
        Log().clear();
    }
    // As the menu opens it: shown, then centred.
    frmSearchPanel& Open()
    {
        frmSearchPanel& p = Forms::Get<frmSearchPanel>();
        ShowChild(&p);
        CentreInMainWindow(&p);
        Settle();
        return p;
    }
    // The first pass may end in deleteLater() calls, which processEvents() does not carry out
    // here; they are delivered explicitly, and the second pass handles what the deletions posted
    // in turn.
    static void Settle()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // The grid row of a document's row on an account.
    static int RowOf(const frmSearchPanel& p, const QString& type, const QString& name)
    {
        // Row 0 holds the titles. Column 2 is the type and column 4 the account name; both are
        // needed, because one document has a row on each of its accounts. Without a match the
        // result is -1.
        for (int r = 1; r < p.MSHFlexGrid1->Rows(); ++r)
            if (p.MSHFlexGrid1->TextMatrix(r, 2) == type && p.MSHFlexGrid1->TextMatrix(r, 4) == name)
                return r;
        return -1;
    }
    // Sends both halves of a keystroke, since the panel reacts differently to a release that had
    // no press before it.
    static void Key(QWidget* w, int key)
    {
        QTest::keyPress(w, Qt::Key(key));
        QTest::keyRelease(w, Qt::Key(key));
    }
};

TEST_F(SearchPanelTest, ShowingListsEveryLedgerRowInDateOrder)
{
    frmSearchPanel& p = Open();
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Search Panel"));
    const QSize client = Area()->viewport()->size();
    EXPECT_EQ(FrameOf(&p)->size(), client - QSize(Twips(300), Twips(400)));
    // A name with an apostrophe and an ampersand must reach the list unchanged, while the box
    // itself starts empty and so filters nothing.
    EXPECT_EQ(p.dbcAccName->findText(QStringLiteral("O'BRIEN & CO")) >= 0, true);
    EXPECT_EQ(p.dbcAccName->currentText(), QString());

    FlexGrid* g = p.MSHFlexGrid1;
    ASSERT_EQ(g->Rows(), 1 + AllRows);
    const QStringList titles { "SrNo", "Type", "Date", "Name", "Discr", "InvoiceNo", "Bvno", "ChqDdNo",
        "Debit", "Credit" };
    for (int c = 0; c < titles.size(); ++c)
        EXPECT_EQ(g->TextMatrix(0, c + 1), titles[c]);
    const int widths[] = { 500, 1200, 1200, 3000, 1200, 1200, 1200, 1200, 1200, 1200 };
    // Widths are given in twips but kept in whole pixels, so the expected value makes the same
    // round trip through pixels.
    for (int c = 1; c <= 10; ++c)
        EXPECT_EQ(g->ColWidth(c), ToTwips(Twips(widths[c - 1]))) << c;
    // Placeholders first, then by date; amounts and dates as the grid shows them.
    EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("ZZZ"));
    // With the placeholders in front, rows 1 to 9 are theirs and row 10 is the earliest dated one.
    EXPECT_EQ(g->TextMatrix(10, 2), QStringLiteral("CEP"));
    EXPECT_EQ(g->TextMatrix(10, 3), QStringLiteral("20/04/2026"));
    const int r = RowOf(p, QStringLiteral("CIR"), QStringLiteral("AMBICA MILLS"));
    // Stops here on -1, before the row is used as an index.
    ASSERT_GT(r, 0);
    EXPECT_EQ(g->TextMatrix(r, 1), QStringLiteral("1"));
    EXPECT_EQ(g->TextMatrix(r, 10), QStringLiteral("1000.50"));
    EXPECT_EQ(g->TextMatrix(r, 7), QStringLiteral("BillNo: 17"));
}

TEST_F(SearchPanelTest, SearchNarrowsAndNoRowLeavesTheTitlesAndOneBlankRow)
{
    frmSearchPanel& p = Open();
    p.dbcAccName->setEditText(QStringLiteral("CASH"));
    p.txtTrnAmt->setText(QStringLiteral("500"));
    p.cmdReport->click();
    FlexGrid* g = p.MSHFlexGrid1;
    ASSERT_EQ(g->Rows(), 3);
    // Type and serial joined: "CIR2" is type CIR with serial 2. Account and amount must both match
    // for a row to stay.
    EXPECT_EQ(g->TextMatrix(1, 2) + g->TextMatrix(1, 1), QStringLiteral("CIR2"));
    EXPECT_EQ(g->TextMatrix(1, 9), QStringLiteral("500.00"));
    EXPECT_EQ(g->TextMatrix(2, 2) + g->TextMatrix(2, 1), QStringLiteral("CEP2"));

    // The account and amount filters still stand; the number is added to them.
    p.txtChqVouNo->setText(QStringLiteral("no such number"));
    p.cmdReport->click();
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(0, 2), QStringLiteral("Type"));
    for (int c = 0; c < g->Cols(); ++c)
        EXPECT_EQ(g->TextMatrix(1, c), QString()) << c;
    // Column widths must survive an empty result.
    EXPECT_EQ(g->ColWidth(4), ToTwips(Twips(3000)));
    EXPECT_TRUE(dialogs->History().empty());
    // Enter on the blank row opens nothing.
    Register<frmCashBankEntry>();
    g->setFocus();
    g->SetCurrentCell(1, 1);
    Key(g, Qt::Key_Return);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(p.Tag, QString());
}

// An amount below 0 matches nothing: Search refuses it in words naming the box, the list keeps
// what it showed and the keys go back to the box; Tab out of the box refuses it the same way.
TEST_F(SearchPanelTest, AnAmountBelowZeroIsRefusedNamingTheBox)
{
    frmSearchPanel& p = Open();
    p.cmdReport->click();
    const int rows = p.MSHFlexGrid1->Rows();
    // An empty result has 2 rows, so the list must be longer for an unchanged count to prove that
    // it was kept.
    ASSERT_GT(rows, 2);
    p.txtTrnAmt->setText(QStringLiteral("-30"));
    p.cmdReport->click();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Amount Cannot Be Negative...") });
    EXPECT_EQ(p.MSHFlexGrid1->Rows(), rows);
    EXPECT_TRUE(p.txtTrnAmt->hasFocus());
    dialogs->Clear();
    p.txtTrnAmt->clear();
    // Typed key by key, as a user would, so that leaving the box with Tab follows a real edit.
    QTest::keyClicks(p.txtTrnAmt, QStringLiteral("-30"));
    QTest::keyClick(p.txtTrnAmt, Qt::Key_Tab);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Amount Cannot Be Negative...") });
    EXPECT_TRUE(p.txtTrnAmt->hasFocus());
}

// Each type opens its window under its kind, with the flag raised and the row's serial; a window
// not registered and a placeholder row open nothing.
TEST_F(SearchPanelTest, EachTypeOpensItsWindowOnTheRowsDocument)
{
    namespace Types = LedgerRows::Types;
    // Raised before each use, so the loop posts serials 11 to 15 in the order of its types: BSB
    // 11, RSL 12, PUR 13 and GPR 15 in the table below. They are posted before Open(), so the
    // first listing has them.
    int serial = 10;
    for (const QString& type : { Types::BankSlip, Types::SaleReturn, Types::Purchase, Types::PurchaseReturn,
             Types::GeneralPurchase })
        Post(++serial, type, { 2026, 8, 1 }, Ambica, Bharat, Money::Rupees(7), [](LedgerRows::Row&) {});
    // frmPurchaseEntry is left out; the PUR and GPR cases depend on that.
    Register<frmCashBankEntry>();
    Register<frmSaleEntry>();
    Register<SearchPanelfrmJournalEntry>();
    frmSearchPanel& p = Open();

    struct Case {
        const char* Type;
        const char* Serial;
        const char* Window; // "" when nothing opens
        const char* Kind;
        // Twips by which the window sits left of and above the centre.
        int Offset;
    };
    const Case cases[] = {
        { "CIR", "2", "frmCashBankEntry", "CashReceipts", 0 },
        { "CEP", "1", "frmCashBankEntry", "CashPayments", 0 },
        { "BSB", "11", "frmCashBankEntry", "SlipBook", 0 },
        { "BCB", "1", "frmCashBankEntry", "ChequeBook", 0 },
        { "SAL", "1", "frmSaleEntry", "Credit", 150 },
        { "RSL", "12", "frmSaleEntry", "ReturnSales", 150 },
        { "JOU", "1", "frmJournalEntry", "", 0 },
        { "PUR", "13", "", "", 0 }, // the purchase window is not registered yet
        { "GPR", "15", "", "", 0 },
        { "ZZZ", "", "", "", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type);
        const QString type = QString::fromLatin1(c.Type);
        FlexGrid* g = p.MSHFlexGrid1;
        int row = -1;
        // Takes the first matching row; the document's other rows carry the same type and serial.
        for (int r = 1; r < g->Rows() && row < 0; ++r)
            if (g->TextMatrix(r, 2) == type && g->TextMatrix(r, 1) == QString::fromLatin1(c.Serial))
                row = r;
        ASSERT_GT(row, 0);
        Log().clear();
        // The previous case may have left an entry window in front, so the panel is brought back
        // before the key is sent.
        ShowChild(&p);
        g->setFocus();
        g->SetCurrentCell(row, 3);
        Key(g, Qt::Key_Return);
        Settle();
        // Tag takes the row's serial even when no window opens, as for PUR with 13.
        EXPECT_EQ(p.Tag, QString::fromLatin1(c.Serial));
        if (!*c.Window) {
            EXPECT_TRUE(Log().empty());
            EXPECT_EQ(Area()->activeSubWindow(), FrameOf(&p));
            continue;
        }
        // Exactly one window loaded for one Enter.
        ASSERT_EQ(Log().size(), 1u);
        const Received& got = Log().front();
        EXPECT_EQ(got.Window, QString::fromLatin1(c.Window));
        EXPECT_EQ(got.Flag, QStringLiteral("YES"));
        EXPECT_EQ(got.Serial, QString::fromLatin1(c.Serial));
        EXPECT_EQ(State().Params.OpenedFromSearchPanel, QString()); // taken by the window
        // The journal window has no kind of its own, so an empty string is compared for it.
        const QString kind = got.Window == QStringLiteral("frmCashBankEntry") ? got.CashBankBook
            : got.Window == QStringLiteral("frmSaleEntry")                    ? got.SaleEntryKind
                                                                              : QString();
        EXPECT_EQ(kind, QString::fromLatin1(c.Kind));
        QWidget* w = DrillDown::LoadedWindow(got.Window);
        ASSERT_NE(w, nullptr);
        const QSize client = Area()->viewport()->size();
        EXPECT_EQ(FrameOf(w)->pos(),
            QPoint(client.width() / 2 - w->width() / 2 - Twips(c.Offset),
                client.height() / 2 - w->height() / 2 - Twips(c.Offset)));
    }
    // The window of the open kind was closed first, so it loaded afresh each time.
    EXPECT_EQ(Forms::Loaded().size(), 4u);

    // A double-click opens the row too.
    Log().clear();
    const int row = RowOf(p, QStringLiteral("JOU"), QStringLiteral("BHARAT TEX"));
    // The row is scrolled into view first, so that its cell has a place in the viewport to click
    // on.
    p.MSHFlexGrid1->SetTopRow(row);
    const QRect cell = p.MSHFlexGrid1->CellRect(row, 4);
    // A double-click comes after the first click's press and release.
    QTest::mouseClick(p.MSHFlexGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(p.MSHFlexGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    // One entry shows that the single click opened nothing and the double-click opened the row
    // once.
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log().front().Window, QStringLiteral("frmJournalEntry"));
}

// Esc released in the grid closes the panel as Exit does; an Esc pressed elsewhere (closing a
// voucher) and released after the focus came back does not.
TEST_F(SearchPanelTest, EscInTheGridAndExitClose)
{
    // A pointer, because the panel is destroyed midway and a second one is opened.
    frmSearchPanel* p = &Open();
    p->MSHFlexGrid1->setFocus();
    // Releases without a press, as left over from a key pressed in another window; the panel must
    // stay.
    QTest::keyRelease(p->MSHFlexGrid1, Qt::Key_Escape);
    QTest::keyRelease(p->MSHFlexGrid1, Qt::Key_Return);
    Settle();
    ASSERT_TRUE(Forms::IsLoaded<frmSearchPanel>());

    // Raised by hand, so that its clearing on close can be seen.
    State().Params.OpenedFromSearchPanel = QStringLiteral("YES");
    Key(p->MSHFlexGrid1, Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(Forms::IsLoaded<frmSearchPanel>());
    EXPECT_EQ(State().Params.OpenedFromSearchPanel, QString());

    p = &Open();
    State().Params.OpenedFromSearchPanel = QStringLiteral("YES");
    p->cmdExit->click();
    Settle();
    EXPECT_FALSE(Forms::IsLoaded<frmSearchPanel>());
    EXPECT_EQ(State().Params.OpenedFromSearchPanel, QString());
}

// Coming back to the panel runs the search again with the filters as they stand, keeping the
// place in the list.
TEST_F(SearchPanelTest, ComingBackRunsTheSearchAgain)
{
    frmSearchPanel& p = Open();
    p.dbcAccName->setEditText(QStringLiteral("AMBICA MILLS"));
    p.cmdReport->click();
    // The titles and four rows on this account.
    ASSERT_EQ(p.MSHFlexGrid1->Rows(), 5);
    p.MSHFlexGrid1->SetCurrentCell(3, 2);

    // Showing another window takes the activation away from the panel; the refresh depends on
    // getting it back.
    auto* other = new QWidget;
    ShowChild(other);
    Settle();
    // A receipt between Cash and Ambica adds one row on Ambica, which makes 6 rows after the
    // refresh.
    Post(3, LedgerRows::Types::CashReceipt, { 2026, 9, 1 }, Cash, Ambica, Money::Rupees(9),
        [](LedgerRows::Row&) {});
    Db().Execute(QStringLiteral(
        "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (110, 'NEW MILLS', 'SUND')"));
    // Still the old count: a change in the ledger alone does not refresh the list.
    EXPECT_EQ(p.MSHFlexGrid1->Rows(), 5);

    Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FrameOf(&p)));
    Settle();
    EXPECT_EQ(p.MSHFlexGrid1->Rows(), 6);
    EXPECT_EQ(p.MSHFlexGrid1->Row(), 3);
    EXPECT_EQ(p.dbcAccName->currentText(), QStringLiteral("AMBICA MILLS"));
    // The account list is reloaded too, without disturbing the name typed in the box.
    EXPECT_GE(p.dbcAccName->findText(QStringLiteral("NEW MILLS")), 0);
}

} // namespace
