/*
 * Opens the shortcut list the main window shows and acts on it by Enter, double click and direct
 * calls, then checks which windows load and where the list itself sits. Test windows are
 * registered under the program's window names, each with a numbered slot whose counts and
 * parameters at load are read back with StatsOf. Registration comes before the list is shown,
 * because an entry with no window behind it is greyed. The company's type and access decide the
 * captions, so a test must select by the caption its company gives.
 */
#include "AppTestSupport.h"

#include "Waits.h"
#include "app/frmLogo.h"
#include "app/mdimain.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "platform/Twips.h"

#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

// Found open by its class name, as the real window is.
class frmCashBankEntry : public TestWindowBase {
public:
    // The 2 is the slot its loads are counted under, read back as StatsOf(2).
    frmCashBankEntry()
        : TestWindowBase(2)
    {
    }
};

class frmLogoTest : public AppTest {
protected:
    frmLogo& Logo()
    {
        // The main window shows the list first, so the fetch below returns the one it placed in
        // its area.
        Main().ShowShortcutList();
        return Forms::Get<frmLogo>();
    }
    void Select(frmLogo& logo, const QString& caption)
    {
        // The match is exact, so the caption must fit the company: "Purchase(F4)" in a lot
        // register at write access, plain "Purchase" at read access. A failed ASSERT leaves only
        // this helper, not the test that called it.
        const auto items = logo.Lvproduct->findItems(caption, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << caption.toStdString();
        logo.Lvproduct->setCurrentItem(items.first());
    }
    void PressEnter(frmLogo& logo) { QTest::keyClick(logo.Lvproduct, Qt::Key_Return); }
};

// The entries in their order with their pictures. A caption names a key only while that key
// opens the entry's window from the main window: F4 and F3 with a lot register company open at
// write access, no key with read access or in another type, and never F8 or F9, which nothing binds.
TEST_F(frmLogoTest, EightEntriesInTheirOrderNamingOnlyKeysThatAct)
{
    Register<1>(QStringLiteral("frmSaleEntry"));
    Register<3>(QStringLiteral("frmPurchaseEntry"));
    Register<4>(QStringLiteral("frmOutStandingDueReports"));
    struct Case {
        const char* Type;
        // Every row must hold a level, as the trace line dereferences it unchecked.
        std::optional<CompanyRights::Level> Access;
        bool Keys;
    };
    const Case cases[] = {
        { "LOTREGISTER", CompanyRights::Level::Write, true },
        { "LOTREGISTER", CompanyRights::Level::Read, false },
        { "ACCOUNT", CompanyRights::Level::Write, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Type) + ' ' + CompanyRights::Name(*c.Access).toStdString());
        SetCompany(QString::fromLatin1(c.Type), c.Access);
        Main().ApplyCompanyMenus();
        frmLogo& logo = Logo();
        // Compared letter for letter and by position; "Lot  Send" has two spaces.
        const QStringList captions { c.Keys ? "Purchase(F4)" : "Purchase",
            c.Keys ? "Job Bill(F3)" : "Job Bill", "Bank Slip", "Bank Cheque", "Sale Outstanding",
            "Pur Outstanding", "Lot Receive", "Lot  Send" };
        ASSERT_EQ(logo.Lvproduct->count(), 8);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(logo.Lvproduct->item(i)->text(), captions[i]);
            EXPECT_FALSE(logo.Lvproduct->item(i)->icon().isNull());
        }
        // A window's shortcuts fire only while it is active. Without this wait the rows that
        // expect no load could pass with the keys never tried.
        Main().activateWindow();
        ASSERT_TRUE(Wait::Active(&Main()));
        for (Qt::Key key : { Qt::Key_F3, Qt::Key_F4, Qt::Key_F8, Qt::Key_F9 })
            QTest::keyClick(&Main(), key);
        EXPECT_EQ(StatsOf(1).Loads, c.Keys ? 1 : 0);
        EXPECT_EQ(StatsOf(3).Loads, c.Keys ? 1 : 0);
        EXPECT_EQ(StatsOf(4).Loads, 0);
        Forms::UnloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Without this reset the counts would run on: the first row's F3 leaves slot 1 at 1, and
        // the second row expects 0.
        for (int i : { 1, 3, 4 })
            StatsOf(i) = {};
    }
    EXPECT_EQ(frmLogo::Entries()[6].Icon, 8); // icons 7 and 8 in reverse order
    EXPECT_EQ(frmLogo::Entries()[7].Icon, 7);
    frmLogo& logo = Logo();
    EXPECT_EQ(logo.Lvproduct->viewMode(), QListView::IconMode);
    EXPECT_EQ(logo.palette().color(QPalette::Window), QColor(Qt::white));
}

TEST_F(frmLogoTest, EnterAndDoubleClickActAsTheMenuItemWhateverTheCompanyType)
{
    Register<1>(QStringLiteral("frmSaleEntry"));
    // Registered by hand, not with Register<2>, because this window has to carry its own class
    // name.
    RegisterWindow(QStringLiteral("frmCashBankEntry"), [] { return &Forms::Get<frmCashBankEntry>(); });
    SetCompany(QStringLiteral("ACCOUNT"), CompanyRights::Level::Write);
    Main().ApplyCompanyMenus();
    frmLogo& logo = Logo();

    // Nothing selected: nothing happens.
    logo.Lvproduct->setCurrentItem(nullptr);
    PressEnter(logo);
    EXPECT_EQ(StatsOf(1).Loads + StatsOf(2).Loads, 0);

    Select(logo, QStringLiteral("Job Bill"));
    PressEnter(logo);
    ASSERT_EQ(StatsOf(1).Loads, 1);
    // AtLoad holds the parameters as they stood when the window loaded, so the kind must be set
    // before the window is opened.
    EXPECT_EQ(StatsOf(1).AtLoad.SaleEntryKind, QStringLiteral("Credit"));
    QWidget* sale = &Forms::Get<TestWindow<1>>();
    const QSize client = Main().Area()->viewport()->size();
    // Centred, then moved 150 twips up and left. At 15 twips to a pixel, a window 400 wide in an
    // area 1000 wide stands at 500 - 200 - 10 = 290. Each half is divided on its own, so odd sizes
    // round separately.
    EXPECT_EQ(FrameOf(sale)->pos(),
        QPoint(client.width() / 2 - sale->width() / 2 - Twips(150),
            client.height() / 2 - sale->height() / 2 - Twips(150)));

    // Bank Slip on a cash and bank window showing payments: closed and opened on the slip book.
    State().Params.CashBankBook = QStringLiteral("CashPayments");
    // This is load 1, made while the book is still payments; a window merely raised afterwards
    // would leave the count there instead of at 2.
    Forms::Get<frmCashBankEntry>();
    // Act takes an entry's key, not a window's name, so even a registered name is refused.
    ASSERT_TRUE(logo.Act(QStringLiteral("frmCashBankEntry")) == false); // unknown key: nothing
    Select(logo, QStringLiteral("Bank Slip"));
    const auto items = logo.Lvproduct->findItems(QStringLiteral("Bank Slip"), Qt::MatchExactly);
    // Emitting the signal spares the test from finding where the icon is laid out.
    Q_EMIT logo.Lvproduct->itemDoubleClicked(items.first());
    EXPECT_EQ(StatsOf(2).Loads, 2);
    EXPECT_EQ(StatsOf(2).AtLoad.CashBankBook, QStringLiteral("SlipBook"));
    EXPECT_TRUE(Forms::Get<frmCashBankEntry>().isVisible());
}

// The list is not gated: with "Read" access every entry opens its window (whose writes the
// master form protocol refuses), the entry windows as the reports.
TEST_F(frmLogoTest, ReadAccessOpensEveryEntry)
{
    Register<3>(QStringLiteral("frmPurchaseEntry"));
    Register<4>(QStringLiteral("frmOutStandingDueReports"));
    Register<5>(QStringLiteral("frmDygIIFmt1InvoiceEntry"));
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Read);
    Main().ApplyCompanyMenus();
    frmLogo& logo = Logo();

    Select(logo, QStringLiteral("Purchase"));
    PressEnter(logo);
    EXPECT_EQ(StatsOf(3).Loads, 1);
    EXPECT_EQ(StatsOf(3).AtLoad.PurchaseEntryKind, QStringLiteral("Pur"));
    EXPECT_EQ(StatsOf(3).AtLoad.PurchaseCashOrCredit, QStringLiteral("Credit"));
    Select(logo, QStringLiteral("Lot  Send"));
    PressEnter(logo);
    EXPECT_EQ(StatsOf(5).Loads, 1);
    Select(logo, QStringLiteral("Pur Outstanding"));
    PressEnter(logo);
    EXPECT_EQ(StatsOf(4).AtLoad.ReportKind, QStringLiteral("OutStandingDueAll"));
    EXPECT_EQ(StatsOf(4).AtLoad.OutstandingBook, QStringLiteral("Purchase"));
    EXPECT_TRUE(dialogs->History().empty());
}

TEST_F(frmLogoTest, NothingActsWithoutAnOpenCompanyOrAWindow)
{
    // With this window registered, the refusal at the end can come only from the cleared company
    // folder.
    Register<6>(QStringLiteral("frmPurchaseEntry"));
    frmLogo& logo = Logo();
    // No window for the bank slip yet: greyed and inert.
    const auto slip = logo.Lvproduct->findItems(QStringLiteral("Bank Slip"), Qt::MatchExactly).first();
    EXPECT_FALSE(slip->flags() & Qt::ItemIsEnabled);
    EXPECT_FALSE(logo.Act(QStringLiteral("frmSilpEntry")));
    State().Company.CompanyFolderName.clear();
    EXPECT_FALSE(logo.Act(QStringLiteral("frmPurchaseEntrySct")));
    EXPECT_EQ(StatsOf(6).Loads, 0);
}

TEST_F(frmLogoTest, StaysBehindTheOtherWindowsAndFollowsTheMainWindowsSize)
{
    Register<7>(QStringLiteral("frmJournalEntry"));
    mdimain& main = Main();
    main.ApplyCompanyMenus();
    frmLogo& logo = Logo();
    QWidget* logoFrame = FrameOf(&logo);
    EXPECT_FALSE(logoFrame->windowFlags() & Qt::WindowTitleHint);
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuJournalEntry")));
    QWidget* journal = FrameOf(&Forms::Get<TestWindow<7>>());

    // Activating a subwindow normally raises it, so this is the step that could bring the list
    // over the journal. StackingOrder runs from the bottom up, hence first() for the list.
    main.Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(logoFrame));
    QCoreApplication::processEvents();
    const auto order = main.Area()->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(order.size(), 2);
    EXPECT_EQ(order.first(), logoFrame); // the bottom
    EXPECT_EQ(order.last(), journal);

    for (const QSize size : { QSize(1000, 700), QSize(1100, 760) }) {
        main.resize(size);
        // The size follows the outer frame, borders and title bar included, not the size passed to
        // resize.
        const QRect outer = main.frameGeometry();
        EXPECT_EQ(logoFrame->size(), QSize(outer.width() - Twips(200), outer.height() - Twips(1400)));
    }
    // The list keeps this height after both resizes, though its frame has grown.
    EXPECT_EQ(logo.Lvproduct->height(), Twips(4000));
}

} // namespace
