#include "app/CompanyClosing.h"
#include "app/mdimain.h"
#include "db/ProgramState.h"
#include "platform/Forms.h"
#include "platform/Paths.h"
#include "report/ReportControl.h"
#include "report/ReportViewer.h"

#include "TestFixtures.h"
#include "Waits.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Narrations read from the company's own file as they are laid out, without end until the
// layout stops: each layout's cursor holds the file as a report's rows read from it do.
ReportRowStream NarrationsWithoutEnd(const QString& database, std::shared_ptr<std::atomic<int>> reading)
{
    class Cursor : public ReportRowCursor {
    public:
        Cursor(const QString& database, std::shared_ptr<std::atomic<int>> reading)
            : db_(Database::Open(database, Database::Mode::ReadOnly))
            , st_(db_.Prepare(
                  QStringLiteral("WITH RECURSIVE n(i) AS (SELECT (SELECT count(*) FROM "
                                 "tbl_NarrationMaster) UNION ALL SELECT i + 1 FROM n) SELECT i FROM n")))
            , reading_(std::move(reading))
        {
            ++*reading_;
        }
        ~Cursor() override { --*reading_; }
        bool Next(std::vector<Value>& values) override
        {
            if (!st_.Step())
                return false;
            const int64_t i = st_.Column(0).ToInt();
            values = { Value(i), Value(QStringLiteral("NARRATION %1").arg(i)) };
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            return true;
        }

    private:
        Database db_;
        Statement st_;
        std::shared_ptr<std::atomic<int>> reading_;
    };
    ReportRowStream stream;
    stream.Open = [database, reading]() -> std::unique_ptr<ReportRowCursor> {
        return std::make_unique<Cursor>(database, reading);
    };
    stream.Ascending = QStringList { QStringLiteral("Code") };
    return stream;
}

class ClosingPreviews : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Forms::Get<mdimain>().show();
    }
    void TearDown() override
    {
        for (ReportViewer* v : ReportViewer::OpenPreviews())
            delete v;
        CompanyTest::TearDown();
    }
    // A preview of the open company whose rows are still being read and laid out.
    ReportViewer* LongPreview()
    {
        const QString file = TempPath(QStringLiteral("narrations.rpt"));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"json({"format": "takabooks-report/1", "data": {"source": "tbl_NarrationMaster"},
          "sections": {"detail": {"height": 5, "elements": [
            {"type": "field", "field": "Name", "x": 0, "y": 0, "w": 100, "h": 5}]}}})json");
        f.close();
        ReportControl c;
        c.Company = Db();
        c.ReportFileName = file;
        c.WindowTitle = QStringLiteral("Narrations");
        c.WindowShowPrintButton = true;
        c.RowStream = NarrationsWithoutEnd(State().DatabasePath, reading);
        ReportViewer* viewer = c.Run();
        EXPECT_TRUE(viewer && viewer->LayingOut());
        return viewer;
    }
    // Nothing holds the company's file: its layouts are all stopped.
    static bool FileFree(const QString& database)
    {
        Database probe = Database::Open(database);
        probe.SetBusyTimeout(0);
        try {
            probe.ExecScript(QStringLiteral("BEGIN EXCLUSIVE; COMMIT;"));
            return true;
        } catch (const DbError&) {
            return false;
        }
    }
    static bool AnyPreviewShown()
    {
        for (ReportViewer* v : ReportViewer::OpenPreviews())
            if (v->isVisible())
                return true;
        return false;
    }

    std::shared_ptr<std::atomic<int>> reading = std::make_shared<std::atomic<int>>(0);
};

// Every way out of the company closes its report previews, and stops the layouts that read it
// before it closes: none is left to be printed, nor holds its file against a backup. Also when
// the company is closed while a preview's keys wait for its whole report.
TEST_F(ClosingPreviews, AClosedCompanyTakesItsPreviewsAlong)
{
    const struct Road {
        const char* Name;
        std::vector<MsgResult> Answers;
        std::function<void()> Take;
        bool WhileWaiting;
    } roads[] = {
        { "Change Companys", { MsgResult::Yes }, [] { CompanyClosing::ChangeCompany(); }, false },
        { "closing the main window", { MsgResult::Yes, MsgResult::No },
            [] { EXPECT_TRUE(CompanyClosing::MainWindowClosing()); }, false },
        { "Change Companys while a preview waits", { MsgResult::Yes },
            [] { CompanyClosing::ChangeCompany(); }, true },
        // Last: it ends the application's event loop, and every loop after it at once.
        { "Exit", { MsgResult::Yes }, [] { CompanyClosing::ExitByMenu(); }, false },
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.Name);
        // Each road after the first starts in a company of its own.
        if (!State().CompanyConnection.IsOpen())
            MakeAndOpenCompany(
                QStringLiteral("NEXT%1").arg(&road - roads), QStringLiteral("NEXT"), QDate(2026, 4, 1));
        ReportViewer* viewer = LongPreview();
        ASSERT_NE(viewer, nullptr);
        const QString open = State().DatabasePath;
        // The rest's layout reads on a thread of its own, once that has started.
        (void)Wait::Until([&] { return *reading == 1 && !FileFree(open); }, 30000);
        ASSERT_EQ(*reading, 1);
        ASSERT_FALSE(FileFree(open));
        bool freeAsClosed = false;
        int readingAsClosed = -1;
        bool shownAsClosed = true;
        auto take = [&] {
            dialogs->Clear();
            for (MsgResult a : road.Answers)
                dialogs->Answer(a);
            road.Take();
            EXPECT_FALSE(State().CompanyConnection.IsOpen());
            readingAsClosed = *reading;
            freeAsClosed = FileFree(open);
            shownAsClosed = AnyPreviewShown();
        };
        if (road.WhileWaiting) {
            ASSERT_TRUE(Wait::Active(viewer));
            QTest::keyClick(viewer, Qt::Key_End, Qt::ControlModifier);
            EXPECT_TRUE(viewer->Waiting());
        }
        take();
        EXPECT_EQ(readingAsClosed, 0) << "a layout still reads the closed company";
        EXPECT_TRUE(freeAsClosed) << "the closed company's file is still held";
        EXPECT_FALSE(shownAsClosed);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(ReportViewer::OpenPreviews().isEmpty());
        for (ReportViewer* v : ReportViewer::OpenPreviews())
            delete v;
    }
}

} // namespace
