/*
 * Checks the window that shows one account at a time with its opening balance as an unsigned
 * amount and a credit or debit option, and writes the two back as one signed figure. A test walks
 * to an account with the move buttons, changes the box or the option, presses Update and reads the
 * balance from the table. Credits are stored below zero and debits above it. Answers to questions
 * are queued on the shared dialogs object beforehand, and the texts shown are compared afterwards.
 */
#include "yearend/frmOpenBalMaster.h"

#include "YearEndWindowTest.h"
#include "db/ProgramState.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using P = MasterFormProtocol;

// Adds three accounts to those of the base set-up, which already has a cash account with code 1.
// The move tests depend on 1 being the first and 103 the last.
class OpenBalMasterTest : public YearEndWindowTest {
protected:
    void SetUp() override
    {
        YearEndWindowTest::SetUp();
        // 101 a credit balance, 102 nil and a group that is gone, 103 four decimals.
        Db().ExecScript(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES "
                                       "(101, 'PARTY A', 'CASH', -15000000), (102, 'PARTY B', 'GONE', 0), "
                                       "(103, 'PARTY C', 'CASH', 12345678);"));
    }
    frmOpenBalMaster* Open() { return YearEndWindowTest::Open<frmOpenBalMaster>("frmOpenBalMaster"); }
    // Asks the table and not the window, so a figure that merely stays in the box cannot pass for
    // a stored one.
    Value Balance(int code) const
    {
        return Db().Scalar(QStringLiteral("SELECT OpBal FROM tbl_AccountMaster WHERE Code = ?"), code);
    }
    // Walks to the account with Next.
    static void GoTo(frmOpenBalMaster* f, int code)
    {
        // Starting from First makes the walk independent of the account now shown. The limit of 20
        // steps stops the loop if the code is never reached, and the check after it then fails.
        Click(f->Protocol().cmd[P::First]);
        for (int i = 0; i < 20 && f->txtAccCode->text() != QString::number(code); ++i)
            Click(f->Protocol().cmd[P::Next]);
        ASSERT_EQ(f->txtAccCode->text(), QString::number(code));
    }
};

// Each case sets the stored amount, checks how it is split into figure and side, then updates with
// a chosen side. For 101, -15000000 shows as 1500 credit; switching to debit stores 15000000 while
// the figure stays untouched.
TEST_F(OpenBalMasterTest, ShowsTheAmountAndSideAndWritesTheSignedAmount)
{
    struct Case {
        int Code;
        const char* Shown;
        bool Credit;
        const char* GroupName;
        bool UpdateAsCredit;
        // 1500 x 10000 = 15000000, negative for a credit.
        int64_t Stored; // ten-thousandths
    };
    const Case cases[] = {
        { 101, "1500", true, "CASH", true, -15000000 },
        { 101, "1500", true, "CASH", false, 15000000 },
        { 102, "0", false, "", false, 0 },
        { 103, "1234.5678", false, "CASH", false, 12345678 }, // written as read, not through a double
        { 103, "1234.5678", false, "CASH", true, -12345678 },
    };
    auto* f = Open();
    ASSERT_NE(f, nullptr);
    const QString cashGroup
        = Db().Scalar(QStringLiteral("SELECT Name FROM tbl_GroupMaster WHERE Code = 'CASH'")).ToText();
    for (const Case& c : cases) {
        // Puts the starting amount back, because the case before may have changed the sign of the
        // same account. It must precede GoTo, which makes the window read the account again.
        Db().Execute(QStringLiteral("UPDATE tbl_AccountMaster SET OpBal = ? WHERE Code = ?"),
            Money::FromUnits(c.Code == 101 ? -15000000
                    : c.Code == 102        ? 0
                                           : 12345678),
            c.Code);
        GoTo(f, c.Code);
        EXPECT_EQ(f->txtOpAmt->text(), QString::fromLatin1(c.Shown)) << c.Code;
        EXPECT_EQ(f->optCategory[0]->isChecked(), c.Credit) << c.Code;
        EXPECT_EQ(f->optCategory[1]->isChecked(), !c.Credit) << c.Code;
        // 102 belongs to the group GONE, which has no row in the group table, so the name stays
        // empty and the account is shown all the same.
        EXPECT_EQ(f->txtGrpName->text(), c.Code == 102 ? QString() : cashGroup) << c.Code;
        f->optCategory[c.UpdateAsCredit ? 0 : 1]->setChecked(true);
        dialogs->Clear();
        dialogs->Answer(MsgResult::Yes);
        Click(f->Protocol().cmd[P::Update]);
        EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Are You Sure..?"));
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Update Current Record"));
        EXPECT_EQ(dialogs->LastMessage().DefaultButton, 2);
        // 1234.5678 must come back as exactly 12345678 or its negative, with none of its four
        // decimals rounded away by the two-decimal form used for typed amounts.
        EXPECT_EQ(Balance(c.Code).ToMoney().Units(), c.Stored) << c.Code;
        EXPECT_TRUE(f->Protocol().cmd[P::Search]->hasFocus());
    }
    // No to the question: nothing changes.
    GoTo(f, 101);
    f->txtOpAmt->setText(QStringLiteral("99"));
    dialogs->Answer(MsgResult::No);
    Click(f->Protocol().cmd[P::Update]);
    // The second case left 101 as a debit, so the unchanged value is 15000000 and not the
    // -15000000 of the set-up.
    EXPECT_EQ(Balance(101).ToMoney().Units(), 15000000);
}

// 99999999999999.99, 1000000000000000 and 99999999999999999999 typed over a stored 5,000 were
// stored as 0 with no word while the box still showed them: an amount the books cannot hold, or
// a text that is no amount, is refused and the stored amount stays.
TEST_F(OpenBalMasterTest, AnAmountThatDoesNotReadIsRefusedAndNothingStored)
{
    // 5000 x 10000 = 50000000.
    Db().Execute(QStringLiteral("UPDATE tbl_AccountMaster SET OpBal = 50000000 WHERE Code = 102"));
    auto* f = Open();
    ASSERT_NE(f, nullptr);
    GoTo(f, 102);
    // Taken from the error itself, so the test does not depend on its wording.
    const QString range = MoneyRangeError().Message();
    const std::pair<const char*, QString> cases[]
        = { { "99999999999999.99", range }, { "1000000000000000", range }, { "99999999999999999999", range },
              { "12.5 kg", QStringLiteral("Invalid Amount : 12.5 kg") } };
    for (const auto& [typed, message] : cases) {
        // Put there by the program, not typed: the box does not have the keys.
        f->Protocol().cmd[P::Search]->setFocus();
        f->txtOpAmt->setText(QString::fromLatin1(typed));
        dialogs->Clear();
        Click(f->Protocol().cmd[P::Update]);
        // Looks for the message within the texts shown, so further text around it does not fail
        // the test.
        EXPECT_TRUE(dialogs->Texts().join(u'|').contains(message))
            << typed << ": " << qPrintable(dialogs->Texts().join(u'|'));
        EXPECT_EQ(Balance(102).ToMoney(), Money::Rupees(5000)) << typed;
        EXPECT_TRUE(f->txtOpAmt->hasFocus()) << typed; // refused: the keys on the box
    }
    // After four refusals a proper amount still goes through, so a refusal leaves nothing behind
    // that blocks the next update.
    f->txtOpAmt->setText(QStringLiteral("6000"));
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Update]);
    EXPECT_EQ(Balance(102).ToMoney(), Money::Rupees(6000));
}

// Meets a minus in two ways, on leaving the box and on Update with the keys still in it, and then
// follows the Enter order of the window. Account 103 stays at 0 throughout.
TEST_F(OpenBalMasterTest, TheAmountBoxNeverKeepsASign)
{
    auto* f = Open();
    ASSERT_NE(f, nullptr);
    // Has to come before GoTo, so that the window reads 0 and not the 1234.5678 of the set-up.
    Db().Execute(QStringLiteral("UPDATE tbl_AccountMaster SET OpBal = 0 WHERE Code = 103"));
    GoTo(f, 103);
    EXPECT_EQ(f->txtOpAmt->text(), QStringLiteral("0"));
    EXPECT_TRUE(f->optCategory[1]->isChecked());
    f->txtOpAmt->setFocus();
    EXPECT_EQ(f->txtOpAmt->text(), QString()); // typed over an empty box
    // The side is the options': a figure below 0, typed or pasted, is refused once the box is
    // left, its text kept for correcting; the keys typed after the minus are all taken.
    QTest::keyClicks(f->txtOpAmt, QStringLiteral("-25"));
    EXPECT_EQ(f->txtOpAmt->text(), QStringLiteral("-25"));
    // No message while typing: a minus is judged once the figure is complete, not at the first
    // key.
    EXPECT_TRUE(dialogs->History().empty());
    Enter(f->txtOpAmt);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Opening Amount Cannot Be Negative...") });
    EXPECT_EQ(Focused(), f->txtOpAmt);
    // The refused text has been put into two decimals but keeps its minus, and the keys stay on
    // it.
    EXPECT_EQ(f->txtOpAmt->text(), QStringLiteral("-25.00"));
    // Update without leaving the box refuses it by its rules: -25 debit is no credit of 25.
    dialogs->Clear();
    f->txtOpAmt->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("-30"));
    QTest::keyClick(f->txtOpAmt, Qt::Key_V, Qt::ControlModifier);
    // The access key presses Update without moving the focus first, so the check on leaving the
    // box does not run before it.
    QTest::keyClick(f->txtOpAmt, Qt::Key_U, Qt::AltModifier);
    // The click of an access key arrives later than the key itself; without the wait the texts
    // would be compared too early.
    WaitForAccessKeyClicks();
    // The line ending after the text belongs to the list of rules checked by Update; the message
    // on leaving the box has none.
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Opening Amount Cannot Be Negative...\r\n\n") })
        << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(Balance(103).ToMoney(), Money());
    EXPECT_EQ(Focused(), f->txtOpAmt);
    dialogs->Clear();
    f->txtOpAmt->clear();
    // Enter: box, Credit, Update; leaving an empty box writes "0.00".
    Enter(f->txtOpAmt);
    EXPECT_EQ(f->txtOpAmt->text(), QStringLiteral("0.00"));
    EXPECT_EQ(Focused(), f->optCategory[0]);
    Enter(f->optCategory[0]);
    EXPECT_EQ(Focused(), f->Protocol().cmd[P::Update]);
    // The box holds 0.00 again, which has to give way to the typed figure when the box gets the
    // keys.
    f->txtOpAmt->setFocus();
    QTest::keyClicks(f->txtOpAmt, QStringLiteral("12.345")); // the third place refused
    Enter(f->txtOpAmt);
    // The 5 was not accepted as a key, so the result is 12.34 with no rounding to 12.35.
    EXPECT_EQ(f->txtOpAmt->text(), QStringLiteral("12.34"));
    EXPECT_TRUE(dialogs->History().empty());
}

// Accounts are neither created nor removed here, so New, Save, Delete and Refresh stay disabled,
// and a move past either end gives a message and keeps the account shown.
TEST_F(OpenBalMasterTest, OnlyUpdateWritesAndTheMovesStopAtTheEnds)
{
    auto* f = Open();
    ASSERT_NE(f, nullptr);
    P& p = f->Protocol();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Opening Balance Master"));
    EXPECT_EQ(f->lblTitle->text(), QStringLiteral("Opening Balance Master"));
    for (int i : { P::New, P::Save, P::Delete, P::Refresh })
        EXPECT_FALSE(p.cmd[size_t(i)]->isEnabled()) << i;
    for (int i : { P::Update, P::Previous, P::Next, P::First, P::Last, P::Reports, P::Search })
        EXPECT_TRUE(p.cmd[size_t(i)]->isEnabled()) << i;
    // The first account in stored order is the cash account.
    EXPECT_EQ(f->txtAccCode->text(), QStringLiteral("1"));
    Click(p.cmd[P::Previous]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This is first record..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Opening Balance Master"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    EXPECT_EQ(f->txtAccCode->text(), QStringLiteral("1"));
    Click(p.cmd[P::Last]);
    EXPECT_EQ(f->txtAccCode->text(), QStringLiteral("103"));
    Click(p.cmd[P::Next]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This is Last record..."));
    EXPECT_EQ(f->txtAccCode->text(), QStringLiteral("103"));
    // Search hands the lookup's choice to FindRecord.
    Click(p.cmd[P::Search]);
    EXPECT_EQ(opened.value(0), QStringLiteral("OpenBalMaster"));
    Lookup::Deliver(QStringLiteral("OpenBalMaster"), { QStringLiteral("101"), {} });
    EXPECT_EQ(f->txtAccName->text(), QStringLiteral("PARTY A"));
    // An account is always shown: closing asks nothing.
    dialogs->Clear();
    EXPECT_TRUE(FrameOf(f)->close());
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(OpenBalMasterTest, WithoutAccountsTheWindowSaysSoAndCloses)
{
    // Takes the cash account with code 1 along with the three of the set-up, since one remaining
    // account would be enough for the window to open.
    Db().Execute(QStringLiteral("DELETE FROM tbl_AccountMaster WHERE Code > 0"));
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("No Records were Found ...") });
    EXPECT_EQ(dialogs->LastMessage().Title, QString());
    EXPECT_FALSE(Forms::IsLoaded<frmOpenBalMaster>());
}

// An update must neither bring a deleted account back nor put its figure on the account shown in
// its place.
TEST_F(OpenBalMasterTest, AnAccountDeletedElsewhereIsNeverWritten)
{
    auto* f = Open();
    ASSERT_NE(f, nullptr);
    GoTo(f, 102);
    f->txtOpAmt->setText(QStringLiteral("500"));
    // A second connection to the same database file plays the other user; the window learns
    // nothing of the deletion until it writes.
    const Database other = Database::Open(Db().Path());
    other.Execute(QStringLiteral("DELETE FROM tbl_AccountMaster WHERE Code = 102"));
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Update]);
    // The window has moved to the first account instead of staying on the missing one.
    EXPECT_EQ(f->txtAccCode->text(), QStringLiteral("1"));
    // The typed 500 would be 5000000, and no account may hold it, account 1 included.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster WHERE OpBal = 5000000")).ToInt(),
        0);
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster WHERE Code = 102")).ToInt(), 0);
}

TEST_F(OpenBalMasterTest, ReadAccessRefusesTheUpdate)
{
    auto* f = Open();
    ASSERT_NE(f, nullptr);
    GoTo(f, 101);
    // Lowered after the account is shown, so the check has to happen at the press of Update.
    State().Company.AccessRight = CompanyRights::Level::Read;
    f->txtOpAmt->setText(QStringLiteral("1"));
    dialogs->Clear();
    Click(f->Protocol().cmd[P::Update]);
    // One text in all: the refusal comes before the question whether to update, for which no
    // answer is queued.
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Not Allowed With Read Only Access...") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Opening Balance Master"));
    EXPECT_EQ(Balance(101).ToMoney().Units(), -15000000);
}

// Reports opens the opening balance list and leaves the shown account as it is.
int listsMade = 0;
// Takes the place of the report window. It copies the report kind while being made, so the
// parameter has to be set before the window opens, and a later change would go unnoticed.
struct frmMasterReportsStub : QWidget {
    QString Kind = State().Params.ReportKind;
    frmMasterReportsStub() { ++listsMade; }
};

TEST_F(OpenBalMasterTest, ReportsLeavesTheAccountShown)
{
    // Registered under the name by which the report window is opened, so the click on Reports
    // makes the stub.
    Forms::RegisterFactory(QStringLiteral("frmMasterReports"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmMasterReportsStub>()); });
    auto* f = Open();
    ASSERT_NE(f, nullptr);
    GoTo(f, 103);
    f->txtOpAmt->setText(QStringLiteral("7"));
    // The counter is shared by the whole program run, so it starts from 0 here.
    listsMade = 0;
    Click(f->Protocol().cmd[P::Reports]);
    // Has to be checked before the Get below, which could itself make a stub if the click had made
    // none.
    EXPECT_EQ(listsMade, 1);
    EXPECT_EQ(Forms::Get<frmMasterReportsStub>().Kind, QStringLiteral("OpeningBalance"));
    EXPECT_EQ(f->txtAccCode->text(), QStringLiteral("103"));
    // The 7 was never stored: opening the list must not reload the account over an unsaved figure.
    EXPECT_EQ(f->txtOpAmt->text(), QStringLiteral("7"));
}

} // namespace
