/*
 * Drives the journal report window over a small database of two vouchers and checks which controls
 * it enables, what it refuses and what it previews. SetUp inserts the vouchers before a test opens
 * the window, and the tests then work its controls directly. Results are read from three places:
 * the recorded dialogs, the preview text and the selection formula left in the report control. The
 * two ways of choosing, by serial or by period, share one window, so a step starts from what the
 * step before it left in the boxes.
 */
#include "books/frmJournalEntryReport.h"

#include "books/ucSelectBySrNo.h"
#include "platform/DatePicker.h"

#include "ReportWindowFixture.h"
#include "TabWalk.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Journal vouchers 1 (April) and 2 (May).
class frmJournalEntryReportTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        // Each voucher has a header and one line that balance: voucher 1 debits 4500000 to account
        // 150 in the header and credits the same sum to account 101 in its line, and voucher 2
        // runs the other way with 1000000.
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (101, 'AMBICA MILLS', 'CASH', "
            "0),"
            " (150, 'RATE DIFFERENCE', 'CASH', 0);"
            "INSERT INTO tbl_JournalMan (SrNo, Date, MainCode, DbAmts, CrAmts) VALUES (1, '2026-04-05', 150, "
            "4500000, 0), (2, '2026-05-09', 101, 0, 1000000);"
            "INSERT INTO tbl_JournalTrn (SrNo, RowNo, AccCode, Damt, Camt) VALUES (1, 1, 101, 0, 4500000),"
            " (2, 1, 150, 1000000, 0);"));
    }
    // This Open hides the base template of the same name, so the call inside must be qualified
    // with ReportWindowTest.
    frmJournalEntryReport& Open()
    {
        return ReportWindowTest::Open<frmJournalEntryReport>(QStringLiteral("JournalReport"));
    }
    // The click lands near the top left corner because a radio button reacts on its indicator and
    // caption; the centre, which QTest would use by default, can miss both when the widget is
    // wider than its text.
    static void Click(QRadioButton* option) { QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, 8)); }
};

TEST_F(frmJournalEntryReportTest, TheOptionsEnableTheSerialsOrTheDatesAndTheBoxesKeepNumbers)
{
    frmJournalEntryReport& f = Open();
    ucSelectBySrNo& s = *f.FrameSrNo;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Journal Reports"));
    EXPECT_EQ(f.lblTitle->text(), QStringLiteral("Journal Reports"));
    EXPECT_TRUE(s.optAllSrNo->isChecked());
    // The failure message carries the object name, since the loop would otherwise not tell which
    // of the four widgets was wrong.
    for (QWidget* w : std::initializer_list<QWidget*> { s.txtFrom, s.txtTo, s.lblFrom, s.lblTo })
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(f.FrameDate->isEnabled());
    EXPECT_EQ(s.txtFrom->text(), QStringLiteral("0"));
    // The period starts out as the whole company year, 1 April 2026 to 31 March 2027.
    EXPECT_EQ(f.dtFrom->Value(), QDate(2026, 4, 1));
    EXPECT_EQ(f.dtTo->Value(), QDate(2027, 3, 31));

    Click(s.optSelectSrNo);
    for (QWidget* w : std::initializer_list<QWidget*> { s.txtFrom, s.txtTo, s.lblFrom, s.lblTo })
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(f.FrameDate->isEnabled());
    // A widget reports itself disabled once its parent is, so the picker follows the frame.
    EXPECT_FALSE(f.dtFrom->isEnabled());

    // Typing: a negative loses its sign, a letter empties the box; Enter moves on to Reports.
    const std::pair<const char*, const char*> typed[] = { { "-12", "12" }, { "1a", "" }, { "40", "40" } };
    // The keys go in one at a time, so for "1a" the box holds 1 until the letter arrives and is
    // empty after it. The last row leaves 40 in the box for the Enter steps that follow.
    for (auto [keys, kept] : typed) {
        s.txtFrom->clear();
        s.txtFrom->setFocus();
        QTest::keyClicks(s.txtFrom, QString::fromLatin1(keys));
        EXPECT_EQ(s.txtFrom->text(), QString::fromLatin1(kept)) << keys;
    }
    QTest::keyClick(s.txtFrom, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s.txtTo);
    QTest::keyClick(s.txtTo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.cmdReport);

    Click(s.optAllSrNo);
    EXPECT_FALSE(s.txtFrom->isEnabled());
    EXPECT_TRUE(f.dtFrom->isEnabled());
    // Focus sits on the picker's inner editor and not on the picker itself, so both the key and
    // the comparison go through Editor.
    f.dtFrom->Editor()->setFocus();
    QTest::keyClick(f.dtFrom->Editor(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.dtTo->Editor());
}

TEST_F(frmJournalEntryReportTest, TheSixMessagesInTheirOrder)
{
    // The third case gathers five of the six messages at once. The sixth, about reversed serials,
    // needs both boxes filled and so has the first two cases to itself.
    frmJournalEntryReport& f = Open();
    ucSelectBySrNo& s = *f.FrameSrNo;
    struct Case {
        const char* Name;
        bool BySerial;
        const char* From;
        const char* To;
        QDate DateFrom, DateTo;
        const char* Messages;
    };
    // The texts are compared whole, separators included; the message on the order of the dates
    // comes last and has none. In the third case 1 March and 1 February 2026 both lie before the
    // year's start on 1 April, and the second is also earlier than the first.
    const Case cases[] = {
        // Reversed serials are told under "All SrNo" too.
        { "all, reversed", false, "10", "3", QDate(2026, 4, 1), QDate(2027, 3, 31),
            "(To SrNo) cannot be Lesser than (From SrNo)\r\n\r" },
        { "serials, reversed", true, "10", "3", QDate(2026, 4, 1), QDate(2027, 3, 31),
            "(To SrNo) cannot be Lesser than (From SrNo)\r\n\r" },
        // The dates are checked when printing by serial.
        { "everything", true, "", "", QDate(2026, 3, 1), QDate(2026, 2, 1),
            "Date (From) Out Of Range...\r\n\rDate (To) Out Of Range...\r\n\rFrom SrNo Not Enter...\r\n\rTo "
            "SrNo "
            "Not Enter...\r\n\r(To Date) cannot be Lesser than (From Date)..." },
    };
    // One window serves the three cases, so each case sets the option, both serials and both dates
    // again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Click(c.BySerial ? s.optSelectSrNo : s.optAllSrNo);
        s.txtFrom->setText(QString::fromLatin1(c.From));
        s.txtTo->setText(QString::fromLatin1(c.To));
        f.dtFrom->SetValue(c.DateFrom);
        f.dtTo->SetValue(c.DateTo);
        f.cmdReport->click();
        // Only the latest box is read, so the messages of the earlier cases do not have to be
        // cleared.
        EXPECT_EQ(dialogs->Texts().last(), QString::fromLatin1(c.Messages));
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
        EXPECT_EQ(Previews::One(), nullptr);
        EXPECT_EQ(Flag(), QStringLiteral("NO"));
    }
}

TEST_F(frmJournalEntryReportTest, PrintsThePeriodOrTheSerialsAndKeepsItsKind)
{
    frmJournalEntryReport& f = Open();
    // Another window changing the kind meanwhile does not change what this one prints.
    State().Params.ReportKind = QStringLiteral("LedgerReport");
    // Ending the period on 30 April leaves out voucher 2, which is dated 9 May.
    f.dtTo->SetValue(QDate(2026, 4, 30));
    f.cmdReport->click();
    ASSERT_NE(Previews::One(), nullptr) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/77.rpt")));
    // The formula writes dates as year, month and day, while the sub-header below shows the same
    // period as day, month and year.
    EXPECT_EQ(f.Runner.Control.SelectionFormula,
        QStringLiteral("{qry_JournalReport.Date} in Date (2026,04,01) to Date (2026,04,30)"));
    QString text = Previews::Text();
    EXPECT_TRUE(
        text.contains(QStringLiteral("SHAH TEXTILES | Journal Reports | From 01/04/2026 to 30/04/2026")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Vou. No. 1")));
    EXPECT_FALSE(text.contains(QStringLiteral("Vou. No. 2")));
    EXPECT_EQ(Flag(), QStringLiteral("NO"));
    // The first preview has to go before the second print, or the checks below could read the old
    // one.
    Previews::CloseAll();

    // By serial the period stays in the sub-header only.
    Click(f.FrameSrNo->optSelectSrNo);
    f.FrameSrNo->txtFrom->setText(QStringLiteral("2"));
    f.FrameSrNo->txtTo->setText(QStringLiteral("2"));
    f.cmdReport->click();
    ASSERT_NE(Previews::One(), nullptr) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(f.Runner.Control.SelectionFormula,
        QStringLiteral("{qry_JournalReport.SrNo} >=2 and {qry_JournalReport.SrNo} <= 2"));
    text = Previews::Text();
    EXPECT_TRUE(text.contains(QStringLiteral("From 01/04/2026 to 30/04/2026")));
    // Voucher 2 is dated 9 May and prints although the period still ends on 30 April, which shows
    // that the dates do not filter when serials are chosen.
    EXPECT_TRUE(text.contains(QStringLiteral("Vou. No. 2")));
    EXPECT_FALSE(text.contains(QStringLiteral("Vou. No. 1")));
    // Neither print leaves rows in this table, though the shared kind was set to LedgerReport
    // above.
    EXPECT_EQ(Rows("tbl_TempLedger"), 0);
}

// Tab from the serial choice walks the dates, or the serials once chosen, and the buttons to Exit.
TEST_F(frmJournalEntryReportTest, TabWalksTheSerialsAndDatesToTheButtons)
{
    frmJournalEntryReport& f = Open();
    f.FrameSrNo->optAllSrNo->setFocus();
    // The walk starts from the focused option, which appears in the result under the name of its
    // frame. The serial boxes are missing here because disabled widgets are skipped by Tab.
    EXPECT_EQ(TabWalk(QStringLiteral("cmdExit")), "FrameSrNo dtFrom dtTo cmdReport cmdExit");

    Click(f.FrameSrNo->optSelectSrNo);
    // The starting point is set explicitly, so the walk does not depend on where the click left
    // the focus.
    f.FrameSrNo->optSelectSrNo->setFocus();
    EXPECT_EQ(TabWalk(QStringLiteral("cmdExit")), "FrameSrNo txtFrom txtTo cmdReport cmdExit");
}

} // namespace
