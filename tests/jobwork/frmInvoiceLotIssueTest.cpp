/*
 * Exercises lot issue invoice printing from the typed serial range through to the previewed
 * report, with three stored issues of one party as data. The fixture fills the database, a helper
 * opens the window and runs a range through it, and the tests then read the report's formula
 * slots, the preview text and the program state. PrintFirmCode and InvoiceFromSaleEntry are inputs
 * for one print: a print that goes through clears them, a refused one leaves them. Formulas stay
 * in the window between prints, so the order of prints within a test matters.
 */
#include "LotTestData.h"
#include "LotWindowTest.h"
#include "Previews.h"

#include "bills/frmSaleEntry.h"
#include "bills/ucSerialRange.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "db/ProgramState.h"
#include "jobwork/RegisterJobworkWindows.h"
#include "jobwork/frmInvoiceLotIssue.h"
#include "platform/Forms.h"
#include "report/ReportViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>

namespace {

class LotIssuePrintTest : public LotWindowTest {
protected:
    void SetUp() override
    {
        LotWindowTest::SetUp();
        RegisterJobworkWindows();
        Lookup::Reset();

        State().Company.CurrentCompanyAdd1 = QStringLiteral("4 Textile Market");
        // The firm's name differs from the company's, so the title in slot 0 tells which
        // letterhead a print took.
        Db().Execute(QStringLiteral("INSERT INTO tbl_FirmMaster (Code, Name, Add1, Add2, City) "
                                    "VALUES (3, 'NAVKAR PROCESSORS', 'Plot 9', 'GIDC', 'Pandesara')"));
        // Code 301 is the PartyCode of the issues below. Name and address share no text, so a test
        // can look for one while the other is left out.
        Db().Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, Add1) "
                                    "VALUES (301, 'SHREE PROCESSORS', 'SC', 'PLOT 12, GIDC')"));
        LotTestData::AddItem(Db(), 1, QStringLiteral("GREY POPLIN"));
        // Each serial gets one header and one line, numbered alike: serial 2 has challan LI-2 and
        // lot L2. The challan number in a preview therefore shows which issues were selected.
        for (int64_t sr : { 1, 2, 3 }) {
            Db().Execute(
                QStringLiteral("INSERT INTO tbl_LotIssueMan (SrNo, ChallanNo, ChallanDate, PartyCode) "
                               "VALUES (?, ?, '2026-06-01', 301)"),
                sr, QStringLiteral("LI-%1").arg(sr));
            Db().Execute(
                QStringLiteral("INSERT INTO tbl_LotIssueTrn (SrNo, RowNo, ItemCode, LotNo, Takas, Mtrs, "
                               "LotPaltiNo) VALUES (?, 1, 1, ?, 10, 10, 1)"),
                sr, QStringLiteral("L%1").arg(sr));
        }
    }
    void TearDown() override
    {
        LotWindowTest::TearDown();
        // Lookup's state does not belong to the fixture object, so it is reset at both ends of a
        // test.
        Lookup::Reset();
    }
    // The lot issue entry's steps with a range.
    frmInvoiceLotIssue& PrintRange(const char* from, const char* to)
    {
        // Forms hands out the window it already holds, so a reference kept from an earlier call
        // still shows the formulas of a later print.
        frmInvoiceLotIssue& f = Forms::Get<frmInvoiceLotIssue>();
        ShowChild(&f);
        Previews::ReportRange(f, from, to);
        return f;
    }
    // Gives the slot's text as Name='value'; a slot that was not set gives an empty string.
    static QString Option(const frmInvoiceLotIssue& f, int slot)
    {
        return f.CrystalReport1.Control.Formula(slot);
    }
};

TEST_F(LotIssuePrintTest, ARangeIsPreviewedThroughReport185AndTheWindowHides)
{
    EXPECT_TRUE(Forms::HasFactory(QStringLiteral("frmInvoiceLotIssue")));
    State().Params.PrintFirmCode = 3;
    frmInvoiceLotIssue& f = PrintRange("1", "2");
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Lot Issue Invoice Printing"));
    EXPECT_EQ(f.Frame1->title(), QStringLiteral("Serial No"));
    EXPECT_TRUE(dialogs->History().empty());
    ASSERT_EQ(ReportViewer::OpenPreviews().size(), 1);
    const ReportViewer* preview = ReportViewer::OpenPreviews().front();
    EXPECT_TRUE(preview->isMaximized());
    EXPECT_TRUE(preview->windowTitle().startsWith(QStringLiteral("Lot Issue Invoice Printing ( ")));
    EXPECT_TRUE(preview->windowTitle().endsWith(QStringLiteral("185.rpt )")));
    // Both ends are included: 1 to 2 takes LI-1 and LI-2 and leaves LI-3. The text is compared
    // exactly, uneven spacing included.
    EXPECT_EQ(f.CrystalReport1.Control.SelectionFormula,
        QStringLiteral("{qry_LotIssueEntryReport.SrNo} >=1 and {qry_LotIssueEntryReport.SrNo} <= 2"));
    const QString text = PreviewText();
    EXPECT_TRUE(text.contains(QStringLiteral("Challan No. : LI-1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Challan No. : LI-2")));
    EXPECT_FALSE(text.contains(QStringLiteral("LI-3")));
    // The firm's letterhead, the company's "For" line; the firm is used once.
    EXPECT_EQ(Option(f, 0), QStringLiteral("Title='NAVKAR PROCESSORS'"));
    EXPECT_EQ(Option(f, 8), QStringLiteral("For='For  TEST COMPANY'"));
    EXPECT_EQ(State().Params.PrintFirmCode, 0);
    EXPECT_FALSE(FrameOf(&f)->isVisible());
    EXPECT_TRUE(Forms::IsLoaded<frmInvoiceLotIssue>());

    ClosePreviews();
    // Prints a single serial without a typed range, through the same window, whose slots are read
    // next. Firm 3 was used up by the first print, so the title falls back to the company.
    frmInvoiceLotIssue::PrintIssue(QStringLiteral("3"));
    EXPECT_EQ(Option(f, 0), QStringLiteral("Title='TEST COMPANY'"));
    EXPECT_TRUE(PreviewText().contains(QStringLiteral("LI-3")));
    EXPECT_FALSE(PreviewText().contains(QStringLiteral("LI-2")));
}

TEST_F(LotIssuePrintTest, AReversedRangeIsRefusedAndKeepsTheFirm)
{
    // Both values are set beforehand so that the checks at the end can tell a refusal from a
    // print, which would have cleared them.
    State().Params.PrintFirmCode = 3;
    State().Params.InvoiceFromSaleEntry = QStringLiteral("YES");
    frmInvoiceLotIssue& f = PrintRange("3", "1");
    ASSERT_EQ(dialogs->History().size(), 1u);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Serial No. (From) cannot be greater than Serial No. (To)...\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Invoice Printing"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    EXPECT_TRUE(ReportViewer::OpenPreviews().isEmpty());
    EXPECT_TRUE(FrameOf(&f)->isVisible());
    EXPECT_EQ(State().Params.PrintFirmCode, 3);
    EXPECT_EQ(State().Params.InvoiceFromSaleEntry, QStringLiteral("YES"));
}

TEST_F(LotIssuePrintTest, PartyOptionsFollowTheSaleBillPrintOnly)
{
    // Never after a sale bill print: the report's own defaults, nothing set in the two slots.
    frmInvoiceLotIssue& f = PrintRange("1", "1");
    // This has to be the window's first print, because slots once set keep their values.
    EXPECT_EQ(Option(f, 12), QString());
    EXPECT_EQ(Option(f, 13), QString());
    // Slot 14 is set even though its value is empty, unlike the two slots above, which hold no
    // formula.
    EXPECT_EQ(Option(f, 14), QStringLiteral("CompanyBusinessType=''"));
    EXPECT_TRUE(PreviewText().contains(QStringLiteral("M/s. SHREE PROCESSORS")));
    ClosePreviews();

    // Right after a sale bill print: the sale bill entry's boxes.
    State().Params.SaleEntryKind = QStringLiteral("Credit");
    frmSaleEntry& sale = Forms::Get<frmSaleEntry>();
    // Only the name is unticked; the address box keeps its tick from loading, hence NO and YES
    // below.
    sale.chkPrnName->setChecked(false);
    State().Params.InvoiceFromSaleEntry = QStringLiteral("YES");
    PrintRange("1", "1");
    EXPECT_EQ(Option(f, 12), QStringLiteral("PrintPartyNameYesNo='NO'"));
    EXPECT_EQ(Option(f, 13), QStringLiteral("PrintPartyAddYesNo='YES'"));
    EXPECT_FALSE(PreviewText().contains(QStringLiteral("SHREE PROCESSORS")));
    EXPECT_TRUE(PreviewText().contains(QStringLiteral("PLOT 12, GIDC")));
    EXPECT_EQ(State().Params.InvoiceFromSaleEntry, QString());
    ClosePreviews();

    // A second print keeps them, whatever the boxes say now.
    sale.chkPrnName->setChecked(true);
    sale.chkPrnAdd->setChecked(false);
    PrintRange("1", "1");
    // Reading the boxes again would give YES and NO here, the reverse of what is kept.
    EXPECT_EQ(Option(f, 12), QStringLiteral("PrintPartyNameYesNo='NO'"));
    EXPECT_EQ(Option(f, 13), QStringLiteral("PrintPartyAddYesNo='YES'"));
    EXPECT_FALSE(PreviewText().contains(QStringLiteral("SHREE PROCESSORS")));
    ClosePreviews();

    // The sale bill entry closed since its print: both as its load would tick them, without
    // loading it.
    dialogs->Answer(MsgResult::Yes); // leave the empty new bill
    Forms::Unload<frmSaleEntry>();
    ASSERT_FALSE(Forms::IsLoaded<frmSaleEntry>());
    // The earlier print cleared the flag; without setting it again slot 12 would keep its NO.
    State().Params.InvoiceFromSaleEntry = QStringLiteral("YES");
    PrintRange("1", "1");
    EXPECT_FALSE(Forms::IsLoaded<frmSaleEntry>());
    EXPECT_EQ(Option(f, 12), QStringLiteral("PrintPartyNameYesNo='YES'"));
    EXPECT_EQ(Option(f, 13), QStringLiteral("PrintPartyAddYesNo='YES'"));
    EXPECT_TRUE(PreviewText().contains(QStringLiteral("M/s. SHREE PROCESSORS")));
}

} // namespace
