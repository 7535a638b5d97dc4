/*
 * Drives the report window for incoming lots through real clicks and keys against a small register
 * of three challans. A test opens the window, narrows or picks lots in the list, then follows the
 * outcome along two paths: into the report's formulas and preview text, or into the entry grid and
 * from there to the challan's own window. The lots picked are held in the program-wide selection
 * state, which the list fills and the report's selection formula reflects. The fixture's helpers
 * must be used in that order, since a lot can be clicked while it is listed and a preview can be
 * read once, being destroyed by the reading.
 */
#include "lotregister/frmDygIIFmt1LotRegisterInEntryReport.h"

#include "LotTestData.h"
#include "LotWindowTest.h"
#include "books/RegisterBooksWindows.h"
#include "books/frmOnLine.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "lotregister/RegisterLotRegisterWindows.h"
#include "lotregister/frmDygIIFmt1LotRegisterInEntry.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "report/ReportViewer.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using namespace LotTestData;

// The brace opened here is closed by whoever appends the field, so "LotNo}" completes one field
// reference.
const QString DygIIFmt1LotRegisterInEntryReportQ = QStringLiteral("{qry_DygIIFmt1LotRegInEntryReport.");

class LotInEntryReportTest : public EntryReportWindowTest {
protected:
    // The base runs first because the rows below go into the database it provides. The lots are
    // chosen to overlap: "12" is also the start of "120" and "12'A", and the apostrophe tests
    // quoting. All three dates lie within the window's opening period, so nothing is missing from
    // a report because of its date.
    void SetUp() override
    {
        EntryReportWindowTest::SetUp();
        AddParty(Db(), 101, QStringLiteral("SHAH FABRICS"));
        AddParty(Db(), 102, QStringLiteral("AMBICA MILLS"));
        AddItem(Db(), 1, QStringLiteral("GREY POPLIN"));
        Challan(1, 101, QDate(2026, 4, 5), { "12", "13" });
        Challan(2, 102, QDate(2026, 4, 9), { "120", "12'A" });
        Challan(3, 101, QDate(2026, 5, 20), { "14" });
    }
    // Stores a header and one line per lot, all of item 1. The challan number is 500 plus the
    // serial, so serial 3 becomes "503", and two lots total 20 metres. Amounts are stored in
    // ten-thousandths: 10 metres at rate 1 is 100000.
    void Challan(int64_t srNo, int64_t party, const QDate& date, const QStringList& lots)
    {
        Db().Execute(QStringLiteral("INSERT INTO tbl_DygIIFmt1LotRegInMan (SrNo, ChallanNo, ChallanDate, "
                                    "PartyCode, TotalMtrs) VALUES (?, ?, ?, ?, ?)"),
            srNo, QString::number(500 + srNo), date, party, 10.0 * double(lots.size()));
        int row = 0;
        for (const QString& lot : lots)
            Db().Execute(
                QStringLiteral("INSERT INTO tbl_DygIIFmt1LotRegInTrn (SrNo, RowNo, ItemCode, LotNo, "
                               "Cut, Takas, Mtrs, DesignNo, Rate, Amount, LotPaltiNo, Remarks) VALUES "
                               "(?, ?, 1, ?, 0, 10, 10, 'D', 1, 100000, 1, '')"),
                srNo, ++row, lot);
    }
    frmDygIIFmt1LotRegisterInEntryReport& Open()
    {
        frmDygIIFmt1LotRegisterInEntryReport& f = Forms::Get<frmDygIIFmt1LotRegisterInEntryReport>();
        ShowChild(&f);
        CentreInMainWindow(&f);
        QApplication::processEvents();
        return f;
    }
    static QStringList Lots(const frmDygIIFmt1LotRegisterInEntryReport& f) { return f.ListedLots(); }
    // A click on the lot in the list.
    static void Choose(frmDygIIFmt1LotRegisterInEntryReport& f, const QString& lot)
    {
        const int row = int(f.ListedLots().indexOf(lot));
        // A lot that is not listed gives row -1. The assertion then leaves this helper but not the
        // calling test, which runs on without the click.
        ASSERT_GE(row, 0) << lot.toStdString();
        const QModelIndex at = f.List1->model()->index(row, 0);
        // The click position is in viewport coordinates, so the row has to be scrolled into view
        // or the click would miss it.
        f.List1->scrollTo(at);
        QTest::mouseClick(f.List1->viewport(), Qt::LeftButton, {}, f.List1->visualRect(at).center());
    }
    static void Filter(frmDygIIFmt1LotRegisterInEntryReport& f, const QString& text)
    {
        f.txt1->setFocus();
        f.txt1->selectAll();
        // Typing an empty string sends no key at all, so the selected text has to be removed with
        // Backspace.
        if (text.isEmpty())
            QTest::keyClick(f.txt1, Qt::Key_Backspace);
        else
            QTest::keyClicks(f.txt1, text);
    }
    // The lot is the fifth field of each detail line, after the eight characters of the "detail: "
    // mark. A line with fewer fields gives an empty string, which shows up as a mismatch in the
    // caller's list.
    static QStringList PreviewLots()
    {
        QStringList lots;
        for (const QString& line : PreviewText().split(u'\n'))
            if (line.startsWith(QStringLiteral("detail: ")))
                lots << line.mid(8).split(QStringLiteral(" | ")).value(4);
        // With these previews gone, the next report in the same test is read on its own.
        for (ReportViewer* v : ReportViewer::OpenPreviews())
            delete v;
        return lots;
    }
};

TEST_F(LotInEntryReportTest, OpensPartyWiseOverTheYearToTodayWithEveryLotAndParty)
{
    frmDygIIFmt1LotRegisterInEntryReport& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Lot Register (In) Entry Reports"));
    EXPECT_TRUE(f.optPartyWise->isChecked());
    EXPECT_TRUE(f.optSelected->isChecked());
    EXPECT_EQ(f.dtFrom->Value(), QDate(2026, 4, 1));
    EXPECT_EQ(f.dtTo->Value(), QDate(2026, 6, 15));
    EXPECT_EQ(f.dbcParty->List(), QStringList({ "AMBICA MILLS", "SHAH FABRICS" }));
    // Lots sort as text, not by number: the apostrophe comes before "0", so "12'A" precedes "120",
    // and "120" precedes "13".
    EXPECT_EQ(Lots(f), QStringList({ "12", "12'A", "120", "13", "14" }));
    EXPECT_EQ(State().MessageSeparator, Separators::Report);
    EXPECT_EQ(QApplication::focusWidget(), f.txt1);
    // Down goes into the list, Esc in the filter closes the window.
    QTest::keyClick(f.txt1, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), f.List1);
    f.txt1->setFocus();
    QTest::keyClick(f.txt1, Qt::Key_Escape);
    // A deletion put off with deleteLater waits for the event loop, so it is carried out here
    // before asking whether the window is still loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Forms::IsLoaded<frmDygIIFmt1LotRegisterInEntryReport>());
}

TEST_F(LotInEntryReportTest, ChosenLotsAndTheirModeMakeTheLotClause)
{
    frmDygIIFmt1LotRegisterInEntryReport& f = Open();
    Filter(f, QStringLiteral("12"));
    EXPECT_EQ(Lots(f), QStringList({ "12", "12'A", "120" }));
    Choose(f, QStringLiteral("12"));
    // A second plain click adds to the choice instead of replacing it.
    Choose(f, QStringLiteral("12'A"));
    // Held by reference, so the checks further down see each later change of the selection.
    const SelectionResults& s = State().Selection;
    // Entry 0 is an empty placeholder and the lots start at 1, so the list is one longer than the
    // count.
    EXPECT_EQ(s.SelectedItems, QStringList({ "", "12", "12'A" }));
    EXPECT_EQ(s.SelectedItemCount, 2);
    EXPECT_EQ(s.SelectionMode, QStringLiteral("Selected"));
    EXPECT_EQ(f.LotsChosen, QStringLiteral("YES"));
    // The apostrophe in 12'A is doubled so that it does not end the quoted value.
    const QString lots = DygIIFmt1LotRegisterInEntryReportQ + QStringLiteral("LotNo}  = '12' or ")
        + DygIIFmt1LotRegisterInEntryReportQ + QStringLiteral("LotNo}  = '12''A'");
    EXPECT_TRUE(f.SelectionFormula().startsWith(u'(' + lots + QStringLiteral(") and (")));
    f.cmdReport->click();
    EXPECT_EQ(PreviewLots(), QStringList({ "12'A", "12" })); // party wise: AMBICA MILLS first

    // "&Not Selected" after choosing leaves the same lots out.
    QTest::mouseClick(
        f.optNotSelected, Qt::LeftButton, {}, QPoint(8, f.optNotSelected->height() / 2)); // on its circle
    EXPECT_EQ(s.SelectionMode, QStringLiteral("NotSelected"));
    f.cmdReport->click();
    EXPECT_EQ(PreviewLots(), QStringList({ "120", "13", "14" }));

    // A new filter forgets them: the period alone.
    Filter(f, QStringLiteral("1"));
    EXPECT_EQ(s.SelectedItemCount, 0);
    EXPECT_TRUE(f.LotsChosen.isEmpty());
    // Without chosen lots there is no lot clause, and the formula opens directly with the period.
    EXPECT_TRUE(f.SelectionFormula().startsWith(
        QStringLiteral(" (") + DygIIFmt1LotRegisterInEntryReportQ + QStringLiteral("ChallanDate} in")));
    f.cmdReport->click();
    // AMBICA MILLS again comes first, and its "12'A" precedes "120" although it was entered after
    // it.
    EXPECT_EQ(PreviewLots(), QStringList({ "12'A", "120", "12", "13", "14" }));
}

TEST_F(LotInEntryReportTest, ReportsHandsTheEngineTheFormulasSortFieldsAndFile)
{
    frmDygIIFmt1LotRegisterInEntryReport& f = Open();
    f.dbcParty->SetText(QStringLiteral("SHAH FABRICS"));
    QTest::mouseClick(
        f.optDateWise, Qt::LeftButton, {}, QPoint(8, f.optDateWise->height() / 2)); // on its circle
    f.cmdReport->click();
    const ReportControl& c = f.Runner.Control;
    EXPECT_EQ(c.Formula(0), QStringLiteral("Title='TEST COMPANY'"));
    EXPECT_EQ(c.Formula(1),
        QStringLiteral("SubHeader='SHAH FABRICS (Date - Wise) (From 01/04/2026 to 15/06/2026)'"));
    EXPECT_TRUE(c.ReportFileName.endsWith(QStringLiteral("RPTFILES/122.rpt")))
        << c.ReportFileName.toStdString();
    // The formula needs year, month, day, while the heading above shows the same period as
    // day/month/year.
    EXPECT_EQ(c.SelectionFormula,
        u'(' + DygIIFmt1LotRegisterInEntryReportQ + QStringLiteral("PartyName} = 'SHAH FABRICS') and (")
            + DygIIFmt1LotRegisterInEntryReportQ
            + QStringLiteral("ChallanDate} in Date (2026,04,01) to Date (2026,06,15))"));
    // Date leads and party follows, both ascending; the unused sort slots must be empty.
    EXPECT_EQ(c.SortField(0), u'+' + DygIIFmt1LotRegisterInEntryReportQ + QStringLiteral("ChallanDate}"));
    EXPECT_EQ(c.SortField(1), u'+' + DygIIFmt1LotRegisterInEntryReportQ + QStringLiteral("PartyName}"));
    for (int i = 2; i <= 5; ++i)
        EXPECT_TRUE(c.SortField(i).isEmpty()) << i;
    // Checked before PreviewLots, which destroys the preview.
    ASSERT_EQ(ReportViewer::OpenPreviews().size(), 1);
    EXPECT_EQ(ReportViewer::OpenPreviews().front()->windowTitle(),
        QStringLiteral("Lot Register (In) Entry Reports ( ") + QFileInfo(c.ReportFileName).fileName()
            + QStringLiteral(" )"));
    EXPECT_EQ(PreviewLots(), QStringList({ "12", "13", "14" }));
}

TEST_F(LotInEntryReportTest, ToBeforeFromIsRefusedForTheReportAndTheGrid)
{
    frmDygIIFmt1LotRegisterInEntryReport& f = Open();
    // The day before the opening From date, so the period is wrong by the smallest step.
    ExpectToBeforeFromRefused(f, QDate(2026, 3, 31));
}

TEST_F(LotInEntryReportTest, APartyOutsideTheListCannotLeaveItsBox)
{
    frmDygIIFmt1LotRegisterInEntryReport& f = Open();
    f.dbcParty->setFocus();
    // The start of a listed name is not enough; the whole name has to match.
    f.dbcParty->SetText(QStringLiteral("SHAH"));
    QTest::keyClick(f.dbcParty, Qt::Key_Tab);
    EXPECT_EQ(dialogs->Texts(), QStringList { "Invalid Party..." });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
    EXPECT_TRUE(f.dbcParty->hasFocus());
}

TEST_F(LotInEntryReportTest, EditingEntryOpensAChallanOfTheListInTheInEntry)
{
    frmDygIIFmt1LotRegisterInEntryReport& f = Open();
    f.dbcParty->SetText(QStringLiteral("SHAH FABRICS"));
    QTest::mouseClick(
        f.optLotNoWise, Qt::LeftButton, {}, QPoint(8, f.optLotNoWise->height() / 2)); // on its circle
    Choose(f, QStringLiteral("14")); // the grid ignores the lots chosen
    f.cmdOnline->click();
    QApplication::processEvents();
    ASSERT_TRUE(Forms::IsLoaded<frmOnLine>());
    frmOnLine& g = Forms::Get<frmOnLine>();
    EXPECT_EQ(g.Mode(), QStringLiteral("DygIIFmt1LotRegisterInEntryReports"));
    EXPECT_EQ(g.MSHFlexGrid1->TextMatrix(0, 7), QStringLiteral("Pics"));
    EXPECT_EQ(GridColumn(g, 6), QStringList({ "12", "13", "14" }));
    // One grid row per lot, so challan 1 fills rows 1 and 2 and challan 3 is on row 3, the row
    // opened below.
    EXPECT_EQ(GridColumn(g, 1), QStringList({ "1", "1", "3" }));
    EXPECT_EQ(GridColumn(g, 3), QStringList({ "05/04/2026", "05/04/2026", "20/05/2026" }));

    g.MSHFlexGrid1->SetCurrentCell(3, 1);
    QTest::keyClick(g.MSHFlexGrid1, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(Forms::IsLoaded<frmDygIIFmt1LotRegisterInEntry>());
    auto& entry = Forms::Get<frmDygIIFmt1LotRegisterInEntry>();
    EXPECT_TRUE(entry.isVisible());
    EXPECT_EQ(entry.txtSrNo->text(), QStringLiteral("3"));
    EXPECT_EQ(entry.txtChallanNo->text(), QStringLiteral("503"));

    // A challan deleted by another workstation since the grid was listed.
    Db().Execute(QStringLiteral("DELETE FROM tbl_DygIIFmt1LotRegInTrn WHERE SrNo = 1"));
    Db().Execute(QStringLiteral("DELETE FROM tbl_DygIIFmt1LotRegInMan WHERE SrNo = 1"));
    // The grid has not been listed again yet, so row 1 still shows the deleted challan.
    g.MSHFlexGrid1->SetCurrentCell(1, 1);
    dialogs->Clear();
    QTest::keyClick(g.MSHFlexGrid1, Qt::Key_Return);
    EXPECT_EQ(dialogs->Texts(), QStringList { "This SrNo. Does Not Exists..." });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Lot Register (In-Coming) Entry"));
    // The failed search leaves the entry window on the challan it had.
    EXPECT_EQ(entry.txtSrNo->text(), QStringLiteral("3"));

    // Back on the grid, the deleted challan's lines are gone.
    Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FrameOf(&g)));
    QApplication::processEvents();
    EXPECT_EQ(GridColumn(g, 6), QStringList { "14" });
}

} // namespace
