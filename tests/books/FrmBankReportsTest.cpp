/*
 * Drives the bank book report window through its own widgets and checks what follows: focus,
 * enabled frames, messages, temporary tables and the preview. A test opens the window, ticks
 * banks, picks options and presses cmdReport, then reads the result through dialogs, Previews, the
 * runner's control and the row counts. The builds share tbl_TempLedger and an in-use flag, which
 * has to be back at NO after a report, whether it was shown or refused. A second fixture holds
 * that flag from another connection and runs the journal window through the same steps. Previews
 * are closed between reports so that Previews::One() speaks for the latest one.
 */
#include "books/FrmBankReports.h"

#include "books/frmJournalEntryReport.h"
#include "books/ucSelectBySrNo.h"
#include "db/CompanyFiles.h"
#include "platform/DatePicker.h"

#include "ReportWindowFixture.h"
#include "TabWalk.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Two banks and a party: BANK OF BARODA with a cheque (serial 3) and slips 5 and 7, CANARA BANK
// with slip 6.
class FrmBankReportsTest : public ReportWindowTest {
protected:
    // Each voucher is a pair of mirrored rows, one on the bank and one on the party, each naming
    // the other as its counter account. Amounts are in 1/10000 rupee, so slip 5 with 4000000 is
    // 400.00. Both banks are in group 2500 and the party in 9001, which is why the party must not
    // appear in the window's list.
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES"
            " (101, 'AMBICA MILLS', '9001', 0), (201, 'BANK OF BARODA', '2500', 10000000),"
            " (202, 'CANARA BANK', '2500', 0);"
            "INSERT INTO tbl_TrnMan (Type, AccCode, Damt, Camt) VALUES ('ZZZ', 101, 0, 0), ('ZZZ', 201, 0, "
            "0),"
            " ('ZZZ', 202, 0, 0);"
            "INSERT INTO tbl_TrnMan (Type, SrNo, TrnSrno, Date, AccCode, RefAccCode, Damt, Camt, ChqDdNo) "
            "VALUES"
            " ('BCB', 3, 2, '2026-04-03', 201, 101, 0, 2500000, '000451'),"
            " ('BCB', 3, 1, '2026-04-03', 101, 201, 2500000, 0, '000451'),"
            " ('BSB', 5, 2, '2026-04-07', 201, 101, 4000000, 0, ''), ('BSB', 5, 1, '2026-04-07', 101, 201, "
            "0, "
            "4000000, ''),"
            " ('BSB', 7, 2, '2026-05-07', 201, 101, 100000, 0, ''), ('BSB', 7, 1, '2026-05-07', 101, 201, 0, "
            "100000, ''),"
            " ('BSB', 6, 2, '2026-04-09', 202, 101, 1234500, 0, ''), ('BSB', 6, 1, '2026-04-09', 101, 202, "
            "0, "
            "1234500, '');"));
    }
    // Hides the base template of the same name, hence the qualified call.
    FrmBankReports& Open() { return ReportWindowTest::Open<FrmBankReports>(QStringLiteral("BankEntry")); }
    // A failed assertion leaves only this helper, not the calling test; it keeps front() from
    // being reached on an empty result.
    static void Tick(FrmBankReports& f, const QString& name)
    {
        const auto found = f.List1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        found.front()->setCheckState(Qt::Checked);
    }
    // Clicks near the top left corner, on the button's indicator. The centre of a wide radio
    // button can lie beyond its text, where Qt does not count the click.
    static void Click(QRadioButton* option) { QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, 8)); }
};

TEST_F(FrmBankReportsTest, OpensOnTheBanksAndTheFormatsEnableTheirFrames)
{
    FrmBankReports& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Bank Book Reports"));
    EXPECT_EQ(f.lblTitle->text(), QStringLiteral("Bank Book Reports"));
    EXPECT_EQ(QApplication::focusWidget(), f.txt1);
    EXPECT_EQ(f.ListedAccounts(), QStringList({ "BANK OF BARODA", "CANARA BANK" }));
    EXPECT_FALSE(f.optAllParty->isEnabled());
    // The option that starts out chosen in each group; a changed default shows up here by object
    // name.
    for (QRadioButton* on : { f.optSelected, f.Option1, f.OptFormat1, f.optTFormatNo, f.optBoth,
             f.FrameSrNo->optAllSrNo, f.optDetailYes, f.optWeekYes, f.optNewAccNewPageNo, f.optNewPageNo })
        EXPECT_TRUE(on->isChecked()) << on->objectName().toStdString();
    EXPECT_EQ(f.FrameSrNo->txtFrom->text(), QStringLiteral("0"));
    EXPECT_EQ(f.dtFrom->Value(), QDate(2026, 4, 1));
    EXPECT_EQ(f.dtTo->Value(), QDate(2027, 3, 31));

    // The two-sided layout belongs to Format 1, the serial range to the voucher lists.
    EXPECT_TRUE(f.FrameTFormat->isEnabled());
    EXPECT_FALSE(f.FrameSrNo->isEnabled());
    // Chosen before the switch so that the check for "No" below means something: it is the default
    // and would otherwise pass without any reset.
    f.optTFormatYes->setChecked(true);
    Click(f.OptFormat2);
    EXPECT_FALSE(f.FrameTFormat->isEnabled());
    EXPECT_TRUE(f.optTFormatNo->isChecked());
    EXPECT_TRUE(f.FrameSrNo->isEnabled());
    Click(f.OptFormat1);
    EXPECT_TRUE(f.FrameTFormat->isEnabled());
    EXPECT_FALSE(f.FrameSrNo->isEnabled());

    // Typed in lower case against upper case names, so the filter has to ignore case.
    QTest::keyClicks(f.txt1, QStringLiteral("can"));
    EXPECT_EQ(f.ListedAccounts(), QStringList({ "CANARA BANK" }));
}

// Tab from the filter walks every choice once, frame by frame, past the dates to Reports and Exit;
// the serials only under Format 2, their boxes only when chosen. Tab lands on the chosen "No" of
// the date wise new page, which clears and shuts the print days for the next walk.
TEST_F(FrmBankReportsTest, TabWalksTheChoicesInOrderToTheButtons)
{
    FrmBankReports& f = Open();
    // The expected walk starts at the filter, so any other starting focus would make the
    // comparison below meaningless.
    ASSERT_EQ(QApplication::focusWidget(), f.txt1);
    EXPECT_EQ(TabWalk(QStringLiteral("cmdExit")),
        ("txt1 List1 FrameReportOn FrameSorting FrameFormat FrameTFormat FrameBookType dtFrom dtTo "
         "FrameDetail FrameWeek FramePageWise FrameNewPage cmdReport cmdExit"));
    EXPECT_FALSE(f.FrameWeek->isEnabled());

    Click(f.OptFormat2);
    Click(f.FrameSrNo->optSelectSrNo);
    // The first walk ended on cmdExit; the second has to start from the filter again. It passes
    // FrameSrNo with both boxes in place of FrameTFormat, and skips FrameWeek, which the first
    // walk left disabled.
    f.txt1->setFocus();
    EXPECT_EQ(TabWalk(QStringLiteral("cmdExit")),
        ("txt1 List1 FrameReportOn FrameSorting FrameFormat FrameBookType FrameSrNo txtFrom "
         "txtTo dtFrom dtTo FrameDetail FramePageWise FrameNewPage cmdReport cmdExit"));
}

TEST_F(FrmBankReportsTest, NoBankTickedIsToldAfterTheLedgerIsEmptied)
{
    FrmBankReports& f = Open();
    // Without this row the table would be empty anyway, and the count of 0 below would not prove
    // that the press cleared it.
    Db().Execute(QStringLiteral("INSERT INTO tbl_TempLedger (MainName) VALUES ('LEFT OVER')"));
    f.cmdReport->click();
    EXPECT_EQ(dialogs->Texts(), QStringList({ "No Parties Selected..." }));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
    EXPECT_EQ(Previews::One(), nullptr);
    EXPECT_EQ(Rows("tbl_TempLedger"), 0);
    // A refused report must also give up its claim, or the next one would be told that the ledger
    // is in use.
    EXPECT_EQ(Flag(), QStringLiteral("NO"));
}

TEST_F(FrmBankReportsTest, TheLedgerAndTheTwoSidedBookOfTheTickedBanks)
{
    FrmBankReports& f = Open();
    Tick(f, QStringLiteral("BANK OF BARODA"));
    Tick(f, QStringLiteral("CANARA BANK"));
    f.cmdReport->click();
    ASSERT_NE(Previews::One(), nullptr) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/80.rpt")));
    const QString ledger = Previews::Text();
    EXPECT_TRUE(ledger.contains(QStringLiteral(
        "report header: SHAH TEXTILES\nreport header: Bank Book | From 01/04/2026 to 31/03/2027")))
        << ledger.toStdString();
    // CANARA BANK's slip alone keeps its line on the From date.
    EXPECT_TRUE(ledger.contains(QStringLiteral("...JOURNAL ENTRY...")));
    // Four lines are vouchers on the two banks: serials 3, 5 and 7 of BANK OF BARODA and 6 of
    // CANARA BANK. The fifth is the line on the From date.
    EXPECT_EQ(Rows("tbl_TempLedger"), 5);
    EXPECT_EQ(Flag(), QStringLiteral("NO"));
    Previews::CloseAll();

    f.optTFormatYes->setChecked(true);
    f.cmdReport->click();
    ASSERT_NE(Previews::One(), nullptr) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/132.rpt")));
    // Each ticked name is added with "--" before it, in the order of the list.
    EXPECT_EQ(f.Runner.Control.Formula(3), QStringLiteral("PartyNames='--BANK OF BARODA--CANARA BANK'"));
    // Compares the formula with itself, so it filters no rows out; the choice of banks is already
    // made in the table.
    EXPECT_EQ(f.Runner.Control.SelectionFormula, QStringLiteral("{@PartyNames}={@PartyNames}"));
    EXPECT_EQ(Rows("tbl_TempTFormatLedger"), 5);
    EXPECT_TRUE(Previews::Text().contains(QStringLiteral("--BANK OF BARODA--CANARA BANK")));
    Previews::CloseAll();

    // A failed rule is told before the two-sided book is written.
    Db().Execute(QStringLiteral("DELETE FROM tbl_TempTFormatLedger"));
    // Lies before the From date of 1 April 2026, so the period is reversed. The table was emptied
    // first because the five rows of the last report would hide whether this press wrote any.
    f.dtTo->SetValue(QDate(2026, 3, 1));
    f.cmdReport->click();
    EXPECT_EQ(dialogs->Texts().last(),
        QStringLiteral("Date (To) Out Of Range...\r\n\r(To Date) cannot be Lesser than (From Date)..."));
    EXPECT_EQ(Previews::One(), nullptr);
    EXPECT_EQ(Rows("tbl_TempTFormatLedger"), 0);
    EXPECT_EQ(Flag(), QStringLiteral("NO"));
}

TEST_F(FrmBankReportsTest, VoucherListsOfThePeriodTheBanksAndTheSerials)
{
    FrmBankReports& f = Open();
    Tick(f, QStringLiteral("BANK OF BARODA"));
    Click(f.OptFormat2);
    Click(f.optSlipBook);
    // Leaves out slip 7 of 7 May, which the serial range 5 to 9 used further down would let
    // through.
    f.dtTo->SetValue(QDate(2026, 4, 30));
    Click(f.FrameSrNo->optSelectSrNo);
    // Serial boxes left empty or reversed are told, each in its turn.
    struct Case {
        const char* From;
        const char* To;
        const char* Messages;
    };
    // Two empty boxes are reported together in one message, the From box first. The order of the
    // two serials is complained of only when both are filled.
    const Case refused[] = {
        { "", "", "From SrNo Not Enter...\r\n\rTo SrNo Not Enter...\r\n\r" },
        { "9", "5", "(To SrNo) cannot be Lesser than (From SrNo)\r\n\r" },
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.Messages);
        f.FrameSrNo->txtFrom->setText(QString::fromLatin1(c.From));
        f.FrameSrNo->txtTo->setText(QString::fromLatin1(c.To));
        f.cmdReport->click();
        // Messages pile up over the passes, so only the last one belongs to this case.
        EXPECT_EQ(dialogs->Texts().last(), QString::fromLatin1(c.Messages));
        EXPECT_EQ(Previews::One(), nullptr);
    }
    f.FrameSrNo->txtFrom->setText(QStringLiteral("5"));
    f.FrameSrNo->txtTo->setText(QStringLiteral("9"));
    f.cmdReport->click();
    ASSERT_NE(Previews::One(), nullptr) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/170.rpt")));
    // Three conditions joined by "and": the period, the ticked bank by name, and the serials with
    // both ends included.
    EXPECT_EQ(f.Runner.Control.SelectionFormula,
        QStringLiteral("{qry_BankSlipBookReport.Date} in Date (2026,04,01) to Date (2026,04,30) and "
                       "({qry_BankSlipBookReport.BankName}  = 'BANK OF BARODA') and "
                       "{qry_BankSlipBookReport.SrNo} >=5 and {qry_BankSlipBookReport.SrNo} <= 9"));
    // Slip 5 only: slip 7 is of May, slip 6 of the other bank, serial 3 a cheque.
    const QString text = Previews::Text();
    EXPECT_TRUE(text.contains(QStringLiteral("detail: 07/04/2026 | 5 | AMBICA MILLS | 400.00")))
        << text.toStdString();
    // The total equals the single slip of 400.00, so no other slip was counted in.
    EXPECT_TRUE(text.contains(QStringLiteral("report footer: Grand Total | 400.00")));
    EXPECT_EQ(Flag(), QStringLiteral("NO"));
    Previews::CloseAll();

    // "All SrNo" and the cheque book: the period's cheques of the ticked bank.
    Click(f.FrameSrNo->optAllSrNo);
    Click(f.optChqBook);
    f.cmdReport->click();
    ASSERT_NE(Previews::One(), nullptr) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/171.rpt")));
    EXPECT_TRUE(
        Previews::Text().contains(QStringLiteral("detail: 03/04/2026 | 3 | AMBICA MILLS | 000451 | 250.00")))
        << Previews::Text().toStdString();
}

// Both windows refuse while another workstation builds a ledger, and print with "Read" access.
class LedgerFlagTest : public ReportWindowTest {
protected:
    // One bank with an opening balance of 1000.00 and no vouchers. Being the only account in group
    // 2500 that this script adds, it is the entry that OpenReady ticks.
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        Db().ExecScript(
            QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (201, 'BANK OF "
                           "BARODA', '2500', "
                           "10000000);"
                           "INSERT INTO tbl_TrnMan (Type, AccCode, Damt, Camt) VALUES ('ZZZ', 201, 0, 0);"));
    }
    // Returns the report button of a window that is ready to print. The bank book needs a ticked
    // bank, or it would stop at its own message before the flag matters; the journal window needs
    // no choice.
    QPushButton* OpenReady(bool bank)
    {
        if (!bank)
            return Open<frmJournalEntryReport>(QStringLiteral("JournalReport")).cmdReport;
        FrmBankReports& f = Open<FrmBankReports>(QStringLiteral("BankEntry"));
        f.List1->item(0)->setCheckState(Qt::Checked);
        return f.cmdReport;
    }
};

TEST_F(LedgerFlagTest, AClaimElsewhereIsToldAndLeftAsItWas)
{
    // A second connection to the same database file plays the other workstation, so the claim
    // reaches the window only through the table.
    const Database other = CompanyFiles::OpenCompanyDatabase(State().DatabasePath);
    other.Execute(QStringLiteral("UPDATE tbl_TempTablesInUse SET TempLedgerInUse = 'YES'"));
    for (bool bank : { true, false }) {
        SCOPED_TRACE(bank ? "bank book" : "journal");
        OpenReady(bank)->click();
        EXPECT_EQ(dialogs->Texts().last(), QStringLiteral("Report In Use. Please Retry..."));
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
        EXPECT_EQ(Previews::One(), nullptr);
        EXPECT_EQ(Rows("tbl_TempLedger"), 0);
        // The window may release only a claim of its own. Setting the flag to NO here would let
        // two builds write the same table at once.
        EXPECT_EQ(Flag(), QStringLiteral("YES"));
        // Drops the open window so that the next pass starts with a fresh one.
        Forms::Reset();
    }
}

TEST_F(LedgerFlagTest, ReadAccessPreviews)
{
    // Set before the windows are opened, so it already holds when they load and when the button is
    // pressed.
    State().Company.AccessRight = CompanyRights::Level::Read;
    for (bool bank : { true, false }) {
        SCOPED_TRACE(bank ? "bank book" : "journal");
        OpenReady(bank)->click();
        EXPECT_NE(Previews::One(), nullptr) << dialogs->Texts().join(u'|').toStdString();
        EXPECT_EQ(Flag(), QStringLiteral("NO"));
        // Closed before the forms are reset, so the second pass cannot mistake the bank book's
        // preview for the journal's.
        Previews::CloseAll();
        Forms::Reset();
    }
}

} // namespace
