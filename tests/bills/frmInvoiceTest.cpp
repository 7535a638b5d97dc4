#include "BillTestData.h"
#include "BillWindowsInArea.h"

#include "Previews.h"
#include "bills/frmInvoice.h"
#include "bills/frmSaleEntry.h"
#include "bills/ucSerialRange.h"
#include "common/FormHelpers.h"
#include "platform/Forms.h"
#include "report/ReportOutput.h"
#include "report/ReportViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// One direct print as the stand-in printer received it.
struct Printed {
    int Copies = 0;
    QString Text;
};

class InvoicePrintWindowTest : public BillWindowsInArea<BillTest> {
protected:
    void SetUp() override
    {
        BillWindowsInArea::SetUp();
        // The handler holds a pointer to this test object and adds to its printed_, so it has to
        // be removed before the object goes away. TearDown does that.
        ReportOutput::SetPrintHandler([this](const ReportPages& pages, int copies, const QString&) {
            printed_.push_back({ copies, pages.ToText() });
        });

        CompanyContext& c = State().Company;
        c.CurrentCompanyAdd1 = QStringLiteral("4 Textile Market");
        c.CurrentCompanyCity = QStringLiteral("Surat");
        c.CompanySaleQtyUnit = QStringLiteral("Mtrs");
        c.CompanyRateFrom = QStringLiteral("ItemMaster");
        // Firm 3 is the only firm these tests add, so code 3 finds a letterhead of its own while a
        // code such as 8 finds none.
        Db().Execute(QStringLiteral("INSERT INTO tbl_FirmMaster (Code, Name, Add1, Add2, City) "
                                    "VALUES (3, 'NAVKAR PROCESSORS', 'Plot 9', 'GIDC', 'Pandesara')"));
        Account(101, QStringLiteral("AMBICA MILLS"), {}, QStringLiteral("12, NEW MARKET"));
        Item(1, QStringLiteral("DYEING"));
        // Serial and bill number run together, so serial 2 is B-2. The line's 10 and 10.0 * sr
        // multiply to the header amount: 10 times 20 gives 200 for bill 2.
        for (int64_t sr : { 1, 2, 3 }) {
            Header h;
            h.SrNo = sr;
            h.BVNo = QStringLiteral("B-%1").arg(sr);
            h.Party = 101;
            h.InvoiceAmt = Money::FromDouble(100.0 * double(sr));
            Bill(h);
            Line(sr, QStringLiteral("SAL"), 1, 10, 10.0 * double(sr), 1);
        }
    }
    void TearDown() override
    {
        ReportOutput::SetPrintHandler(nullptr);
        BillWindowsInArea::TearDown();
    }
    // The opener's steps with a range.
    frmInvoice& PrintRange(const char* from, const char* to)
    {
        // Repeated calls work on the same loaded window, so a reference kept from an earlier call
        // also shows the results of a later one.
        frmInvoice& f = Forms::Get<frmInvoice>();
        ShowChild(&f);
        Previews::ReportRange(f, from, to);
        return f;
    }
    static QString PreviewText() { return Previews::Text(); }
    static void ClosePreviews() { Previews::CloseAll(); }

    // Stays empty when a run ends in a preview, so the tests use it to tell the two outputs apart.
    std::vector<Printed> printed_;
};

TEST_F(InvoicePrintWindowTest, ARangeIsPreviewedAndTheWindowHides)
{
    EXPECT_TRUE(Forms::HasFactory(QStringLiteral("frmInvoice")));
    frmInvoice& f = PrintRange("1", "2");
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Invoice Printing"));
    EXPECT_EQ(f.Frame1->title(), QStringLiteral("Serial No"));
    EXPECT_EQ(f.cmdReport->text(), QStringLiteral("&Reports"));
    EXPECT_EQ(f.cmdExit->text(), QStringLiteral("E&xit"));
    EXPECT_TRUE(dialogs->History().empty());
    EXPECT_TRUE(printed_.empty());
    ASSERT_EQ(ReportViewer::OpenPreviews().size(), 1);
    const ReportViewer* preview = ReportViewer::OpenPreviews().front();
    EXPECT_TRUE(preview->isMaximized());
    // Only the start and end of the title are compared, which leaves the path in front of the
    // report name free.
    EXPECT_TRUE(preview->windowTitle().startsWith(QStringLiteral("Invoice Printing ( ")));
    EXPECT_TRUE(preview->windowTitle().endsWith(QStringLiteral("117.rpt )")));
    const QString text = PreviewText();
    EXPECT_TRUE(text.contains(QStringLiteral("Bill No. : B-1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Bill No. : B-2")));
    EXPECT_FALSE(text.contains(QStringLiteral("B-3")));
    EXPECT_TRUE(text.contains(QStringLiteral("=== Page 2 of 2 ===")));
    // The typed range reaches the report as a selection formula with both ends included, so 1 to 2
    // gives two bills on two pages and leaves out B-3.
    EXPECT_EQ(f.CrystalReport1.Control.SelectionFormula,
        QStringLiteral("{qry_Invoice.SerialNo} >=1 and {qry_Invoice.SerialNo} <= 2"));
    // Hidden, still loaded; a second run starts from what the opener writes.
    EXPECT_FALSE(FrameOf(&f)->isVisible());
    EXPECT_TRUE(Forms::IsLoaded<frmInvoice>());
    ClosePreviews();
    frmInvoice::PrintBill(QStringLiteral("3"));
    EXPECT_TRUE(PreviewText().contains(QStringLiteral("Bill No. : B-3")));
    EXPECT_FALSE(PreviewText().contains(QStringLiteral("B-2")));
    // Exit unloads it.
    ClosePreviews();
    // The print hid the window, so it is shown again before its Exit button is used.
    ShowChild(&f);
    f.cmdExit->click();
    // Lets the events queued by the click run before the test asks whether the window is still
    // loaded.
    QApplication::processEvents();
    EXPECT_FALSE(Forms::IsLoaded<frmInvoice>());
}

TEST_F(InvoicePrintWindowTest, AnInvalidRangeIsToldAndChangesNothing)
{
    // All three parameters get values that a completed run would empty, so finding them unchanged
    // below proves the refused range stopped before that point.
    State().Params.PrintAfterSave = QStringLiteral("Yes");
    State().Params.BillCopies = QStringLiteral("2");
    State().Params.PrintFirmCode = 3;
    // One blank box breaks two rules at once: it is blank, and it counts as lower than 5. Both
    // sentences arrive joined in a single message.
    frmInvoice& f = PrintRange("5", "");
    ASSERT_EQ(dialogs->History().size(), 1u);
    const MessageRequest& m = dialogs->LastMessage();
    EXPECT_EQ(m.Text,
        QStringLiteral("Cannot Enter Blank Serial Numbers...\r\n\n"
                       "Serial No. (From) cannot be greater than Serial No. (To)...\r\n\n"));
    EXPECT_EQ(m.Title, QStringLiteral("Invoice Printing"));
    EXPECT_EQ(m.Icon, MsgIcon::Information);
    // Comes after the message checks, so anything this second validation might show cannot disturb
    // them.
    EXPECT_FALSE(f.ValidateReport());
    EXPECT_TRUE(FrameOf(&f)->isVisible());
    EXPECT_TRUE(printed_.empty());
    EXPECT_TRUE(ReportViewer::OpenPreviews().isEmpty());
    EXPECT_EQ(State().Params.PrintAfterSave, QStringLiteral("Yes"));
    EXPECT_EQ(State().Params.BillCopies, QStringLiteral("2"));
    EXPECT_EQ(State().Params.PrintFirmCode, 3);

    // Zero to zero passes and prints no bill (straight to the printer, as asked).
    PrintRange("0", "0");
    // The refused run left PrintAfterSave at "Yes", which is why this one goes to the printer
    // without setting it again. One print job is still sent although no bill matches.
    ASSERT_EQ(printed_.size(), 1u);
    EXPECT_FALSE(printed_[0].Text.contains(QStringLiteral("Bill No.")));
}

TEST_F(InvoicePrintWindowTest, PrintAfterSaveSendsTheTypedCopiesToThePrinter)
{
    // The copies text is read as a leading number and a half goes to the even neighbour, so "2.5"
    // gives 2, "3.5" gives 4 and "2abc" gives 2. An expected 0 marks a refusal: the blank text is
    // below 1 and 40000 is above 32767.
    const std::pair<const char*, int> cases[] = {
        { "2", 2 },
        { "2.5", 2 },
        { "3.5", 4 },
        { "2abc", 2 },
        { "", 0 },
        { "150", 150 },
        { "40000", 0 },
    };
    for (auto [copies, expected] : cases) {
        SCOPED_TRACE(copies);
        // The cases share one test object, so a print or message left from the case before would
        // spoil the counts below.
        printed_.clear();
        dialogs->Clear();
        State().Params.PrintAfterSave = QStringLiteral("Yes");
        State().Params.BillCopies = QString::fromLatin1(copies);
        State().Params.InvoiceFromSaleEntry = QStringLiteral("YES");
        frmInvoice::PrintBill(QStringLiteral("2"));
        EXPECT_TRUE(ReportViewer::OpenPreviews().isEmpty());
        if (expected == 0) {
            EXPECT_TRUE(printed_.empty());
            EXPECT_EQ(dialogs->LastMessage().Text,
                QStringLiteral("The Bill Is Not Printed: No Of Bill Copy Must Be From 1 To 32767..."));
        } else {
            EXPECT_TRUE(dialogs->Texts().isEmpty());
            ASSERT_EQ(printed_.size(), 1u);
            EXPECT_EQ(printed_[0].Copies, expected);
            EXPECT_TRUE(printed_[0].Text.contains(QStringLiteral("Bill No. : B-2")));
            EXPECT_FALSE(printed_[0].Text.contains(QStringLiteral("B-1")));
        }
        // Checked after both branches: a refused copy count uses up the request just as a
        // successful print does.
        EXPECT_EQ(State().Params.PrintAfterSave, QString());
        EXPECT_EQ(State().Params.BillCopies, QString());
    }
    // Both cleared: the next print previews. "yes" is not "Yes".
    printed_.clear();
    frmInvoice::PrintBill(QStringLiteral("2"));
    EXPECT_EQ(ReportViewer::OpenPreviews().size(), 1);
    ClosePreviews();
    State().Params.PrintAfterSave = QStringLiteral("yes");
    State().Params.BillCopies = QStringLiteral("2");
    frmInvoice::PrintBill(QStringLiteral("2"));
    EXPECT_EQ(ReportViewer::OpenPreviews().size(), 1);
    EXPECT_TRUE(printed_.empty());
}

TEST_F(InvoicePrintWindowTest, LetterheadOfTheFirmOrTheCompany)
{
    struct Case {
        int Firm;
        const char* Title;
        const char* Add1;
    };
    const Case cases[] = {
        { 0, "TEST COMPANY", "4 Textile Market" }, { 3, "NAVKAR PROCESSORS", "Plot 9" },
        { 8, "TEST COMPANY", "4 Textile Market" }, // no such firm
    };
    // Code 3 swaps in the firm's name and address, while 0 and the unknown 8 fall back to the
    // company's. The "For" line names the company in all three cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Firm);
        ClosePreviews();
        State().Params.PrintFirmCode = c.Firm;
        frmInvoice& f = PrintRange("1", "1");
        const ReportControl& rc = f.CrystalReport1.Control;
        EXPECT_EQ(rc.Formula(0), QStringLiteral("Title='%1'").arg(QString::fromLatin1(c.Title)));
        EXPECT_EQ(rc.Formula(1), QStringLiteral("CompanyAdd1='%1'").arg(QString::fromLatin1(c.Add1)));
        EXPECT_EQ(rc.Formula(8), QStringLiteral("For='For  TEST COMPANY'"));
        EXPECT_TRUE(PreviewText().startsWith(
            QStringLiteral("=== Page 1 of 1 ===\ngroup header Bill: ") + QString::fromLatin1(c.Title)));
        EXPECT_TRUE(PreviewText().contains(QStringLiteral("For  TEST COMPANY")));
        // The firm code lasts for one print, so the loop sets it on each pass.
        EXPECT_EQ(State().Params.PrintFirmCode, 0);
    }
}

TEST_F(InvoicePrintWindowTest, PartyOptionsAreTheSaleEntrysTicks)
{
    // Without the sale bill entry both print, as its boxes are ticked when it loads.
    frmInvoice& f = PrintRange("1", "1");
    EXPECT_EQ(f.CrystalReport1.Control.Formula(12), QStringLiteral("PrintPartyNameYesNo='YES'"));
    EXPECT_EQ(f.CrystalReport1.Control.Formula(13), QStringLiteral("PrintPartyAddYesNo='YES'"));
    EXPECT_TRUE(PreviewText().contains(QStringLiteral("M/s. AMBICA MILLS")));
    EXPECT_TRUE(PreviewText().contains(QStringLiteral("12, NEW MARKET")));
    ClosePreviews();

    State().Params.SaleEntryKind = QStringLiteral("Credit");
    frmSaleEntry& sale = Forms::Get<frmSaleEntry>();
    // Only the name is unticked. The address must still print, which shows that the two options
    // are read separately.
    sale.chkPrnName->setChecked(false);
    PrintRange("1", "1");
    // Read through the reference from the first run, as the second run used the same window.
    EXPECT_EQ(f.CrystalReport1.Control.Formula(12), QStringLiteral("PrintPartyNameYesNo='NO'"));
    EXPECT_EQ(f.CrystalReport1.Control.Formula(13), QStringLiteral("PrintPartyAddYesNo='YES'"));
    EXPECT_FALSE(PreviewText().contains(QStringLiteral("AMBICA MILLS")));
    EXPECT_TRUE(PreviewText().contains(QStringLiteral("12, NEW MARKET")));
}

TEST_F(InvoicePrintWindowTest, AFailedReportIsToldAndClearsThePrintAfterSave)
{
    // Without the view the report has no source to read, so the run fails after the range has
    // already passed validation.
    Db().ExecScript(QStringLiteral("DROP VIEW temp.qry_Invoice"));
    State().Params.PrintAfterSave = QStringLiteral("Yes");
    State().Params.BillCopies = QStringLiteral("2");
    State().Params.PrintFirmCode = 3;
    frmInvoice::PrintBill(QStringLiteral("1"));
    ASSERT_EQ(dialogs->History().size(), 1u);
    EXPECT_FALSE(dialogs->LastMessage().Text.isEmpty());
    EXPECT_TRUE(printed_.empty());
    // Unlike a refused range, a failed report does empty the parameters. Otherwise the next print
    // would go straight to the printer with 2 copies under firm 3's letterhead.
    EXPECT_EQ(State().Params.PrintAfterSave, QString());
    EXPECT_EQ(State().Params.BillCopies, QString());
    EXPECT_EQ(State().Params.PrintFirmCode, 0);
    const frmInvoice& f = Forms::Get<frmInvoice>();
    // A successful preview hides the window, but after a failure it stays visible with Reports
    // enabled, so the user can try again.
    EXPECT_TRUE(FrameOf(const_cast<frmInvoice*>(&f))->isVisible());
    EXPECT_TRUE(f.cmdReport->isEnabled());
}

TEST_F(InvoicePrintWindowTest, SerialBoxesTakeNumbersOnly)
{
    frmInvoice& f = Forms::Get<frmInvoice>();
    ShowChild(&f);
    // Qt gives keyboard focus only within the active window, so without this the focus steps below
    // would have no effect.
    QApplication::setActiveWindow(MainWindow());
    // Pasted: a negative number loses its sign.
    f.txtFrom->setText(QStringLiteral("-12"));
    EXPECT_EQ(f.txtFrom->text(), QStringLiteral("12"));
    // Taking the focus empties a zero; leaving an empty box gives "0".
    f.txtTo->setText(QStringLiteral("0"));
    f.txtTo->setFocus();
    EXPECT_EQ(f.txtTo->text(), QString());
    QTest::keyClicks(f.txtTo, QStringLiteral("-"));
    EXPECT_EQ(f.txtTo->text(), QString());
    QTest::keyClicks(f.txtTo, QStringLiteral("15"));
    EXPECT_EQ(f.txtTo->text(), QStringLiteral("15"));
    // A letter is not simply ignored: typed after "15" it empties the whole box.
    QTest::keyClicks(f.txtTo, QStringLiteral("x"));
    EXPECT_EQ(f.txtTo->text(), QString());
    // Moving to the From box makes the To box lose the focus, which turns its empty text into "0".
    // From keeps its 12 because only a zero is emptied on entry.
    f.txtFrom->setFocus();
    EXPECT_EQ(f.txtTo->text(), QStringLiteral("0"));
    EXPECT_EQ(f.txtFrom->text(), QStringLiteral("12"));
    // Enter moves on to Reports.
    QTest::keyClick(f.txtFrom, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.txtTo);
    QTest::keyClick(f.txtTo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.cmdReport);
}

} // namespace
