#include "books/frmOnLineEdit.h"
#include "books/OnLineSelection.h"
#include "books/RegisterBooksWindows.h"
#include "books/frmOnlineReport.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"

#include "LookupRecorder.h"
#include "TestFixtures.h"
#include "Waits.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Stands for the reconciliation window of the vouchers, which this library opens by name.
class frmReconcillationStandIn : public QWidget {
public:
    frmReconcillationStandIn()
    {
        setObjectName(QStringLiteral("frmReconcillation"));
        // Counting in the constructor means that showing an existing window again does not raise
        // the number.
        ++Loads;
    }
    // The count is static and outlives both the window and the test, so SetUp sets it back to
    // zero.
    static inline int Loads = 0;
};

class frmOnLineEditTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Lookup::Reset();
        RecordLookups(opened);
        // The factories are cleared before the books windows register theirs; clearing afterwards
        // would remove what was just registered.
        Forms::ClearFactories();
        RegisterBooksWindows();
        Forms::RegisterFactory(QStringLiteral("frmReconcillation"),
            [] { return static_cast<QWidget*>(&Forms::Get<frmReconcillationStandIn>()); });
        frmReconcillationStandIn::Loads = 0;
        Db().Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (105, "
                                    "'STATE BANK OF INDIA', '2500')"));
    }
    void TearDown() override
    {
        // The lookup recorder works with a list that belongs to this fixture, so it is removed
        // before the fixture goes away.
        Lookup::Reset();
        Forms::ClearFactories();
        CompanyTest::TearDown();
    }
    frmOnLineEdit& Open(const QString& mode)
    {
        // The mode comes first because the window takes its captions and options from it.
        State().Params.OnLineMode = mode;
        frmOnLineEdit& f = Forms::Get<frmOnLineEdit>();
        ShowChild(&f);
        f.activateWindow();
        // Without an active window the application has no focus widget, and the focus checks would
        // fail for no fault of the window.
        EXPECT_TRUE(Wait::Active(&f));
        QApplication::processEvents();
        return f;
    }
    QStringList opened;
};

TEST_F(frmOnLineEditTest, ReconciliationModeShapesTheWindowAtTheYearsBounds)
{
    frmOnLineEdit& f = Open(QStringLiteral("Reconcillation"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Reconcillation"));
    EXPECT_EQ(f.lblTitle->text(), QStringLiteral("Reconcillation"));
    EXPECT_FALSE(f.FrameSelection->isEnabled());
    EXPECT_FALSE(f.optLedger->isEnabled());
    EXPECT_FALSE(f.optTrialBalance->isEnabled());
    // Neither option is left checked, as the choice between ledger and trial balance does not
    // apply in this mode.
    EXPECT_FALSE(f.optLedger->isChecked());
    EXPECT_FALSE(f.optTrialBalance->isChecked());
    EXPECT_EQ(f.FrameOnline->title(), QStringLiteral("Reconcile"));
    EXPECT_EQ(f.cmdOnline->text(), QStringLiteral("&Reconcile / Report"));
    EXPECT_EQ(f.dtFrom->Value(), QDate(2026, 4, 1));
    EXPECT_EQ(f.dtTo->Value(), QDate(2027, 3, 31));
    EXPECT_EQ(State().MessageSeparator, QStringLiteral("\r\n\r"));
    EXPECT_EQ(QApplication::focusWidget(), f.cmdSelectParty);

    // The plain editing entry.
    Forms::Unload(&f);
    // Deletion is only posted by the unload, and no event loop is running here to carry it out, so
    // it is delivered by hand before the second window opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmOnLineEdit& plain = Open(QString());
    EXPECT_EQ(plain.windowTitle(), QStringLiteral("Editing Entry"));
    EXPECT_EQ(plain.cmdOnline->text(), QStringLiteral("&Editing Entry"));
    EXPECT_TRUE(plain.optLedger->isChecked());
}

TEST_F(frmOnLineEditTest, ChecksGatherTheirMessagesFromFirst)
{
    const QString sep = QStringLiteral("\r\n\r");
    State().MessageSeparator = sep;
    const QString from = QStringLiteral("Date (From) Out Of Range...") + sep;
    const QString to = QStringLiteral("Date (To) Out Of Range...") + sep;
    const QString order = QStringLiteral("(To Date) Cannot be Greater than (From Date)...") + sep;
    const QString party = QStringLiteral("Party Not Selected...");
    // The messages are joined in a fixed order and the one on the party closes the text without a
    // separator. In "everything at once" 1 May 2027 is past the year's end, 1 March 2026 is before
    // its start and earlier than the first date, and a code of one blank counts as no account.
    // Equal dates pass.
    struct Case {
        const char* Name;
        QDate From, To;
        const char* Code;
        bool AccountNeeded;
        QString Expected;
    } cases[] = {
        { "both outside the year", { 2026, 3, 31 }, { 2027, 4, 1 }, "105", true, from + to },
        { "To before From", { 2026, 9, 30 }, { 2026, 6, 1 }, "105", true, order },
        { "no account", { 2026, 4, 1 }, { 2027, 3, 31 }, "", true, party },
        { "everything at once", { 2027, 5, 1 }, { 2026, 3, 1 }, " ", true, from + to + order + party },
        { "one day", { 2026, 6, 1 }, { 2026, 6, 1 }, "105", true, {} },
        { "trial balance needs no account", { 2026, 4, 1 }, { 2026, 12, 31 }, "", false, {} },
    };
    // The check is called directly with its values, so these cases need no window.
    for (const Case& c : cases)
        EXPECT_EQ(OnLineSelection::Validate(State().Company, State().MessageSeparator, c.From, c.To,
                      QString::fromLatin1(c.Code), c.AccountNeeded),
            c.Expected)
            << c.Name;

    // In the window: one information box under the selection's title, and nothing opens.
    frmOnLineEdit& f = Open(QStringLiteral("Reconcillation"));
    // 31 March 2026 is one day before the year starts. The end date keeps its valid default and no
    // account has been chosen, so exactly two messages are expected.
    f.dtFrom->SetValue(QDate(2026, 3, 31));
    f.cmdOnline->click();
    EXPECT_EQ(dialogs->LastMessage().Text, from + party);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("On-Line Editing / Reconcillation"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    EXPECT_EQ(frmReconcillationStandIn::Loads, 0);
}

TEST_F(frmOnLineEditTest, TheAccountComesFromTheLookupAndTheButtonOpensTheReconciliationAfresh)
{
    frmOnLineEdit& f = Open(QStringLiteral("Reconcillation"));
    QTest::keyClick(f.cmdSelectParty, Qt::Key_Return);
    EXPECT_EQ(opened, QStringList({ QStringLiteral("OnLineEdit") }));
    EXPECT_EQ(State().Params.LookupKind, QStringLiteral("OnLineEdit"));
    // The lookup delivers the code with an empty name, yet the name box is filled below: the
    // window reads the name from the account table by the code.
    ASSERT_TRUE(Lookup::Deliver(QStringLiteral("OnLineEdit"), { QStringLiteral("105"), QString(), {} }));
    EXPECT_EQ(f.txtCode->text(), QStringLiteral("105"));
    EXPECT_EQ(f.txtName->text(), QStringLiteral("STATE BANK OF INDIA"));
    EXPECT_EQ(State().Params.LookupKind, QStringLiteral("OnLineEdit"));
    // Enter through the dates to the button.
    EXPECT_TRUE(f.dtFrom->isAncestorOf(QApplication::focusWidget()));
    // Each Enter goes to whichever widget has the focus at that moment: the first moves on from
    // the start date, the second from the end date to the button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.cmdOnline);
    QTest::keyClick(f.cmdOnline, Qt::Key_Return);
    EXPECT_TRUE(dialogs->History().empty());
    EXPECT_EQ(State().Params.ReportKind, QStringLiteral("Reconcillation"));
    EXPECT_EQ(frmReconcillationStandIn::Loads, 1);
    EXPECT_TRUE(Forms::Get<frmReconcillationStandIn>().isVisible());
    // Pressed again, it lists afresh; the selection window stays for it to read.
    f.cmdOnline->click();
    // The second press builds a new reconciliation window, so the count goes up instead of the
    // first window being shown again.
    EXPECT_EQ(frmReconcillationStandIn::Loads, 2);
    EXPECT_TRUE(Forms::IsLoaded<frmOnLineEdit>());

    f.cmdExit->click();
    EXPECT_EQ(State().Params.OnLineMode, QString());
    // The exit closes the window, but it counts as loaded until the posted deletion has been
    // delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Forms::IsLoaded<frmOnLineEdit>());
}

TEST_F(frmOnLineEditTest, TheEditingEntryOpensTheLedgerGridOfTheAccount)
{
    frmOnLineEdit& f = Open(QString());
    // The account is set by its code without the lookup, and no box must come up when the button
    // is pressed.
    f.FindRecord(QStringLiteral("105"));
    f.cmdOnline->click();
    EXPECT_TRUE(dialogs->History().empty());
    EXPECT_EQ(State().Params.ReportKind, QStringLiteral("OnLineLedger"));
    EXPECT_EQ(frmReconcillationStandIn::Loads, 0);
    ASSERT_TRUE(Forms::IsLoaded<frmOnlineReport>());
    // The code typed as text reaches the grid as the number 105.
    EXPECT_EQ(Forms::Get<frmOnlineReport>().Account()->Code, 105);
    // The trial balance empties the account and needs none.
    f.optTrialBalance->setChecked(true);
    EXPECT_FALSE(f.FrameParty->isEnabled());
    EXPECT_EQ(f.txtCode->text(), QString());
    // The account box is empty at this point, so the check passes only because the trial balance
    // asks for no account.
    EXPECT_TRUE(f.ValidateReport());
}

} // namespace
