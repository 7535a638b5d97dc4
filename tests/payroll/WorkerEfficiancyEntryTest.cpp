/*
 * Exercises the worker efficiency entry at two levels: the entry's rule check, called directly
 * against the database, and the window driven by clicks, keys and focus moves. An employee choice
 * is delivered as the lookup would deliver it, and the outcome is read back from the widgets, the
 * recorded dialogs and tbl_WorkerEfficiancyEntry. Dialog answers are set before the action that
 * asks. Amounts are stored as whole numbers of ten-thousandths, so 450.5 in a box is 4505000 in
 * the table.
 */
#include "payroll/frmWorkerEfficiancyEntry.h"

#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "db/ProgramState.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"

#include "ShownWindowTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using P = MasterFormProtocol;

// Every test begins with two employees in the master and no entries, so serials and row counts can
// be checked as exact numbers. RAMU's daily salary has a fraction on purpose of the money checks,
// and D'SOUZA carries an apostrophe through storing and showing.
class WorkerEfficiancyEntryTest : public ShownWindowTest<frmWorkerEfficiancyEntry> {
protected:
    void SetUp() override
    {
        ShownWindowTest::SetUp();
        Db().Execute(QStringLiteral("INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, SalaryPerDay) VALUES "
                                    "(1, 'RAMU', 450.5), (2, 'D''SOUZA', 500)"));
    }
    frmWorkerEfficiancyEntry* Open()
    {
        form_ = ShownWindowTest::Show();
        return form_;
    }
    // Stands in for picking an employee in the lookup: the name and salary are read from the
    // master and delivered under the key the window listens to. The window must be open, or
    // Deliver has no taker and the assertion fails. A failed ASSERT leaves only this helper, not
    // the test that called it.
    void Choose(int code)
    {
        Lookup::Choice c;
        c.Code = QString::number(code);
        Statement st = Db().Query(
            QStringLiteral("SELECT Name, SalaryPerDay FROM tbl_LoomsEmployeeMaster WHERE Code = ?"), code);
        ASSERT_TRUE(st.Step());
        c.Name = st.Column(0).ToText();
        c.Columns.insert(QStringLiteral("SalaryPerDay"), st.Column(1));
        ASSERT_TRUE(Lookup::Deliver(QStringLiteral("EfficiancyEntryEmployeeName"), c));
    }
    // Writes a row straight into the table, past the window and its rules, so a test can start
    // from any stored state. Apart from the arguments the values are fixed: 1200 stitches, a
    // salary of 450 (4500000) and a bonus of 50 (500000).
    void Entry(int64_t srNo, const QDate& date, int64_t code, const QString& machine)
    {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_WorkerEfficiancyEntry (SrNo, Date, EmployeeCode, MachineName, "
                           "Shift, Mtrs, Amt, Bonus) VALUES (?, ?, ?, ?, '1', 1200, 4500000, 500000)"),
            srNo, date, code, machine);
    }
    // Counts the rows of the whole table, which shows both that a refused save added nothing and
    // that an update did not insert.
    int64_t Count() const
    {
        return Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_WorkerEfficiancyEntry")).ToInt();
    }
    frmWorkerEfficiancyEntry* form_ = nullptr;
};

// Needs no window: the entry is filled by hand and asked for its messages. The whole list is
// compared, so the order of the messages counts as well as their presence.
TEST_F(WorkerEfficiancyEntryTest, RulesInTheirOrder)
{
    Entry(1, { 2026, 5, 1 }, 1, QStringLiteral("M-7"));
    const QString dup = QStringLiteral("Employee For This Date and Machine Entry Already Exists...");
    struct Case {
        const char* What;
        int64_t SrNo;
        QString Machine, Name, Code, Mtrs;
        QDate Date;
        QStringList Messages;
    };
    // SrNo 0 is an entry not stored yet. A duplicate is the same employee, machine and date under
    // another serial, with the machine compared without regard to case or outer spaces: " m-7 "
    // meets the stored "M-7". Serial 1 matches only its own row and passes, while serial 2 with
    // the same values is refused.
    const Case cases[] = {
        { "nothing entered", 0, {}, {}, {}, {}, { 2026, 5, 1 },
            { QStringLiteral("Machine Not Entered..."), QStringLiteral("Employee Name. Not Entered..."),
                QStringLiteral("Stitches. Not Entered...") } },
        { "zero stitches", 0, QStringLiteral("M-1"), QStringLiteral("RAMU"), QStringLiteral("1"),
            QStringLiteral("0.00"), { 2026, 5, 1 }, { QStringLiteral("Stitches. Not Entered...") } },
        { "same worker, machine and date", 0, QStringLiteral(" m-7 "), QStringLiteral("RAMU"),
            QStringLiteral("1"), QStringLiteral("5"), { 2026, 5, 1 }, { dup } },
        { "another machine", 0, QStringLiteral("M-8"), QStringLiteral("RAMU"), QStringLiteral("1"),
            QStringLiteral("5"), { 2026, 5, 1 }, {} },
        { "another date", 0, QStringLiteral("M-7"), QStringLiteral("RAMU"), QStringLiteral("1"),
            QStringLiteral("5"), { 2026, 5, 2 }, {} },
        { "another worker", 0, QStringLiteral("M-7"), QStringLiteral("D'SOUZA"), QStringLiteral("2"),
            QStringLiteral("5"), { 2026, 5, 1 }, {} },
        { "the entry itself", 1, QStringLiteral("M-7"), QStringLiteral("RAMU"), QStringLiteral("1"),
            QStringLiteral("5"), { 2026, 5, 1 }, {} },
        { "another entry moved onto it", 2, QStringLiteral("M-7"), QStringLiteral("RAMU"),
            QStringLiteral("1"), QStringLiteral("5"), { 2026, 5, 1 }, { dup } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        WorkerEfficiancyEntry w;
        w.SrNo = c.SrNo;
        w.MachineName = c.Machine;
        w.EmployeeName = c.Name;
        w.EmployeeCode = c.Code;
        w.Mtrs = c.Mtrs;
        w.Date = c.Date;
        EXPECT_EQ(w.Rules(Db()), c.Messages);
    }
}

TEST_F(WorkerEfficiancyEntryTest, SaveUpdateAndTheRefusedSecondEntry)
{
    frmWorkerEfficiancyEntry* f = Open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Worker Efficiancy Entry"));
    EXPECT_TRUE(f->Protocol().IsAddState());
    // The shift starts at 1 on a new entry; the test blanks it further down to show that a blank
    // shift can be saved too.
    EXPECT_EQ(f->cboShift->Text(), QStringLiteral("1"));
    f->dtAttenDt->SetValue({ 2026, 6, 3 });
    f->txtMachineName->setText(QStringLiteral(" M-7 "));
    // The choice does two things at once: it puts the employee's daily salary in the amount box
    // and moves the keys on to the shift.
    Choose(1);
    EXPECT_EQ(f->txtAmt->text(), QStringLiteral("450.5"));
    EXPECT_EQ(QApplication::focusWidget(), f->cboShift);
    f->cboShift->SetText(QString());
    f->txtMtrs->setText(QStringLiteral("1250"));
    f->txtBonus->setText(QStringLiteral("25.25"));
    f->txtRemarks->setText(QStringLiteral(" NIGHT "));
    Click(f->Protocol().cmd[P::Save]);
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    // The serial is given on saving: the table was empty, so the first entry gets 1.
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    Statement st
        = Db().Query(QStringLiteral("SELECT Date, EmployeeCode, MachineName, Shift, Mtrs, Amt, Bonus, "
                                    "Remarks FROM tbl_WorkerEfficiancyEntry WHERE SrNo = 1"));
    ASSERT_TRUE(st.Step());
    // The stored row shows what saving does to the text: the spaces around " M-7 " and " NIGHT "
    // are gone, and the bonus of 25.25 becomes 252500.
    EXPECT_EQ(st.Column(0).ToDate(), QDate(2026, 6, 3));
    EXPECT_EQ(st.Column(1).ToInt(), 1);
    EXPECT_EQ(st.Column(2).ToText(), QStringLiteral("M-7"));
    EXPECT_EQ(st.Column(3).ToText(), QString());
    EXPECT_EQ(st.Column(4).ToDouble(), 1250.0);
    EXPECT_EQ(st.Column(5).ToInt(), 4505000); // money stays exact
    EXPECT_EQ(st.Column(6).ToInt(), 252500);
    EXPECT_EQ(st.Column(7).ToText(), QStringLiteral("NIGHT"));

    // New keeps the date and the shift; the same worker, machine and date again is refused.
    Click(f->Protocol().cmd[P::New]);
    EXPECT_EQ(f->dtAttenDt->Value(), QDate(2026, 6, 3));
    EXPECT_TRUE(f->txtEmployeeName->text().isEmpty());
    // Differs from the stored M-7 in case only, so the refusal also covers the comparison through
    // the window.
    f->txtMachineName->setText(QStringLiteral("m-7"));
    Choose(1);
    f->txtMtrs->setText(QStringLiteral("10"));
    dialogs->Clear();
    Click(f->Protocol().cmd[P::Save]);
    // The message ends with the separator put after each rule's text, which the rule check itself
    // does not add.
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("Employee For This Date and Machine Entry Already Exists...\r\n\n") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Worker Efficiancy Entry"));
    EXPECT_EQ(Count(), 1);

    // Update rewrites the shown entry in place, and does not collide with itself; the refused
    // entry is left after the question.
    dialogs->Answer(MsgResult::Yes);
    f->FindRecord(QStringLiteral("1"));
    f->txtMtrs->setText(QStringLiteral("1300"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Update]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Are you sure..?"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Update Current Record"));
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT Mtrs FROM tbl_WorkerEfficiancyEntry WHERE SrNo = 1")).ToDouble(),
        1300.0);
    EXPECT_EQ(Count(), 1);
}

// Enter walks date, machine and the employee's button; the choice moves on to the shift, and
// Enter goes on through stitches, salary, bonus and remarks to Save.
TEST_F(WorkerEfficiancyEntryTest, EnterWalksTheEntryToSave)
{
    frmWorkerEfficiancyEntry* f = Open();
    f->dtAttenDt->Editor()->setFocus();
    // The key goes to whatever holds the focus, since the date picker takes its keys in an inner
    // editor and not in itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->txtMachineName);
    QTest::keyClicks(f->txtMachineName, QStringLiteral("M-9"));
    QTest::keyClick(f->txtMachineName, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->cmdGetEmployeeName);
    // The choice is delivered directly instead of pressing the button; what matters here is where
    // the focus goes afterwards.
    Choose(2);
    EXPECT_EQ(QApplication::focusWidget(), f->cboShift);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->txtMtrs);
    QTest::keyClicks(f->txtMtrs, QStringLiteral("900"));
    for (QWidget* next : std::initializer_list<QWidget*> { f->txtAmt, f->txtBonus, f->txtRemarks }) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->Protocol().cmd[P::Save]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    // 5000000 is D'SOUZA's salary of 500: walking through the amount box with Enter leaves the
    // value the choice put there.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT Amt FROM tbl_WorkerEfficiancyEntry WHERE MachineName = 'M-9'"))
            .ToInt(),
        5000000);
}

TEST_F(WorkerEfficiancyEntryTest, NumberBoxesAndTheShift)
{
    frmWorkerEfficiancyEntry* f = Open();
    struct Case {
        const char* Typed;
        const char* Shown;
        bool Refused; // when left: with a word, the keys kept in the box
    } cases[] = { { "-25", "-25", true }, { "a", "", false }, { "12.5x", "12.5", false } };
    for (QLineEdit* box : { f->txtMtrs, f->txtAmt, f->txtBonus }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(box->objectName().toStdString() + " " + c.Typed);
            box->setFocus();
            box->clear();
            QTest::keyClicks(box, QString::fromLatin1(c.Typed));
            EXPECT_EQ(box->text(), QString::fromLatin1(c.Shown));
            // Moving the focus away runs the box's check. A refused value brings the focus back to
            // the box, an accepted one lets it go.
            f->txtRemarks->setFocus();
            EXPECT_EQ(box->hasFocus(), c.Refused);
        }
        box->setFocus();
        box->clear();
        f->txtRemarks->setFocus(); // leaving an empty box puts 0 back
        EXPECT_EQ(box->text(), QStringLiteral("0")) << box->objectName().toStdString();
    }
    // The dialogs are not cleared inside the loops, so this list proves that each box complained
    // once, for its "-25", and that the other input and the empty box passed without a word.
    EXPECT_EQ(dialogs->Texts(),
        (QStringList { "Total Stitches Cannot Be Negative...", "Salary Amt Cannot Be Negative...",
            "Bonus Amt Cannot Be Negative..." }));
    dialogs->Clear();

    f->cboShift->setFocus();
    f->cboShift->SetText(QStringLiteral("4"));
    f->txtMtrs->setFocus();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Invalid Shift...") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Worker Efficiancy Entry"));
    EXPECT_EQ(QApplication::focusWidget(), f->cboShift);
    dialogs->Clear();
    // A blank shift is let through where 4 was refused, in line with the blank shift saved in the
    // test above.
    f->cboShift->SetText(QString());
    f->txtMtrs->setFocus();
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(WorkerEfficiancyEntryTest, MovesDeleteAndTheFinder)
{
    // The serials leave gaps, so that 9 can be asked for as a missing one and 3 is the lowest.
    Entry(3, { 2026, 5, 1 }, 1, QStringLiteral("M-1"));
    Entry(5, { 2026, 5, 2 }, 2, QStringLiteral("M-2"));
    frmWorkerEfficiancyEntry* f = Open();
    // A new entry: Previous and Next do nothing.
    for (int button : { P::Previous, P::Next }) {
        // A disabled button ignores clicks, so it is enabled by force; otherwise the test would
        // pass without reaching the handler.
        f->Protocol().cmd[size_t(button)]->setEnabled(true);
        Click(f->Protocol().cmd[size_t(button)]);
        EXPECT_TRUE(f->txtSrNo->text().isEmpty());
        EXPECT_TRUE(dialogs->Texts().isEmpty());
    }

    // A serial deleted since the grid read it is told, and the entry shown stays.
    struct Find {
        const char* Tag;
        bool Shown;
        const char* Name;
    } finds[] = { { "5", true, "D'SOUZA" }, { "9", false, "D'SOUZA" }, { "3", true, "RAMU" } };
    // The order matters: 5 is shown first so that the failed search for 9 has an entry to leave in
    // place, and 3 comes last because the delete below acts on it.
    for (const Find& c : finds) {
        SCOPED_TRACE(c.Tag);
        dialogs->Clear();
        EXPECT_EQ(f->FindRecord(QString::fromLatin1(c.Tag)), c.Shown);
        EXPECT_FALSE(f->Protocol().IsAddState());
        EXPECT_EQ(f->txtEmployeeName->text(), QString::fromLatin1(c.Name));
        EXPECT_EQ(dialogs->Texts(), c.Shown ? QStringList() : QStringList { MasterFormProtocol::NotStored });
    }
    EXPECT_EQ(f->txtMtrs->text(), QStringLiteral("1200"));
    // The stored 4500000 is shown as 450, without trailing zeros.
    EXPECT_EQ(f->txtAmt->text(), QStringLiteral("450"));

    dialogs->Answer(MsgResult::No);
    Click(f->Protocol().cmd[P::Delete]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Nothing To Delete.."));
    EXPECT_EQ(Count(), 2);
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Delete]);
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(f->Protocol().IsAddState()); // the lowest serial: nothing before it

    // Closing an unsaved entry typed into asks; an empty tag from the grid closes the window.
    dialogs->Clear();
    QTest::keyClicks(f->txtMachineName, QStringLiteral("M1"));
    dialogs->Answer(MsgResult::No);
    // Answering No to going on without saving keeps the window open, with the typed machine still
    // in its box.
    EXPECT_FALSE(f->close());
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Want To Continue Without Saving...?"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Save Current Record"));
    // The grid's row leaves the typed entry only after the question.
    dialogs->Clear();
    EXPECT_FALSE(f->FindRecord(QStringLiteral("5")));
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Want To Continue Without Saving...?"));
    EXPECT_EQ(f->txtMachineName->text(), QStringLiteral("M1"));
    dialogs->Answer(MsgResult::Yes);
    // With Yes the same call that was refused above replaces the typed entry by the stored one.
    EXPECT_TRUE(f->FindRecord(QStringLiteral("5")));
    EXPECT_EQ(f->txtEmployeeName->text(), QStringLiteral("D'SOUZA"));
    f->FindRecord(QString());
    EXPECT_FALSE(f->isVisible());
}

TEST_F(WorkerEfficiancyEntryTest, ReadAccessRefusesTheWrites)
{
    Entry(1, { 2026, 5, 1 }, 1, QStringLiteral("M-1"));
    frmWorkerEfficiancyEntry* f = Open();
    f->FindRecord(QStringLiteral("1"));
    // The right is lowered only after the window is open and the entry shown, so the refusal must
    // come from the buttons' own check at the time of the click.
    State().Company.AccessRight = CompanyRights::Level::Read;
    f->txtMtrs->setText(QStringLiteral("9"));
    // Every question is agreed to, so a write that does not happen was stopped by the access right
    // and not by an answer.
    dialogs->AgreeToEverything(true);
    for (int button : { P::Update, P::Delete }) {
        dialogs->Clear();
        Click(f->Protocol().cmd[size_t(button)]);
        EXPECT_TRUE(dialogs->Texts().contains(QStringLiteral("Not Allowed With Read Only Access...")))
            << dialogs->Texts().join(u'|').toStdString();
    }
    // The box held 9 when Update was clicked; 1200 in the table shows that nothing of it was
    // written.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Mtrs FROM tbl_WorkerEfficiancyEntry")).ToDouble(), 1200.0);
    EXPECT_EQ(Count(), 1);
}

} // namespace
