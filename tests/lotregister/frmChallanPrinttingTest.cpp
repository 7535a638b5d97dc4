/*
 * Prints delivery challans from the dispatch entry and from the print window itself, and reads the
 * result back as the text of the preview. The fixture stores dispatches and fills in the company;
 * a click on the entry's invoice button then passes the serial to the print window, which builds
 * the report. Both windows come from Forms::Get and are used again within a test, and the firm to
 * print travels in State().Params, so the tests also check what a run leaves behind for the next
 * one. The last test follows the keyboard focus instead.
 */
#include "lotregister/frmChallanPrintting.h"

#include "DispatchTestData.h"
#include "MainWindowArea.h"
#include "TestFixtures.h"
#include "bills/Letterhead.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "db/ProgramState.h"
#include "lotregister/ChallanPrint.h"
#include "lotregister/frmDygIIFmt1InvoiceEntry.h"
#include "platform/Forms.h"
#include "report/ReportViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace DispatchTestData;

// Gives each test a company with its own address, phone, business type and tax numbers. The
// expected texts repeat these values, so a change here has to be made there too.
class ChallanPrintTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        AddMasters(Db());
        CompanyContext& c = State().Company;
        c.CurrentCompanyAdd1 = QStringLiteral("12, Ring Road");
        c.CurrentCompanyAdd2 = QStringLiteral("Udhna");
        c.CurrentCompanyCity = QStringLiteral("Surat");
        c.CurrentCompanyPhone = QStringLiteral("0261 2345678");
        c.CurrentBusinessType = QStringLiteral("Processors of Grey Cloth");
        c.CompanyPANNo = QStringLiteral("AAAPS1234K");
        c.CompanyTDSNo = QStringLiteral("SRTS01234A");
    }
    void TearDown() override
    {
        Lookup::Reset();
        CompanyTest::TearDown();
    }
    // The dispatch entry, loaded as the program loads it, showing dispatch `srNo`.
    frmDygIIFmt1InvoiceEntry& Entry(int64_t srNo)
    {
        auto& e = Forms::Get<frmDygIIFmt1InvoiceEntry>();
        e.show();
        e.FindRecordFromOnLine(QString::number(srNo));
        return e;
    }
    frmChallanPrintting& Print() { return Forms::Get<frmChallanPrintting>(); }
    // The text of the latest preview, or an empty string when there is none, so that a missing
    // preview fails a comparison instead of crashing the test.
    QString Preview()
    {
        ReportViewer* v = Print().CrystalReport1.LastPreview();
        return v ? v->Pages()->ToText() : QString();
    }
    // Saves a dispatch for `firm`, 0 meaning none. The tests count on serials running from 1 in
    // the order of storing.
    int64_t Store(const char* number, int64_t firm)
    {
        ::Dispatch d = Make(QString::fromLatin1(number));
        d.FirmCode = QString::number(firm);
        return Save(Db(), d);
    }
};

// A firm's letterhead is a mixture: the name and address are the firm's, while the business type,
// the phone and the "For" line stay the company's.
TEST_F(ChallanPrintTest, AFirmsLetterheadInBothLayouts)
{
    Store("AB1", 1);
    // Set beforehand so that the empty value expected after the print shows that printing cleared
    // it.
    State().Params.InvoiceFromSaleEntry = QStringLiteral("YES");
    frmDygIIFmt1InvoiceEntry& e = Entry(1);
    e.cmdInvoice->click();
    frmChallanPrintting& p = Print();
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Challan Printing"));
    EXPECT_EQ(p.txtFrom->text(), QStringLiteral("1"));
    EXPECT_EQ(p.txtTo->text(), QStringLiteral("1"));
    EXPECT_FALSE(p.isVisible()); // hidden before the preview, still loaded
    const QString small = Preview();
    EXPECT_TRUE(small.startsWith(QStringLiteral(
        "=== Page 1 of 1 ===\ngroup header Challan: ASHOK PROCESSORS | Processors of Grey Cloth | "
        "Plot 7, GIDC Pandesara Surat | Phone : 0261 2345678 | DELIVERY CHALLAN")))
        << small.toStdString();
    EXPECT_TRUE(small.contains(QStringLiteral("For  TEST COMPANY")));
    EXPECT_FALSE(small.contains(QStringLiteral("99999 00000"))); // the firm's own phone
    EXPECT_TRUE(Print().CrystalReport1.Control.ReportFileName.endsWith(QStringLiteral("116.rpt")));
    // Both ends of the range come from the two serial boxes, so a single dispatch is selected as
    // from 1 to 1.
    EXPECT_EQ(Print().CrystalReport1.Control.SelectionFormula,
        QStringLiteral(
            "{qry_DygIIFmt1InvoiceEntryReport.SrNo} >=1 and {qry_DygIIFmt1InvoiceEntryReport.SrNo} <= 1"));
    // The firm code must not outlive the run, or the next print could carry this firm's
    // letterhead.
    EXPECT_EQ(State().Params.PrintFirmCode, 0);
    EXPECT_EQ(State().Params.InvoiceFromSaleEntry, QString());

    // The large layout: the subreport takes the same letterhead and range.
    e.chkPrintBig->setChecked(true);
    e.cmdInvoice->click();
    const QString big = Preview();
    EXPECT_TRUE(Print().CrystalReport1.Control.ReportFileName.endsWith(QStringLiteral("191.rpt")));
    EXPECT_TRUE(
        big.contains(QStringLiteral("\ngroup header Challan: ASHOK PROCESSORS | Processors of Grey Cloth | "
                                    "Plot 7, GIDC Pandesara Surat | Phone : 0261 2345678")))
        << big.toStdString();
    EXPECT_TRUE(
        big.contains(QStringLiteral("\nsub group header Challan: ASHOK PROCESSORS | Processors of Grey "
                                    "Cloth | Plot 7, GIDC Pandesara Surat | Phone : 0261 2345678")));
    // Once for the main report and once for its subreport.
    EXPECT_EQ(big.count(QStringLiteral("For  TEST COMPANY")), 2);
    EXPECT_EQ(Print().CrystalReport1.Control.Subreport(0).SelectionFormula,
        Print().CrystalReport1.Control.SelectionFormula);
    EXPECT_EQ(State().Params.PrintFirmCode, 0);

    // Back to the small layout: the subreport's settings of the last run are gone.
    e.chkPrintBig->setChecked(false);
    e.cmdInvoice->click();
    EXPECT_TRUE(Preview().startsWith(QStringLiteral("=== Page 1 of 1 ===\ngroup header Challan: ASHOK")));
}

TEST_F(ChallanPrintTest, TheCompanysLetterheadWithoutAFirm)
{
    // No firm, and a firm code that has no row, must both fall back to the company's own name and
    // address; they become serials 1 and 2 for the loop.
    Store("AB1", 0);
    Store("AB2", 9); // a firm without a row
    for (int64_t serial : { 1, 2 }) {
        SCOPED_TRACE(serial);
        Entry(serial).cmdInvoice->click();
        EXPECT_TRUE(Preview().contains(QStringLiteral(
            "group header Challan: TEST COMPANY | Processors of Grey Cloth | 12, Ring Road Udhna Surat | "
            "Phone : 0261 2345678")))
            << Preview().toStdString();
    }
    // Asks for firm 1 directly, with no dispatch of that firm stored. The address is still in
    // separate fields here; the report joins "Plot 7, GIDC", "Pandesara" and "Surat" into the one
    // line seen in the preview.
    const QStringList formulas = ChallanPrint::Formulas(
        Letterhead::For(Db(), 1, State().Company, State().CompanyName), State().Company, State().CompanyName);
    EXPECT_EQ(formulas.join(u'\n').toStdString(),
        "Title='ASHOK PROCESSORS'\nCompanyAdd1='Plot 7, GIDC'\nCompanyAdd2='Pandesara'\nCompanyCity='Surat'\n"
        "For='For  TEST COMPANY'\nCompanyBusinessType='Processors of Grey Cloth'\nCompanyPhone='0261 "
        "2345678'\n"
        "PANNo='AAAPS1234K'\nTDSNo='SRTS01234A'");
}

TEST_F(ChallanPrintTest, ARefusedRangeOrAFailedReportLeavesTheWindowUsable)
{
    Store("AB1", 1);
    frmChallanPrintting& p = Print();
    p.show();
    // Set by hand, as no dispatch window is involved here; a value other than 0 is needed to see
    // that the refused run resets it.
    State().Params.PrintFirmCode = 1;
    p.txtFrom->setText(QStringLiteral("7"));
    p.txtTo->setText(QStringLiteral("5"));
    p.cmdReport->click();
    EXPECT_EQ(dialogs->Texts(),
        QStringList { "Serial No. (From) cannot be greater than Serial No. (To)...\r\n\n" });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Challan Printing"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    EXPECT_EQ(State().Params.PrintFirmCode, 0);
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(p.CrystalReport1.LastPreview(), nullptr);

    // A report that cannot reach its data: told, the window back, the firm forgotten.
    dialogs->Clear();
    // The refused run has put this back to 0, so it is set again to test the failing report on its
    // own.
    State().Params.PrintFirmCode = 1;
    // Points the report at a folder that was not created, so the range passes and the failure
    // comes from the data.
    State().ReportConnectString
        = QStringLiteral("DSN=GONE;DBQ=") + TempPath(QStringLiteral("GONE/DATA.Zorb"));
    p.txtFrom->setText(QStringLiteral("1"));
    p.txtTo->setText(QStringLiteral("1"));
    p.cmdReport->click();
    // Stops here unless there is exactly one message, since the next line reads the last one.
    ASSERT_EQ(dialogs->Texts().size(), 1);
    EXPECT_TRUE(dialogs->LastMessage().Text.contains(QStringLiteral("cannot be found")));
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(State().Params.PrintFirmCode, 0);

    // Read access still prints.
    State().ReportConnectString.clear();
    State().Company.AccessRight = CompanyRights::Level::Read;
    Entry(1).cmdInvoice->click();
    EXPECT_TRUE(Preview().contains(QStringLiteral("ASHOK PROCESSORS")));
}

TEST_F(ChallanPrintTest, RangeRulesAndSerialBoxes)
{
    frmChallanPrintting& p = Print();
    p.show();
    p.txtFrom->setText(QStringLiteral("5"));
    p.txtTo->setText(QString());
    // The two rules are checked independently: a blank To breaks the first and also counts as
    // lower than 5, so both messages appear, in this order.
    EXPECT_FALSE(p.ValidateReport());
    EXPECT_EQ(p.CrystalReport1.ValidationMessage,
        QStringLiteral("Cannot Enter Blank Serial Numbers...\r\n\nSerial No. (From) cannot be greater than "
                       "Serial No. (To)...\r\n\n"));
    // The box drops the minus sign as the text is set, leaving 12. With 5 in From the range is
    // then in order and passes.
    p.txtTo->setText(QStringLiteral("-12"));
    EXPECT_EQ(p.txtTo->text(), QStringLiteral("12"));
    EXPECT_TRUE(p.ValidateReport());
}

// The dispatch's Print (Enter on the focused button) opens the preview over the print window,
// which hides itself; Esc closes the preview and the focus is back on the dispatch's button, not
// on the child window behind it.
TEST_F(ChallanPrintTest, ClosingThePreviewGivesTheFocusBackToTheDispatch)
{
    // Previews left open by earlier tests are removed, so that the one Esc has to close is this
    // test's own.
    for (ReportViewer* v : ReportViewer::OpenPreviews())
        delete v;
    Store("AB1", 1);
    MainWindowArea main;
    auto& e = Forms::Get<frmDygIIFmt1InvoiceEntry>();
    // Shown as a child of the main window's area, unlike in Entry(), because the test asks which
    // child window is active afterwards.
    ShowChild(&e);
    e.FindRecordFromOnLine(QStringLiteral("1"));
    e.cmdInvoice->setFocus();
    // A real key press on the focused button, not click(), so that the focus has a place to come
    // back to.
    QTest::keyClick(e.cmdInvoice, Qt::Key_Return);
    ASSERT_TRUE(EscapeThePreview());
    EXPECT_EQ(QApplication::focusWidget(), e.cmdInvoice);
    // Focus alone is not enough: the dispatch's frame must be the active child window as well.
    EXPECT_EQ(main.Area()->activeSubWindow(), FrameOf(&e));
    // Drops the windows while the area that holds them still stands; `main` is destroyed only at
    // the end of the scope.
    Forms::Reset();
}

} // namespace
