/*
 * Drives the employee advance entry through its window: boxes are filled, an employee is delivered
 * as if picked from the lookup, and the buttons of the form's Protocol are clicked. The checks
 * then read the boxes, the recorded messages and the rows of tbl_EmployeeUparEntry. The rules of
 * the record are also tried alone, without the form. A test opens the form before it chooses an
 * employee, and gives the answer to a question before the click or search that raises it. Stored
 * amounts are whole numbers, 10000 to the rupee.
 */
#include "payroll/frmEmployeeUparEntry.h"

#include "common/AmountInWords.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"
#include "report/ReportViewer.h"

#include "ShownWindowTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using P = MasterFormProtocol;

class EmployeeUparEntryTest : public ShownWindowTest<frmEmployeeUparEntry> {
protected:
    void SetUp() override
    {
        // The base sets up first, because the insert below needs its database.
        ShownWindowTest::SetUp();
        // Written as raw SQL, the opening has to be in the stored scale: 10000000 is 1000.00
        // rupees.
        Db().Execute(QStringLiteral("INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, OpUpar) VALUES "
                                    "(1, 'RAMU', 10000000), (2, 'D''SOUZA', 0)"));
    }
    frmEmployeeUparEntry* Open()
    {
        form_ = ShownWindowTest::Show();
        return form_;
    }
    void Choose(int code)
    {
        // Delivers the choice under the key the form's lookup uses, with the name read from the
        // master as a picked row would have it. The ASSERT ends only this method, not the test
        // that called it.
        Lookup::Choice c;
        c.Code = QString::number(code);
        c.Name = EmployeeUparEntry::EmployeeNameOf(Db(), c.Code);
        ASSERT_TRUE(Lookup::Deliver(QStringLiteral("EmployeeUparEntryEmployeeName"), c));
    }
    void Entry(int64_t srNo, const QDate& date, int64_t code, int64_t paid, int64_t returned)
    {
        // Goes straight into the table, past the rules and the balance check of the form, so a
        // test can start from whatever entries it needs. The amounts are whole rupees.
        Db().Execute(QStringLiteral("INSERT INTO tbl_EmployeeUparEntry (SrNo, UparDt, EmployeeCode, PaidAmt, "
                                    "RecdAmt) VALUES (?, ?, ?, ?, ?)"),
            srNo, date, code, Money::Rupees(paid), Money::Rupees(returned));
    }
    frmEmployeeUparEntry* form_ = nullptr;
};

TEST_F(EmployeeUparEntryTest, RulesInTheirOrder)
{
    struct Case {
        const char* What;
        QString Name;
        QDate Date;
        QString Paid, Returned;
        // The messages expected, in order; an empty list means the entry is accepted.
        QStringList Messages;
    };
    // Every broken rule is reported, not just the first: name, then date, then amounts. Both ends
    // of the year are inside it, so 1 April 2026 and 31 March 2027 pass while the days next to
    // them fail. A typed "0.00" counts as no amount, and a negative amount gets only its own
    // message.
    const Case cases[] = {
        { "nothing", {}, { 2026, 5, 1 }, {}, {},
            { QStringLiteral("Employee Name Not Entered..."), QStringLiteral("Amount Not Entered...") } },
        { "outside the year, both amounts", QStringLiteral("RAMU"), { 2026, 3, 31 }, QStringLiteral("5"),
            QStringLiteral("6"),
            { QStringLiteral("Upad Date Is Out Of Range..."),
                QStringLiteral("Cannot Simultaneously Enter Both Paid And Received Amounts...") } },
        { "after the year, zeros", QStringLiteral("RAMU"), { 2027, 4, 1 }, QStringLiteral("0.00"),
            QStringLiteral("0"),
            { QStringLiteral("Upad Date Is Out Of Range..."), QStringLiteral("Amount Not Entered...") } },
        { "a payment on the last day", QStringLiteral("RAMU"), { 2027, 3, 31 }, QStringLiteral("5"), {}, {} },
        { "a return on the first day", QStringLiteral("RAMU"), { 2026, 4, 1 }, {}, QStringLiteral("5"), {} },
        { "a payment below 0", QStringLiteral("RAMU"), { 2026, 5, 1 }, QStringLiteral("-500"), {},
            { QStringLiteral("Paid Amount Cannot Be Negative...") } },
        { "a return below 0", QStringLiteral("RAMU"), { 2026, 5, 1 }, {}, QStringLiteral("-0.01"),
            { QStringLiteral("Returned Amount Cannot Be Negative...") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EmployeeUparEntry u;
        u.EmployeeName = c.Name;
        u.UparDt = c.Date;
        u.PaidAmt = c.Paid;
        u.RecdAmt = c.Returned;
        EXPECT_EQ(u.Rules({ 2026, 4, 1 }, { 2027, 3, 31 }), c.Messages);
    }
}

TEST_F(EmployeeUparEntryTest, SaveKeepsTheDateAndTheBalanceCountsEveryEntry)
{
    Entry(1, { 2026, 12, 1 }, 1, 500, 0); // a later entry counts too
    Entry(2, { 2026, 6, 1 }, 1, 0, 200);
    frmEmployeeUparEntry* f = Open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Upar Entry"));
    EXPECT_TRUE(f->Protocol().IsAddState());
    f->dtUparDt->SetValue({ 2026, 5, 10 });
    Choose(1);
    // Opening 1000 + 500 paid - 200 returned = 1300. The entry being made is dated 10 May, before
    // both stored ones, so the balance is not cut off at its date.
    EXPECT_EQ(f->txtBalanceUpar->text(), QStringLiteral("1300.00"));
    f->txtPaidAmt->setText(QStringLiteral("100.55"));
    Click(f->Protocol().cmd[P::Save]);
    // The new serial follows the highest one stored, 2, and the balance now includes the saved
    // payment: 1300 + 100.55.
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("3"));
    EXPECT_EQ(f->txtBalanceUpar->text(), QStringLiteral("1400.55"));
    // 100.55 rupees at 10000 to the rupee.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT PaidAmt FROM tbl_EmployeeUparEntry WHERE SrNo = 3")).ToInt(),
        1005500);
    Click(f->Protocol().cmd[P::New]);
    // New keeps the date for the next entry but empties the employee and the balance that belongs
    // to him.
    EXPECT_EQ(f->dtUparDt->Value(), QDate(2026, 5, 10));
    EXPECT_TRUE(f->txtEmployeeName->text().isEmpty());
    EXPECT_TRUE(f->txtBalanceUpar->text().isEmpty());
}

TEST_F(EmployeeUparEntryTest, UpdateOfAnEntryDeletedMeanwhile)
{
    Entry(1, { 2026, 5, 1 }, 1, 500, 0);
    frmEmployeeUparEntry* f = Open();
    f->FindRecord(QStringLiteral("1"));
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    // Takes the row away behind the form, which still shows it. Update has to notice that and must
    // not put the row back as a new one, hence the count of 0.
    Db().Execute(QStringLiteral("DELETE FROM tbl_EmployeeUparEntry"));
    f->txtPaidAmt->setText(QStringLiteral("600"));
    dialogs->Clear();
    Click(f->Protocol().cmd[P::Update]);
    EXPECT_EQ(
        dialogs->LastMessage().Text, QStringLiteral("This Record Has Been Deleted / Does Not Exists..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Employee Upar Entry"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_EmployeeUparEntry")).ToInt(), 0);
}

TEST_F(EmployeeUparEntryTest, DeletingTheLowestSerialStartsANewEntryAndClosingAsks)
{
    Entry(1, { 2026, 5, 1 }, 1, 500, 0);
    Entry(2, { 2026, 5, 2 }, 1, 0, 100);
    frmEmployeeUparEntry* f = Open();
    f->FindRecord(QStringLiteral("1"));
    // The answer is given first, because the click does not return until the question has been
    // answered.
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Delete]);
    // Entry 2 is still stored, but there is none before the deleted one to show, so the form turns
    // to a new entry.
    EXPECT_TRUE(f->Protocol().IsAddState());
    QTest::keyClicks(f->txtPaidAmt, QStringLiteral("5"));
    dialogs->Answer(MsgResult::No);
    // close() returns false when the window refuses to close, which is what No must lead to.
    EXPECT_FALSE(f->close());
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("This Entry Has Not Been Saved. Want To Continue Without Saving...?"));
}

TEST_F(EmployeeUparEntryTest, FindRecordFromTheGrid)
{
    Entry(4, { 2026, 5, 1 }, 2, 500, 0);
    frmEmployeeUparEntry* f = Open();
    f->FindRecord(QStringLiteral("4"));
    EXPECT_EQ(f->txtEmployeeName->text(), QStringLiteral("D'SOUZA"));
    EXPECT_EQ(f->txtPaidAmt->text(), QStringLiteral("500.00"));
    // Deleted since the grid read it: told, and the entry shown stays.
    dialogs->Clear();
    // A serial that is not stored gives false and one message, and must not empty the boxes or
    // half fill them.
    EXPECT_FALSE(f->FindRecord(QStringLiteral("9")));
    EXPECT_EQ(dialogs->Texts(), QStringList { MasterFormProtocol::NotStored });
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("4"));
    EXPECT_EQ(f->txtEmployeeName->text(), QStringLiteral("D'SOUZA"));
}

TEST_F(EmployeeUparEntryTest, TheVoucherWordsThePaymentOrTheReturn)
{
    Entry(1, { 2026, 5, 1 }, 1, 1250, 0);
    Entry(2, { 2026, 5, 2 }, 2, 0, 300);
    frmEmployeeUparEntry* f = Open();
    f->PrintVoucher(); // nothing saved shown: nothing printed
    // No preview was made at all, not even an empty one.
    EXPECT_EQ(f->CrystalReport1.LastPreview(), nullptr);
    const struct {
        const char* Serial;
        int64_t Rupees;
        const char* Words;
    } cases[] = { { "1", 1250, "One Thousand Two Hundred Fifty" }, { "2", 300, "Three Hundred" } };
    // Entry 1 is a payment and entry 2 a return, so the voucher has to word whichever side holds
    // the amount.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Serial);
        f->FindRecord(QString::fromLatin1(c.Serial));
        f->PrintVoucher();
        ReportViewer* preview = f->CrystalReport1.LastPreview();
        ASSERT_NE(preview, nullptr);
        const QString text = preview->Pages()->ToText();
        const QString words = AmountInWordsText(Money::Rupees(c.Rupees));
        EXPECT_TRUE(words.contains(QLatin1String(c.Words))) << words.toStdString();
        // Only the first 40 characters are looked for, so it does not matter how the page breaks a
        // longer wording after them. A shorter one is searched for whole.
        EXPECT_TRUE(text.contains(words.left(40))) << text.toStdString();
        preview->close();
    }
}

// The paid and returned amounts below 0 are refused as Tab leaves their box, naming it, and
// the keys stay there.
TEST_F(EmployeeUparEntryTest, AnAmountBelowZeroIsRefusedWhenItsBoxIsLeft)
{
    frmEmployeeUparEntry* f = Open();
    // The same steps for both boxes, each with the message that names it.
    for (auto [box, refusal] : { std::pair { f->txtPaidAmt, "Paid Amount Cannot Be Negative..." },
             std::pair { f->txtRecdAmt, "Returned Amount Cannot Be Negative..." } }) {
        dialogs->Clear();
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("-300"));
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(dialogs->Texts(), QStringList { QString::fromLatin1(refusal) });
        EXPECT_TRUE(box->hasFocus());
        // The text was put into the amount format on leaving, although the amount was refused.
        EXPECT_EQ(box->text(), QStringLiteral("-300.00"));
        // Emptied so that no negative amount is left behind when the next round moves the keys to
        // the other box.
        box->clear();
    }
}

// An advance balance never goes below 0, so the year end never carries one the employee master
// refuses: a return above the balance is refused, naming the box; so is an update that moves a
// returned payment to another employee, and the delete of such a payment.
TEST_F(EmployeeUparEntryTest, AReturnAboveTheBalanceIsRefused)
{
    Entry(1, { 2026, 5, 1 }, 2, 500, 0); // D'SOUZA: opening 0, paid 500
    frmEmployeeUparEntry* f = Open();
    f->dtUparDt->SetValue({ 2026, 6, 1 });
    Choose(2);
    // One paisa above the balance of 500, the smallest amount that must be refused.
    f->txtRecdAmt->setText(QStringLiteral("500.01"));
    Click(f->Protocol().cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Returned Amount Cannot Be More Than Balance Upar...") + State().MessageSeparator);
    EXPECT_TRUE(f->txtRecdAmt->hasFocus());
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_EmployeeUparEntry")).ToInt(), 1);
    // Exactly the balance is allowed and brings it to 0.00.
    f->txtRecdAmt->setText(QStringLiteral("500"));
    dialogs->Clear();
    Click(f->Protocol().cmd[P::Save]);
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(f->txtBalanceUpar->text(), QStringLiteral("0.00"));

    // The payment the return used is neither moved to RAMU nor lowered nor deleted.
    f->FindRecord(QStringLiteral("1"));
    // Moving the payment to RAMU would leave D'SOUZA with only the return, 0 - 500 = -500. The
    // check must therefore cover the employee the entry is taken from, not just the one it goes
    // to.
    Choose(1);
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Update]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Balance Upar Cannot Go Below 0...") + State().MessageSeparator);
    // The refused change is left after the question.
    dialogs->Answer(MsgResult::Yes);
    f->FindRecord(QStringLiteral("1"));
    // 400 paid against 500 returned would make the balance -100. The employee stays the same here,
    // and the message is the one about the returned amount.
    f->txtPaidAmt->setText(QStringLiteral("400"));
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Update]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Returned Amount Cannot Be More Than Balance Upar...") + State().MessageSeparator);
    dialogs->Answer(MsgResult::Yes);
    // Reads the stored entry again, so that the delete is tried on the 500 payment and not on the
    // refused 400.
    f->FindRecord(QStringLiteral("1"));
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Delete]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Deletion Denied...\r\nBalance Upar Cannot Go Below 0...\r\n"));
    // The whole table in one text as employee:paid:returned. Both rows still belong to employee 2
    // with 5000000, which is 500 rupees, so none of the three refusals changed anything.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT group_concat(EmployeeCode || ':' || PaidAmt || ':' || RecdAmt) "
                                         "FROM tbl_EmployeeUparEntry"))
                  .ToText(),
        QStringLiteral("2:5000000:0,2:0:5000000"));
}

// The date box left holding a typed text that is no date keeps it for correcting; Save refuses it
// in words naming the box, with the keys back in it, and stores nothing. A date after the year is
// refused as the box is left, in the entry's own words.
TEST_F(EmployeeUparEntryTest, ADateTheBoxDoesNotTakeStopsSave)
{
    frmEmployeeUparEntry* f = Open();
    f->dtUparDt->SetValue({ 2026, 5, 10 });
    Choose(1);
    f->txtPaidAmt->setText(QStringLiteral("100"));
    f->dtUparDt->setFocus();
    // Day 31 and month 02. The year was not typed; the message below shows that the box completed
    // it to 2026.
    QTest::keyClicks(f->dtUparDt->Editor(), QStringLiteral("3102"));
    dialogs->Clear();
    // A mouse click on Save while the keys are still in the date box, so the unfinished text is
    // what Save meets.
    QTest::mouseClick(f->Protocol().cmd[P::Save], Qt::LeftButton);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Invalid Upar Date (31/02/2026)...") + State().MessageSeparator);
    EXPECT_TRUE(f->dtUparDt->Editor()->hasFocus());
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_EmployeeUparEntry")).ToInt(), 0);

    // Escape gives up the kept text, so the digits typed next are read as a date of their own:
    // 01/04/2027, the day after the year ends.
    QTest::keyClick(f->dtUparDt->Editor(), Qt::Key_Escape);
    dialogs->Clear();
    QTest::keyClicks(f->dtUparDt->Editor(), QStringLiteral("01042027"));
    QTest::keyClick(f->dtUparDt->Editor(), Qt::Key_Tab);
    // Leaving the box gives the bare message, without the separator that follows it when Save
    // refuses.
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Upad Date Is Out Of Range...") });
    EXPECT_TRUE(f->dtUparDt->Editor()->hasFocus());
}

} // namespace
