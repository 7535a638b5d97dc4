#include "books/frmOnLine.h"
#include "books/RegisterBooksWindows.h"
#include "common/FormHelpers.h"
#include "common/OnLineModes.h"
#include "db/ProgramState.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Twips.h"

#include "WindowAreaTest.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

// Stands for an entry window of another library: it records what its finder was given, closes
// itself on an empty serial and answers whether the serial is stored, as the entry windows do.
class frmDocEntryStandIn : public QWidget {
public:
    frmDocEntryStandIn() { setObjectName(QStringLiteral("frmDocEntry")); }
    bool FindRecordFromOnLine(const QString& serial)
    {
        Found << serial;
        // The frame around the widget is closed, not the widget alone, so no empty frame stays in
        // the area.
        if (serial.isEmpty())
            FrameOf(this)->close();
        // An empty serial answers false without reaching the database. Otherwise the answer is
        // whether the row still exists now, which can differ from what the grid is showing.
        return !serial.isEmpty()
            && !State()
                    .CompanyConnection
                    .Scalar(QStringLiteral("SELECT SrNo FROM tbl_Docs WHERE SrNo = ?"), serial)
                    .IsNull();
    }
    // The list is static, so it can still be read after the window has been closed and deleted;
    // SetUp empties it for each test.
    static inline QStringList Found;
};

// The report a mode reads its choices from.
struct Choices {
    // An empty party means that the period alone decides.
    QString Party;
    QDate From { 2026, 4, 1 };
    QDate To { 2026, 4, 30 };
};

class frmOnLineTest : public WindowAreaTest<> {
protected:
    frmOnLineTest()
        : WindowAreaTest(QSize(1100, 700))
    {
    }
    void SetUp() override
    {
        WindowAreaTest::SetUp();
        OnLineModes::Clear();
        RegisterBooksWindows();
        Forms::RegisterFactory(QStringLiteral("frmDocEntry"),
            [] { return static_cast<QWidget*>(&Forms::Get<frmDocEntryStandIn>()); });
        frmDocEntryStandIn::Found.clear();
        // Document 10 is dated 1 May, just outside the default period of April. NOCASE lets "shah"
        // find SHAH, and amounts are stored in ten-thousandths, so 1250000 is shown as 125.00.
        Db().ExecScript(QStringLiteral(
            "CREATE TABLE tbl_Docs (SrNo INTEGER, Party TEXT COLLATE NOCASE, DocDate DATE, Amount MONEY);"
            "INSERT INTO tbl_Docs VALUES (7, 'SHAH', '2026-04-05', 1250000), (8, 'AMBICA', '2026-04-02', 0),"
            " (9, 'SHAH', '2026-04-20', 50000), (10, 'SHAH', '2026-05-01', 0), (11, 'O''BRIEN', "
            "'2026-04-10', 0);"));
        for (const char* key : { "Docs", "OtherDocs" }) {
            OnLineMode m;
            m.Key = QString::fromLatin1(key);
            const bool other = m.Key == QStringLiteral("OtherDocs");
            // The choices are taken by reference at the time of the call, so a test changes docs_
            // or other_ and opens the grid again without registering anything anew.
            m.Query = [this, other] {
                const Choices& c = other ? other_ : docs_;
                return OnLineModes::PartyPeriod(QStringLiteral("SrNo, Party, DocDate, Amount"),
                    QStringLiteral("tbl_Docs"), QStringLiteral("Party"), c.Party, QStringLiteral("DocDate"),
                    c.From, c.To, { QStringLiteral("DocDate") });
            };
            m.EntryWindow = QStringLiteral("frmDocEntry");
            m.Find = [](QWidget* w, const QString& serial) {
                return static_cast<frmDocEntryStandIn*>(w)->FindRecordFromOnLine(serial);
            };
            OnLineModes::Register(m);
        }
    }
    void TearDown() override
    {
        WindowAreaTest::TearDown();
        // The registered queries hold a pointer to this fixture and must not outlive it, so they
        // are dropped after the windows are down.
        OnLineModes::Clear();
    }
    frmOnLine& Open(const QString& mode)
    {
        frmOnLine* f = frmOnLine::Open(mode);
        QApplication::processEvents();
        return *f;
    }
    // Closed windows are deleted once the event loop comes round.
    template <typename T> static bool Gone()
    {
        // Processing events is not enough for a deletion posted outside a running event loop, so
        // the deletions are sent explicitly. A call therefore also finishes off other windows
        // waiting to be deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !Forms::IsLoaded<T>();
    }
    static QStringList Column(const frmOnLine& f, int c)
    {
        QStringList out;
        // Row 0 holds the headings, so the documents start at row 1.
        for (int r = 1; r < f.MSHFlexGrid1->Rows(); ++r)
            out << f.MSHFlexGrid1->TextMatrix(r, c);
        return out;
    }
    void EnterOn(frmOnLine& f, int row)
    {
        // Column 1 holds the serial, and the row is counted with the heading: 2 is the second
        // document listed.
        f.MSHFlexGrid1->SetCurrentCell(row, 1);
        QTest::keyClick(f.MSHFlexGrid1, Qt::Key_Return);
        QApplication::processEvents();
    }
    Choices docs_, other_;
};

TEST_F(frmOnLineTest, ListsThePartysDocumentsOfThePeriodInTheReportsOrder)
{
    frmOnLine& all = Open(QStringLiteral("Docs"));
    EXPECT_EQ(all.windowTitle(), QStringLiteral("On-Line Search..."));
    EXPECT_EQ(all.cmdExit->text(), QStringLiteral("E&xit"));
    // The order is by date: 8 on 2 April, 7 on the 5th, 11 on the 10th and 9 on the 20th.
    EXPECT_EQ(Column(all, 1), QStringList({ "8", "7", "11", "9" }));
    EXPECT_EQ(all.MSHFlexGrid1->TextMatrix(0, 1), QStringLiteral("SrNo"));
    // Row 2 is document 7, whose stored date 2026-04-05 is shown with the day first.
    EXPECT_EQ(all.MSHFlexGrid1->TextMatrix(2, 3), QStringLiteral("05/04/2026"));
    EXPECT_EQ(all.MSHFlexGrid1->TextMatrix(2, 4), QStringLiteral("125.00"));

    docs_.Party = QStringLiteral("shah");
    EXPECT_EQ(Column(Open(QStringLiteral("Docs")), 1), QStringList({ "7", "9" }));
    docs_.Party = QStringLiteral("O'BRIEN");
    EXPECT_EQ(Column(Open(QStringLiteral("Docs")), 1), QStringList({ "11" }));
    // Both ends of the period count: document 7 falls on its first day and 11 on its last.
    docs_ = { QString(), QDate(2026, 4, 5), QDate(2026, 4, 10) };
    EXPECT_EQ(Column(Open(QStringLiteral("Docs")), 1), QStringList({ "7", "11" }));
}

TEST_F(frmOnLineTest, AParticularChoiceFiltersByTheColumnItsOptionPicks)
{
    // Lines of the documents, joined: a document lists once per line.
    Db().ExecScript(QStringLiteral("CREATE TABLE tbl_DocLines (SrNo INTEGER, Item TEXT COLLATE NOCASE);"
                                   "INSERT INTO tbl_DocLines VALUES (7, 'GREY'), (7, 'D''SOUZA WEAVE'), (8, "
                                   "'GREY'), (9, 'DYED'), (10, 'GREY'), (11, 'GREY');"));
    // The mode's query holds a reference to this variable, so assigning a new choice to it changes
    // what the next grid lists.
    struct Particular {
        QString Column, Value;
        QStringList Order;
    } p;
    OnLineMode m;
    m.Key = QStringLiteral("Particular");
    m.Query = [&p] {
        // The columns carry their table names because SrNo exists in both joined tables.
        return OnLineModes::ParticularPeriod(QStringLiteral("tbl_Docs.SrNo, tbl_DocLines.Item"),
            QStringLiteral("tbl_Docs INNER JOIN tbl_DocLines ON tbl_Docs.SrNo = tbl_DocLines.SrNo"), p.Column,
            p.Value, QStringLiteral("tbl_Docs.DocDate"), QDate(2026, 4, 1), QDate(2026, 4, 30), p.Order);
    };
    m.EntryWindow = QStringLiteral("frmDocEntry");
    m.Find = [](QWidget* w, const QString& serial) {
        return static_cast<frmDocEntryStandIn*>(w)->FindRecordFromOnLine(serial);
    };
    OnLineModes::Register(m);
    const QStringList byDateThenItem { QStringLiteral("tbl_Docs.DocDate"),
        QStringLiteral("tbl_DocLines.Item") };
    struct Case {
        const char* Name;
        Particular Choice;
        QStringList Serials;
    };
    // Document 7 has two lines and so lists twice when the item does not filter. Document 10 has a
    // GREY line too but is dated 1 May and does not appear in these cases.
    const Case cases[] = {
        { "the party", { QStringLiteral("tbl_Docs.Party"), QStringLiteral("shah"), byDateThenItem },
            { "7", "7", "9" } },
        { "an item with a quote",
            { QStringLiteral("tbl_DocLines.Item"), QStringLiteral("D'SOUZA WEAVE"), byDateThenItem },
            { "7" } },
        // A value without a chosen option keeps the period; so does an empty value.
        { "no option", { QString(), QStringLiteral("GREY"), byDateThenItem }, { "8", "7", "7", "11", "9" } },
        { "no value", { QStringLiteral("tbl_DocLines.Item"), QString(), byDateThenItem },
            { "8", "7", "7", "11", "9" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        p = c.Choice;
        EXPECT_EQ(Column(Open(QStringLiteral("Particular")), 1), c.Serials);
    }
    p = { QStringLiteral("tbl_DocLines.Item"), QStringLiteral("grey"), {} };
    const OnLineQuery q = m.Query();
    EXPECT_FALSE(q.Sql.contains(QStringLiteral("ORDER")));
    // The three parameters are the value and the two dates; the value is bound and not written
    // into the text, which is why a quote in an item needs no care here.
    EXPECT_EQ(q.Params.size(), 3u);
    frmOnLine& f = Open(QStringLiteral("Particular"));
    QStringList serials = Column(f, 1);
    // Without an order the database may return the rows in any sequence, so they are sorted before
    // comparing. The sort is by text, which puts 11 before 7.
    serials.sort();
    EXPECT_EQ(serials, QStringList({ "11", "7", "8" }));
    EnterOn(f, 1);
    // Row 1 can be any of the three documents here, so the serial passed on is compared with the
    // one the grid noted in Tag.
    EXPECT_EQ(frmDocEntryStandIn::Found, QStringList { f.Tag });
}

TEST_F(frmOnLineTest, EnterOrADoubleClickOpensTheRowsDocumentInItsEntryWindow)
{
    frmOnLine& f = Open(QStringLiteral("Docs"));
    // The key the grid was opened with stays with it.
    State().Params.OnLineMode.clear();
    // Row 2 is document 7. The shared mode has just been emptied, so the grid must find its entry
    // window from the key it kept.
    EnterOn(f, 2);
    EXPECT_EQ(f.Tag, QStringLiteral("7"));
    ASSERT_EQ(frmDocEntryStandIn::Found, QStringList { "7" });
    auto& entry = Forms::Get<frmDocEntryStandIn>();
    EXPECT_TRUE(entry.isVisible());
    const QSize client = Area()->viewport()->size();
    // The entry window is centred in the client area. Each half is divided separately, as in the
    // expected position, because halving the difference instead can be one pixel off.
    EXPECT_EQ(FrameOf(&entry)->pos(),
        QPoint(client.width() / 2 - entry.width() / 2, client.height() / 2 - entry.height() / 2));

    // The double click falls on column 2, the party, and still has to pass on the serial of row 4,
    // document 9.
    const QRect cell = f.MSHFlexGrid1->CellRect(4, 2);
    QTest::mouseDClick(f.MSHFlexGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
    EXPECT_EQ(frmDocEntryStandIn::Found, QStringList({ "7", "9" }));
}

TEST_F(frmOnLineTest, AnEmptyGridsRowClosesTheEntryWindow)
{
    docs_.Party = QStringLiteral("NOBODY");
    frmOnLine& f = Open(QStringLiteral("Docs"));
    // A list without documents still has two rows, the heading and one blank row, so Enter has a
    // row to act on.
    EXPECT_EQ(f.MSHFlexGrid1->Rows(), 2);
    EXPECT_EQ(f.MSHFlexGrid1->TextMatrix(1, 1), QString());
    EnterOn(f, 1);
    EXPECT_EQ(frmDocEntryStandIn::Found, QStringList { QString() });
    EXPECT_TRUE(Gone<frmDocEntryStandIn>());
}

// A row whose document was deleted at another workstation after the grid read it: the entry
// window opened for it does not stay on whatever it showed instead; one the user had open before
// keeps what it showed.
TEST_F(frmOnLineTest, ARowDeletedElsewhereLeavesNoWindowOpenedForIt)
{
    docs_.Party = QStringLiteral("SHAH");
    frmOnLine& f = Open(QStringLiteral("Docs"));
    // The grid is not read again here, so its first row still shows document 7.
    Db().Execute(QStringLiteral("DELETE FROM tbl_Docs WHERE SrNo = 7"));
    EnterOn(f, 1);
    EXPECT_EQ(frmDocEntryStandIn::Found, QStringList { "7" });
    // Find answered false and the window had been created for this row alone, so it is closed
    // again.
    EXPECT_TRUE(Gone<frmDocEntryStandIn>());

    auto& open = Forms::Get<frmDocEntryStandIn>();
    ShowChild(&open);
    // The serial is passed directly and not through a row, because the grid reads its rows afresh
    // when it becomes active and may no longer list document 7. This time Find fails too, but the
    // window was already open and stays.
    f.OpenEntry(QStringLiteral("7"));
    EXPECT_TRUE(Forms::IsLoaded<frmDocEntryStandIn>());
    EXPECT_TRUE(open.isVisible());
    EXPECT_EQ(frmDocEntryStandIn::Found, QStringList({ "7", "7" }));
}

TEST_F(frmOnLineTest, ASecondCallerGetsAGridOfItsOwn)
{
    frmOnLine* first = &Open(QStringLiteral("Docs"));
    // This pointer turns null when the window is deleted, so the first grid can be checked without
    // touching freed memory.
    QPointer<frmOnLine> gone(first);
    other_.Party = QStringLiteral("AMBICA");
    frmOnLine& second = Open(QStringLiteral("OtherDocs"));
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(second.Mode(), QStringLiteral("OtherDocs"));
    EXPECT_EQ(Column(second, 1), QStringList { "8" });
    // The one window left is the second grid: opening it replaced the first instead of adding to
    // it.
    EXPECT_EQ(Forms::Loaded().size(), 1u);
}

TEST_F(frmOnLineTest, TheGridListsAfreshEachTimeItBecomesActive)
{
    docs_.Party = QStringLiteral("SHAH");
    frmOnLine& f = Open(QStringLiteral("Docs"));
    // Opening the entry window takes the activation away from the grid, which the later return to
    // it depends on.
    EnterOn(f, 1);
    // The entry window saves a change while the grid waits behind it.
    Db().Execute(QStringLiteral("UPDATE tbl_Docs SET DocDate = '2026-04-25' WHERE SrNo = 7"));
    Db().Execute(QStringLiteral("INSERT INTO tbl_Docs VALUES (12, 'SHAH', '2026-04-06', 0)"));
    // Choices changed in the report afterwards do not change the grid's query.
    docs_.Party = QStringLiteral("AMBICA");
    // The changes are in the database by now, but the grid keeps its old rows until it is
    // activated.
    EXPECT_EQ(Column(f, 1), QStringList({ "7", "9" }));
    Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FrameOf(&f)));
    QApplication::processEvents();
    // The new order is 12 on 6 April, 9 on the 20th and 7, moved to the 25th. Document 8 of AMBICA
    // is absent because the grid runs the query it was opened with.
    EXPECT_EQ(Column(f, 1), QStringList({ "12", "9", "7" }));
}

TEST_F(frmOnLineTest, EscOrExitCloseTheGridAndItTakesTheMainWindowsPlace)
{
    // A client area under 11500 by 6500 twips: the grid is that size, 190 twips from the left.
    MainWindow()->resize(600, 400);
    frmOnLine& f = Open(QStringLiteral("Docs"));
    // A twip is 1/1440 of an inch, so at 96 dots per inch 15 of them make a pixel and 11500 are
    // about 767 pixels, more than the 600 of the main window.
    EXPECT_EQ(FrameOf(&f)->geometry(), QRect(Twips(190), Twips(200), Twips(11500), Twips(6500)));
    // The width is kept in whole pixels, and 250 twips need not be a whole number of them, so the
    // expected value makes the same trip to pixels and back.
    EXPECT_EQ(f.MSHFlexGrid1->ColWidth(0), ToTwips(Twips(250)));
    QTest::keyClick(f.MSHFlexGrid1, Qt::Key_Escape);
    EXPECT_TRUE(Gone<frmOnLine>());

    // A larger one: 400 twips shorter and 300 narrower than it, centred across.
    MainWindow()->resize(1200, 800);
    // The client size is read after the resize, as the expected geometry is worked out from it.
    const QSize client = Area()->viewport()->size();
    frmOnLine& again = Open(QStringLiteral("Docs"));
    // Only the width is centred; the top stays at 200 twips in both sizes.
    const int width = client.width() - Twips(300);
    EXPECT_EQ(FrameOf(&again)->geometry(),
        QRect((client.width() - width) / 2, Twips(200), width, client.height() - Twips(400)));
    QTest::mouseClick(again.cmdExit, Qt::LeftButton);
    EXPECT_TRUE(Gone<frmOnLine>());
}

TEST_F(frmOnLineTest, AKeyWithoutAModeListsNothingAndOpensNothing)
{
    frmOnLine& f = Open(QStringLiteral("NoSuchReport"));
    // An unknown key gives the same blank grid as a list without documents.
    EXPECT_EQ(f.MSHFlexGrid1->Rows(), 2);
    EnterOn(f, 1);
    // The blank row of a registered mode would pass an empty serial to Find; with no mode behind
    // the key there is neither a callback nor an entry window, so nothing is recorded.
    EXPECT_TRUE(frmDocEntryStandIn::Found.isEmpty());
    EXPECT_FALSE(Forms::IsLoaded<frmDocEntryStandIn>());
}

} // namespace
