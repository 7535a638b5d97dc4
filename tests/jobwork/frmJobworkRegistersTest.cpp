/*
 * Drives the send and receive register windows for jobwork as a user would and checks the reports
 * and grids they lead to. The fixture fixes the company year first; each test then loads SQL rows
 * before it opens the window that should show them. Choosing options and clicking the report
 * button fills the window's report control, whose formulas, sort fields and file name are
 * compared, and opens a preview that is read as text. The online button leads instead to a grid of
 * lines, from which Return opens the entry window of the document.
 */
#include "jobwork/frmJobworkReceiveReports.h"
#include "jobwork/frmJobworkSendReports.h"

#include "LotWindowTest.h"
#include "ReportCaseRows.h"
#include "TestFolders.h"
#include "books/frmOnLine.h"
#include "db/ProgramState.h"
#include "jobwork/RegisterJobworkWindows.h"
#include "jobwork/frmJobworkReceiveEntry.h"
#include "jobwork/frmJobworkSendEntry.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Shares the setup and two helpers among the register tests. The year set here reappears in the
// windows' date pickers, in the selection formula and in the sub-header, so changing it means
// changing those expected texts too.
class JobworkRegistersTest : public EntryReportWindowTest {
protected:
    void SetUp() override
    {
        EntryReportWindowTest::SetUp();
        RegisterJobworkWindows();
        // The year of the rows.
        State().Company.CompanyFromDate = QDate(2024, 4, 1);
        State().Company.CompanyToDate = QDate(2025, 3, 31);
    }
    // The name must be the object name of a radio button in the window. findChild gives null for
    // anything else, and the callers use the result without a check.
    static QRadioButton* Option(JobworkRegisterWindow& w, const char* name)
    {
        return w.findChild<QRadioButton*>(QString::fromLatin1(name));
    }
    // Reads the one open preview and closes it, so a second call needs a new report. With no
    // preview, more than one, or one without pages, it returns "no preview" and closes nothing.
    static QString PreviewText()
    {
        const QList<ReportViewer*> open = ReportViewer::OpenPreviews();
        if (open.size() != 1 || !open.front()->Pages())
            return QStringLiteral("no preview");
        const QString text = open.front()->Pages()->ToText();
        // A viewer left open would make the next report the second preview, and the size check
        // above would then turn it down.
        delete open.front();
        return text;
    }
};

TEST_F(JobworkRegistersTest, OpenOnTheWholeYearByDateSummaryWithTheJobWorkersListed)
{
    Load("149/abc-year.sql");
    Load("157/every-item.sql");
    auto& send = Open<frmJobworkSendReports>();
    auto& receive = Open<frmJobworkReceiveReports>();
    struct Case {
        JobworkRegisterWindow& W;
        const char* Caption;
        const char* DateOption;
        QStringList Workers;
    } cases[] = {
        { send, "Jobwork Send Reports", "optChallanDateWise", { "ABC", "D'SOUZA WORKS", "XYZ" } },
        { receive, "Jobwork Receive Reports", "optInvoiceDateWise", { "ABC", "XYZ" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption);
        EXPECT_EQ(c.W.windowTitle(), QString::fromLatin1(c.Caption));
        EXPECT_EQ(c.W.dtFrom->Value(), QDate(2024, 4, 1));
        EXPECT_EQ(c.W.dtTo->Value(), QDate(2025, 3, 31));
        EXPECT_TRUE(Option(c.W, c.DateOption)->isChecked());
        EXPECT_TRUE(Option(c.W, "optAllParticularMill")->isChecked());
        EXPECT_TRUE(c.W.optSummary->isChecked());
        // D'SOUZA WORKS is in the send list alone, so the two windows do not share one list of job
        // workers.
        EXPECT_EQ(c.W.dbcCombo1->List(), c.Workers);
    }

    // The selection of the year for ABC, as the send register has always written it.
    send.dbcCombo1->SetText(QStringLiteral("ABC"));
    // Only the job worker has been typed; the dates and options are still those the window opened
    // with. 144 is therefore the summary file of the challan date order, as the table of the next
    // test also has it.
    send.cmdReport->click();
    EXPECT_EQ(send.Runner.Control.SelectionFormula,
        QStringLiteral(
            "({qry_SentToJobworkEntryReport.JobworkName} = 'ABC') and "
            "({qry_SentToJobworkEntryReport.ChallanDate} in Date (2024,04,01) to Date (2025,03,31))"));
    EXPECT_TRUE(send.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/144.rpt")));
    EXPECT_TRUE(PreviewText().contains(QStringLiteral("Grand Total | 3 | 180.00")));
}

// Runs nine orders, each as detailed and as summary, so eighteen reports in all.
TEST_F(JobworkRegistersTest, EveryOrderAndTypeHasItsSubHeaderSortFieldsAndFile)
{
    Load("149/abc-year.sql");
    Load("157/every-item.sql");
    // Order is the object name of the option. Ending is what follows the to date in the
    // sub-header, with its closing quote. First and Second are the sort fields, and the last two
    // are report file numbers, which are equal for the receive orders by item and by lot.
    struct Case {
        bool Send;
        const char* Order;
        const char* Ending;
        const char* First;
        const char* Second;
        const char* Detailed;
        const char* Summary;
    } cases[] = {
        { true, "optMillWise", ")  (Jobwork - Wise)'", "JobworkName", "ChallanDate", "149", "150" },
        { true, "optItemWise", ")  (Item - Wise)'", "ItemName", "ChallanDate", "145", "146" },
        { true, "optMillLotNoWise", ")  (Jobwork Lot No. - Wise)'", "JobworkLotNo", "ChallanDate", "147",
            "148" },
        { true, "optChallanDateWise", ")   '", "ChallanDate", "ChallanNo", "143", "144" },
        { false, "optMillWise", ")  (Mill - Wise)'", "JobworkName", "InvoiceDate", "159", "160" },
        { false, "optBookWise", ")  (Book - Wise)'", "BookName", "InvoiceDate", "151", "152" },
        { false, "optItemWise", ")  (Item - Wise)'", "FnshItemName", "InvoiceDate", "157", "157" },
        { false, "optMillLotNoWise", ")  (Mill Lot No. - Wise)'", "JobworkLotNo", "InvoiceDate", "158",
            "158" },
        { false, "optInvoiceDateWise", ")  (Invoice Date - Wise)'", "InvoiceDate", "InvoiceNo", "155",
            "156" },
    };
    for (const Case& c : cases) {
        // The two windows are different types, so one arm is cast to the shared base to give the
        // conditional a common type.
        JobworkRegisterWindow& w = c.Send ? static_cast<JobworkRegisterWindow&>(Open<frmJobworkSendReports>())
                                          : Open<frmJobworkReceiveReports>();
        // For the send register this gives "{qry_SentToJobworkEntryReport.", and the first sort
        // field by job worker becomes "+{qry_SentToJobworkEntryReport.JobworkName}".
        const QString q = u'{' + w.Def().Query + u'.';
        Choose(Option(w, c.Order));
        for (QRadioButton* type : { w.optDetailed, w.optSummary }) {
            SCOPED_TRACE(std::string(c.Order) + " " + type->text().toStdString());
            Choose(type);
            w.cmdReport->click();
            const ReportControl& rc = w.Runner.Control;
            // For the item order the whole text is "SubHeader=' (From 01/04/2024 to 31/03/2025)
            // (Item - Wise)'".
            EXPECT_EQ(rc.Formula(1),
                QStringLiteral("SubHeader=' (From 01/04/2024 to 31/03/2025") + QLatin1String(c.Ending));
            // Two runs in a row: only the first two sort fields of this run stand.
            EXPECT_EQ(SortFields(rc),
                QStringList(
                    { u'+' + q + QLatin1String(c.First) + u'}', u'+' + q + QLatin1String(c.Second) + u'}' }));
            const char* file = type == w.optDetailed ? c.Detailed : c.Summary;
            EXPECT_TRUE(
                rc.ReportFileName.endsWith(QStringLiteral("RPTFILES/%1.rpt").arg(QLatin1String(file))))
                << rc.ReportFileName.toStdString();
            // This also closes the preview, so the next pass starts with none open.
            EXPECT_NE(PreviewText(), QStringLiteral("no preview"));
        }
    }
}

TEST_F(JobworkRegistersTest, ParticularListsFollowTheOptionAndRefuseUnlistedValues)
{
    auto& empty = Open<frmJobworkSendReports>();
    // Nothing sent yet: the list is unbound.
    EXPECT_TRUE(empty.dbcCombo1->List().isEmpty());
    // The window goes away so that the next Open starts from the rows loaded below and not from
    // the unbound list.
    Forms::Unload<frmJobworkSendReports>();

    Load("149/abc-year.sql");
    auto& w = Open<frmJobworkSendReports>();
    w.dbcCombo1->SetText(QStringLiteral("ABC"));
    // "ABC" belongs to the list of job workers; with another list chosen it must not stay behind
    // as a value.
    Choose(Option(w, "optAllParticularJobType"));
    EXPECT_EQ(w.dbcCombo1->Text(), QString());
    EXPECT_EQ(w.dbcCombo1->List(), QStringList({ "EMBROIDERY", "PRINTING" }));
    w.dbcCombo1->SetText(QStringLiteral("PRINTING"));
    // A click on the chosen option lists again too.
    Choose(Option(w, "optAllParticularJobType"));
    EXPECT_EQ(w.dbcCombo1->Text(), QString());
    Choose(Option(w, "optAllParticularOurLotNo"));
    EXPECT_EQ(w.dbcCombo1->List(), QStringList({ "A1", "A2", "A3", "A4", "D'1", "X1" }));

    dialogs->Clear();
    // The check runs when the box is left, so it needs the focus before Tab can take it away.
    w.dbcCombo1->setFocus();
    w.dbcCombo1->SetText(QStringLiteral("NOBODY"));
    QTest::keyClick(w.dbcCombo1, Qt::Key_Tab);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Invalid Entry...") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
    EXPECT_TRUE(w.dbcCombo1->hasFocus());
    // An unlisted name left here could raise its own message during the date check below.
    w.dbcCombo1->SetText(QString());

    // One day before the from date the window opened with.
    ExpectToBeforeFromRefused(w, QDate(2024, 3, 31));
}

TEST_F(JobworkRegistersTest, EditingEntryListsLinesAndOpensTheDocumentUpAndLeftOfCentre)
{
    Load("149/abc-year.sql");
    Load("157/every-item.sql");
    auto& send = Open<frmJobworkSendReports>();
    Choose(Option(send, "optAllParticularMillLotNo"));
    // The apostrophe in the lot number must not end the quoted text of the selection early.
    send.dbcCombo1->SetText(QStringLiteral("D'1"));
    send.cmdOnline->click();
    QApplication::processEvents();
    ASSERT_TRUE(Forms::IsLoaded<frmOnLine>());
    frmOnLine& g = Forms::Get<frmOnLine>();
    EXPECT_EQ(g.Mode(), QStringLiteral("SentToJobworkEntryReport"));
    // Column 1 is not the challan number: it holds 4 for the line whose challan number is 12.
    EXPECT_EQ(GridColumn(g, 1), QStringList({ "4" }));
    g.MSHFlexGrid1->SetCurrentCell(1, 1);
    QTest::keyClick(g.MSHFlexGrid1, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(Forms::IsLoaded<frmJobworkSendEntry>());
    auto& entry = Forms::Get<frmJobworkSendEntry>();
    EXPECT_EQ(entry.txtChallanNo->text(), QStringLiteral("12"));

    // One row per receipt line; any line opens the whole receipt.
    auto& receive = Open<frmJobworkReceiveReports>();
    receive.dbcCombo1->SetText(QStringLiteral("ABC"));
    receive.cmdOnline->click();
    QApplication::processEvents();
    frmOnLine& g2 = Forms::Get<frmOnLine>();
    EXPECT_EQ(g2.Mode(), QStringLiteral("FnshRecdFromJobworkEntryReport"));
    // Two lines belong to the first receipt and one to another. Row 2, chosen below, is the second
    // line of the first receipt.
    EXPECT_EQ(GridColumn(g2, 1), QStringList({ "1", "1", "3" }));
    dialogs->Clear();
    g2.MSHFlexGrid1->SetCurrentCell(2, 1);
    QTest::keyClick(g2.MSHFlexGrid1, Qt::Key_Return);

    QApplication::processEvents();
    ASSERT_TRUE(Forms::IsLoaded<frmJobworkReceiveEntry>());
    auto& received = Forms::Get<frmJobworkReceiveEntry>();
    EXPECT_EQ(received.txtInvoiceNo->text(), QStringLiteral("7"));
    // A fresh receipt with only its proposed Dtls holds nothing to lose: no question.
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(QStringLiteral(" | ")).toStdString();
    // 150 twips (10 pixels) up and to the left of the centre of the main window's area.
    const QSize client = MainArea()->viewport()->size();
    // The position is that of the surrounding frame, while the size is that of the form inside it.
    // With an area 1000 wide and a form 600 wide, x is 500 - 300 - 10 = 190.
    EXPECT_EQ(FrameOf(&received)->pos(),
        QPoint(client.width() / 2 - received.width() / 2 - 10,
            client.height() / 2 - received.height() / 2 - 10));
}

} // namespace
