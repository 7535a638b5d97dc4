#include "payroll/frmAttenEntryNew.h"

#include "common/Lookup.h"
#include "db/ProgramState.h"
#include "platform/DataCombo.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"

#include "KeyRefusalSpy.h"
#include "LookupRecorder.h"
#include "ShownWindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

class frmAttenEntryNewTest : public ShownWindowTest<frmAttenEntryNew> {
protected:
    void SetUp() override
    {
        ShownWindowTest::SetUp();
        Db().Execute(QStringLiteral("INSERT INTO tbl_EmployeeTypeMaster (Code, Name) VALUES (1, 'WEAVER'), "
                                    "(2, 'HELPER')"));
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, EmployeeTypeCode, SalaryPerDay, "
                           "JoiningDate) VALUES "
                           "(1, 'RAMU', 1, 333.33, '2025-01-01'), (2, 'SITA', 2, 300, '2025-01-01'), "
                           "(3, 'ABDUL', 1, 350, '2025-01-01'), (4, 'MOHAN', 2, 400, '2026-08-01')"));
    }
    frmAttenEntryNew* Open()
    {
        form_ = ShownWindowTest::Show();
        return form_;
    }
    // The month in the boxes, loaded.
    void Show(const char* month, int year, const QString& type = {})
    {
        form_->cboMonth->setEditText(QLatin1String(month));
        form_->txtYear->setText(QString::number(year));
        form_->dbcEmpType->SetText(type);
        QTest::mouseClick(form_->cmd, Qt::LeftButton);
    }
    int RowOf(const QString& name)
    {
        for (int r = 1; r < Grid()->Rows(); ++r)
            if (Grid()->TextMatrix(r, 2) == name)
                return r;
        return -1;
    }
    FlexGrid* Grid() { return form_->MSHFlexGrid1; }
    // Selects the block of grid rows and day columns (grid coordinates).
    void Select(int top, int left, int bottom, int right)
    {
        auto* m = Grid()->model();
        Grid()->selectionModel()->select(
            QItemSelection(m->index(top - 1, left - 1), m->index(bottom - 1, right - 1)),
            QItemSelectionModel::ClearAndSelect);
    }
    QString Stored(const QString& sql) { return Db().Scalar(sql).ToText(); }
    frmAttenEntryNew* form_ = nullptr;
};

TEST_F(frmAttenEntryNewTest, OpensOnTheCurrentMonthWithItsColumns)
{
    Open();
    EXPECT_EQ(form_->cboMonth->currentText(), QStringLiteral("06"));
    EXPECT_EQ(form_->txtYear->text(), QStringLiteral("2026"));
    EXPECT_EQ(form_->FrameGrid->title(),
        QStringLiteral("Attendance Details For The (Month : 06)  And  (Year : 2026)"));
    EXPECT_EQ(Grid()->Cols(), 37);
    EXPECT_EQ(Grid()->TextMatrix(0, 2), QStringLiteral("Name"));
    EXPECT_EQ(Grid()->TextMatrix(0, 7), QStringLiteral("1"));
    // The employees working on the month's last day, by type and name, with their rates.
    EXPECT_EQ(Grid()->Rows(), 4);
    EXPECT_EQ(Grid()->TextMatrix(1, 2), QStringLiteral("SITA"));
    EXPECT_EQ(Grid()->TextMatrix(2, 2), QStringLiteral("ABDUL"));
    EXPECT_EQ(Grid()->TextMatrix(3, 5), QStringLiteral("333.33"));
    EXPECT_EQ(Grid()->TextMatrix(3, 0), QStringLiteral("3"));
    EXPECT_EQ(Grid()->CellBackColor(1, 5), QColor(255, 192, 128));
    EXPECT_EQ(State().MessageSeparator, QStringLiteral("\r\n\n"));

    struct Case {
        const char* Month;
        int Year, Columns;
        const char* LastTitle;
    };
    for (const Case& c :
        { Case { "02", 2027, 35, "28" }, Case { "04", 2026, 37, "30" }, Case { "01", 2027, 38, "31" } }) {
        SCOPED_TRACE(c.Month);
        Show(c.Month, c.Year);
        EXPECT_EQ(Grid()->Cols(), c.Columns);
        EXPECT_EQ(Grid()->TextMatrix(0, c.Columns - 1), QLatin1String(c.LastTitle));
    }
}

TEST_F(frmAttenEntryNewTest, BoxesRefuseWhatIsNotAMonthAYearOrAType)
{
    Open();
    struct Case {
        const char* What;
        QWidget* Box;
        QString Text;
        QString Message, Title;
    };
    const Case cases[] = {
        { "month 13", form_->cboMonth, QStringLiteral("13"), QStringLiteral("Invalid Month..."),
            QStringLiteral("Day wise Attendance Entry") },
        { "month 1", form_->cboMonth, QStringLiteral("1"), QStringLiteral("Invalid Month..."),
            QStringLiteral("Day wise Attendance Entry") },
        { "a year before the company's", form_->txtYear, QStringLiteral("2025"),
            QStringLiteral("Invalid Year..."), QStringLiteral("Day wise Attendance Entry") },
        { "a year after it", form_->txtYear, QStringLiteral("2028"), QStringLiteral("Invalid Year..."),
            QStringLiteral("Day wise Attendance Entry") },
        { "an unknown type", form_->dbcEmpType, QStringLiteral("DYER"), QStringLiteral("Invalid Name..."),
            QStringLiteral("Report") },
    };
    const auto type = [](QWidget* box, const QString& text) {
        if (auto* combo = qobject_cast<QComboBox*>(box))
            combo->setEditText(text);
        else
            static_cast<QLineEdit*>(box)->setText(text);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        dialogs->Clear();
        c.Box->setFocus();
        type(c.Box, c.Text);
        form_->cmdExit->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(dialogs->Texts(), QStringList { c.Message });
        EXPECT_EQ(dialogs->LastMessage().Title, c.Title);
        EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
        // A month or a type refused keeps the keys; a refused year disables Refresh and Update.
        if (c.Box != form_->txtYear) {
            EXPECT_TRUE(c.Box->hasFocus());
        } else {
            EXPECT_FALSE(form_->cmd->isEnabled() || form_->cmdUpdate->isEnabled());
        }
        c.Box->setFocus();
        type(c.Box,
            c.Box == form_->cboMonth      ? QStringLiteral("03")
                : c.Box == form_->txtYear ? QStringLiteral("2027")
                                          : QString());
        form_->cmdExit->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(dialogs->Texts(), QStringList { c.Message });
    }
    EXPECT_TRUE(form_->cmd->isEnabled());
    EXPECT_TRUE(form_->cmdUpdate->isEnabled());
}

TEST_F(frmAttenEntryNewTest, ThePopupFillsTheSelectionHiddenRowsToo)
{
    Open();
    Show("06", 2026, QStringLiteral("WEAVER"));
    ASSERT_EQ(Grid()->Rows(), 4);
    const int sita = RowOf(QStringLiteral("SITA")), ramu = RowOf(QStringLiteral("RAMU"));
    EXPECT_TRUE(Grid()->isRowHidden(sita - 1));
    // A whole day column: every row, the hidden one too.
    Select(1, 9, 3, 9);
    form_->ValueOne();
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(Grid()->TextMatrix(r, 9), QStringLiteral("1.00"));
    // A block of two rows by three days: every cell.
    Select(2, 10, 3, 12);
    dialogs->AnswerInput(QStringLiteral("0.5"));
    form_->AnyValue();
    for (int r = 2; r <= 3; ++r)
        for (int c = 10; c <= 12; ++c)
            EXPECT_EQ(Grid()->TextMatrix(r, c), QStringLiteral("0.50"));
    struct Case {
        std::optional<QString> Typed;
        QString Cell;
        bool Refused;
    };
    const Case cases[] = { { QStringLiteral("0"), QStringLiteral("0.50"), false },
        { QStringLiteral("-1"), QStringLiteral("-1.00"), false },
        { QStringLiteral("abc"), QStringLiteral("-1.00"), true },
        { QString(), QStringLiteral("-1.00"), true }, { std::nullopt, QStringLiteral("-1.00"), true } };
    Select(ramu, 10, ramu, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed.value_or(QStringLiteral("cancelled")).toStdString());
        dialogs->Clear();
        dialogs->AnswerInput(c.Typed);
        form_->AnyValue();
        EXPECT_EQ(Grid()->TextMatrix(ramu, 10), c.Cell);
        EXPECT_EQ(
            dialogs->Texts(), c.Refused ? QStringList { "Please Enter A Numeric Value..." } : QStringList {});
    }
    // Totals: the visible rows only (the two weavers), each line's amount as it will be stored.
    EXPECT_EQ(Grid()->TextMatrix(ramu, 4), QStringLiteral("1.00"));
    EXPECT_EQ(form_->txtDaysTot->text(), QStringLiteral("3.50"));
    EXPECT_EQ(form_->txtAmtTot->text(), QStringLiteral("1208.32"));
    Select(ramu, 10, ramu, 12);
    form_->BlankValue();
    EXPECT_EQ(Grid()->TextMatrix(ramu, 11), QString());

    // The update writes the hidden row too.
    dialogs->Answer(MsgResult::Yes);
    QTest::mouseClick(form_->cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Are you sure..?"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Update Attendance Entry"));
    EXPECT_EQ(dialogs->LastMessage().DefaultButton, 2);
    EXPECT_EQ(Stored(QStringLiteral(
                  "SELECT group_concat(e.Name || ':' || t.Days || ':' || t.Amt, ' ') FROM (SELECT * "
                  "FROM tbl_AttendanceTrn JOIN tbl_AttendanceMan USING (SrNo) ORDER BY AttenDt, "
                  "EmployeeCode) AS t JOIN tbl_LoomsEmployeeMaster AS e ON e.Code = t.EmployeeCode")),
        QStringLiteral(
            "RAMU:1.0:3333300 SITA:1.0:3000000 ABDUL:1.0:3500000 ABDUL:0.5:1750000 ABDUL:0.5:1750000 "
            "ABDUL:0.5:1750000"));
}

TEST_F(frmAttenEntryNewTest, ARateChangedAndAnEmployeeAddedAreUpdatedAndShownAfterRefresh)
{
    Open();
    const int ramu = RowOf(QStringLiteral("RAMU"));
    Select(ramu, 7, ramu, 9);
    dialogs->AnswerInput(QStringLiteral("0.5"));
    form_->AnyValue();
    // Three half days at 333.33: each line stores 166.66, and the row shows what they add up to.
    EXPECT_EQ(Grid()->TextMatrix(ramu, 6), QStringLiteral("499.98"));

    // MOHAN joins later but is added by hand; adding him twice keeps one row.
    Lookup::Choice mohan;
    mohan.Code = QStringLiteral("4");
    ASSERT_TRUE(Lookup::Deliver(QStringLiteral("AttendanceEntryEmployeeNameNew"), mohan));
    ASSERT_EQ(Grid()->Rows(), 5);
    EXPECT_EQ(Grid()->TextMatrix(4, 2), QStringLiteral("MOHAN"));
    EXPECT_EQ(Grid()->TextMatrix(4, 5), QStringLiteral("400.00"));
    Grid()->SetCurrentCell(1, 8);
    ASSERT_TRUE(Lookup::Deliver(QStringLiteral("AttendanceEntryEmployeeNameNew"), mohan));
    EXPECT_EQ(Grid()->Rows(), 5);
    EXPECT_EQ(Grid()->Row(), 4);
    form_->ValueOne();

    dialogs->Answer(MsgResult::Yes);
    QTest::mouseClick(form_->cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(
        Stored(QStringLiteral("SELECT group_concat(Amt) FROM tbl_AttendanceTrn WHERE EmployeeCode = 1")),
        QStringLiteral("1666600,1666600,1666600"));

    // A new rate for RAMU, asked by name.
    Grid()->SetCurrentCell(ramu, 8);
    dialogs->AnswerInput(QStringLiteral("350"));
    form_->ChangeEmployeeRate();
    EXPECT_EQ(dialogs->History().back().Prompt, QStringLiteral("Enter New Rate For RAMU :"));
    EXPECT_EQ(Grid()->TextMatrix(ramu, 6), QStringLiteral("525.00"));
    dialogs->AnswerInput(QStringLiteral("x"));
    form_->ChangeEmployeeRate();
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Please Enter A Numeric Value..."));
    dialogs->Answer(MsgResult::Yes);
    QTest::mouseClick(form_->cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(Stored(QStringLiteral("SELECT group_concat(Rate || ':' || Amt) FROM tbl_AttendanceTrn WHERE "
                                    "EmployeeCode = 1")),
        QStringLiteral("350.0:1750000,350.0:1750000,350.0:1750000"));

    // After Refresh the month lists those with attendance and those working on its last day, by
    // type and name.
    QTest::mouseClick(form_->cmd, Qt::LeftButton);
    ASSERT_EQ(Grid()->Rows(), 5);
    EXPECT_EQ(Grid()->TextMatrix(1, 2), QStringLiteral("MOHAN"));
    EXPECT_EQ(Grid()->TextMatrix(1, 7), QStringLiteral("1.00"));
    EXPECT_EQ(Grid()->TextMatrix(2, 2), QStringLiteral("SITA"));
    EXPECT_EQ(Grid()->TextMatrix(3, 2), QStringLiteral("ABDUL"));
    EXPECT_EQ(Grid()->TextMatrix(4, 5), QStringLiteral("350.00"));
    EXPECT_EQ(Grid()->TextMatrix(4, 4), QStringLiteral("1.50"));
}

// RAMU worked the 2nd at 450 (shift 1 of a daily voucher) and the 5th at 500: the row showed the
// rate of the 5th and 1000.00 where the books hold 950.00, and "2" typed on the 2nd stored that
// day at 500, 1000.00, without its shift. The row's amount is what its lines store, each day at
// its own rate, and a day typed over keeps its rate and its line.
TEST_F(frmAttenEntryNewTest, EachDayKeepsItsOwnRateAndTheRowShowsWhatIsStored)
{
    Db().Execute(QStringLiteral("INSERT INTO tbl_AttendanceMan (SrNo, AttenDt) VALUES (1, '2026-06-02'), "
                                "(2, '2026-06-05')"));
    Db().Execute(QStringLiteral(
        "INSERT INTO tbl_AttendanceTrn (SrNo, EmployeeCode, Days, Rate, Amt, RowNo, Shift) VALUES "
        "(1, 1, 1, 450, 4500000, 1, 1), (2, 1, 1, 500, 5000000, NULL, NULL)"));
    Open();
    const int ramu = RowOf(QStringLiteral("RAMU"));
    ASSERT_GE(ramu, 1);
    EXPECT_EQ(Grid()->TextMatrix(ramu, 5), QStringLiteral("500.00"));
    EXPECT_EQ(Grid()->TextMatrix(ramu, 6), QStringLiteral("950.00"));

    Grid()->SetCurrentCell(ramu, frmAttenEntryNew::FirstDayColumn + 1);
    Grid()->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(Grid()->TextMatrix(ramu, frmAttenEntryNew::FirstDayColumn + 1), QStringLiteral("2.00"));
    EXPECT_EQ(Grid()->TextMatrix(ramu, 6), QStringLiteral("1400.00"));
    EXPECT_EQ(form_->txtAmtTot->text(), QStringLiteral("1400.00"));

    dialogs->Answer(MsgResult::Yes);
    QTest::mouseClick(form_->cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(Stored(QStringLiteral(
                  "SELECT group_concat(SrNo || ':' || Days || ':' || Rate || ':' || Amt || ':' || "
                  "ifnull(RowNo, '-') || ':' || ifnull(Shift, '-'), ' ') FROM (SELECT * FROM "
                  "tbl_AttendanceTrn ORDER BY SrNo)")),
        QStringLiteral("1:2.0:450.0:9000000:1:1 2:1.0:500.0:5000000:-:-"));
    EXPECT_EQ(Stored(QStringLiteral("SELECT sum(Amt) FROM tbl_AttendanceTrn")), QStringLiteral("14000000"));
}

// An employee added with a type chosen goes into a row that shows, whatever the filter hides,
// and the days marked on it are stored; added without days yet and updated, the employee is
// listed again after Refresh.
TEST_F(frmAttenEntryNewTest, AnAddedEmployeeShowsAndStaysAfterRefresh)
{
    Db().Execute(QStringLiteral("UPDATE tbl_LoomsEmployeeMaster SET JoiningDate = '2026-12-01'"));
    Open();
    Show("06", 2026, QStringLiteral("HELPER"));
    ASSERT_EQ(Grid()->Rows(), 2);
    ASSERT_TRUE(Grid()->RowHidden(1)); // the blank row is of no type
    Lookup::Choice ramu;
    ramu.Code = QStringLiteral("1");
    ASSERT_TRUE(Lookup::Deliver(QStringLiteral("AttendanceEntryEmployeeNameNew"), ramu));
    EXPECT_EQ(Grid()->TextMatrix(1, 2), QStringLiteral("RAMU"));
    EXPECT_FALSE(Grid()->RowHidden(1));
    Select(1, 7, 1, 7);
    form_->ValueOne();
    EXPECT_EQ(form_->txtDaysTot->text(), QStringLiteral("1.00"));
    dialogs->Answer(MsgResult::Yes);
    QTest::mouseClick(form_->cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(
        Stored(QStringLiteral("SELECT group_concat(EmployeeCode || ':' || Days) FROM tbl_AttendanceTrn")),
        QStringLiteral("1:1.0"));

    // SITA, a helper, added without days: still listed after Refresh.
    Lookup::Choice sita;
    sita.Code = QStringLiteral("2");
    ASSERT_TRUE(Lookup::Deliver(QStringLiteral("AttendanceEntryEmployeeNameNew"), sita));
    Db().Execute(
        QStringLiteral("UPDATE tbl_LoomsEmployeeMaster SET JoiningDate = '2026-06-10' WHERE Code = 2"));
    dialogs->Answer(MsgResult::Yes);
    QTest::mouseClick(form_->cmdUpdate, Qt::LeftButton);
    Show("06", 2026);
    EXPECT_EQ(RowOf(QStringLiteral("SITA")), 1);
    EXPECT_EQ(RowOf(QStringLiteral("RAMU")), 2);
}

// "Add New Employee" by its key, an employee picked: the keys are in the new row's first day,
// where a "1" and Enter mark the day, never left on the button for Enter to open the list again.
TEST_F(frmAttenEntryNewTest, AfterAnAddedEmployeeTheKeysAreOnTheFirstDay)
{
    Db().Execute(QStringLiteral("UPDATE tbl_LoomsEmployeeMaster SET JoiningDate = '2026-12-01'"));
    QStringList opened;
    Open();
    RecordLookups(opened);
    Show("06", 2026, QStringLiteral("HELPER"));
    form_->cmdGetEmployeeName->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form_->cmdGetEmployeeName, Qt::Key_Return);
    ASSERT_EQ(opened, QStringList { QStringLiteral("AttendanceEntryEmployeeNameNew") });
    Lookup::Choice ramu;
    ramu.Code = QStringLiteral("1");
    ASSERT_TRUE(Lookup::Deliver(QStringLiteral("AttendanceEntryEmployeeNameNew"), ramu));
    const int r = RowOf(QStringLiteral("RAMU"));
    ASSERT_GE(r, 1);
    EXPECT_EQ(QApplication::focusWidget(), Grid());
    EXPECT_EQ(Grid()->Row(), r);
    EXPECT_EQ(Grid()->Col(), frmAttenEntryNew::FirstDayColumn);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Grid()->TextMatrix(r, frmAttenEntryNew::FirstDayColumn), QStringLiteral("1.00"));
    EXPECT_EQ(opened.size(), 1);
}

// 31 days at a rate of 92,233,720,368,547 showed 2859245331424957.00 and stored a wrapped
// -830103483316953.32: a value or rate giving an amount beyond the books is refused, the cells
// stay as they were and nothing such can be stored.
TEST_F(frmAttenEntryNewTest, AnAmountBeyondTheBooksIsRefusedAndTheCellsStay)
{
    Open();
    const int ramu = RowOf(QStringLiteral("RAMU"));
    Select(ramu, 7, ramu, 36);
    form_->ValueOne();
    EXPECT_EQ(Grid()->TextMatrix(ramu, 4), QStringLiteral("30.00"));
    dialogs->Clear();
    Grid()->SetCurrentCell(ramu, 8);
    dialogs->AnswerInput(QStringLiteral("92233720368547"));
    form_->ChangeEmployeeRate();
    EXPECT_EQ(dialogs->Texts(), QStringList { MoneyRangeError().Message() });
    EXPECT_EQ(Grid()->TextMatrix(ramu, 5), QStringLiteral("333.33"));
    EXPECT_EQ(Grid()->TextMatrix(ramu, 6), QStringLiteral("9999.90"));
    // A rate the books hold for one day, but not for the thirty days of the row.
    dialogs->AnswerInput(QStringLiteral("9223372036854"));
    form_->ChangeEmployeeRate();
    EXPECT_EQ(Grid()->TextMatrix(ramu, 5), QStringLiteral("333.33"));
    // The same for days typed into a row whose rate is large.
    dialogs->Clear();
    Select(ramu, 7, ramu, 7);
    dialogs->AnswerInput(QStringLiteral("99999999999999"));
    form_->AnyValue();
    EXPECT_EQ(dialogs->Texts(), QStringList { MoneyRangeError().Message() });
    EXPECT_EQ(Grid()->TextMatrix(ramu, 7), QStringLiteral("1.00"));
    EXPECT_EQ(form_->txtDaysTot->text(), QStringLiteral("30.00"));

    EXPECT_EQ(
        AttendanceMonth::LineAmount(1, 92233720368547.0).Format(2), QStringLiteral("92233720368547.00"));
    EXPECT_THROW(AttendanceMonth::LineAmount(31, 92233720368547.0), MoneyRangeError);
    EXPECT_THROW(AttendanceMonth::RowAmount(31, 92233720368547.0), MoneyRangeError);
}

TEST_F(frmAttenEntryNewTest, NothingToUpdateAndNoAnswer)
{
    Db().Execute(QStringLiteral("DELETE FROM tbl_LoomsEmployeeMaster"));
    Open();
    EXPECT_EQ(Grid()->Rows(), 2);
    QTest::mouseClick(form_->cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts(), (QStringList { "No Entries...\r\n\n" }));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
}

TEST_F(frmAttenEntryNewTest, ALineChangedElsewhereRefusesTheUpdate)
{
    Db().Execute(QStringLiteral("INSERT INTO tbl_AttendanceMan (SrNo, AttenDt) VALUES (1, '2026-06-02')"));
    Db().Execute(QStringLiteral("INSERT INTO tbl_AttendanceTrn (SrNo, EmployeeCode, Days, Rate, Amt) VALUES "
                                "(1, 1, 1, 333.33, 3333300)"));
    Open();
    Select(1, 7, 1, 7);
    form_->ValueOne();
    {
        Database other = Database::Open(Db().Path());
        other.Execute(QStringLiteral("UPDATE tbl_AttendanceTrn SET Days = 0.5"));
    }
    dialogs->Answer(MsgResult::Yes);
    QTest::mouseClick(form_->cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("This Record Has Been Changed By Another User. Please Refresh..."));
    EXPECT_EQ(
        Stored(QStringLiteral("SELECT group_concat(Days) FROM tbl_AttendanceTrn")), QStringLiteral("0.5"));
    // Alt+H refreshes, as in every window: the day as stored now, once the typed one may go.
    dialogs->Answer(MsgResult::Yes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
    WaitForAccessKeyClicks();
    EXPECT_EQ(Grid()->TextMatrix(RowOf(QStringLiteral("RAMU")), 8), QStringLiteral("0.50"));
    EXPECT_EQ(Grid()->TextMatrix(1, 7), QString());
}

// By keys alone: the Menu key opens the popup with its first item current, so Enter marks the
// day; a number typed on a day's cell goes into it with Enter and the next employee's same day
// is current; what is no number is refused and the cell keeps its value.
TEST_F(frmAttenEntryNewTest, DaysAreMarkedAndTypedByKeys)
{
    Open();
    ASSERT_EQ(Grid()->Rows(), 4);
    Grid()->setFocus();
    Grid()->SetCurrentCell(1, 9);
    Select(1, 9, 1, 9);
    // The Menu key as the window system delivers it: a keyboard context menu event to the focus.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0), Grid()->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(Grid(), &menuKey);
    ASSERT_TRUE(form_->mnuAtten->isVisible());
    EXPECT_EQ(form_->mnuAtten->activeAction(), form_->mnuAtten->actions().first());
    QTest::keyClick(form_->mnuAtten, Qt::Key_Return);
    EXPECT_EQ(Grid()->TextMatrix(1, 9), QStringLiteral("1.00"));
    EXPECT_EQ(Grid()->TextMatrix(1, 4), QStringLiteral("1.00"));

    struct Case {
        const char* Keys;
        QString Cell; // ABDUL's day 4, which held 0.50
        bool Refused;
    };
    const Case cases[] = {
        { "1.5", QStringLiteral("1.50"), false },
        { "0", QString(), false },
        { "1x", QStringLiteral("0.50"), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Keys);
        dialogs->Clear();
        Grid()->SetTextMatrix(2, 10, QStringLiteral("0.50"));
        Grid()->setFocus();
        Grid()->SetCurrentCell(2, 10);
        QTest::keyClicks(Grid(), QLatin1String(c.Keys).left(1));
        ASSERT_TRUE(form_->txtDay->isVisible());
        QTest::keyClicks(form_->txtDay, QLatin1String(c.Keys).mid(1));
        QTest::keyClick(form_->txtDay, Qt::Key_Return);
        EXPECT_EQ(Grid()->TextMatrix(2, 10), c.Cell);
        if (c.Refused) {
            EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Please Enter A Numeric Value...") });
            EXPECT_TRUE(form_->txtDay->isVisible());
            QTest::keyClick(form_->txtDay, Qt::Key_Escape);
            EXPECT_FALSE(form_->txtDay->isVisible());
            EXPECT_EQ(Grid()->TextMatrix(2, 10), c.Cell);
        } else {
            EXPECT_TRUE(dialogs->Texts().isEmpty());
            EXPECT_FALSE(form_->txtDay->isVisible());
            EXPECT_EQ(Grid()->Row(), 3);
            EXPECT_EQ(Grid()->Col(), 10);
        }
    }
    // The row and sheet totals follow what was typed: SITA (row 1) one day, ABDUL half a day.
    form_->ComputeRowTotals();
    EXPECT_EQ(Grid()->TextMatrix(2, 4), QStringLiteral("0.50"));
    EXPECT_EQ(form_->txtDaysTot->text(), QStringLiteral("1.50"));
}

// A minus typed on a day is refused with a sign on that day: no day is typed, so the "1" after it
// starts a day of 1 the user was told of, never a quiet "-1" taken as 1. Off the days, the keys
// find a name as ever.
TEST_F(frmAttenEntryNewTest, ASignADayTakesNotIsSignalledOnTheDay)
{
    Open();
    Grid()->SetTextMatrix(2, 10, QStringLiteral("0.50"));
    Grid()->setFocus();
    Grid()->SetCurrentCell(2, 10);
    KeyRefusalSpy refusals;
    QTest::keyClicks(Grid(), QStringLiteral("-"));
    EXPECT_EQ(refusals.Count(), 1);
    EXPECT_EQ(refusals.Last(), Grid()->viewport());
    EXPECT_TRUE(refusals.AllMarked());
    EXPECT_FALSE(form_->txtDay->isVisible());
    EXPECT_EQ(Grid()->TextMatrix(2, 10), QStringLiteral("0.50"));
    EXPECT_EQ(Grid()->Row(), 2);
    EXPECT_EQ(Grid()->Col(), 10);
    Grid()->SetCurrentCell(2, 2);
    QTest::keyClicks(Grid(), QStringLiteral("-"));
    EXPECT_EQ(refusals.Count(), 1);
}

} // namespace
