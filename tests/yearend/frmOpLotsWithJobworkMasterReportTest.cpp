/*
 * Drives the report window for opening mill lots, as a printed report and as an editable list. Two
 * challans are put straight into the tables; the window's date range, particular and sort order
 * then decide what its two buttons show. Report leaves its settings in a report control, where the
 * tests read the formulas, sort fields and selection, and opens a preview. Online opens a grid of
 * the same lines, from which Return on a row leads to the entry window. Previews and the grid
 * outlive the click, so the tests clear them away between runs.
 */
#include "yearend/frmOpLotsWithJobworkMasterReport.h"

#include "YearEndWindowTest.h"
#include "books/RegisterBooksWindows.h"
#include "books/frmOnLine.h"
#include "db/ProgramState.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "report/ReportViewer.h"
#include "yearend/frmOpLotsWithJobworkMaster.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>

namespace {

class MillLotsReportTest : public YearEndWindowTest {
protected:
    void SetUp() override
    {
        YearEndWindowTest::SetUp();
        // The two challans differ where the lists and sorts need it. Serial 1 has no weaver and an
        // empty OurLotNo, so both lists must leave it out. Numbers 12 and 9 with their padded
        // forms 0012 and 0009 show the order: 9 comes first, while plain text order would put 12
        // first. The doubled quote in D''Souza is SQL for a single one.
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (101, 'SHREE MILLS', 'CASH'), "
            "(102, 'D''Souza Mills', 'CASH'), (103, 'RAM WEAVER', 'CASH');"
            "INSERT INTO tbl_ItemMaster (Code, Name) VALUES (1, 'GREY');"
            "INSERT INTO tbl_ClothTdgOpLotWMMstMan (SrNo, ChallanNo, EffectiveChallanNo, ChallanDate, "
            "MillCode, "
            "WeaverCode, ItemCode) VALUES (1, '12', '0012', '2026-04-10', 101, NULL, 1), "
            "(2, '9', '0009', '2026-05-02', 102, 103, 1);"
            "INSERT INTO tbl_ClothTdgOpLotWMMstTrn (SrNo, RowNo, TakaNo, TotGreyMtrs, OurLotNo, MillLotNo) "
            "VALUES "
            "(1, 1, '1', 100, '', 'SM-1'), (2, 1, '7', 80, 'OL-9', 'DS-1');"));
    }
    void TearDown() override
    {
        // Goes before the base teardown, so that no preview is left over to upset the preview
        // counts of a later test.
        ClosePreviews();
        YearEndWindowTest::TearDown();
    }
    static void ClosePreviews()
    {
        // Deleting removes the preview at once, whereas closing a widget may merely hide it.
        for (ReportViewer* v : ReportViewer::OpenPreviews())
            delete v;
    }
    frmOpLotsWithJobworkMasterReport& Show()
    {
        frmOpLotsWithJobworkMasterReport& w = Forms::Get<frmOpLotsWithJobworkMasterReport>();
        ShowChild(&w);
        QApplication::processEvents();
        return w;
    }
    static QString Field(const char* column)
    {
        // Builds a field name as Crystal formulas write it: "MillName" becomes
        // {qry_ClothTdgOpLotsWithMillMstReport.MillName}.
        return QStringLiteral("{qry_ClothTdgOpLotsWithMillMstReport.") + QString::fromLatin1(column) + u'}';
    }
};

// The dates start as the open company's year, 01/04/2026 to 31/03/2027, and the particular starts
// as the mill.
TEST_F(MillLotsReportTest, OpensOnTheYearAndEveryMill)
{
    frmOpLotsWithJobworkMasterReport& f = Show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Opening Mills Lots Master Report"));
    EXPECT_EQ(f.dtFrom->Value(), QDate(2026, 4, 1));
    EXPECT_EQ(f.dtTo->Value(), QDate(2027, 3, 31));
    EXPECT_TRUE(f.optChallanDateWise->isChecked());
    EXPECT_TRUE(f.optAllParticularMill->isChecked());
    // RAM WEAVER is an account too but is no challan's mill, so the list must come from the lots
    // and not from the whole account master.
    EXPECT_EQ(f.dbcCombo1->List(), (QStringList { "D'Souza Mills", "SHREE MILLS" }));
    // Another particular empties the text; the weaver and our lot lists leave out empty values.
    f.dbcCombo1->SetText(QStringLiteral("SHREE MILLS"));
    const struct {
        QRadioButton* Option;
        QStringList List;
    } lists[] = { { f.optAllParticularWeaver, { "RAM WEAVER" } }, { f.optAllParticularOurLotNo, { "OL-9" } },
        { f.optAllParticularChallanNo, { "9", "12" } }, { f.optAllParticularMillLotNo, { "DS-1", "SM-1" } } };
    for (const auto& l : lists) {
        l.Option->setChecked(true);
        EXPECT_EQ(f.dbcCombo1->Text(), QString());
        EXPECT_EQ(f.dbcCombo1->List(), l.List) << l.Option->objectName().toStdString();
    }
}

// Runs two orders one after the other on the same control, because sort fields set by the first
// run could otherwise stay behind and sort the second.
TEST_F(MillLotsReportTest, EachOrderSortsItsOwnFieldsOnly)
{
    frmOpLotsWithJobworkMasterReport& f = Show();
    // A reference, so the checks after the second click see that run's settings.
    const ReportControl& c = f.CrystalReport1.Control;
    f.optOurLotNoWise->setChecked(true);
    Click(f.cmdReport);
    EXPECT_TRUE(c.ReportFileName.endsWith(QStringLiteral("55M.rpt"))) << c.ReportFileName.toStdString();
    EXPECT_EQ(
        c.Formula(1), QStringLiteral("SubHeader=' (From 01/04/2026 to 31/03/2027)  (Our Lot No. - Wise)'"));
    // The leading + asks for ascending order.
    EXPECT_EQ(c.SortField(0), u'+' + Field("OurLotNo"));
    EXPECT_EQ(c.SortField(1), u'+' + Field("ChallanDate"));
    EXPECT_TRUE(c.SortField(6).isEmpty()); // emptied after the run
    ASSERT_EQ(ReportViewer::OpenPreviews().size(), 1);
    ClosePreviews();
    // One mill, mill-wise: its own six fields, nothing of the first order's seventh.
    f.optMillWise->setChecked(true);
    // Set before the text, since changing the particular empties the combo.
    f.optAllParticularMill->setChecked(true);
    f.dbcCombo1->SetText(QStringLiteral("D'Souza Mills"));
    Click(f.cmdReport);
    EXPECT_EQ(c.SortField(0), u'+' + Field("MillName"));
    EXPECT_EQ(c.Formula(1),
        QStringLiteral("SubHeader='D''Souza Mills (From 01/04/2026 to 31/03/2027)  (Mill - Wise)'"));
    // The selection joins the mill and the period with "and". The quote in the name is doubled, as
    // it stands inside a quoted string of the formula; a single one would end the string early.
    EXPECT_EQ(c.SelectionFormula,
        QStringLiteral("(") + Field("MillName") + QStringLiteral(" = 'D''Souza Mills') and (")
            + Field("ChallanDate") + QStringLiteral(" in Date (2026,04,01) to Date (2027,03,31))"));
    // Slots 2 to 6 must read empty after the run, so nothing is handed on to the next order.
    for (int i = 2; i <= 6; ++i)
        EXPECT_TRUE(c.SortField(i).isEmpty()) << i;
}

TEST_F(MillLotsReportTest, ReversedDatesAreRefusedForBothButtons)
{
    frmOpLotsWithJobworkMasterReport& f = Show();
    // 01/03/2026 lies before the From date of 01/04/2026 that the window opened with.
    f.dtTo->SetValue(QDate(2026, 3, 1));
    for (QPushButton* b : { f.cmdReport, f.cmdOnline }) {
        dialogs->Clear();
        Click(b);
        EXPECT_EQ(dialogs->Texts(),
            QStringList { QStringLiteral("(To Date) cannot be Lesser than (From Date)...\r\n\r") });
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
    }
    EXPECT_TRUE(ReportViewer::OpenPreviews().isEmpty());
}

// Follows a line from the report window to the grid and on to its entry, first with both challans
// and then with one mill's.
TEST_F(MillLotsReportTest, OnlineEditingListsTheLinesAndOpensTheirEntry)
{
    // The grid window comes from the books area, which the fixture does not register.
    RegisterBooksWindows();
    frmOpLotsWithJobworkMasterReport& f = Show();
    auto column = [](const frmOnLine& g, int c) {
        QStringList out;
        // Row 0 holds the headings, so the lines start at 1. The result keeps their order from top
        // to bottom, which is how the sorting is checked.
        for (int r = 1; r < g.MSHFlexGrid1->Rows(); ++r)
            out << g.MSHFlexGrid1->TextMatrix(r, c);
        return out;
    };
    // Every line of the period in the chosen order, then one mill's ("D'Souza" bound, not spliced).
    f.optMillWise->setChecked(true);
    Click(f.cmdOnline);
    QApplication::processEvents();
    ASSERT_TRUE(Forms::IsLoaded<frmOnLine>());
    frmOnLine& g = Forms::Get<frmOnLine>();
    EXPECT_EQ(g.Mode(), QStringLiteral("ClothTdgOpLotsWithMillMstReport"));
    // In mill order D'Souza comes before SHREE, so serial 2 leads although its date is later than
    // that of serial 1.
    EXPECT_EQ(column(g, 1), (QStringList { "2", "1" }));
    EXPECT_EQ(column(g, 3), (QStringList { "02/05/2026", "10/04/2026" }));
    // Challan 1 has no weaver; its line must still be listed, with the cell empty.
    EXPECT_EQ(column(g, 5), (QStringList { "RAM WEAVER", "" }));
    EXPECT_EQ(column(g, 8), (QStringList { "DS-1", "SM-1" }));
    EXPECT_EQ(column(g, 9), (QStringList { "80.00", "100.00" }));
    // Unloaded so that the grid read next is the one made for the second request.
    Forms::Unload(&g);

    f.dbcCombo1->SetText(QStringLiteral("D'Souza Mills"));
    // The period now starts after 10/04/2026, so challan 1 falls outside it as well as belonging
    // to another mill.
    f.dtFrom->SetValue(QDate(2026, 5, 1));
    Click(f.cmdOnline);
    QApplication::processEvents();
    frmOnLine& one = Forms::Get<frmOnLine>();
    EXPECT_EQ(column(one, 4), QStringList { "D'Souza Mills" });

    // A chosen row opens its entry at that serial, once its new entry is let go.
    dialogs->Answer(MsgResult::Yes);
    one.MSHFlexGrid1->SetCurrentCell(1, 1);
    QTest::keyClick(one.MSHFlexGrid1, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(Forms::IsLoaded<frmOpLotsWithJobworkMaster>());
    auto& entry = Forms::Get<frmOpLotsWithJobworkMaster>();
    EXPECT_TRUE(entry.isVisible());
    // Row 1 of the filtered grid is serial 2, so the entry is found by the serial in the line and
    // not by the row's position.
    EXPECT_EQ(entry.txtSrNo->text(), QStringLiteral("2"));
    EXPECT_EQ(entry.txtChallanNo->text(), QStringLiteral("9"));
}

} // namespace
