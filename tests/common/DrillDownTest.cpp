#include "common/DrillDown.h"
#include "db/ProgramState.h"
#include "platform/Forms.h"

#include "TestFixtures.h"

#include <QApplication>
#include <QTableView>

namespace {

using DrillDown::Opener;

// Stands for a receiving window: it takes the drill-down's serial while it loads.
class frmJournalEntry : public QWidget {
public:
    frmJournalEntry()
    {
        setObjectName(QStringLiteral("frmJournalEntry"));
        Serial = Drill.Take();
    }
    DrillDown::Receiver Drill;
    std::optional<QString> Serial;
};

// Stands for the search panel: a tag, no grid that takes the focus back.
class SearchPanelStandIn : public QWidget {
public:
    SearchPanelStandIn() { setObjectName(QStringLiteral("frmSearchPanel")); }
};

// Stands for the account tree.
class AccountTreeStandIn : public QWidget {
public:
    AccountTreeStandIn() { setObjectName(QStringLiteral("frmAccountTreeView")); }
};

class DrillDownTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        Forms::ClearFactories();
    }
    void TearDown() override
    {
        Forms::ClearFactories();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(DrillDownTest, EachTypeOpensItsWindowUnderItsKind)
{
    struct Case {
        const char* Type;
        const char* Window;
        const char* Kind;
        int Offset;
    };
    const Case cases[] = { { "CIR", "frmCashBankEntry", "CashReceipts", 0 },
        { "CEP", "frmCashBankEntry", "CashPayments", 0 }, { "BSB", "frmCashBankEntry", "SlipBook", 0 },
        { "BCB", "frmCashBankEntry", "ChequeBook", 0 }, { "SAL", "frmSaleEntry", "Credit", 150 },
        { "RSL", "frmSaleEntry", "ReturnSales", 150 }, { "PUR", "frmPurchaseEntry", "Pur", 150 },
        { "RPR", "frmPurchaseEntry", "ReturnPurchase", 150 }, { "GPR", "frmPurchaseEntry", "GenPur", 0 },
        { "jou", "frmJournalEntry", "", 0 } };
    for (const Case& c : cases) {
        const auto t = DrillDown::TargetForType(QString::fromLatin1(c.Type));
        ASSERT_TRUE(t.has_value()) << c.Type;
        EXPECT_EQ(t->Window, QString::fromLatin1(c.Window));
        EXPECT_EQ(t->KindValue, QString::fromLatin1(c.Kind));
        EXPECT_EQ(t->OffsetTwips, c.Offset);
    }
    EXPECT_FALSE(DrillDown::TargetForType(QStringLiteral("ZZZ")).has_value());
}

// From the search panel: the receiver takes the panel's tag and empties its flag; the panel has
// no grid to give the focus back to. A window with no factory yet opens nothing.
TEST_F(DrillDownTest, TheReceiverTakesTheOpenersTagAndEmptiesItsFlag)
{
    auto& panel = Forms::Get<SearchPanelStandIn>();
    EXPECT_EQ(
        DrillDown::Open(Opener::SearchPanel, &panel, QStringLiteral("JOU"), QStringLiteral("7")), nullptr);
    EXPECT_EQ(State().Params.OpenedFromSearchPanel, QString());

    Forms::RegisterFactory(QStringLiteral("frmJournalEntry"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmJournalEntry>()); });
    auto* journal = static_cast<frmJournalEntry*>(
        DrillDown::Open(Opener::SearchPanel, &panel, QStringLiteral("JOU"), QStringLiteral(" 7 ")));
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(journal->Serial, QStringLiteral("7"));
    EXPECT_EQ(journal->Drill.From(), Opener::SearchPanel);
    EXPECT_EQ(State().Params.OpenedFromSearchPanel, QString());
    journal->Drill.ReturnFocus(); // nothing to return to

    // Opened again by a menu afterwards: no serial.
    Forms::Unload(journal);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Forms::Get<frmJournalEntry>().Serial, std::nullopt);
}

// Two openers' flags raised: each receiver takes the first in its own order, and the other flag
// stays for its own drill-down.
TEST_F(DrillDownTest, AReceiverLooksAtTheOpenersInItsOwnOrder)
{
    Forms::Get<SearchPanelStandIn>().setProperty("Tag", QStringLiteral("4"));
    Forms::Get<AccountTreeStandIn>().setProperty("Tag", QStringLiteral("9"));
    ProgramState& s = State();
    s.Params.OpenedFromSearchPanel = QStringLiteral("YES");
    s.Params.OpenedFromTreeView = QStringLiteral("YES");
    DrillDown::Receiver journal;
    EXPECT_EQ(
        journal.Take({ Opener::OnLineReport, Opener::SearchPanel, Opener::TreeView }), QStringLiteral("4"));
    EXPECT_EQ(journal.From(), Opener::SearchPanel);
    EXPECT_EQ(s.Params.OpenedFromSearchPanel, QString());
    EXPECT_EQ(s.Params.OpenedFromTreeView, QStringLiteral("YES"));

    s.Params.OpenedFromSearchPanel = QStringLiteral("YES");
    DrillDown::Receiver cashBank;
    EXPECT_EQ(cashBank.Take(), QStringLiteral("9"));
    EXPECT_EQ(cashBank.From(), Opener::TreeView);
    EXPECT_EQ(s.Params.OpenedFromSearchPanel, QStringLiteral("YES"));
}

// A window that does not take the serial leaves no raised flag behind for the next window.
TEST_F(DrillDownTest, AFlagNotTakenIsLoweredOnceTheWindowHasLoaded)
{
    auto& panel = Forms::Get<SearchPanelStandIn>();
    Forms::RegisterFactory(QStringLiteral("frmSaleEntry"), [] {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("frmSaleEntry"));
        return w;
    });
    QWidget* sale = DrillDown::Open(Opener::SearchPanel, &panel, QStringLiteral("SAL"), QStringLiteral("4"));
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(State().Params.SaleEntryKind, QStringLiteral("Credit"));
    EXPECT_EQ(State().Params.OpenedFromSearchPanel, QString());
    delete sale;

    Forms::RegisterFactory(QStringLiteral("frmJournalEntry"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmJournalEntry>()); });
    EXPECT_EQ(Forms::Get<frmJournalEntry>().Serial, std::nullopt);
}

} // namespace
