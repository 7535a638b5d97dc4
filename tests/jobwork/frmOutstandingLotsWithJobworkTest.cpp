#include "jobwork/frmOutstandingLotsWithJobwork.h"

#include "ReportCaseRows.h"
#include "ShowActive.h"
#include "TabWalk.h"
#include "TestFixtures.h"
#include "TestFolders.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"
#include "report/ReportViewer.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class OutstandingLotsWindowTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        for (ReportViewer* v : ReportViewer::OpenPreviews())
            delete v;
        State().Company.CompanyToDate = QDate(2027, 3, 31);
        // Lots A (cleared) and B of RAJ EMBROIDERY, lot C of D'SOUZA PRINTS on two challans.
        Db().ExecScript(
            ReportCases::Rows(TestDataFolder() + QStringLiteral("/reports/165/sent-and-received.sql")));
    }
    void TearDown() override
    {
        for (ReportViewer* v : ReportViewer::OpenPreviews())
            delete v;
        CompanyTest::TearDown();
    }
    frmOutstandingLotsWithJobwork& Open()
    {
        auto& f = Forms::Get<frmOutstandingLotsWithJobwork>();
        ShowChild(&f);
        // A preview closed by the test before leaves no window active on a bare X server.
        ShowActive(f.window());
        QApplication::processEvents();
        return f;
    }
    // Leaves a list box for the next field by Tab, as a user does.
    static void Leave(DataCombo* box)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Tab);
    }
    QStringList TableLots()
    {
        QStringList out;
        Statement st = Db().Query(QStringLiteral(
            "SELECT SentChlNo || '/' || JobworkLotNo FROM temp.tbl_TempOutstandingLotsWithJobwork ORDER BY "
            "TempTableRowNo"));
        while (st.Step())
            out << st.Column(0).ToText();
        return out;
    }
};

TEST_F(OutstandingLotsWindowTest, OpensOnItsDefaults)
{
    frmOutstandingLotsWithJobwork& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Outstanding Jobworks Lots Report"));
    EXPECT_EQ(f.lblTitle->text(), QStringLiteral("Outstanding Jobwork Lots Report"));
    EXPECT_EQ(f.dtFrom->Value(), QDate(2000, 1, 1));
    EXPECT_EQ(f.dtTo->Value(), QDate(2027, 3, 31));
    for (QRadioButton* o : { f.optSentDate, f.optMillWise, f.optSummaryMill, f.optPending,
             f.optAllParticularMill, f.optAllParticularSentItem2 })
        EXPECT_TRUE(o->isChecked()) << o->objectName().toStdString();
    EXPECT_FALSE(f.cmdOnline->isEnabled());
    EXPECT_EQ(State().MessageSeparator, QStringLiteral("\r\n\r"));
    EXPECT_EQ(f.dbcCombo1->List(), (QStringList { "D'SOUZA PRINTS", "RAJ EMBROIDERY" }));
    EXPECT_EQ(f.dbcCombo2->List(), (QStringList { "GREY CAMBRIC", "GREY POPLIN" }));
    EXPECT_FALSE(f.dbcCombo2->isEnabled());
}

// The job-worker summary only in the job workers' order; the lists follow their options.
TEST_F(OutstandingLotsWindowTest, TheOptionsFollowEachOther)
{
    frmOutstandingLotsWithJobwork& f = Open();
    f.optSentDateWise->click();
    EXPECT_TRUE(f.optSummaryChallan->isChecked());
    EXPECT_FALSE(f.optSummaryMill->isEnabled());
    f.optMillWise->click();
    EXPECT_TRUE(f.optSummaryMill->isEnabled());
    EXPECT_TRUE(f.optSummaryChallan->isChecked());

    f.optAllParticularMillLotNo->click();
    EXPECT_EQ(f.dbcCombo1->List(), (QStringList { "A", "B", "C" }));
    // The second list waits for a listed first value; emptying the first empties it.
    f.dbcCombo1->SetText(QStringLiteral("C"));
    EXPECT_TRUE(f.dbcCombo2->isEnabled());
    f.dbcCombo2->SetText(QStringLiteral("GREY POPLIN"));
    f.dbcCombo1->SetText(QString());
    EXPECT_FALSE(f.dbcCombo2->isEnabled());
    EXPECT_EQ(f.dbcCombo2->Text(), QString());

    // An unlisted first value is refused when the box is left.
    f.dbcCombo1->SetText(QStringLiteral("Z"));
    Leave(f.dbcCombo1);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Invalid Entry..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
    EXPECT_FALSE(f.dbcCombo2->isEnabled());
}

TEST_F(OutstandingLotsWindowTest, TheReportFillsTheTableAndPreviews)
{
    frmOutstandingLotsWithJobwork& f = Open();
    f.dbcCombo1->SetText(QStringLiteral("D'SOUZA PRINTS"));
    f.optDetailed->click();
    f.cmdReport->click();
    EXPECT_EQ(TableLots(), (QStringList { "S2/C", "S3/C" }));
    ASSERT_EQ(ReportViewer::OpenPreviews().size(), 1);
    ReportViewer* v = ReportViewer::OpenPreviews().front();
    EXPECT_TRUE(v->windowTitle().startsWith(QStringLiteral("Outstanding Jobworks Lots Report ( ")));
    EXPECT_TRUE(v->windowTitle().endsWith(QStringLiteral("165.rpt )")));
    EXPECT_EQ(f.Runner.Control.Formula(1),
        QStringLiteral(
            "SubHeader='(D''SOUZA PRINTS) (From 01/01/2000 to 31/03/2027) (JobworkWise) (SentDate) "
            "(Pending)'"));
    delete v;

    // Nothing chosen: an empty table, the report still opens.
    f.optCleared->click();
    f.dtTo->SetValue(QDate(2000, 1, 2));
    f.cmdReport->click();
    EXPECT_EQ(TableLots(), QStringList());
    EXPECT_EQ(ReportViewer::OpenPreviews().size(), 1);

    // To before From: the message, nothing written.
    f.dtFrom->SetValue(QDate(2026, 6, 1));
    f.cmdReport->click();
    EXPECT_EQ(
        dialogs->LastMessage().Text, QStringLiteral("(To Date) cannot be Lesser than (From Date)...\r\n\r"));
}

// Alt+R presses Reports; "Recei&ved Date" has a key of its own.
TEST_F(OutstandingLotsWindowTest, AltRPressesReports)
{
    frmOutstandingLotsWithJobwork& f = Open();
    f.dtFrom->Editor()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
    WaitForAccessKeyClicks();
    EXPECT_TRUE(f.optRecdDate->isChecked());
    f.optSentDate->setChecked(true);
    f.dtFrom->Editor()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    WaitForAccessKeyClicks();
    EXPECT_EQ(ReportViewer::OpenPreviews().size(), 1);
    EXPECT_TRUE(f.optSentDate->isChecked());
}

// Enter walks the dates and the first particular to Reports while the second is unusable, and
// into the second once the first holds a listed value.
TEST_F(OutstandingLotsWindowTest, EnterWalksThePeriodAndParticularsToReports)
{
    frmOutstandingLotsWithJobwork& f = Open();
    f.dtFrom->Editor()->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.cmdReport);

    f.dbcCombo1->setFocus();
    f.dbcCombo1->SetText(QStringLiteral("RAJ EMBROIDERY"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(
        f.dbcCombo2->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == f.dbcCombo2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.cmdReport);
}

// Tab passes each frame of options once, landing on its chosen option, Shift+Tab comes back to
// it, and the arrows choose within the frame.
TEST_F(OutstandingLotsWindowTest, EachFrameOfOptionsIsOneTabStopAtItsChoice)
{
    frmOutstandingLotsWithJobwork& f = Open();
    f.optRecdDate->click();
    f.optOurLotNoWise->click();
    f.optCleared->click();
    f.optRecdDate->setFocus();
    EXPECT_EQ(TabWalk(QStringLiteral("cmdExit")),
        "FrameDate dtFrom dtTo FrameSorting FrameType FrameLots FrameParticular dbcCombo1 FrameParticular2 "
        "cmdReport cmdExit");
    f.dtFrom->Editor()->setFocus();
    QTest::keyClick(f.dtFrom->Editor(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.optRecdDate);
    QTest::keyClick(f.optRecdDate, Qt::Key_Left);
    EXPECT_TRUE(f.optSentDate->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), f.optSentDate);
}

// The sub-header is built back to front; the report file follows the order and type.
TEST(OutstandingLotsReport, SubHeaderAndReportFile)
{
    OutstandingLotsFill::Options o;
    o.From = QDate(2026, 4, 1);
    o.To = QDate(2027, 3, 31);
    o.FirstValue = QStringLiteral("RAJ EMBROIDERY");
    EXPECT_EQ(OutstandingLotsFill::SubHeader(o),
        QStringLiteral(
            "(RAJ EMBROIDERY) (From 01/04/2026 to 31/03/2027) (JobworkWise) (SentDate) (Pending)"));
    o.SecondValue = QStringLiteral("GREY POPLIN");
    o.Order = OutstandingLotsFill::Sorting::OurLotWise;
    o.Basis = OutstandingLotsFill::DateBasis::Received;
    o.State = OutstandingLotsFill::Lots::Both;
    EXPECT_EQ(OutstandingLotsFill::SubHeader(o),
        QStringLiteral("(RAJ EMBROIDERY) (GREY POPLIN) (From 01/04/2026 to 31/03/2027) (OurLotNoWise) "
                       "(RecdDate) (Both)"));

    using S = OutstandingLotsFill::Sorting;
    using T = OutstandingLotsFill::ReportType;
    const std::pair<S, const char*> files[] = { { S::DateWise, "161 162" }, { S::JobworkLotWise, "163 164" },
        { S::JobworkWise, "165 166 167" }, { S::OurLotWise, "168 169" } };
    for (const auto& [order, expected] : files) {
        QStringList got { OutstandingLotsFill::ReportFile(order, T::Detailed),
            OutstandingLotsFill::ReportFile(order, T::SummaryChallan) };
        if (order == S::JobworkWise)
            got << OutstandingLotsFill::ReportFile(order, T::SummaryJobwork);
        EXPECT_EQ(got.join(u' ').remove(QStringLiteral(".rpt")), QString::fromLatin1(expected));
    }
}

} // namespace
