/*
 * Runs the item issue and item return report windows through one set of parameterised tests, so
 * both must behave alike except for what a small table of differences names. Each test starts from
 * the same seeded movements, saved in the direction of the window under test. It then opens the
 * window, sets dates, options and item, and starts a report. What was asked for is read from the
 * report control (file, formulas, selection) and what came out is read from the preview text.
 * Previews are closed after reading, so that the next report is judged on its own output.
 */
#include "stores/frmItemIssueMachine.h"
#include "stores/frmItemIssueMachineReports.h"
#include "stores/frmItemReturnMachine.h"
#include "stores/frmItemReturnMachineReports.h"

#include "StoresWindowTest.h"
#include "TabWalk.h"
#include "common/MasterFormProtocol.h"
#include "db/ProgramState.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/Twips.h"

#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QRadioButton>

namespace {

using namespace StoresTestData;
using MachineReportsKind = MachineMovement::Kind;

// What tells the two report windows apart.
struct MachineReportsTwin {
    const char* Window;
    const char* Caption;
    const char* Entry;
    // Prefix of the report fields: Field("Date") gives {qry_ItemIssueMachine.Date} for the issue
    // window.
    const char* Query;
    MachineReportsKind Direction;
    int FirstFile; // date-wise detailed; then date-wise summary, item-wise detailed, item-wise summary
};

// Each window owns four consecutive report files, 193 to 196 for issue and 197 to 200 for return,
// so a wrong direction shows up as a wrong file number.
const MachineReportsTwin MachineReportsTwins[] = {
    { "frmItemIssueMachineReports", "Item Issue to Machine Reports", "frmItemIssueMachine",
        "qry_ItemIssueMachine", MachineReportsKind::Issue, 193 },
    { "frmItemReturnMachineReports", "Item Return From Machine Reports", "frmItemReturnMachine",
        "qry_ItemReturnMachine", MachineReportsKind::Return, 197 },
};

// The apostrophe is the point of this name: inside the quoted formulas it has to be doubled, or it
// would end the text early.
const QString DSouza = QStringLiteral("D'Souza Thread");

class MachineReportsWindowTest : public StoresWindowTest,
                                 public ::testing::WithParamInterface<MachineReportsTwin> {
protected:
    void SetUp() override
    {
        StoresWindowTest::SetUp();
        Db().Execute(QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name) VALUES (3, ?)"), DSouza);
        // Three movements in the year and one after it; none in the other table.
        const struct {
            // The dates carry the expectations below. YARN moves first though it is last by name,
            // which tells date order from name order. The row of 2 April 2027 lies two days past
            // the year's end, so it is printed only when a test moves the To date beyond it.
            QDate Date;
            int64_t Item;
        } rows[] = { { QDate(2026, 4, 5), Yarn }, { QDate(2026, 5, 10), 3 }, { QDate(2026, 5, 10), Dye },
            { QDate(2027, 4, 2), Yarn } };
        for (const auto& r : rows) {
            MachineMovement m(T().Direction);
            m.Date = r.Date;
            m.ItemCode = QString::number(r.Item);
            m.Pcs = QStringLiteral("1");
            m.Qty = QStringLiteral("0.5");
            m.SaveNew(Db());
        }
    }
    static const MachineReportsTwin& T() { return GetParam(); }
    static QString Field(const char* column)
    {
        return u'{' + QString::fromLatin1(T().Query) + u'.' + column + u'}';
    }
    MachineReportsForm& Open()
    {
        auto* w = qobject_cast<MachineReportsForm*>(Forms::GetByName(QString::fromLatin1(T().Window)));
        // ASSERT_NE returns without a value, so it cannot be used in a function that returns a
        // reference.
        EXPECT_NE(w, nullptr);
        ShowChild(w);
        CentreInMainWindow(w);
        QApplication::processEvents();
        return *w;
    }
    static void Choose(QRadioButton* option)
    {
        // A radio button takes clicks only on its circle and text, so the middle of a wide one
        // could miss.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2)); // on its circle
    }
    // The first column of every line the preview prints, and the preview closed.
    static QStringList PreviewLines(const QString& band)
    {
        // The band name and the two characters ": " are cut off: "group footer Item: DYE | 1 |
        // 0.500" yields "DYE | 1 | 0.500". The text has to be read before the previews are closed.
        QStringList lines;
        for (const QString& line : PreviewText().split(u'\n'))
            if (line.startsWith(band + QStringLiteral(": ")))
                lines << line.mid(band.size() + 2);
        ClosePreviews();
        return lines;
    }
};

// Opened: the year, date-wise, in summary, every item; Reports previews the whole year.
TEST_P(MachineReportsWindowTest, AFreshWindowRunsTheDateWiseSummaryOfTheYear)
{
    MachineReportsForm& f = Open();
    EXPECT_EQ(f.windowTitle(), QString::fromLatin1(T().Caption));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), QString::fromLatin1(T().Caption));
    EXPECT_EQ(f.dtFrom->Value(), QDate(2026, 4, 1));
    EXPECT_EQ(f.dtTo->Value(), QDate(2027, 3, 31));
    EXPECT_TRUE(f.optChallanDateWise->isChecked());
    EXPECT_TRUE(f.optSummary->isChecked());
    EXPECT_EQ(f.dbcCombo1->Text(), QString());
    EXPECT_EQ(f.dbcCombo1->List(), (QStringList { DSouza, "DYE", "YARN" }));
    EXPECT_EQ(State().MessageSeparator, QStringLiteral("\r\n\r"));

    // Sort fields are planted first so that the empty ones checked after the click prove the
    // report cleared them, not that they were never set.
    for (int i = 0; i <= 1; ++i)
        f.CrystalReport1.Control.SetSortField(i, Field("SrNo"));
    Click(f.cmdReport);
    const ReportControl& c = f.CrystalReport1.Control;
    EXPECT_TRUE(c.ReportFileName.endsWith(QStringLiteral("RPTFILES/%1.rpt").arg(T().FirstFile + 1)))
        << c.ReportFileName.toStdString();
    EXPECT_EQ(c.Formula(0), QStringLiteral("Title='TEST COMPANY'"));
    EXPECT_EQ(c.Formula(1), QStringLiteral("SubHeader=' (From 01/04/2026 to 31/03/2027)   '"));
    // The bracket opened here is closed by the last one of the literal. Dates are year first in
    // the selection but day first in the sub-header.
    EXPECT_EQ(c.SelectionFormula,
        u'(' + Field("Date") + QStringLiteral(" in Date (2026,04,01) to Date (2027,03,31))"));
    EXPECT_TRUE(c.SortField(0).isEmpty());
    EXPECT_TRUE(c.SortField(1).isEmpty());
    ASSERT_EQ(ReportViewer::OpenPreviews().size(), 1);
    EXPECT_EQ(ReportViewer::OpenPreviews().front()->windowTitle(),
        QString::fromLatin1(T().Caption) + QStringLiteral(" ( ") + QFileInfo(c.ReportFileName).fileName()
            + QStringLiteral(" )"));
    // YARN counts 1 although it has two movements, because the second falls after 31/03/2027.
    EXPECT_EQ(PreviewLines(QStringLiteral("group footer Item")),
        (QStringList { "YARN | 1 | 0.500", "D'Souza Thread | 1 | 0.500", "DYE | 1 | 0.500" }));
}

// Every sorting and type with and without an item: the file, the sub-header's ending and the
// selection; an item whose name holds a quote selects its own rows.
TEST_P(MachineReportsWindowTest, EveryOptionPairHandsItsFileSubHeaderAndSelection)
{
    MachineReportsForm& f = Open();
    const struct {
        QRadioButton* Sorting;
        QRadioButton* Type;
        int File;
        const char* Ending;
    } pairs[] = {
        { f.optChallanDateWise, f.optDetailed, 0, ")   '" },
        { f.optChallanDateWise, f.optSummary, 1, ")   '" },
        { f.optItemWise, f.optDetailed, 2, ")  (Item - Wise)'" },
        { f.optItemWise, f.optSummary, 3, ")  (Item - Wise)'" },
    };
    const QString period = Field("Date") + QStringLiteral(" in Date (2026,04,01) to Date (2027,03,31))");
    const ReportControl& c = f.CrystalReport1.Control;
    for (const auto& p : pairs) {
        // The same window serves all eight runs, so the empty item also checks that the name left
        // by the previous pair is gone from the sub-header and the selection.
        for (const QString& item : { QString(), DSouza }) {
            SCOPED_TRACE(QString(p.Sorting->text() + u' ' + p.Type->text() + u' ' + item).toStdString());
            Choose(p.Sorting);
            Choose(p.Type);
            f.dbcCombo1->SetText(item);
            Click(f.cmdReport);
            EXPECT_TRUE(
                c.ReportFileName.endsWith(QStringLiteral("RPTFILES/%1.rpt").arg(T().FirstFile + p.File)))
                << c.ReportFileName.toStdString();
            // The name is copied before its quotes are doubled, since replace() changes the string
            // it is called on.
            EXPECT_EQ(c.Formula(1),
                QStringLiteral("SubHeader='") + QString(item).replace(u'\'', QStringLiteral("''"))
                    + QStringLiteral(" (From 01/04/2026 to 31/03/2027") + QString::fromLatin1(p.Ending));
            EXPECT_EQ(c.SelectionFormula,
                item.isEmpty() ? QString(u'(' + period)
                               : QString(u'(' + Field("ItemName")
                                   + QStringLiteral(" = 'D''Souza Thread') and (") + period));
            const QStringList lines = PreviewText().split(u'\n');
            // Counts detail lines and item footers alike, leaving out the total. The three
            // movements of the year are of three different items, so detailed and summary reports
            // both come to 3 rows, or 1 for a single item.
            const int rows = int(std::count_if(lines.begin(), lines.end(), [](const QString& l) {
                return l.startsWith(QStringLiteral("detail: "))
                    || (l.startsWith(QStringLiteral("group footer Item: "))
                        && !l.startsWith(QStringLiteral("group footer Item: Total")));
            }));
            EXPECT_EQ(rows, item.isEmpty() ? 3 : 1);
            EXPECT_EQ(PreviewText().contains(QStringLiteral("YARN")), item.isEmpty());
            ClosePreviews();
        }
    }
}

// The To date is first put one day before the From date of 01/04/2026, which must give the message
// and no preview. Moved to 31/12/2027, it takes in the fourth movement, and the detailed report
// shows each of the four on its own line.
TEST_P(MachineReportsWindowTest, ToBeforeFromRunsNothingAndDatesOutsideTheYearAreTaken)
{
    MachineReportsForm& f = Open();
    f.dtTo->SetValue(QDate(2026, 3, 31));
    Click(f.cmdReport);
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("(To Date) cannot be Lesser than (From Date)...\r\n\r") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    EXPECT_TRUE(ReportViewer::OpenPreviews().isEmpty());

    f.dtTo->SetValue(QDate(2027, 12, 31));
    Choose(f.optDetailed);
    Click(f.cmdReport);
    EXPECT_EQ(PreviewLines(QStringLiteral("detail")).size(), 4);
}

TEST_P(MachineReportsWindowTest, AnItemOutsideTheListIsRefused)
{
    MachineReportsForm& f = Open();
    // The box needs the focus first, because the check being tested runs when the focus leaves it;
    // the refusal then puts the focus back.
    f.dbcCombo1->setFocus();
    f.dbcCombo1->SetText(QStringLiteral("COTTON"));
    f.dtFrom->Editor()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Invalid Item Entry..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    EXPECT_TRUE(f.dbcCombo1->hasFocus());
    dialogs->Clear();
    // Called directly while the focus is still in the item box, so the one message recorded since
    // Clear() comes from the report's own check and not from leaving the box.
    f.Report();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Invalid Item Entry...") });
    EXPECT_TRUE(ReportViewer::OpenPreviews().isEmpty());
}

// The entry's Reports opens this window 150 twips up and left of the centre, "Read" access too.
TEST_P(MachineReportsWindowTest, TheEntrysReportsButtonOpensItAboveTheCentre)
{
    State().Company.AccessRight = CompanyRights::Level::Read;
    auto* entry = qobject_cast<MachineMovementEntryForm*>(Forms::GetByName(QString::fromLatin1(T().Entry)));
    ASSERT_NE(entry, nullptr);
    ShowChild(entry);
    CentreInMainWindow(entry);
    dialogs->Answer(MsgResult::Yes);
    Click(entry->Protocol().cmd[MasterFormProtocol::Refresh]);
    Click(entry->Protocol().cmd[MasterFormProtocol::Reports]);
    auto* reports = qobject_cast<MachineReportsForm*>(Forms::GetByName(QString::fromLatin1(T().Window)));
    ASSERT_NE(reports, nullptr);
    // Getting a window by name does not show it, as Open() has to do that itself, so visibility
    // proves the button did.
    EXPECT_TRUE(reports->isVisible());
    const QSize client = Area()->viewport()->size();
    // Each half is rounded down separately: a client width of 1000 and a window of 401 give 500 -
    // 200 = 300, where halving the difference would give 299.
    EXPECT_EQ(FrameOf(reports)->pos(),
        QPoint(client.width() / 2 - reports->width() / 2 - Twips(150),
            client.height() / 2 - reports->height() / 2 - Twips(150)));
}

// Tab from the From date walks the dates, the options frame by frame, the item and the buttons.
TEST_P(MachineReportsWindowTest, TabWalksTheDatesOptionsAndItemToTheButtons)
{
    MachineReportsForm& f = Open();
    f.dtFrom->Editor()->setFocus();
    // Each option frame is one stop in the walk, whichever of its buttons is chosen.
    EXPECT_EQ(TabWalk(QStringLiteral("cmdExit")),
        ("dtFrom dtTo FrameSorting FrameReportType dbcCombo1 cmdReport cmdExit"));
}

// The window name becomes the test's suffix, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(MachineReportsTwins, MachineReportsWindowTest,
    ::testing::ValuesIn(MachineReportsTwins),
    [](const ::testing::TestParamInfo<MachineReportsTwin>& i) { return std::string(i.param.Window); });

} // namespace
