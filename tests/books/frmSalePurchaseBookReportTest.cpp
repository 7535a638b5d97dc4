/*
 * Drives the sale and purchase book report window through its widgets and checks the captions,
 * messages, previews and temporary-table flag that result. Each test starts from the same small
 * company, opens the window, and most then set options, dates or a selection and click cmdReport.
 * The window and the tests share State(), so several tests write a selection count, report kind or
 * company type there by hand, as another window would. The messages shown pile up in dialogs, and
 * Clear separates one run from the next.
 */
#include "books/frmSalePurchaseBookReport.h"

#include "books/SalePurBook.h"
#include "common/PlainTextPrintout.h"
#include "db/CompanyFiles.h"
#include "platform/DatePicker.h"

#include "ReportWindowFixture.h"
#include "TabWalk.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// A company with one job-work bill of two lines and one purchase bill.
class frmSalePurchaseBookReportTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        // Amount counts ten-thousandths: 50 at 10 is 500, stored as 5000000, so the two job-work
        // lines make 1000. The bills carry book codes 2 and 3, the defaults of the sale and
        // purchase kinds, and dates inside the default period, so an untouched window finds them.
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (101, 'AMBICA MILLS', "
            "'SUNDRY', 0);"
            "INSERT INTO tbl_ItemMaster (Code, Name) VALUES (11, 'POPLIN'), (12, 'CREPE');"
            "INSERT INTO tbl_SalMan (SrNo, Type, BVNo, Date, AccCode, BookCode, STPer, DiscountOption) VALUES"
            " (1, 'SAL', '7', '2026-05-02', 101, 2, 5, 1);"
            "INSERT INTO tbl_SalTrn (SrNo, Type, ItemCode, Pieces, Quantity, Rate, Amount, RowNo) VALUES"
            " (1, 'SAL', 11, 2, 50, 10, 5000000, 1), (1, 'SAL', 12, 1, 25, 20, 5000000, 2);"
            "INSERT INTO tbl_PurMan (SrNo, Type, BVNo, Date, AccCode, BookCode) VALUES"
            " (1, 'PUR', 'P1', '2026-06-01', 101, 3);"
            "INSERT INTO tbl_PurTrn (SrNo, Type, ItemCode, Pieces, Quantity, Rate, Amount, RowNo) VALUES"
            " (1, 'PUR', 11, 1, 10, 30, 3000000, 1);"));
    }
    // Reads the flag from the database, not from the window: YES while the temporary table is
    // held, NO when it is free. Called after a click, it shows what the run left behind.
    QString BookFlag() const
    {
        return Db().Scalar(QStringLiteral("SELECT TempSalePurBookInUse FROM tbl_TempTablesInUse")).ToText();
    }
    // Checks the option without moving the focus. The selective buttons react to focus itself, so
    // tests that need them call setFocus instead.
    static void Choose(QRadioButton* o) { o->setChecked(true); }
};

TEST_F(frmSalePurchaseBookReportTest, EachKindAsItLoads)
{
    // One report kind and what the window must show for it right after loading. An empty Code or
    // Name means that no default book is filled in.
    struct Case {
        const char* Kind;
        const char* Caption;
        const char* Code;
        const char* Name;
        const char* Frame;
        // True when the book frame asks about the expense head: its two options then read Yes and
        // No, and a separate all-books option appears.
        bool GenPur;
    };
    // Sale kinds start with book 2, purchase kinds with book 3. The last row is an unknown kind,
    // which must still load, with a plain caption and no default book.
    const Case cases[] = {
        { "SaleBookReport", "Jobworks Book Reports", "2", "SALES A/C", "Select Book Code", false },
        { "ReturnSaleBookReport", "Return Sale Book Reports", "2", "SALES A/C", "Select Book Code", false },
        { "PurchaseBookReport", "Purchase Book Reports", "3", "PURCHASE A/C", "Select Book Code", false },
        { "ReturnPurchaseBookReport", "Return Purchase Book Reports", "3", "PURCHASE A/C", "Select Book Code",
            false },
        { "GeneralPurchaseBookReport", "General Purchase Book Reports", "", "", "&Expense Head Required",
            true },
        { "SomethingElse", "Report", "", "", "Select Book Code", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        frmSalePurchaseBookReport& f = Open<frmSalePurchaseBookReport>(QString::fromLatin1(c.Kind));
        EXPECT_EQ(f.windowTitle(), QString::fromLatin1(c.Caption));
        EXPECT_EQ(f.lblTitle->text(), QString::fromLatin1(c.Caption));
        EXPECT_EQ(f.txtDefultBookCode->text(), QString::fromLatin1(c.Code));
        EXPECT_EQ(f.txtDefaultBookName->text(), QString::fromLatin1(c.Name));
        EXPECT_EQ(f.FrameBook->title(), QString::fromLatin1(c.Frame));
        EXPECT_TRUE(f.optDefaultBook->isChecked());
        EXPECT_EQ(
            f.optDefaultBook->text(), c.GenPur ? QStringLiteral("Yes") : QStringLiteral("De&fault Book"));
        EXPECT_EQ(f.optAllBook->text(), c.GenPur ? QStringLiteral("No") : QStringLiteral("All &Books"));
        EXPECT_EQ(f.optAllBookGenPur->isVisible(), c.GenPur);
        // For the general purchase kind this is checked together with optDefaultBook, so the two
        // must not share one exclusive group.
        EXPECT_EQ(f.optAllBookGenPur->isChecked(), c.GenPur);
        EXPECT_EQ(f.lblDefaultCode->isEnabled(), !c.GenPur);
        EXPECT_TRUE(f.optPiecesRateYes->isChecked() && f.optPartyAmtYes->isChecked()
            && f.optAllParites->isChecked() && f.optWinPrint->isChecked());
        EXPECT_EQ(f.dtFrom->Value(), QDate(2026, 4, 1));
        EXPECT_EQ(f.dtTo->Value(), QDate(2027, 3, 31));
        EXPECT_FALSE(f.cmdSaleStatementPrepress->isVisible());
        Forms::Reset();
    }
    // The sale statement on the job-work bill book of a Prepress company only.
    State().Company.CurrentCompanyType = QStringLiteral("Prepress");
    EXPECT_TRUE(Open<frmSalePurchaseBookReport>(QStringLiteral("SaleBookReport"))
                    .cmdSaleStatementPrepress->isVisible());
    Forms::Reset();
    EXPECT_FALSE(Open<frmSalePurchaseBookReport>(QStringLiteral("PurchaseBookReport"))
                     .cmdSaleStatementPrepress->isVisible());
}

TEST_F(frmSalePurchaseBookReportTest, PreviewsTheBookAndForgetsTheSelectionCount)
{
    frmSalePurchaseBookReport& f = Open<frmSalePurchaseBookReport>(QStringLiteral("SaleBookReport"));
    // Another window changing the kind meanwhile does not change what this one prints.
    State().Params.ReportKind = QStringLiteral("PurchaseBookReport");
    State().Selection.SelectedItemCount = 3;
    // The answer has to be ready before the click, because the question comes up while the click
    // is being handled.
    dialogs->Answer(MsgResult::No);
    f.cmdReport->click();
    ASSERT_NE(Previews::One(), nullptr) << dialogs->Texts().join(u'|').toStdString();
    const MessageRequest& asked = dialogs->LastMessage();
    EXPECT_EQ(asked.Text, QStringLiteral("Purchase Rate Required?"));
    EXPECT_EQ(asked.Title, QStringLiteral("Report"));
    EXPECT_EQ(asked.DefaultButton, 2);
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/102.rpt")));
    // The formula compares a value with itself and so narrows nothing; the bills have to be picked
    // before the report reads its rows.
    EXPECT_EQ(f.Runner.Control.SelectionFormula, QStringLiteral("{@SubHeader}={@SubHeader}"));
    const QString text = Previews::Text();
    EXPECT_TRUE(text.contains(QStringLiteral("Sale Book Reports"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("From 01/04/2026 to 31/03/2027")));
    // 1000 with 5 % sales tax.
    EXPECT_TRUE(text.contains(QStringLiteral("1050.00"))) << text.toStdString();
    EXPECT_EQ(State().Selection.SelectedItemCount, 0);
    // The flag is back to NO while the preview is still open. If it stayed YES, the second run
    // below would be refused.
    EXPECT_EQ(BookFlag(), QStringLiteral("NO"));
    Previews::CloseAll();

    // Pieces and party amount off, no question: 99.
    dialogs->Clear();
    Choose(f.optPiecesRateNo);
    Choose(f.optPartyAmtNo);
    f.cmdReport->click();
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/99.rpt")));
}

TEST_F(frmSalePurchaseBookReportTest, AnEmptyPeriodIsRefusedInBothPrintTypes)
{
    QTemporaryDir install;
    qputenv("TAKABOOKS_INSTALL", install.path().toLocal8Bit());
    int started = 0;
    // Counts the starts and reports success through the comma operator, without starting a
    // program. It holds started by reference, so it must be taken out before the test returns.
    PlainTextPrintout::SetLauncher(
        [&](const QString&, const QStringList&, const QString&) { return ++started, true; });
    frmSalePurchaseBookReport& f = Open<frmSalePurchaseBookReport>(QStringLiteral("PurchaseBookReport"));
    // The period is now 1 January to 31 March 2027. The purchase bill of 1 June 2026 lies before
    // it, so the book is empty.
    f.dtFrom->SetValue(QDate(2027, 1, 1));
    for (QRadioButton* type : { f.optWinPrint, f.optDosPrint }) {
        SCOPED_TRACE(type->objectName().toStdString());
        Choose(type);
        dialogs->Clear();
        f.cmdReport->click();
        EXPECT_EQ(dialogs->Texts(), QStringList({ QStringLiteral("No Records Found...\r\n\r") }));
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
        EXPECT_EQ(Previews::One(), nullptr);
        // A run without records must free the table too, or the second pass would meet the in-use
        // message instead.
        EXPECT_EQ(BookFlag(), QStringLiteral("NO"));
    }
    EXPECT_EQ(started, 0);
    // The period with the purchase bill: the plain-text printout instead of the preview.
    f.dtFrom->SetValue(QDate(2026, 4, 1));
    dialogs->Clear();
    // optDosPrint is still checked from the last pass, so this run takes the plain-text path.
    f.cmdReport->click();
    EXPECT_EQ(Previews::One(), nullptr);
    // The purchase bill has one line, hence one row, which stays in the table after the run.
    EXPECT_EQ(Rows("tbl_TempSalePurBook"), 1);
    // The launcher and the environment variable outlive the test, so both are put back for later
    // tests. A failed EXPECT does not return early and still gets here.
    PlainTextPrintout::SetLauncher(nullptr);
    qunsetenv("TAKABOOKS_INSTALL");
}

TEST_F(frmSalePurchaseBookReportTest, ChoicesOfBooksAndParties)
{
    frmSalePurchaseBookReport& f = Open<frmSalePurchaseBookReport>(QStringLiteral("SaleBookReport"));
    // Selective Books closed without a name, then left: the default book again.
    f.cmdSelectiveBook->setFocus();
    // Lets pending events run, so that the focus change has taken effect before the state is read.
    QApplication::processEvents();
    EXPECT_FALSE(f.optDefaultBook->isChecked());
    EXPECT_TRUE(f.txtDefaultBookName->text().isEmpty());
    State().Selection.SelectedItemCount = 0;
    // Calls the step after the selection window directly, with a count of 0 as if nothing had been
    // picked there. The default book is checked once the focus has moved on.
    f.AfterSelection(QStringLiteral("Book"));
    f.optAllParites->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(f.optDefaultBook->isChecked());
    EXPECT_EQ(f.txtDefultBookCode->text(), QStringLiteral("2"));
    EXPECT_EQ(f.txtDefaultBookName->text(), QStringLiteral("SALES A/C"));

    // Chosen parties, "Not Selected": every party but them.
    f.cmdSelectiveParties->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(f.optAllParites->isChecked());
    // Names start at index 1 and index 0 stays empty, so a count of 1 stands for the single name
    // at index 1.
    State().Selection.SelectedItems = { QString(), QStringLiteral("AMBICA MILLS") };
    State().Selection.SelectedItemCount = 1;
    State().Selection.SelectionMode = QStringLiteral("NotSelected");
    f.AfterSelection(QStringLiteral("Party"));
    f.cmdReport->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(f.optAllParites->isChecked());
    EXPECT_EQ(f.PartyCondition().Names(), QStringList({ QStringLiteral("AMBICA MILLS") }));
    dialogs->Answer(MsgResult::No);
    f.cmdReport->click();
    // The only party is the excluded one, so nothing is left to print. Reading the last message
    // allows for the rate question coming first.
    EXPECT_EQ(dialogs->Texts().last(), QStringLiteral("No Records Found...\r\n\r"));

    // After a run the count is 0: the same choice again is no choice.
    State().Selection.SelectedItemCount = 0;
    dialogs->Clear();
    f.cmdReport->click();
    // The missing choice does not end the run at once: it goes on to find no records, and both
    // messages arrive in one box.
    EXPECT_EQ(
        dialogs->Texts().last(), QStringLiteral("No Parties Selected...\r\n\rNo Records Found...\r\n\r"));
}

TEST_F(frmSalePurchaseBookReportTest, NoBooksWhenNoneIsChosen)
{
    frmSalePurchaseBookReport& f
        = Open<frmSalePurchaseBookReport>(QStringLiteral("GeneralPurchaseBookReport"));
    // Focus alone unchecks the all-books option. AfterSelection is not called here, so the window
    // has no choice of books to go by.
    f.cmdSelectiveBook->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(f.optAllBookGenPur->isChecked());
    // A count another window left is no choice of books.
    State().Selection.SelectedItemCount = 2;
    f.cmdReport->click();
    EXPECT_EQ(dialogs->Texts().last(), QStringLiteral("No Books Selected...\r\n\rNo Records Found...\r\n\r"));
}

TEST_F(frmSalePurchaseBookReportTest, ASecondWorkstationHoldingTheBook)
{
    frmSalePurchaseBookReport& f = Open<frmSalePurchaseBookReport>(QStringLiteral("SaleBookReport"));
    // A second connection to the same database plays the other workstation, and the flag it sets
    // is seen by the window.
    const Database other = CompanyFiles::OpenCompanyDatabase(State().DatabasePath);
    other.Execute(QStringLiteral("UPDATE tbl_TempTablesInUse SET TempSalePurBookInUse = 'YES'"));
    EXPECT_FALSE(f.VerifyTempTableInUse());
    f.cmdReport->click();
    EXPECT_EQ(dialogs->Texts(), QStringList({ QStringLiteral("Report In Use. Please Retry...") }));
    EXPECT_EQ(dialogs->LastMessage().Buttons, MsgButtons::RetryCancel);
    EXPECT_EQ(Previews::One(), nullptr);
    // The refused run must leave the flag alone, since it belongs to the other workstation, which
    // may still be using the table.
    EXPECT_EQ(BookFlag(), QStringLiteral("YES"));
}

// Tab from the From date walks every choice frame by frame to the buttons.
TEST_F(frmSalePurchaseBookReportTest, TabWalksTheChoicesInOrderToTheButtons)
{
    frmSalePurchaseBookReport& f = Open<frmSalePurchaseBookReport>(QStringLiteral("SaleBookReport"));
    f.dtFrom->Editor()->setFocus();
    // A frame of options is one stop, listed under the frame's name, while the selective buttons
    // are stops of their own.
    EXPECT_EQ(TabWalk(QStringLiteral("cmdExit")),
        "dtFrom dtTo FramePiecesRate FramePartyAmt FrameBook cmdSelectiveBook FrameParty cmdSelectiveParties "
        "FramePrintType cmdReport cmdExit");
}

} // namespace
