#include "books/frmAccountTreeView.h"

#include "common/DrillDown.h"
#include "common/MissingLines.h"
#include "platform/FlexGrid.h"

#include "InjectedFaults.h"
#include "ReportWindowFixture.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QTest>
#include <QTreeWidget>

namespace {

// What the stand-ins were opened on: "window serial".
QStringList opened;

// Stand for the entry windows a row opens: each takes the drill-down's serial while it loads.
template <int N> class EntryStandIn : public QWidget {
public:
    EntryStandIn()
    {
        setObjectName(QString::fromLatin1(Names[N]));
        if (const auto serial = Drill.Take())
            opened << QString::fromLatin1(Names[N]) + u' ' + *serial;
    }
    DrillDown::Receiver Drill;
    static constexpr const char* Names[] = { "frmCashBankEntry", "frmSaleEntry", "frmJournalEntry" };
};

// SUNDRY DEBTORS holds D'SOUZA, with a cash receipt, a sale, a journal line against -1 and a row
// whose counter account is gone; BALANCE SHEET a group named like it.
class frmAccountTreeViewTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        Forms::RegisterFactory(QStringLiteral("frmCashBankEntry"),
            [] { return static_cast<QWidget*>(&Forms::Get<EntryStandIn<0>>()); });
        Forms::RegisterFactory(QStringLiteral("frmSaleEntry"),
            [] { return static_cast<QWidget*>(&Forms::Get<EntryStandIn<1>>()); });
        Forms::RegisterFactory(QStringLiteral("frmJournalEntry"),
            [] { return static_cast<QWidget*>(&Forms::Get<EntryStandIn<2>>()); });
        opened.clear();
        Db().ExecScript(QStringLiteral(
            "DELETE FROM tbl_AccountMaster; DELETE FROM tbl_GroupMaster; DELETE FROM tbl_TrnMan;"
            "INSERT INTO tbl_GroupMaster (Code, Name, Category) VALUES ('G1', 'SUNDRY DEBTORS', 1003),"
            " ('G2', 'BALANCE SHEET', 1003);"
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (1, 'CASH', 'G2', 0),"
            " (103, 'D''SOUZA', 'G1', 500000);"
            "INSERT INTO tbl_TrnMan (Type, SrNo, Date, AccCode, RefAccCode, Damt, Camt) VALUES"
            " ('ZZZ', NULL, NULL, 103, NULL, 0, 0), ('CIR', 2, '2026-04-05', 103, 1, 0, 1000000),"
            " ('SAL', 9, '2026-04-20', 103, 1, 300000, 0), ('JOU', 4, '2026-05-02', 103, -1, 0, 200000),"
            " ('PUR', 5, '2026-05-03', 103, 999, 0, 0)"));
    }
    frmAccountTreeView& Open() { return ReportWindowTest::Open<frmAccountTreeView>(QString()); }
    static QTreeWidgetItem* Node(frmAccountTreeView& f, const QString& path)
    {
        QTreeWidgetItem* at = nullptr;
        for (const QString& name : path.split(u'/')) {
            QTreeWidgetItem* next = nullptr;
            const int n = at ? at->childCount() : f.TreeView1->topLevelItemCount();
            for (int i = 0; i < n && !next; ++i) {
                QTreeWidgetItem* c = at ? at->child(i) : f.TreeView1->topLevelItem(i);
                if (c->text(0) == name)
                    next = c;
            }
            if (!next)
                return nullptr;
            at = next;
        }
        return at;
    }
    static QStringList Column(frmAccountTreeView& f, int c)
    {
        QStringList out;
        for (int r = 1; r < f.MSHFlexGrid1->Rows(); ++r)
            out << f.MSHFlexGrid1->TextMatrix(r, c);
        return out;
    }
    static QStringList PanelTexts(frmAccountTreeView& f)
    {
        QStringList out;
        for (int i = 1; i < 5; ++i)
            out << f.Panels[i]->text();
        return out;
    }
};

TEST_F(frmAccountTreeViewTest, TheTreeShowsItsImagesAndStaysAsLoaded)
{
    frmAccountTreeView& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Tree-View Account "));
    EXPECT_EQ(f.mnuExit->text(), QStringLiteral("&Exit"));
    QTreeWidgetItem* sheet = Node(f, QStringLiteral("BALANCE SHEET"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->childCount(), 2); // the group named like it and SUNDRY DEBTORS
    ASSERT_NE(Node(f, QStringLiteral("BALANCE SHEET/BALANCE SHEET/CASH")), nullptr);
    ASSERT_NE(Node(f, QStringLiteral("TRADING ACCOUNT")), nullptr);
    EXPECT_EQ(frmAccountTreeView::ImageKey(sheet), QStringLiteral("BooksClosed"));
    sheet->setExpanded(true);
    EXPECT_EQ(frmAccountTreeView::ImageKey(sheet), QStringLiteral("BooksOpened"));
    sheet->setExpanded(false);
    EXPECT_EQ(frmAccountTreeView::ImageKey(sheet), QStringLiteral("BooksClosed"));
    EXPECT_EQ(frmAccountTreeView::ImageKey(Node(f, QStringLiteral("BALANCE SHEET/SUNDRY DEBTORS/D'SOUZA"))),
        QStringLiteral("BooksAccount"));
    // A double click on the tree does nothing.
    const QRect at = f.TreeView1->visualItemRect(sheet);
    QTest::mouseDClick(f.TreeView1->viewport(), Qt::LeftButton, {}, at.center());
    EXPECT_FALSE(sheet->isExpanded());

    Db().Execute(
        QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (104, 'NEW', 'G1')"));
    EXPECT_EQ(Node(f, QStringLiteral("BALANCE SHEET/SUNDRY DEBTORS/NEW")), nullptr);
    Forms::Reset();
    EXPECT_NE(Node(Open(), QStringLiteral("BALANCE SHEET/SUNDRY DEBTORS/NEW")), nullptr);
}

TEST_F(frmAccountTreeViewTest, AnAccountListsItsRowsAndFiguresAndAGroupNothing)
{
    frmAccountTreeView& f = Open();
    f.TreeView1->setCurrentItem(Node(f, QStringLiteral("BALANCE SHEET/SUNDRY DEBTORS/D'SOUZA")));
    EXPECT_EQ(Column(f, 1), QStringList({ "CIR", "SAL", "JOU" }));
    EXPECT_EQ(Column(f, 7), QStringList({ "CASH", "CASH", "JOURNAL ENTRY" }));
    EXPECT_EQ(Column(f, 8), QStringList({ "0.00", "30.00", "0.00" }));
    EXPECT_EQ(f.MSHFlexGrid1->TextMatrix(1, 3), QStringLiteral("05/04/2026"));
    EXPECT_EQ(PanelTexts(f),
        QStringList({ "Opening. Bal. :  50.00", "Total. Credit :  120.00", "Total. Debit :  30.00",
            "Close. Bal. :  -40.00" }));
    f.TreeView1->setCurrentItem(Node(f, QStringLiteral("BALANCE SHEET/SUNDRY DEBTORS")));
    EXPECT_EQ(f.MSHFlexGrid1->Rows(), 2);
    EXPECT_EQ(Column(f, 1), QStringList({ "" }));
    EXPECT_EQ(PanelTexts(f), QStringList({ "", "", "", "" }));
}

// An account chosen while another workstation holds the company past the busy wait: the lock is
// told under the window's title, the grid and the figures stay empty under the note that its rows
// are missing, rather than pass for an account without rows, and Read Again brings them.
TEST_F(frmAccountTreeViewTest, AnAccountWhoseRowsALockKeptOutSaysSo)
{
    frmAccountTreeView& f = Open();
    Db().SetBusyTimeout(20);
    {
        const HeldDatabase held(Db().Path());
        f.TreeView1->setCurrentItem(Node(f, QStringLiteral("BALANCE SHEET/SUNDRY DEBTORS/D'SOUZA")));
    }
    Db().SetBusyTimeout(Database::BusyTimeoutMs);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Company Database Is Busy. Please Retry...") });
    EXPECT_EQ(dialogs->LastMessage().Title, f.windowTitle());
    EXPECT_EQ(Column(f, 1), QStringList({ "" }));
    EXPECT_EQ(PanelTexts(f), QStringList({ "", "", "", "" }));
    EXPECT_TRUE(f.LinesMissing->isVisible());
    f.LinesMissing->cmdReadAgain->click();
    EXPECT_FALSE(f.LinesMissing->isVisible());
    EXPECT_EQ(Column(f, 1), QStringList({ "CIR", "SAL", "JOU" }));
    EXPECT_EQ(PanelTexts(f).first(), QStringLiteral("Opening. Bal. :  50.00"));
}

TEST_F(frmAccountTreeViewTest, RowsOpenTheirDocumentsAndTheGridReadsAfreshOnReturn)
{
    frmAccountTreeView& f = Open();
    f.TreeView1->setCurrentItem(Node(f, QStringLiteral("BALANCE SHEET/SUNDRY DEBTORS/D'SOUZA")));
    struct Case {
        int Row;
        const char* Opened;
    };
    const Case cases[] = { { 1, "frmCashBankEntry 2" }, { 2, "frmSaleEntry 9" }, { 3, "frmJournalEntry 4" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Opened);
        opened.clear();
        f.MSHFlexGrid1->SetCurrentCell(c.Row, 1);
        f.MSHFlexGrid1->setFocus();
        QTest::keyClick(f.MSHFlexGrid1, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(opened, QStringList { QString::fromLatin1(c.Opened) });
        EXPECT_EQ(f.property("Tag").toString(), QString::fromLatin1(c.Opened).section(u' ', 1));
    }
    // Changed meanwhile: the view lists afresh once it is active again.
    Db().Execute(QStringLiteral("UPDATE tbl_TrnMan SET Damt = 400000 WHERE Type = 'SAL'"));
    ShowChild(&f);
    QApplication::processEvents();
    EXPECT_EQ(Column(f, 8), QStringList({ "0.00", "40.00", "0.00" }));

    // Enter over the tree opens the grid's current row and closes the view; Esc closes it too.
    opened.clear();
    f.MSHFlexGrid1->SetCurrentCell(1, 1);
    f.TreeView1->setFocus();
    QTest::keyClick(f.TreeView1, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(opened, QStringList { "frmCashBankEntry 2" });
    EXPECT_FALSE(Forms::IsLoaded<frmAccountTreeView>());
    frmAccountTreeView& again = Open();
    again.TreeView1->setFocus();
    QTest::keyClick(again.TreeView1, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Forms::IsLoaded<frmAccountTreeView>());
}

// Enter acts as it goes down over the grid or the tree: the row opens before the key comes up, and
// the key coming up over the view after going down elsewhere (the Enter that answered a box over
// it, or that closed the window it opened) opens nothing. Esc over the tree likewise.
TEST_F(frmAccountTreeViewTest, AKeyActsAsItGoesDownAndItsReleaseAloneOpensNothing)
{
    const struct {
        const char* Name;
        bool Tree;
        Qt::Key Key;
        const char* Opens; // "" for none
        bool Closes;
    } cases[] = {
        { "Enter over the grid", false, Qt::Key_Return, "frmJournalEntry 4", false },
        { "keypad Enter over the grid", false, Qt::Key_Enter, "frmJournalEntry 4", false },
        { "Enter over the tree", true, Qt::Key_Return, "frmJournalEntry 4", true },
        { "Esc over the tree", true, Qt::Key_Escape, "", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        frmAccountTreeView& f = Open();
        f.TreeView1->setCurrentItem(Node(f, QStringLiteral("BALANCE SHEET/SUNDRY DEBTORS/D'SOUZA")));
        f.MSHFlexGrid1->SetCurrentCell(3, 1);
        QWidget* over = c.Tree ? static_cast<QWidget*>(f.TreeView1) : f.MSHFlexGrid1;
        over->setFocus();
        // Released alone, as after a box the key went down on: nothing, the view stays.
        opened.clear();
        QTest::keyRelease(over, c.Key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(opened, QStringList());
        ASSERT_TRUE(Forms::IsLoaded<frmAccountTreeView>());
        EXPECT_TRUE(f.isVisible());
        // Going down: it acts then, and its coming up acts no more.
        QTest::keyPress(over, c.Key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(opened, *c.Opens ? QStringList { QString::fromLatin1(c.Opens) } : QStringList());
        EXPECT_EQ(Forms::IsLoaded<frmAccountTreeView>(), !c.Closes);
        if (Forms::IsLoaded<frmAccountTreeView>()) {
            QTest::keyRelease(over, c.Key);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(opened.size(), *c.Opens ? 1 : 0);
        }
        Forms::Reset();
    }
}

} // namespace
