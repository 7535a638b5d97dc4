/*
 * Checks the window that marks the payments of a date range as received, for one party or for all.
 * The tests set the party box and the two dates, queue the answers, click the button and read back
 * the serials marked as paid. They share three unpaid headers of two parties over two days, so
 * that the party and the dates can each be seen to leave something out. A refusal shows as an
 * empty list of serials together with the last box shown.
 */
#include "LotTestData.h"
#include "LotWindowTest.h"

#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "lotregister/RegisterLotRegisterWindows.h"
#include "lotregister/frmDygIIFmt1MutiplePmtRecdEntry.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

namespace {

class MutiplePmtRecdWindowTest : public LotWindowTest {
protected:
    void SetUp() override
    {
        LotWindowTest::SetUp();
        LotTestData::AddParty(Db(), 101, QStringLiteral("AMBICA MILLS"));
        LotTestData::AddParty(Db(), 102, QStringLiteral("MEHTA MILLS"));
        // Ambica: 1 on 9 May, 2 on 10 May; Mehta: 3 on 10 May.
        const struct {
            int64_t SrNo, Party;
            QDate Date;
        } rows[] = { { 1, 101, QDate(2026, 5, 9) }, { 2, 101, QDate(2026, 5, 10) },
            { 3, 102, QDate(2026, 5, 10) } };
        // All three start out as not received, so whatever Paid() returns later was marked by the
        // test itself.
        for (const auto& r : rows)
            LotTestData::AddPaymentHeader(Db(), r.SrNo, r.Party, r.Date, QStringLiteral("NO"));
    }
    frmDygIIFmt1MutiplePmtRecdEntry& Open()
    {
        // The cast is unchecked, so the name has to be registered for exactly this class.
        auto* f = static_cast<frmDygIIFmt1MutiplePmtRecdEntry*>(
            Forms::GetByName(QStringLiteral("frmDygIIFmt1MutiplePmtRecdEntry")));
        ShowChild(f);
        // In Qt a widget has the keyboard focus only while its window is the active one, so the
        // hasFocus() checks and the typed keys depend on this.
        QApplication::setActiveWindow(MainWindow());
        return *f;
    }
    // The serials marked as received, separated by spaces as in "1 2 3", or an empty string when
    // there are none.
    QString Paid() const { return LotTestData::PaidSerials(Db()); }
};

TEST_F(MutiplePmtRecdWindowTest, APartysInvoicesOfADayAfterTwoQuestions)
{
    frmDygIIFmt1MutiplePmtRecdEntry& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Multiple Payment Received Entry"));
    EXPECT_EQ(f.lblTitle->text(), QStringLiteral("Multiple Payment Received Entry"));
    EXPECT_EQ(f.FrameParty->title(), QStringLiteral("Select Party"));
    EXPECT_EQ(f.cmdShowPmtRecd->text(), QStringLiteral("&Show Payments As Received"));
    EXPECT_EQ(f.cmdExit->text(), QStringLiteral("E&xit"));
    EXPECT_EQ(f.dtFrom->Value(), State().Company.CompanyFromDate);
    EXPECT_EQ(f.dtTo->Value(), Clock::Today());
    // The expected count is read from the table, so it holds whatever accounts the company starts
    // with.
    EXPECT_EQ(
        f.dbcParty->count(), Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster")).ToInt());
    // No party is chosen yet, which the code 0 shows.
    EXPECT_EQ(f.PartyCode, 0);
    EXPECT_TRUE(f.dbcParty->hasFocus());

    // Typed in other letters, Enter: the list's spelling, the account's code, the next box.
    QTest::keyClicks(f.dbcParty, QStringLiteral("mehta mills"));
    QTest::keyClick(f.dbcParty, Qt::Key_Return);
    EXPECT_TRUE(f.dtFrom->Editor()->hasFocus());
    EXPECT_EQ(f.dbcParty->currentText(), QStringLiteral("MEHTA MILLS"));
    EXPECT_EQ(f.PartyCode, 102);
    // Another name typed later is the one marked.
    f.dbcParty->setEditText(QStringLiteral("AMBICA MILLS"));
    // Both ends of the range count, so 10 May to 10 May takes in that one day.
    f.dtFrom->SetValue(QDate(2026, 5, 10));
    f.dtTo->SetValue(QDate(2026, 5, 10));
    dialogs->Answer(MsgResult::Yes);
    dialogs->Answer(MsgResult::Yes);
    f.cmdShowPmtRecd->click();
    EXPECT_EQ(dialogs->PendingAnswers(), 0u);
    EXPECT_EQ(dialogs->Texts(),
        QStringList({ "Show Payments As Received Of All Invoices Of This Date Range?",
            "Warning! All Invoices Of This Date Range Will Be Marked As Payments Have Been Received. Are You "
            "Sure?" }));
    for (const auto& shown : dialogs->History()) {
        EXPECT_EQ(shown.Message.Title, QStringLiteral("Multiple Payments Received Entry"));
        EXPECT_EQ(shown.Message.Icon, MsgIcon::Question);
        // The second button is the default, so a bare Enter does not mark anything.
        EXPECT_EQ(shown.Message.DefaultButton, 2);
    }
    // Serial 2 and not 3: the button goes by the name in the box at the click, AMBICA MILLS, and
    // not by the code 102 that the earlier Enter had stored. Serial 1 is Ambica's too but falls on
    // 9 May, outside the range.
    EXPECT_EQ(Paid(), QStringLiteral("2"));
    // The window stays open after marking, and the second run below uses the same one.
    EXPECT_TRUE(Forms::IsLoaded<frmDygIIFmt1MutiplePmtRecdEntry>());

    // An empty box: every party.
    dialogs->Clear();
    f.dbcParty->setEditText(QString());
    // Only the from date moves. The to date still holds 10 May, so the range is now 9 to 10 May
    // and covers all three rows; serial 2, marked by the first run, stays marked.
    f.dtFrom->SetValue(QDate(2026, 5, 9));
    dialogs->Answer(MsgResult::Yes);
    dialogs->Answer(MsgResult::Yes);
    f.cmdShowPmtRecd->click();
    EXPECT_EQ(Paid(), QStringLiteral("1 2 3"));
}

// The cases share one window and one set of rows. That works because none of them may mark
// anything; a case that did would also fail the ones after it.
TEST_F(MutiplePmtRecdWindowTest, RefusalsMarkNothing)
{
    struct Case {
        const char* Name;
        const char* Party;
        QDate From, To;
        // Where this is empty the input itself has to be refused before either question, as no
        // answer is queued for them.
        std::vector<MsgResult> Answers;
        const char* Message; // the last box's text
        const char* Title;
    };
    // "AMBICA" is only the beginning of AMBICA MILLS and is refused, so the box wants the whole
    // name. In the question cases the expected text is that of the question answered with No,
    // since no further box may follow it.
    const Case cases[] = {
        { "reversed dates", "", QDate(2026, 5, 10), QDate(2026, 5, 9), {},
            "(To Date) cannot be Lesser than (From Date)...\r\n\n", "Reports" },
        { "not a party", "AMBICA", QDate(2026, 5, 9), QDate(2026, 5, 10), {}, "Invalid Party...", "Report" },
        { "no to the first question", "", QDate(2026, 5, 9), QDate(2026, 5, 10), { MsgResult::No },
            "Show Payments As Received Of All Invoices Of This Date Range?",
            "Multiple Payments Received Entry" },
        { "no to the second question", "", QDate(2026, 5, 9), QDate(2026, 5, 10),
            { MsgResult::Yes, MsgResult::No },
            "Warning! All Invoices Of This Date Range Will Be Marked As Payments Have Been Received. Are You "
            "Sure?",
            "Multiple Payments Received Entry" },
    };
    frmDygIIFmt1MutiplePmtRecdEntry& f = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        dialogs->Clear();
        f.dbcParty->setEditText(QString::fromLatin1(c.Party));
        f.dtFrom->SetValue(c.From);
        f.dtTo->SetValue(c.To);
        for (MsgResult r : c.Answers)
            dialogs->Answer(r);
        // click() runs the button's handler without moving the focus to it, so the refusal of a
        // wrong name here comes from the button and not from leaving the box.
        f.cmdShowPmtRecd->click();
        EXPECT_EQ(dialogs->PendingAnswers(), 0u);
        EXPECT_EQ(dialogs->LastMessage().Text, QString::fromUtf8(c.Message));
        EXPECT_EQ(dialogs->LastMessage().Title, QString::fromLatin1(c.Title));
        EXPECT_EQ(Paid(), QString());
    }
    EXPECT_TRUE(f.dbcParty->hasFocus()); // back in the box after "Invalid Party..."
}

TEST_F(MutiplePmtRecdWindowTest, LeavingTheBoxWithAnUnknownNameSendsTheFocusBack)
{
    frmDygIIFmt1MutiplePmtRecdEntry& f = Open();
    f.dbcParty->setEditText(QStringLiteral("NOBODY"));
    // Moving the focus away is enough to have the name checked; the button is not involved. The
    // results are read after the event queue has run, so it makes no difference whether the focus
    // comes back at once or through a posted event.
    f.dtTo->Editor()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Invalid Party...") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    EXPECT_TRUE(f.dbcParty->hasFocus());
    // An empty box asks nothing.
    dialogs->Clear();
    f.dbcParty->setEditText(QString());
    f.dtTo->Editor()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(MutiplePmtRecdWindowTest, ReadAccessIsRefused)
{
    State().Company.AccessRight = CompanyRights::Level::Read;
    frmDygIIFmt1MutiplePmtRecdEntry& f = Open();
    f.cmdShowPmtRecd->click();
    // One dialog in all, so neither question was asked before the refusal.
    ASSERT_EQ(dialogs->History().size(), 1u);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Not Allowed With Read Only Access..."));
    // This box carries the window's own caption, with "Payment", whereas the two questions are
    // titled "Multiple Payments Received Entry".
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Multiple Payment Received Entry"));
    EXPECT_EQ(Paid(), QString());
}

} // namespace
