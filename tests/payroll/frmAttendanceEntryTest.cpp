/*
 * Plays a clerk at the attendance voucher window, pressing its buttons, leaving its boxes and
 * answering its dialogs, then checks the widgets, the dialog log and the two attendance tables.
 * The fixture keeps the open window in form_, which Cmd and Line use, so a test has to call Open
 * before either of them. Rows the window should find when it starts are inserted before Open, and
 * a dialog's answer is queued before the click that raises the question. Most tests follow one
 * voucher through several steps, so a later check depends on the records the earlier ones left.
 */
#include "payroll/frmAttendanceEntry.h"

#include "common/ItemDetailsPanel.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "payroll/AttendanceMonth.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"

#include "ShownWindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using P = MasterFormProtocol;

class frmAttendanceEntryTest : public ShownWindowTest<frmAttendanceEntry> {
protected:
    void SetUp() override
    {
        ShownWindowTest::SetUp();
        // Half a day at 333.33 is 166.665, which has no exact two-decimal form, so this rate
        // brings the rounding of amounts into view.
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, SalaryPerDay, JoiningDate) "
                           "VALUES (1, 'RAMU', 333.33, '2025-01-01'), (2, 'SITA', 300, '2025-01-01')"));
    }
    // May be called a second time once the earlier window is released; form_ then points to the
    // new one.
    frmAttendanceEntry* Open()
    {
        form_ = ShownWindowTest::Show();
        return form_;
    }
    // The cast turns a negative index into a huge one, so pass only the MasterFormProtocol button
    // constants.
    QPushButton* Cmd(int i) { return form_->Protocol().cmd[size_t(i)]; }
    // One line through the panel: New, the employee, days and shift, Save, then "Add Another
    // Name?" answered.
    void Line(int code, const char* days, const char* shift, MsgResult another = MsgResult::Yes)
    {
        // How the previous line ended decides whether New is open, so it is pressed only when
        // enabled.
        if (form_->Lines->cmdTrnNew->isEnabled())
            Click(form_->Lines->cmdTrnNew);
        // Only the code is filled in. The window looks up the rest itself, which is how the rate
        // 333.33 reaches the grid without being typed.
        Lookup::Choice c;
        c.Code = QString::number(code);
        // A failed ASSERT leaves this helper but not the test that called it, so the test's later
        // checks still run and fail too.
        ASSERT_TRUE(Lookup::Deliver(QStringLiteral("AttendanceEntryEmployeeName"), c));
        form_->txtDays->setText(QLatin1String(days));
        // setText does not emit editingFinished, so the signal is raised by hand to run what
        // leaving the box runs.
        form_->txtDays->editingFinished();
        form_->cboShift->setEditText(QLatin1String(shift));
        // Queued first because the question comes up while the Save click is still running.
        dialogs->Answer(another);
        Click(form_->Lines->cmdTrnSave);
    }
    QString Stored(const QString& sql) { return Db().Scalar(sql).ToText(); }
    frmAttendanceEntry* form_ = nullptr;
};

// Days and a rate whose amount the books cannot hold: leaving the box shows the range message
// and leaves no amount, and the line is refused, never saved with a wrapped or empty amount.
TEST_F(frmAttendanceEntryTest, DaysAndRateGivingAnAmountBeyondTheBooksAreRefused)
{
    Open();
    if (form_->Lines->cmdTrnNew->isEnabled())
        Click(form_->Lines->cmdTrnNew);
    Lookup::Choice c;
    c.Code = QStringLiteral("1");
    ASSERT_TRUE(Lookup::Deliver(QStringLiteral("AttendanceEntryEmployeeName"), c));
    // With four decimals, as the tables keep amounts, a signed 64-bit number ends near
    // 922,337,203,685,477. This rate is below that, but times 31 it is 2,859,245,331,424,957,
    // about three times the limit. So it is the product that fails and not the typed rate.
    form_->txtRate->setText(QStringLiteral("92233720368547"));
    form_->txtDays->setText(QStringLiteral("31"));
    dialogs->Clear();
    form_->txtDays->editingFinished();
    EXPECT_EQ(dialogs->Texts(), QStringList { MoneyRangeError().Message() });
    EXPECT_EQ(form_->txtAmt->text(), QString());
    dialogs->Clear();
    Click(form_->Lines->cmdTrnSave);
    // Looks for the range message inside the joined texts, since Save may word its box differently
    // from the days box.
    EXPECT_TRUE(dialogs->Texts().join(u'|').contains(MoneyRangeError().Message()))
        << qPrintable(dialogs->Texts().join(u'|'));
    EXPECT_EQ(form_->Lines->LineCount(), 0);
}

TEST_F(frmAttendanceEntryTest, AVoucherWithTwoShiftsOfOneEmployee)
{
    Open();
    // No attendance yet: today.
    EXPECT_EQ(form_->dtAttenDt->Value(), QDate(2026, 6, 15));
    // Save open and Search closed mark a new voucher, the state the window starts in when nothing
    // is stored.
    EXPECT_TRUE(Cmd(P::Save)->isEnabled());
    EXPECT_FALSE(Cmd(P::Search)->isEnabled());
    EXPECT_EQ(form_->txtDays->text(), QStringLiteral("1"));
    EXPECT_EQ(form_->cboShift->currentText(), QStringLiteral("1"));

    Line(1, "0.5", "1");
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Add Another Name?"));
    EXPECT_EQ(dialogs->LastMessage().DefaultButton, 1);
    // 0.5 x 333.33: the amount box rounds away from zero and the line keeps it.
    EXPECT_EQ(form_->MSHFlexGrid1->TextMatrix(1, 8), QStringLiteral("166.67"));
    EXPECT_EQ(form_->MSHFlexGrid1->TextMatrix(1, 7), QStringLiteral("333.33"));
    // The same employee again is accepted because the duplicate rule looks at name and shift
    // together.
    Line(1, "1", "2");
    EXPECT_EQ(form_->MSHFlexGrid1->TextMatrix(2, 1), QStringLiteral("2"));
    dialogs->Clear();
    Line(1, "1", "1");
    EXPECT_EQ(dialogs->Texts(),
        (QStringList { "This Combination Of Name And Shift Already Exists (In the Grid)...\r\n\n" }));
    EXPECT_EQ(form_->Lines->LineCount(), 2);
    // The refused line is still in the panel with its employee and days, so changing the shift to
    // 3 is enough to make it the third line.
    form_->cboShift->setEditText(QStringLiteral("3"));
    dialogs->Answer(MsgResult::No);
    Click(form_->Lines->cmdTrnSave);
    EXPECT_EQ(form_->Lines->LineCount(), 3);

    Click(Cmd(P::Save));
    EXPECT_EQ(form_->txtSrNo->text(), QStringLiteral("1"));
    // Amounts are stored in ten-thousandths, 166.67 as 1666700. The inner ORDER BY fixes the order
    // in which group_concat joins the rows. The days add up to 2.50, found below at index 14
    // because the 15th is counted from 0.
    EXPECT_EQ(
        Stored(QStringLiteral("SELECT group_concat(RowNo || ':' || Days || ':' || Shift || ':' || Amt, ' ') "
                              "FROM (SELECT * FROM tbl_AttendanceTrn ORDER BY RowNo)")),
        QStringLiteral("1:0.5:1:1666700 2:1.0:2:3333300 3:1.0:3:3333300"));
    // The sheet shows the day as one cell.
    EXPECT_EQ(AttendanceMonth::Load(Db(), 6, 2026).Rows[0].Days[14], QStringLiteral("2.50"));

    // The next voucher proposes the next day; the same date is refused.
    Click(Cmd(P::New));
    EXPECT_EQ(form_->dtAttenDt->Value(), QDate(2026, 6, 16));
    form_->dtAttenDt->SetValue(QDate(2026, 6, 15));
    // With a complete line in place the date is the one thing left to refuse, and the message list
    // must hold nothing else.
    Line(2, "1", "1", MsgResult::No);
    dialogs->Clear();
    Click(Cmd(P::Save));
    EXPECT_EQ(dialogs->Texts(), (QStringList { "Attendance For This Date Already Exists...\r\n\n" }));
    EXPECT_EQ(Stored(QStringLiteral("SELECT count(*) FROM tbl_AttendanceMan")), QStringLiteral("1"));

    // Closing a new voucher asks.
    dialogs->Clear();
    dialogs->Answer(MsgResult::No);
    // close returns false when the window turns the close event down, so No keeps the voucher
    // open.
    EXPECT_FALSE(form_->close());
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("This Entry Has Not Been Saved. Want To Continue Without Saving...?"));
}

// Today past the year's end: the first sheet proposes the year's last day, and the day after the
// year's last sheet is not offered past the year either.
TEST_F(frmAttendanceEntryTest, WithTodayPastTheYearTheDateProposedIsInsideIt)
{
    // Set before Open, because the date is proposed while the window opens.
    Clock::SetFixed(QDateTime(QDate(2027, 12, 15), QTime(10, 0)));
    Open();
    EXPECT_EQ(form_->dtAttenDt->Value(), QDate(2027, 3, 31));
    // Releases the first window, so that the next Open builds one that reads the sheet inserted
    // below.
    owned_.reset();
    Db().ExecScript(QStringLiteral("INSERT INTO tbl_AttendanceMan (SrNo, AttenDt) VALUES (1, '2027-03-31')"));
    Open();
    EXPECT_EQ(form_->dtAttenDt->Value(), QDate(2027, 3, 31));
}

TEST_F(frmAttendanceEntryTest, ASheetDayIsNumberedWhenSavedHere)
{
    Db().Execute(QStringLiteral("INSERT INTO tbl_AttendanceMan (SrNo, AttenDt) VALUES (4, '2026-06-01'), "
                                "(6, '2026-06-03')"));
    // These rows carry neither RowNo nor Shift. The window has to show them as they are and fill
    // both in when the voucher is saved.
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_AttendanceTrn (SrNo, EmployeeCode, Days, Rate, Amt) VALUES "
                       "(4, 2, 1, 300, 3000000), (4, 1, 0.5, 333.33, 1666600), (6, 1, 1, 333.33, 3333300)"));
    Open();
    // The day after the latest sheet, 3 June, and not today's 15 June.
    EXPECT_EQ(form_->dtAttenDt->Value(), QDate(2026, 6, 4));
    // Refresh leaves the new voucher after the question and shows the lowest serial.
    dialogs->Answer(MsgResult::Yes);
    Click(Cmd(P::Refresh));
    EXPECT_EQ(form_->txtSrNo->text(), QStringLiteral("4"));
    FlexGrid* g = form_->MSHFlexGrid1;
    // Columns 1 and 5 stay blank for a row stored without its number and shift. Row 2 is employee
    // 1 with half a day, so the rows keep the order they were stored in and are not sorted by
    // code.
    EXPECT_EQ(g->TextMatrix(1, 1), QString());
    EXPECT_EQ(g->TextMatrix(1, 5), QString());
    EXPECT_EQ(g->TextMatrix(2, 4), QStringLiteral("0.50"));
    EXPECT_EQ(form_->Lines->LineCount(), 2);
    dialogs->Answer(MsgResult::Yes);
    Click(Cmd(P::Update));
    // Update numbers the rows in grid order and stores a blank shift as 0.
    EXPECT_EQ(
        Stored(QStringLiteral("SELECT group_concat(RowNo || ':' || EmployeeCode || ':' || Shift, ' ') FROM "
                              "(SELECT * FROM tbl_AttendanceTrn WHERE SrNo = 4 ORDER BY RowNo)")),
        QStringLiteral("1:2:0 2:1:0"));

    // Deleting the lowest serial starts a new voucher.
    dialogs->Answer(MsgResult::Yes);
    Click(Cmd(P::Delete));
    EXPECT_EQ(form_->txtSrNo->text(), QString());
    // The voucher must go from both tables, while serial 6 stays in both.
    EXPECT_EQ(
        Stored(QStringLiteral("SELECT group_concat(SrNo) FROM tbl_AttendanceMan")), QStringLiteral("6"));
    EXPECT_EQ(
        Stored(QStringLiteral("SELECT group_concat(SrNo) FROM tbl_AttendanceTrn")), QStringLiteral("6"));
}

TEST_F(frmAttendanceEntryTest, SearchByDate)
{
    Db().Execute(QStringLiteral("INSERT INTO tbl_AttendanceMan (SrNo, AttenDt) VALUES (4, '2024-04-05'), "
                                "(6, '2026-06-03')"));
    Open();
    dialogs->Answer(MsgResult::Yes);
    Click(Cmd(P::Refresh));
    // Starts from serial 6, so the first case has to move the window to reach 4.
    Click(Cmd(P::Last));
    ASSERT_EQ(form_->txtSrNo->text(), QStringLiteral("6"));
    const QString invalid = QStringLiteral("Please Enter A Valid Date In The Format 'DD-MM-YY'...");
    const QString missing = QStringLiteral("This Attendance Date Does Not Exists...");
    // An empty Message means the date is found. Serial is the voucher shown afterwards, which for
    // a failed search is the one already on screen.
    struct Case {
        const char* Typed;
        QString Message;
        QString Serial;
    };
    // The day is read first, so 05-04-24 and 5/4/2024 are both 5 April 2024. 31-02-24 has the
    // right form but no such day exists, so it is invalid and not missing. The order matters: the
    // third case moves back from 6 to 4, and the refused ones must then stay on 4.
    for (const Case& c : { Case { "05-04-24", {}, "4" }, Case { "3/6/2026", {}, "6" },
             Case { "5/4/2024", {}, "4" }, Case { "31-02-24", invalid, "4" }, Case { "abc", invalid, "4" },
             Case { "06-04-24", missing, "4" } }) {
        SCOPED_TRACE(c.Typed);
        dialogs->Clear();
        dialogs->AnswerInput(QLatin1String(c.Typed));
        Click(Cmd(P::Search));
        EXPECT_EQ(
            dialogs->History().front().Prompt, QStringLiteral("Enter Attendance Date (as 'DD-MM-YY'):"));
        // Texts holds message boxes only; the input prompt is found in History, so a successful
        // search leaves Texts empty.
        EXPECT_EQ(dialogs->Texts(), c.Message.isEmpty() ? QStringList {} : QStringList { c.Message });
        if (!c.Message.isEmpty()) {
            EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Search Entry"));
        }
        EXPECT_EQ(form_->txtSrNo->text(), c.Serial);
    }
}

} // namespace

namespace {

// A shift other than blank, 1, 2 or 3 is refused on leaving the box, which keeps the keys.
TEST_F(frmAttendanceEntryTest, AShiftOutsideTheListIsRefused)
{
    Open();
    struct Case {
        const char* Shift;
        bool Refused;
    };
    for (const Case& c :
        { Case { "4", true }, Case { "x", true }, Case { "", false }, Case { "3", false } }) {
        SCOPED_TRACE(c.Shift);
        dialogs->Clear();
        // Each pass enters the combo first, so that moving on to txtRemarks really leaves it and
        // runs the check.
        form_->cboShift->setFocus();
        form_->cboShift->setEditText(QLatin1String(c.Shift));
        form_->txtRemarks->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(dialogs->Texts(), c.Refused ? QStringList { "Invalid Shift..." } : QStringList {});
        // A refusal brings the focus back, so Refused also says where the focus must end.
        EXPECT_EQ(form_->cboShift->hasFocus(), c.Refused);
    }
}

} // namespace
