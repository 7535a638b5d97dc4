/*
 * Drives three stock report windows through their own buttons and checks the messages, the report
 * chosen, the preview text and the rows left in the database. The two ledger windows fill the
 * shared table tbl_TempItemLedger and mark it as taken in tbl_TempTablesInUse, so the tests look
 * at both after a run. The raw stock window is checked through its report file and selection
 * formula instead. Item choices reach a window through State().Selection, which a test sets after
 * showing the window and before pressing the report button.
 */
#include "stores/frmItemLedgerReports.h"
#include "stores/frmItemDateWiseBalanceReport.h"
#include "stores/frmRawItemStock.h"

#include "StoresWindowTest.h"
#include "db/ProgramState.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"

#include <QRadioButton>

namespace {

using namespace StoresTestData;

class ItemLedgerReportsWindowTest : public StoresWindowTest {
protected:
    void SetUp() override
    {
        // The base goes first: the script needs its database, and the UPDATE changes an item row
        // with Code 1 that must already exist.
        StoresWindowTest::SetUp();
        // Item 1 opens with 4 and buys 2.5 on 1 May 2026, so it stands at 6.5 from the next day.
        // Item 2 gets a purchase of 1 on the same voucher.
        Db().ExecScript(QStringLiteral(
            "UPDATE tbl_ItemMaster SET OpQuantity = 4 WHERE Code = 1;"
            "INSERT INTO tbl_PurMan (SrNo, Date, BVNo, AccCode, Type) VALUES (1, '2026-05-01', 'P-1', 301, "
            "'PUR');"
            "INSERT INTO tbl_PurTrn (SrNo, Type, ItemCode, Quantity, RowNo) VALUES (1, 'PUR', 1, 2.5, 1), "
            "(1, 'PUR', 2, 1, 2);"));
    }
    int Rows() const
    {
        return int(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempItemLedger")).ToInt());
    }
    // NO means the work table is free, YES that a run holds it.
    QString Flag() const
    {
        return Db().Scalar(QStringLiteral("SELECT TempItemLedgerInUse FROM tbl_TempTablesInUse")).ToText();
    }
    // The items as the window's own selection returns them.
    static void Choose(
        const QObject& window, std::initializer_list<const char*> names, const char* mode = "Selected")
    {
        SelectionResults& s = State().Selection;
        // The selection is tagged with the window it was made for.
        s.MadeBy = &window;
        // The list starts with an empty entry, so names begin at index 1 and the count is one less
        // than the list's size: { "YARN" } gives two entries and a count of 1.
        s.SelectedItems = { QString() };
        for (const char* n : names)
            s.SelectedItems << QString::fromLatin1(n);
        s.SelectedItemCount = int(names.size());
        s.SelectionMode = QString::fromLatin1(mode);
    }
};

// The date-wise balance: a choice is needed, serves one report, and the rules are told on the
// filled table.
TEST_F(ItemLedgerReportsWindowTest, DateWiseBalanceChoicesAndRules)
{
    auto& f = Show<frmItemDateWiseBalanceReport>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Date Wise Item Balance Report "));
    EXPECT_FALSE(f.cmdOnline->isEnabled());
    EXPECT_FALSE(f.optAllItem->isChecked());
    EXPECT_EQ(f.dtFrom->Value(), QDate(2026, 4, 1));
    EXPECT_EQ(f.dtTo->Value(), QDate(2027, 3, 31));

    // Nothing chosen: nothing filled, and the table is still empty.
    Click(f.cmdReport);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("No Items Selected...No Records Found..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
    EXPECT_EQ(PreviewText(), QString());

    Choose(f, { "YARN" });
    Click(f.cmdReport);
    const QString text = PreviewText();
    EXPECT_TRUE(text.contains(QStringLiteral("Date Wise Item Stock"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("From 01/04/2026 to 31/03/2027"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("SHAH MILLS"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("DYE"))) << text.toStdString();
    // A successful report uses the selection up by setting its count to 0, which is why the second
    // click below is refused.
    EXPECT_EQ(State().Selection.SelectedItemCount, 0);
    EXPECT_EQ(Flag(), QStringLiteral("NO"));
    // Closed here so that the empty PreviewText at the end shows that the refused runs opened no
    // preview.
    ClosePreviews();
    // The same selection again: it served its report; the table keeps the last run's rows.
    Click(f.cmdReport);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("No Items Selected..."));
    EXPECT_EQ(Rows(), 1);

    // The selection button clears the option; the rules run after the fill, the last three
    // without separators.
    f.optAllItem->setChecked(true);
    // Taking the focus is enough to clear the option, no click is needed; it has to be checked
    // again before the next run.
    f.cmdSelectiveItems->setFocus();
    EXPECT_FALSE(f.optAllItem->isChecked());
    f.optAllItem->setChecked(true);
    // Both dates lie before 01/04/2026 and To lies before From, so one run breaks all three date
    // rules.
    f.dtFrom->SetValue(QDate(2026, 3, 1));
    f.dtTo->SetValue(QDate(2026, 2, 1));
    Click(f.cmdReport);
    const QString sep = State().MessageSeparator;
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Date (From) Out Of Range...") + sep + QStringLiteral("Date (To) Out Of Range...")
            + sep + QStringLiteral("(To Date) cannot be Lesser than (From Date)...No Records Found..."));
    // A run refused by the rules still gives the table back.
    EXPECT_EQ(Flag(), QStringLiteral("NO"));
    EXPECT_EQ(PreviewText(), QString());
}

// Another workstation holding the table: told, nothing filled, the flag left to its holder.
TEST_F(ItemLedgerReportsWindowTest, ATableInUseIsToldAndLeftAlone)
{
    auto& f = Show<frmItemLedgerReports>();
    f.optAllItem->setChecked(true);
    Click(f.cmdReport);
    ClosePreviews();
    const int before = Rows();
    // An unchanged count would prove little if the first run had filled nothing.
    ASSERT_GT(before, 0);
    {
        // A second connection to the same database file plays the other workstation.
        const Database other = Database::Open(State().DatabasePath);
        other.Execute(QStringLiteral("UPDATE tbl_TempTablesInUse SET TempItemLedgerInUse = 'YES'"));
    }
    // With the purchases gone, a refill would work from different data than the rows counted
    // above.
    Db().Execute(QStringLiteral("DELETE FROM tbl_PurTrn"));
    Click(f.cmdReport);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Report In Use. Please Retry..."));
    EXPECT_EQ(dialogs->LastMessage().Buttons, MsgButtons::RetryCancel);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(Flag(), QStringLiteral("YES"));
    EXPECT_EQ(PreviewText(), QString());
}

// The From date of the stock ledger: disabled only for Date Wise without details or new pages,
// and still used.
TEST_F(ItemLedgerReportsWindowTest, StockLedgerFromDateRule)
{
    auto& f = Show<frmItemLedgerReports>();
    EXPECT_TRUE(f.optGroupNo->isChecked());
    EXPECT_TRUE(f.optItemWise->isChecked());
    EXPECT_TRUE(f.optDetailYes->isChecked());
    EXPECT_TRUE(f.optNewPageNo->isChecked());
    for (int i = 0; i < 8; ++i) {
        // Each bit of i is one option, so 0 to 7 covers every combination. Only i = 1, Date Wise
        // with the other two off, expects a disabled date; i = 3 adds details and expects it
        // enabled.
        const bool dateWise = i & 1, details = i & 2, newPage = i & 4;
        // A radio button reacts only on its indicator and label, so the click goes near the left
        // edge; the default, the centre, could miss on a wide button.
        QTest::mouseClick(dateWise ? f.optDateWise : f.optItemWise, Qt::LeftButton, {}, QPoint(8, 8));
        QTest::mouseClick(details ? f.optDetailYes : f.optDetailNo, Qt::LeftButton, {}, QPoint(8, 8));
        QTest::mouseClick(newPage ? f.optNewPageYes : f.optNewPageNo, Qt::LeftButton, {}, QPoint(8, 8));
        EXPECT_EQ(f.dtFrom->isEnabled(), !(dateWise && !details && !newPage)) << i;
    }
    // Disabled, the date still counts: the opening at 02/05/2026 holds the purchase.
    for (QRadioButton* o : { f.optDateWise, f.optDetailNo, f.optNewPageNo })
        QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(8, 8));
    // The loop ended at i = 7 with the date enabled; the rest means something only once the three
    // clicks have disabled it.
    ASSERT_FALSE(f.dtFrom->isEnabled());
    f.dtFrom->SetValue(QDate(2026, 5, 2));
    f.optAllItem->setChecked(true);
    Click(f.cmdReport);
    // The slash is part of the comparison, so a name such as 171.rpt would not pass.
    EXPECT_EQ(f.CrystalReport1.Control.ReportFileName.right(7), QStringLiteral("/71.rpt"));
    // 4 at opening plus the 2.5 bought on 1 May, the day before From.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT OpStk FROM tbl_TempItemLedger WHERE ItemCode = 1")).ToDouble(),
        6.5);
}

// The raw item stock: every item whose stock is not 0, or the chosen one.
TEST_F(ItemLedgerReportsWindowTest, RawItemStock)
{
    // SODA gets neither an opening quantity nor a purchase, so the formula's <> 0 must keep it out
    // of the preview.
    Db().Execute(QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name) VALUES (3, 'SODA')"));
    auto& f = Show<frmRawItemStock>();
    EXPECT_TRUE(f.optSummary->isChecked());
    Click(f.cmdReport);
    // A reference, so the checks after the second click see that run's values.
    ReportControl& c = f.CrystalReport1.Control;
    EXPECT_EQ(c.ReportFileName.right(8), QStringLiteral("/202.rpt"));
    EXPECT_EQ(c.Formula(1), QStringLiteral("SubHeader='(Item - Wise)'"));
    EXPECT_EQ(c.SelectionFormula, QStringLiteral("({qry_RawItemStock.Quantity} <> 0) "));
    QString text = PreviewText();
    EXPECT_TRUE(text.contains(QStringLiteral("YARN"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("SODA"))) << text.toStdString();
    ClosePreviews();
    f.optDetailed->setChecked(true);
    f.dbcCombo1->SetText(QStringLiteral("DYE"));
    Click(f.cmdReport);
    EXPECT_EQ(c.ReportFileName.right(8), QStringLiteral("/201.rpt"));
    // The chosen item is put in front of the stock condition and does not replace it; DYE passes
    // both.
    EXPECT_EQ(c.SelectionFormula,
        QStringLiteral("({qry_RawItemStock.ItemName} = 'DYE') and ({qry_RawItemStock.Quantity} <> 0) "));
    EXPECT_TRUE(PreviewText().contains(QStringLiteral("DYE")));
}

} // namespace
