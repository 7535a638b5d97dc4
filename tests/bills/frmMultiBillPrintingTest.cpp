/*
 * Checks the window that lists sale bills for a date range and previews the chosen ones as one
 * report. The tests store bills, open the window by name, select entries by bill number and press
 * Print. The choice then travels through the shared State() to frmInvocieMulti, which turns it
 * into a report formula of serial numbers. The last test changes the database behind the open
 * list, to show that an outdated choice is refused as a whole.
 */
#include "BillTestData.h"
#include "BillWindowsInArea.h"

#include "bills/frmInvocieMulti.h"
#include "bills/frmMultiBillPrinting.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"
#include "platform/Recordset.h"
#include "report/ReportViewer.h"

#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

namespace {

class MultiBillPrintingTest : public BillWindowsInArea<BillTest> {
protected:
    void SetUp() override
    {
        BillWindowsInArea::SetUp();
        // The second address line is left unset, so the print test can expect an empty CompanyAdd2
        // formula.
        State().Company.CurrentCompanyAdd1 = QStringLiteral("4 Textile Market");
        State().Company.CurrentCompanyCity = QStringLiteral("Surat");
        Account(101, QStringLiteral("AMBICA MILLS"));
        Item(1, QStringLiteral("DYEING"));
    }
    // Stores one bill header with the given number of item lines. The type lets a test add a bill
    // that is not a sale under a serial already in use, as R-1 does with serial 2.
    void SaleBill(int64_t srNo, const char* bvNo, QDate date, int lines = 1, const char* type = "SAL")
    {
        Header h;
        h.SrNo = srNo;
        h.BVNo = QString::fromLatin1(bvNo);
        h.Party = 101;
        h.Date = date;
        h.Type = QString::fromLatin1(type);
        Bill(h);
        for (int i = 1; i <= lines; ++i)
            Line(srNo, h.Type, 1, 10, 2, i);
    }
    frmMultiBillPrinting& Open()
    {
        // The cast is unchecked and relies on this name being registered for this window type.
        auto* f
            = static_cast<frmMultiBillPrinting*>(Forms::GetByName(QStringLiteral("frmMultiBillPrinting")));
        ShowChild(f);
        return *f;
    }
    // Returns the texts from top to bottom, so comparing them checks the sort order as well as the
    // content.
    static QStringList Listed(const frmMultiBillPrinting& f)
    {
        QStringList out;
        for (int i = 0; i < f.List1->count(); ++i)
            out << f.List1->item(i)->text();
        return out;
    }
    // Adds one bill to the selection, so several calls build up a multiple choice. A failed ASSERT
    // leaves only this helper, and the calling test goes on.
    static void Choose(frmMultiBillPrinting& f, const QString& bvNo)
    {
        const auto found = f.List1->findItems(bvNo, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        found.front()->setSelected(true);
    }
};

TEST_F(MultiBillPrintingTest, ListsEachSaleBillOnceForTheDates)
{
    // Bills 9 and 11 lie on the first and last day of the financial year, so both ends of the date
    // range must count as inside it.
    SaleBill(1, "9", QDate(2026, 4, 1), 3);
    SaleBill(2, "10", QDate(2026, 5, 2));
    SaleBill(3, "11", QDate(2027, 3, 31));
    SaleBill(2, "R-1", QDate(2026, 5, 2), 1, "RSL");
    frmMultiBillPrinting& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Multi Sale Bill Printing"));
    EXPECT_EQ(f.Frame1->title(), QStringLiteral("Date Selection"));
    EXPECT_EQ(f.Frame2->title(), QStringLiteral("Select Sale Bill No"));
    EXPECT_EQ(f.cmdReport->text(), QStringLiteral("&Print"));
    EXPECT_EQ(f.cmdExit->text(), QStringLiteral("E&xit"));
    // The financial year at first; a three-line bill once; text order puts 10 before 9.
    EXPECT_EQ(f.dtFrom->Value(), QDate(2026, 4, 1));
    EXPECT_EQ(f.dtTo->Value(), QDate(2027, 3, 31));
    EXPECT_EQ(Listed(f), QStringList({ "10", "11", "9" }));

    // A date change refills the list and drops the selection.
    Choose(f, QStringLiteral("10"));
    // Ending in December drops bill 11, dated 31 March 2027.
    f.dtTo->SetValue(QDate(2026, 12, 31));
    EXPECT_EQ(Listed(f), QStringList({ "10", "9" }));
    EXPECT_TRUE(f.List1->selectedItems().isEmpty());
    // Bills 9 and 10 are dated before June, and 11 is still cut off by the To date, so nothing
    // remains.
    f.dtFrom->SetValue(QDate(2026, 6, 1));
    EXPECT_TRUE(Listed(f).isEmpty());
}

TEST_F(MultiBillPrintingTest, PrintPreviewsTheChosenBillsTogether)
{
    SaleBill(1, "9", QDate(2026, 4, 1), 3);
    SaleBill(2, "10", QDate(2026, 5, 2));
    SaleBill(3, "11", QDate(2026, 5, 3));
    SaleBill(2, "R-1", QDate(2026, 5, 2), 1, "RSL");
    frmMultiBillPrinting& f = Open();

    // Nothing chosen: told, no preview.
    State().Selection.SelectedItemCount = 5;
    f.cmdReport->click();
    EXPECT_EQ(State().Selection.SelectedItemCount, 0);
    // The first entry is an empty placeholder and the bills start at index 1, so the list is one
    // longer than the count. Two chosen bills give three entries.
    EXPECT_EQ(State().Selection.SelectedItems, QStringList { QString() });
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("No Bills Selected...") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Multi Sale Bill Printing"));
    EXPECT_TRUE(ReportViewer::OpenPreviews().isEmpty());

    // Chosen in the order 9, 10 but stored in list order, so "10" comes first in the selection and
    // its serial 2 comes first in the formula.
    Choose(f, QStringLiteral("9"));
    Choose(f, QStringLiteral("10"));
    f.cmdReport->click();
    EXPECT_EQ(State().Selection.SelectedItemCount, 2);
    EXPECT_EQ(State().Selection.SelectedItems, QStringList({ "", "10", "9" }));
    ASSERT_EQ(ReportViewer::OpenPreviews().size(), 1);
    const QString text = ReportViewer::OpenPreviews().front()->Pages()->ToText();
    // Bill 9 has three lines and still takes one page, so two bills make two pages.
    EXPECT_TRUE(text.contains(QStringLiteral("=== Page 2 of 2 ===")));
    EXPECT_TRUE(text.contains(QStringLiteral("Bill No. : 9")));
    EXPECT_TRUE(text.contains(QStringLiteral("Bill No. : 10")));
    EXPECT_FALSE(text.contains(QStringLiteral("Bill No. : 11")));
    // The formula names serials without a type. R-1 shares serial 2 with bill 10, so it stays out
    // only if the report's rows are limited to sale bills.
    EXPECT_FALSE(text.contains(QStringLiteral("R-1")));
    EXPECT_TRUE(text.contains(QStringLiteral("TEST COMPANY | 4 Textile Market Surat")));

    // The invoice print took the selection and emptied it; this window stays open.
    const frmInvocieMulti& multi = Forms::Get<frmInvocieMulti>();
    EXPECT_EQ(multi.windowTitle(), QStringLiteral("Invoice Printing"));
    EXPECT_EQ(
        multi.CrystalReport1.Control.SelectionFormula, QStringLiteral("({qry_Invoice.SerialNo} in [2, 1]) "));
    EXPECT_EQ(multi.CrystalReport1.Control.Formula(2), QStringLiteral("CompanyAdd2=''"));
    EXPECT_EQ(multi.CrystalReport1.Control.Formula(3), QStringLiteral("CompanyCity='Surat'"));
    EXPECT_FALSE(FrameOf(const_cast<frmInvocieMulti*>(&multi))->isVisible());
    EXPECT_TRUE(State().Params.MultiInvoiceSelection.isEmpty());
    EXPECT_TRUE(FrameOf(&f)->isVisible());
    f.cmdExit->click();
    QApplication::processEvents();
    EXPECT_FALSE(Forms::IsLoaded<frmMultiBillPrinting>());
}

// Another workstation deletes bill 9 and the next bill takes its serial, for another party: "9"
// chosen prints nothing, neither the new bill nor bill 10 chosen beside it; the record is said to
// be changed by another user and the bills are listed again, bill 10 still chosen.
TEST_F(MultiBillPrintingTest, AChosenBillNoLongerAsListedPrintsNothing)
{
    Account(611, QStringLiteral("ROUND7 PARTY"));
    SaleBill(1, "9", QDate(2026, 4, 1));
    SaleBill(2, "10", QDate(2026, 5, 2));
    frmMultiBillPrinting& f = Open();
    Choose(f, QStringLiteral("9"));
    Choose(f, QStringLiteral("10"));
    // A second connection to the same database file plays the other workstation. The open window
    // is not told, so its list still shows bill 9.
    Database::Open(Db().Path())
        .ExecScript(
            QStringLiteral("DELETE FROM tbl_SalMan WHERE SrNo = 1 AND Type = 'SAL';"
                           "INSERT INTO tbl_SalMan (SrNo, Type, Date, BVNo, AccCode, InvoiceAmt) VALUES"
                           " (1, 'SAL', '2026-04-01', 'NEW-29', 611, 7000000)"));
    f.cmdReport->click();
    EXPECT_EQ(dialogs->Texts(), QStringList { RecordChangedError::Text });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Multi Sale Bill Printing"));
    EXPECT_TRUE(ReportViewer::OpenPreviews().isEmpty());
    // The new bill carries the old date, so it falls inside the range and shows up in the
    // refreshed list.
    EXPECT_EQ(Listed(f), QStringList({ "10", "NEW-29" }));
    // A date change drops the selection, but this refill keeps what is still valid. NEW-29 has the
    // serial of the chosen bill 9 and yet is not selected in its place.
    ASSERT_EQ(f.List1->selectedItems().size(), 1);
    EXPECT_EQ(f.List1->selectedItems().front()->text(), QStringLiteral("10"));
}

} // namespace
