/*
 * Tests the window that previews a history, profit and loss or stock report for one lot, or for
 * all lots, over a period. The selection formula is checked as text, and the reports through the
 * text of their preview, from which PreviewRounds picks out lot and palti. Open previews are
 * shared by the whole program, so they are deleted before and after each test and as soon as they
 * are read. One left over would make the next reading return "no preview".
 */
#include "lotregister/frmLotHistoryReport.h"
#include "ReportCaseRows.h"
#include "TestFolders.h"

#include "TestFixtures.h"
#include "Waits.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"
#include "report/ReportViewer.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using Type = LotHistoryReport::Type;

class LotHistoryReportTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Previews another test left open would hide this test's one.
        for (ReportViewer* v : ReportViewer::OpenPreviews())
            delete v;
        // Lot 12 in two rounds with every kind of event, lots 120 and 12A beside it, lot 15 in May.
        Db().ExecScript(
            ReportCases::Rows(TestDataFolder() + QStringLiteral("/reports/183/lot-12-in-april.sql")));
    }
    void TearDown() override
    {
        // A preview that a failed check left behind goes here, ahead of the base class's clean-up.
        for (ReportViewer* v : ReportViewer::OpenPreviews())
            delete v;
        CompanyTest::TearDown();
    }
    frmLotHistoryReport& Open()
    {
        auto& f = Forms::Get<frmLotHistoryReport>();
        ShowChild(&f);
        QApplication::processEvents();
        // Its user waits for the window system to give it the keys.
        EXPECT_TRUE(Wait::Active(&f));
        return f;
    }
    // The rounds the previewed report shows ("12/1" for lot 12, palti 1), then closes it.
    static QStringList PreviewRounds()
    {
        QStringList rounds;
        const QList<ReportViewer*> open = ReportViewer::OpenPreviews();
        // None, several, or one without pages all give the same marker, which matches no expected
        // list. Nothing is deleted on this path; TearDown does that.
        if (open.size() != 1 || !open.front()->Pages())
            return { QStringLiteral("no preview") };
        for (const QString& line : open.front()->Pages()->ToText().split(u'\n')) {
            // The prefix is 30 characters long, which mid(30) skips. "group header Round: Lot No.
            // : 12   Palti : 1 | ..." becomes "12   Palti : 1" after the cut at " | ", then the
            // parts 12 and 1, and so "12/1". value() gives an empty string for a missing part
            // instead of failing.
            if (line.startsWith(QStringLiteral("group header Round: Lot No. : "))) {
                const QStringList p
                    = line.mid(30).split(QStringLiteral(" | ")).value(0).split(QStringLiteral("   Palti : "));
                rounds << p.value(0) + u'/' + p.value(1);
            } else if (line.startsWith(QStringLiteral("detail: "))) {
                // The profit and the stock report have a line per round; the history's start with a date.
                const QStringList cells = line.mid(8).split(QStringLiteral(" | "));
                // A slash in the first cell marks a date and the line is passed over. Lot numbers
                // in the test rows must therefore have no slash.
                if (!cells.value(0).contains(u'/'))
                    rounds << cells.value(0) + u'/' + cells.value(1);
            }
        }
        // The next click's preview has to be the only one open for the count above to hold.
        delete open.front();
        return rounds;
    }
};

TEST_F(LotHistoryReportTest, TheChosenLotAloneOrEveryLotOfThePeriod)
{
    const QDate from(2026, 4, 1), to(2026, 4, 30);
    // The formula has the same shape for all three types; only the query name in front of the
    // fields changes.
    for (Type t : { Type::History, Type::ProfitLoss, Type::Stock }) {
        const QString q = LotHistoryReport::Query(t);
        EXPECT_EQ(LotHistoryReport::Selection(t, QStringLiteral("12"), from, to),
            u'{' + q + QStringLiteral(".LotNo} = '12' and ({") + q
                + QStringLiteral(".ChallanDate} in Date (2026,04,01) to Date (2026,04,30))"));
        // Without a lot the first condition is left out whole, rather than comparing the lot with
        // an empty string.
        EXPECT_EQ(LotHistoryReport::Selection(t, QString(), from, to),
            QStringLiteral("({") + q
                + QStringLiteral(".ChallanDate} in Date (2026,04,01) to Date (2026,04,30))"));
    }
    // The quote in O'12 is doubled so that it does not end the text in the formula. The first 44
    // characters reach just into the period's condition, which shows that the lot's own is closed
    // properly.
    EXPECT_EQ(LotHistoryReport::Selection(Type::Stock, QStringLiteral("O'12"), from, to).left(44),
        QStringLiteral("{qry_LotStockReport.LotNo} = 'O''12' and ({q"));
}

TEST_F(LotHistoryReportTest, OpensOnTheHistoryWithTheLotsOfTheHistoryQuery)
{
    auto& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Lot History Report"));
    EXPECT_TRUE(f.optHistory->isChecked());
    EXPECT_EQ(f.dtFrom->Value(), QDate(2026, 4, 1));
    EXPECT_EQ(f.dtTo->Value(), QDate(2026, 6, 15));
    // The lots are in text order: 120 comes before 12A because a digit sorts before a letter, and
    // 15 follows everything that begins with 12.
    EXPECT_EQ(f.dbcPartyLot->List(), QStringList({ "12", "120", "12A", "15" }));
    // The lots of the history query itself.
    QStringList history;
    Statement st
        = Db().Query(QStringLiteral("SELECT DISTINCT LotNo FROM qry_LotHistoryReports ORDER BY LotNo"));
    while (st.Step())
        history << st.Column(0).ToText();
    EXPECT_EQ(f.dbcPartyLot->List(), history);
    // Opening the form also switches the program's shared message separator to the one for
    // reports.
    EXPECT_EQ(State().MessageSeparator, Separators::Report);
}

TEST_F(LotHistoryReportTest, EachTypeReportsTheChosenLotOnlyAndWithoutOneEveryLotOfThePeriod)
{
    auto& f = Open();
    // Ending the period on 30 April drops lot 15, whose rows are in May, from the reports but not
    // from the list of lots.
    f.dtTo->SetValue(QDate(2026, 4, 30));
    struct Case {
        QRadioButton* Option;
        const char* File;
    } cases[] = { { f.optHistory, "RPTFILES/183.rpt" }, { f.optProfitLoss, "RPTFILES/184.rpt" },
        { f.OptStock, "RPTFILES/207.rpt" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        QTest::mouseClick(c.Option, Qt::LeftButton, {}, QPoint(8, c.Option->height() / 2)); // on its circle
        // The list stays the history's whatever the type.
        EXPECT_EQ(f.dbcPartyLot->List(), QStringList({ "12", "120", "12A", "15" }));
        f.dbcPartyLot->SetText(QStringLiteral("12"));
        f.cmdReport->click();
        // Only the end of the path is compared, so the folder in front of it does not matter.
        EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QString::fromLatin1(c.File)));
        EXPECT_EQ(f.Runner.Control.Formula(0), QStringLiteral("Title='TEST COMPANY'"));
        // Lots 120 and 12A begin with 12 as well and must not appear: the lot is matched whole.
        EXPECT_EQ(PreviewRounds(), QStringList { "12/1" });
        f.dbcPartyLot->SetText(QString());
        f.cmdReport->click();
        EXPECT_EQ(PreviewRounds(), QStringList({ "12/1", "120/1", "12A/1" }));
    }
}

TEST_F(LotHistoryReportTest, ALotOutsideTheListAndToBeforeFromAreRefused)
{
    auto& f = Open();
    f.dbcPartyLot->setFocus();
    // All four lots begin with "1" but none is called that, so a partial entry is refused. Tab
    // makes the box lose the focus, which sets off the check.
    f.dbcPartyLot->SetText(QStringLiteral("1"));
    QTest::keyClick(f.dbcPartyLot, Qt::Key_Tab);
    EXPECT_EQ(dialogs->Texts(), QStringList { "Invalid Entry..." });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
    EXPECT_TRUE(f.dbcPartyLot->hasFocus());

    dialogs->Clear();
    f.dbcPartyLot->SetText(QString());
    // The from date is still 1 April, so 1 March lies before it. With the lot emptied, which is
    // allowed, the refusal can only come from the dates.
    f.dtTo->SetValue(QDate(2026, 3, 1));
    f.cmdReport->click();
    // Stops here on another count, since front() needs an entry to read.
    ASSERT_EQ(dialogs->Texts().size(), 1);
    EXPECT_TRUE(dialogs->Texts().front().startsWith(
        QStringLiteral("(To Date) cannot be Lesser than (From Date)...")));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
    EXPECT_TRUE(ReportViewer::OpenPreviews().isEmpty());
}

} // namespace
