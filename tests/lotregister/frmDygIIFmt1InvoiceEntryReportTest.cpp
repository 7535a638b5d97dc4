/*
 * Exercises a report window for dispatches end to end, from its opening state to the text of the
 * previewed report and the grid it leads to. Each test starts from the rows loaded in SetUp, opens
 * the window through Open, sets controls, and presses a button. Report tests then compare the
 * runner's formulas and sort fields, and read the preview back as short "challan lot" strings.
 * PreviewLines also closes the preview, so it has to run between two reports. The last test
 * follows the grid into the dispatch entry window.
 */
#include "lotregister/frmDygIIFmt1InvoiceEntryReport.h"
#include "ReportCaseRows.h"
#include "TestFolders.h"

#include "LotWindowTest.h"
#include "books/RegisterBooksWindows.h"
#include "books/frmOnLine.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "lotregister/RegisterLotRegisterWindows.h"
#include "lotregister/frmDygIIFmt1InvoiceEntry.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "report/ReportViewer.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Ends inside an open brace: a caller adds the field name and the closing brace, so Q +
// "PartyName}" gives {qry_DygIIFmt1InvoiceEntryReport.PartyName}.
const QString Q = QStringLiteral("{qry_DygIIFmt1InvoiceEntryReport.");

// The expected lists in the tests below depend on the rows loaded here, so a changed row can alter
// several of them at once.
class LotOutEntryReportTest : public EntryReportWindowTest {
protected:
    void SetUp() override
    {
        EntryReportWindowTest::SetUp();
        // Two firms, two parties; F/1 (two lines) and F/6 cleared of SHAH PROCESSORS to SHAH
        // FABRICS, F/2 pending, F/3 of the other firm, F/4 to AMBICA MILLS, F/5 in May.
        Db().ExecScript(
            ReportCases::Rows(TestDataFolder() + QStringLiteral("/reports/124/firm-party-cleared.sql")));
    }
    // Ends the period on 30 April, which keeps the May dispatch F/5 out of the previewed lists.
    frmDygIIFmt1InvoiceEntryReport& Open()
    {
        frmDygIIFmt1InvoiceEntryReport& f = Forms::Get<frmDygIIFmt1InvoiceEntryReport>();
        ShowChild(&f);
        CentreInMainWindow(&f);
        f.dtTo->SetValue(QDate(2026, 4, 30));
        QApplication::processEvents();
        return f;
    }
    // The dispatch lines the previewed report shows, as challan and lot, then closes it.
    static QStringList PreviewLines()
    {
        QStringList lines;
        const QList<ReportViewer*> open = ReportViewer::OpenPreviews();
        // A count other than one yields the marker text instead of lines, so a report that failed
        // to open, or an earlier preview left open, shows up as a plain mismatch in the caller's
        // comparison.
        if (open.size() != 1 || !open.front()->Pages())
            return { QStringLiteral("no preview") };
        const QString text = open.front()->Pages()->ToText();
        // The lot number stands after the firm in 124, after the party in 206.
        const int lot = text.contains(QStringLiteral("| Firm |")) ? 5 : 4;
        for (const QString& line : text.split(u'\n'))
            if (line.startsWith(QStringLiteral("detail: "))) {
                // The prefix "detail: " is 8 characters long, so the cells start right after it. A
                // short line gives empty cells, as value() does not fail on a missing index.
                const QStringList cells = line.mid(8).split(QStringLiteral(" | "));
                lines << cells.value(0) + u' ' + cells.value(lot);
            }
        // Without this the next call would find two previews and return the marker.
        delete open.front();
        return lines;
    }
};

TEST_F(LotOutEntryReportTest, OpensPartyWiseForBothPaymentsWithoutBillDetails)
{
    frmDygIIFmt1InvoiceEntryReport& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Lot Register (Out) Entry Reports"));
    EXPECT_TRUE(f.OptNo->isChecked());
    EXPECT_TRUE(f.optOutStandingBoth->isChecked());
    EXPECT_TRUE(f.optPartyWise->isChecked());
    EXPECT_EQ(f.dtFrom->Value(), QDate(2026, 4, 1));
    EXPECT_EQ(f.dbcFirm->List(), QStringList({ "SHAH DYEING", "SHAH PROCESSORS" }));
    EXPECT_EQ(f.dbcParty->List(), QStringList({ "AMBICA MILLS", "SHAH FABRICS" }));
    // The firm box has the focus as soon as the window opens.
    EXPECT_EQ(QApplication::focusWidget(), f.dbcFirm);
    // Pressed at once: report file 124.
    f.cmdReport->click();
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/124.rpt")));
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    // Party-wise order puts AMBICA MILLS first, so F/4 precedes F/1; the SHAH FABRICS lines then
    // follow by date.
    EXPECT_EQ(PreviewLines(), QStringList({ "F/4 20", "F/1 12", "F/1 13", "F/2 12", "F/3 14", "F/6 16" }));
}

TEST_F(LotOutEntryReportTest, FirmPartyAndPaymentMakeTheSelection)
{
    const QString period
        = u'(' + Q + QStringLiteral("InvoiceDate} in Date (2026,04,01) to Date (2026,04,30))");
    // One row per choice of firm, party and payment. An empty firm or party, or the choice of both
    // payments, adds no condition; the rest are joined in the order firm, party, payment, period.
    // The pending condition stands without brackets, unlike the cleared one, and the comparison is
    // exact.
    struct Case {
        const char* Firm;
        const char* Party;
        const char* Payment;
        QString Formula;
        QStringList Lines;
    } cases[] = {
        { "SHAH PROCESSORS", "SHAH FABRICS", "optCleared",
            u'(' + Q + "FirmName} = 'SHAH PROCESSORS') and (" + Q + "PartyName} = 'SHAH FABRICS') and (" + Q
                + "PmtRecd} = 'YES') and " + period,
            { "F/1 12", "F/1 13", "F/6 16" } },
        { "", "", "optOutStandingBoth", period,
            { "F/4 20", "F/1 12", "F/1 13", "F/2 12", "F/3 14", "F/6 16" } },
        { "", "", "optPending", Q + "PmtRecd} = 'NO' and " + period, { "F/2 12" } },
        { "SHAH DYEING", "", "optCleared",
            u'(' + Q + "FirmName} = 'SHAH DYEING') and (" + Q + "PmtRecd} = 'YES') and " + period,
            { "F/3 14" } },
    };
    frmDygIIFmt1InvoiceEntryReport& f = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Formula.toStdString());
        // All three inputs are set in each round, empty texts included, so no choice carries over
        // from the case before.
        f.dbcFirm->SetText(QString::fromLatin1(c.Firm));
        f.dbcParty->SetText(QString::fromLatin1(c.Party));
        // The text in the table must equal the radio button's object name, or findChild returns
        // null.
        f.findChild<QRadioButton*>(QString::fromLatin1(c.Payment))->setChecked(true);
        f.cmdReport->click();
        EXPECT_EQ(f.Runner.Control.SelectionFormula, c.Formula);
        EXPECT_EQ(PreviewLines(), c.Lines);
    }
}

TEST_F(LotOutEntryReportTest, SubHeaderSortFieldsAndTheBillDetailsLayout)
{
    frmDygIIFmt1InvoiceEntryReport& f = Open();
    f.dbcParty->SetText(QStringLiteral("SHAH FABRICS"));
    f.optCleared->setChecked(true);
    f.cmdReport->click();
    // A reference, not a copy, so the checks after the second report read the values that report
    // set.
    const ReportControl& c = f.Runner.Control;
    EXPECT_EQ(c.Formula(1),
        QStringLiteral(
            "SubHeader='SHAH FABRICS (Party-Wise) (From 01/04/2026 to 30/04/2026) (Cleared Pmts)'"));
    EXPECT_EQ(c.SortField(0), u'+' + Q + QStringLiteral("PartyName}"));
    EXPECT_EQ(c.SortField(1), u'+' + Q + QStringLiteral("InvoiceDate}"));
    for (int i = 2; i <= 6; ++i)
        EXPECT_TRUE(c.SortField(i).isEmpty()) << i;
    // Called only to close the first preview; the single-preview assertion further down would fail
    // otherwise.
    PreviewLines();

    // QRadioButton reacts only to clicks on its circle or label, and the default click point is
    // the middle of the widget, which may lie beyond a short label.
    QTest::mouseClick(
        f.optDateWise, Qt::LeftButton, {}, QPoint(8, f.optDateWise->height() / 2)); // on its circle
    QTest::mouseClick(f.OptYes, Qt::LeftButton, {}, QPoint(8, f.OptYes->height() / 2)); // on its circle
    f.cmdReport->click();
    EXPECT_EQ(c.Formula(1),
        QStringLiteral("SubHeader='SHAH FABRICS (Date - Wise) (From 01/04/2026 to 30/04/2026)'"));
    EXPECT_EQ(c.SortField(0), u'+' + Q + QStringLiteral("InvoiceDate}"));
    EXPECT_EQ(c.SortField(1), u'+' + Q + QStringLiteral("InvoiceNo}"));
    EXPECT_TRUE(f.OptYes->isChecked());
    EXPECT_TRUE(c.ReportFileName.endsWith(QStringLiteral("RPTFILES/206.rpt")))
        << c.ReportFileName.toStdString();
    // Stops the test here if there is no preview, since front() on an empty list is undefined.
    ASSERT_EQ(ReportViewer::OpenPreviews().size(), 1);
    EXPECT_TRUE(ReportViewer::OpenPreviews().front()->Pages()->ToText().contains(
        QStringLiteral("| YES | Bill No. 30 Dt. 29/04/2026")));
    // The pending F/2 is absent, while F/3 of the other firm appears because only the party is
    // chosen.
    EXPECT_EQ(PreviewLines(), QStringList({ "F/1 12", "F/1 13", "F/3 14", "F/6 16" }));
}

TEST_F(LotOutEntryReportTest, FirmAndPartyOutsideTheirListsAndToBeforeFromAreRefused)
{
    frmDygIIFmt1InvoiceEntryReport& f = Open();
    struct Case {
        DataCombo* Box;
        const char* Message;
    } cases[] = { { f.dbcFirm, "Invalid Group..." }, { f.dbcParty, "Invalid Party..." } };
    for (const Case& c : cases) {
        // Drops the messages of the previous round, so the comparison below proves that Tab raised
        // exactly one.
        dialogs->Clear();
        c.Box->setFocus();
        c.Box->SetText(QStringLiteral("NOBODY"));
        QTest::keyClick(c.Box, Qt::Key_Tab);
        EXPECT_EQ(dialogs->Texts(), QStringList { QString::fromLatin1(c.Message) });
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
        EXPECT_TRUE(c.Box->hasFocus());
        // Emptied so that moving the focus to the next box does not leave an unlisted name behind.
        c.Box->SetText(QString());
    }
    // 1 March lies before the opening From date of 1 April.
    ExpectToBeforeFromRefused(f, QDate(2026, 3, 1));
}

TEST_F(LotOutEntryReportTest, EditingEntryOpensADispatchOfTheListInTheDispatchEntry)
{
    frmDygIIFmt1InvoiceEntryReport& f = Open();
    f.dbcParty->SetText(QStringLiteral("SHAH FABRICS"));
    // F/3 is the only SHAH DYEING dispatch and it is cleared, so with firm and payment applied the
    // grid would be empty.
    f.dbcFirm->SetText(QStringLiteral("SHAH DYEING")); // the grid ignores the firm and the payments
    f.optPending->setChecked(true);
    QTest::mouseClick(f.optInvoiceWise, Qt::LeftButton, {},
        QPoint(8, f.optInvoiceWise->height() / 2)); // by the dispatch date, as Date Wise
    f.cmdOnline->click();
    QApplication::processEvents();
    ASSERT_TRUE(Forms::IsLoaded<frmOnLine>());
    frmOnLine& g = Forms::Get<frmOnLine>();
    EXPECT_EQ(g.Mode(), QStringLiteral("DygIIFmt1InvoiceEntryReports"));
    EXPECT_EQ(g.MSHFlexGrid1->TextMatrix(0, 1), QStringLiteral("SrNo"));
    // Serial 1 appears twice because F/1 has two lines.
    EXPECT_EQ(GridColumn(g, 1), QStringList({ "1", "1", "2", "3", "6" }));

    // Row 0 holds the headings, rows 1 and 2 are F/1 and row 3 is F/2, so row 4 is F/3, the
    // dispatch expected in the entry window.
    g.MSHFlexGrid1->SetCurrentCell(4, 1);
    QTest::keyClick(g.MSHFlexGrid1, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(Forms::IsLoaded<frmDygIIFmt1InvoiceEntry>());
    auto& entry = Forms::Get<frmDygIIFmt1InvoiceEntry>();
    EXPECT_TRUE(entry.isVisible());
    EXPECT_EQ(entry.txtSrNo->text(), QStringLiteral("3"));
    EXPECT_EQ(entry.txtChallanNo->text(), QStringLiteral("F/3"));

    // A second report's Editing Entry: the grid follows it.
    auto& in
        = *static_cast<QWidget*>(Forms::GetByName(QStringLiteral("frmDygIIFmt1LotRegisterInEntryReport")));
    ShowChild(&in);
    in.findChild<QPushButton*>(QStringLiteral("cmdOnline"))->click();
    QApplication::processEvents();
    EXPECT_EQ(Forms::Get<frmOnLine>().Mode(), QStringLiteral("DygIIFmt1LotRegisterInEntryReports"));
}

} // namespace
