/*
 * Drives the lot issue and lot receive register windows as a user would: pick a party, firm, order
 * or payment state, click, then check what comes out. A report click is judged by the run's
 * formulas and sort fields and by the text of its preview, while an editing click is followed
 * through the grid into the entry window it opens. The SQL files loaded at the start of a test
 * supply the parties and lots that its expected lists name. Previews are shared by the whole
 * program, so a test that runs several reports must close each preview before the next run.
 */
#include "jobwork/frmLotIssueEntryReports.h"
#include "jobwork/frmLotReceiveEntryReports.h"

#include "LotWindowTest.h"
#include "ReportCaseRows.h"
#include "TestFolders.h"
#include "books/frmOnLine.h"
#include "db/ProgramState.h"
#include "jobwork/RegisterJobworkWindows.h"
#include "jobwork/frmLotIssueEntry.h"
#include "jobwork/frmLotReceiveEntry.h"
#include "platform/Clock.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Both prefixes leave the brace open; the caller adds the column name and the closing brace. With
// LotNo the first becomes {qry_LotIssueEntryReport.LotNo}, and a leading + marks it as a sort
// field.
const QString IQ = QStringLiteral("{qry_LotIssueEntryReport.");
const QString RQ = QStringLiteral("{qry_LotReceiveEntryReport.");

class LotEntryRegistersTest : public EntryReportWindowTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then the jobwork windows are registered on top of it.
        EntryReportWindowTest::SetUp();
        RegisterJobworkWindows();
    }
    // The first cell and the lot of each detail line of the preview, which is closed.
    static QStringList PreviewLines(int lotCell)
    {
        // Expects exactly one open preview with pages. With none, with several or with one lacking
        // pages it returns the single entry "no preview" and closes nothing, so a comparison with
        // real lines fails with a readable text.
        QStringList lines;
        const QList<ReportViewer*> open = ReportViewer::OpenPreviews();
        if (open.size() != 1 || !open.front()->Pages())
            return { QStringLiteral("no preview") };
        for (const QString& line : open.front()->Pages()->ToText().split(u'\n'))
            if (line.startsWith(QStringLiteral("detail: "))) {
                // The 8 dropped characters are "detail: " with its space. A line whose cells start
                // with LI/1 and hold 12 at index lotCell yields "LI/1 12"; an index past the last
                // cell yields an empty text, not a crash.
                const QStringList cells = line.mid(8).split(QStringLiteral(" | "));
                lines << cells.value(0) + u' ' + cells.value(lotCell);
            }
        // Removing the viewer takes it off the list of open previews, so the next report can again
        // be the single one. The list held here is a copy and is not used after this.
        delete open.front();
        return lines;
    }
};

TEST_F(LotEntryRegistersTest, IssueRegisterOpensOnTheYearToTodayAndSelectsOnlyTheChosenParty)
{
    Load("181/one-party-not-its-namesakes.sql");
    // The day is set before the window opens, because the window takes its To date from the clock
    // as it opens. Tests that leave the clock alone see 15 June 2026 as today.
    Clock::SetFixed(QDateTime(QDate(2026, 7, 10), QTime(9, 0)));
    auto& f = Open<frmLotIssueEntryReports>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Lot Issue Entry Reports"));
    EXPECT_TRUE(f.optPartyWise->isChecked());
    EXPECT_EQ(f.dtFrom->Value(), QDate(2026, 4, 1));
    EXPECT_EQ(f.dtTo->Value(), QDate(2026, 7, 10));
    EXPECT_EQ(f.dbcParty->List(), QStringList({ "D'SOUZA WORKS", "SHAH", "SHAH BROS" }));
    EXPECT_EQ(QApplication::focusWidget(), f.dbcParty);

    // SHAH is also the beginning of SHAH BROS, so a match on the start of the name would bring in
    // lines of the wrong party.
    f.dbcParty->SetText(QStringLiteral("SHAH"));
    f.cmdReport->click();
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/181.rpt")));
    EXPECT_EQ(PreviewLines(4), QStringList({ "LI/1 12", "LI/1 13", "LI/4 14", "LI/5 15" }));
}

// Today past the year's end: both registers open on the year's last day and report at once.
TEST_F(LotEntryRegistersTest, WithTodayPastTheYearTheRegistersOpenOnItsLastDay)
{
    Load("181/one-party-not-its-namesakes.sql");
    Clock::SetFixed(QDateTime(QDate(2027, 12, 15), QTime(9, 0)));
    auto& issue = Open<frmLotIssueEntryReports>();
    auto& receive = Open<frmLotReceiveEntryReports>();
    // The open year runs from 1 April 2026 to 31 March 2027, so 15 December 2027 is cut back to
    // its last day.
    EXPECT_EQ(issue.dtTo->Value(), QDate(2027, 3, 31));
    EXPECT_EQ(receive.dtTo->Value(), QDate(2027, 3, 31));
    issue.cmdReport->click();
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(ReportViewer::OpenPreviews().size(), 1);
}

TEST_F(LotEntryRegistersTest, EveryOrderHasItsSubHeaderAndSortFieldsRunAfterRun)
{
    Load("181/one-party-not-its-namesakes.sql");
    Load("182/firm-party-pending.sql");
    auto& issue = Open<frmLotIssueEntryReports>();
    issue.dbcParty->SetText(QStringLiteral("SHAH"));
    // Columns gives the full sort order of a case, but the check below reads its first two
    // entries. Party-wise, the option a new window starts with, stands last, so it is reached by
    // switching from another order.
    struct IssueCase {
        QRadioButton* Option;
        const char* SubHeader;
        QStringList Columns;
    } issueCases[] = {
        { issue.optLotNoWise, "SubHeader='SHAH (Lot No.-Wise) (From 01/04/2026 to 15/06/2026)'",
            { "LotNo", "LotPaltiNo", "PartyName", "ChallanDate", "ItemName", "RowNo" } },
        { issue.optDateWise, "SubHeader='SHAH (Date - Wise) (From 01/04/2026 to 15/06/2026)'",
            { "ChallanDate", "PartyName", "LotNo", "LotPaltiNo", "ItemName", "RowNo" } },
        { issue.optItemWise, "SubHeader='SHAH (Item - Wise (From 01/04/2026 to 15/06/2026)'",
            { "ItemName", "PartyName", "ChallanDate", "LotNo", "LotPaltiNo", "RowNo" } },
        { issue.optPartyWise, "SubHeader='SHAH (Party-Wise) (From 01/04/2026 to 15/06/2026)'",
            { "PartyName", "ChallanDate", "LotNo", "LotPaltiNo", "ItemName", "RowNo" } },
    };
    // One window serves all the cases, so a subheader or sort field left over from the run before
    // would show up as a mismatch in the next.
    for (const IssueCase& c : issueCases) {
        SCOPED_TRACE(c.SubHeader);
        Choose(c.Option);
        issue.cmdReport->click();
        const ReportControl& rc = issue.Runner.Control;
        EXPECT_EQ(rc.Formula(1), QString::fromLatin1(c.SubHeader));
        // After the run only the first two of its sort fields stay.
        EXPECT_EQ(SortFields(rc),
            QStringList({ u'+' + IQ + c.Columns[0] + u'}', u'+' + IQ + c.Columns[1] + u'}' }));
        // Besides counting the lines, this call closes the preview before the next pass.
        EXPECT_EQ(PreviewLines(4).size(), 3);
    }

    auto& receive = Open<frmLotReceiveEntryReports>();
    receive.dtTo->SetValue(QDate(2026, 4, 30));
    receive.dbcParty->SetText(QStringLiteral("SHAH"));
    // Order and payment are separate choices, both in force for a run. The subheader names the
    // payment state for cleared and for both, while the pending cases end at the period.
    struct ReceiveCase {
        QRadioButton* Order;
        QRadioButton* Payment;
        const char* SubHeader;
        QStringList Columns;
    } receiveCases[] = {
        { receive.optPartyWise, receive.optCleared,
            "SubHeader='SHAH (Party-Wise) (From 01/04/2026 to 30/04/2026) (Cleared Pmts)'",
            { "PartyName", "InvoiceDate" } },
        { receive.optPartyWise, receive.optOutStandingBoth,
            "SubHeader='SHAH (Party-Wise) (From 01/04/2026 to 30/04/2026) (Both Pending and Cleared Pmts)'",
            { "PartyName", "InvoiceDate" } },
        { receive.optInvoiceWise, receive.optPending,
            "SubHeader='SHAH (Invoice-Wise) (From 01/04/2026 to 30/04/2026)'",
            { "InvoiceNo", "InvoiceDate" } },
        { receive.optDateWise, receive.optPending,
            "SubHeader='SHAH (Date - Wise) (From 01/04/2026 to 30/04/2026)'",
            { "InvoiceDate", "InvoiceNo" } },
        { receive.optLotNoWise, receive.optPending,
            "SubHeader='SHAH (Lot No.-Wise) (From 01/04/2026 to 30/04/2026)'", { "LotNo", "LotPaltiNo" } },
        { receive.optItemWise, receive.optPending,
            "SubHeader='SHAH (Item - Wise (From 01/04/2026 to 30/04/2026)'", { "ItemName", "PartyName" } },
    };
    for (const ReceiveCase& c : receiveCases) {
        SCOPED_TRACE(c.SubHeader);
        Choose(c.Order);
        Choose(c.Payment);
        receive.cmdReport->click();
        const ReportControl& rc = receive.Runner.Control;
        EXPECT_EQ(rc.Formula(1), QString::fromLatin1(c.SubHeader));
        EXPECT_EQ(SortFields(rc),
            QStringList({ u'+' + RQ + c.Columns[0] + u'}', u'+' + RQ + c.Columns[1] + u'}' }));
        EXPECT_TRUE(rc.ReportFileName.endsWith(QStringLiteral("RPTFILES/182.rpt")));
        // The lines are not compared here; the call is made to close the preview.
        PreviewLines(5);
    }
}

TEST_F(LotEntryRegistersTest, ReceiveRegisterSelectsFirmPartyAndPayment)
{
    Load("182/firm-party-pending.sql");
    auto& f = Open<frmLotReceiveEntryReports>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Lot Receive Entry Reports"));
    EXPECT_TRUE(f.optPartyWise->isChecked());
    EXPECT_TRUE(f.optOutStandingBoth->isChecked());
    EXPECT_EQ(f.dtTo->Value(), QDate(2026, 6, 15));
    EXPECT_EQ(f.dbcFirm->List(), QStringList({ "SHAH DYEING", "SHAH PROCESSORS" }));
    EXPECT_EQ(f.dbcParty->List(), QStringList({ "AMBICA MILLS", "SHAH" }));
    f.dtTo->SetValue(QDate(2026, 4, 30));
    // The period clause ends every expected formula below. The dates are written as year, month,
    // day, so 30 April 2026 becomes Date (2026,04,30).
    const QString period
        = u'(' + RQ + QStringLiteral("InvoiceDate} in Date (2026,04,01) to Date (2026,04,30))");
    // An empty firm or party adds no clause, and neither does the choice of both payment states. A
    // single clause before the period stands bare, while two or more are each put in parentheses.
    // R/1 is the one cleared receipt: it drops out of the pending case and is all that the last
    // case returns.
    struct Case {
        const char* Firm;
        const char* Party;
        QRadioButton* Payment;
        QString Formula;
        QStringList Lines;
    } cases[] = {
        { "", "", f.optOutStandingBoth, period, { "R/3 20", "R/1 12", "R/2 13", "R/4 14" } },
        { "", "", f.optPending, RQ + "PmtRecd} = 'NO' and " + period, { "R/3 20", "R/2 13", "R/4 14" } },
        { "SHAH PROCESSORS", "SHAH", f.optPending,
            u'(' + RQ + "FirmName} = 'SHAH PROCESSORS') and (" + RQ + "PartyName} = 'SHAH') and (" + RQ
                + "PmtRecd} = 'NO') and " + period,
            { "R/2 13" } },
        { "", "SHAH", f.optCleared,
            u'(' + RQ + "PartyName} = 'SHAH') and (" + RQ + "PmtRecd} = 'YES') and " + period, { "R/1 12" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Formula.toStdString());
        // Both names are written on every pass, even when empty, to undo the pass before: the last
        // case must clear the SHAH PROCESSORS left by the third.
        f.dbcFirm->SetText(QString::fromLatin1(c.Firm));
        f.dbcParty->SetText(QString::fromLatin1(c.Party));
        c.Payment->setChecked(true);
        f.cmdReport->click();
        EXPECT_EQ(f.Runner.Control.SelectionFormula, c.Formula);
        EXPECT_EQ(PreviewLines(5), c.Lines);
    }
}

TEST_F(LotEntryRegistersTest, UnlistedNamesAndToBeforeFromAreRefused)
{
    auto& issue = Open<frmLotIssueEntryReports>();
    auto& receive = Open<frmLotReceiveEntryReports>();
    struct Case {
        DataCombo* Box;
        const char* Message;
    } cases[] = { { issue.dbcParty, "Invalid Party..." }, { receive.dbcParty, "Invalid Party..." },
        { receive.dbcFirm, "Invalid Group..." } };
    for (const Case& c : cases) {
        // Cleared on each pass, since the check below expects exactly one message.
        dialogs->Clear();
        // Two windows are open, and the one that holds the box has to be in front before the box
        // can take the keyboard focus. The cast gives both arms of the choice a common pointer
        // type.
        ShowChild(c.Box == issue.dbcParty ? static_cast<QWidget*>(&issue) : &receive);
        c.Box->setFocus();
        c.Box->SetText(QStringLiteral("NOBODY"));
        // Tab tries to leave the box, which sets off the check of the name; a refused name keeps
        // the focus where it was.
        QTest::keyClick(c.Box, Qt::Key_Tab);
        EXPECT_EQ(dialogs->Texts(), QStringList { QString::fromLatin1(c.Message) });
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
        EXPECT_TRUE(c.Box->hasFocus());
        // An empty name is accepted, so the next pass can move the focus away. With NOBODY still
        // in the box, leaving it would bring the message up again after the texts were cleared.
        c.Box->SetText(QString());
    }
    // 31 March 2026 is one day before the From date of 1 April, the closest To date that must be
    // refused.
    for (LotReportWindow* w : std::initializer_list<LotReportWindow*> { &issue, &receive })
        ExpectToBeforeFromRefused(*w, QDate(2026, 3, 31));
}

TEST_F(LotEntryRegistersTest, EditingEntryOpensTheChosenDocumentInItsEntry)
{
    Load("181/one-party-not-its-namesakes.sql");
    Load("182/firm-party-pending.sql");
    auto& issue = Open<frmLotIssueEntryReports>();
    // The apostrophe would end a quoted literal early, so finding this party's row also shows that
    // the filter copes with a quote in a name.
    issue.dbcParty->SetText(QStringLiteral("D'SOUZA WORKS"));
    issue.cmdOnline->click();
    QApplication::processEvents();
    ASSERT_TRUE(Forms::IsLoaded<frmOnLine>());
    frmOnLine& g = Forms::Get<frmOnLine>();
    EXPECT_EQ(g.Mode(), QStringLiteral("LotIssueEntryReports"));
    EXPECT_EQ(GridColumn(g, 1), QStringList({ "3" }));
    EXPECT_EQ(GridColumn(g, 4), QStringList({ "D'SOUZA WORKS" }));
    // Row 0 is the heading, so row 1 is the first document; its column 1 holds the serial number,
    // here 3, which Enter opens as LI/3.
    g.MSHFlexGrid1->SetCurrentCell(1, 1);
    QTest::keyClick(g.MSHFlexGrid1, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(Forms::IsLoaded<frmLotIssueEntry>());
    EXPECT_EQ(Forms::Get<frmLotIssueEntry>().txtChallanNo->text(), QStringLiteral("LI/3"));

    // The receipts of a party, by date; one deleted after the grid was built is told.
    auto& receive = Open<frmLotReceiveEntryReports>();
    receive.dbcParty->SetText(QStringLiteral("SHAH"));
    Choose(receive.optDateWise);
    receive.cmdOnline->click();
    QApplication::processEvents();
    frmOnLine& g2 = Forms::Get<frmOnLine>();
    EXPECT_EQ(g2.Mode(), QStringLiteral("LotReceiveEntryReports"));
    // Serial 3 is missing because it is not a receipt of SHAH. From here row and serial part ways:
    // row 2 is serial 2, but row 3 is serial 4.
    EXPECT_EQ(GridColumn(g2, 1), QStringList({ "1", "2", "4", "5" }));
    g2.MSHFlexGrid1->SetCurrentCell(2, 1);
    QTest::keyClick(g2.MSHFlexGrid1, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(Forms::IsLoaded<frmLotReceiveEntry>());
    EXPECT_EQ(Forms::Get<frmLotReceiveEntry>().txtChallanNo->text(), QStringLiteral("R/2"));

    // The lines go before their header, so no line is left without one in between.
    Db().Execute(QStringLiteral("DELETE FROM tbl_LotReceiveTrn WHERE SrNo = 4"));
    Db().Execute(QStringLiteral("DELETE FROM tbl_LotReceiveMan WHERE SrNo = 4"));
    dialogs->Clear();
    // The grid still lists serial 4 after the deletion, at index 2 of the column and so in row 3.
    // This makes sure that Enter below lands on the deleted receipt, which is looked up again at
    // that moment and reported as gone.
    ASSERT_EQ(GridColumn(g2, 1).value(2), QStringLiteral("4"));
    g2.MSHFlexGrid1->SetCurrentCell(3, 1);
    QTest::keyClick(g2.MSHFlexGrid1, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("This SrNo. Does Not Exists...") });
}

} // namespace
