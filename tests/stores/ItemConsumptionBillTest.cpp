/*
 * Runs the item consumption bill through its whole life in a company database: proposing a number,
 * checking the rules, saving, loading, rewriting and deleting. Each test begins with the item and
 * account masters filled, because a loaded line takes its names from there and the rules judge
 * those names. Bills come from the shared Bill and Line helpers, are changed in a field or two and
 * then go either to Rules, which returns messages, or to a write, which throws on failure. The
 * tests of failed and of unchanged writes compare a text dump of both tables taken before and
 * after. Reading back goes partly through Load and partly through plain SQL, so that an error made
 * alike in writing and reading still shows.
 */
#include "stores/ItemConsumptionBill.h"

#include "StoresTestData.h"
#include "TestFixtures.h"
#include "TypedTexts.h"
#include "db/ProgramState.h"

#include <atomic>
#include <thread>

namespace {

using namespace StoresTestData;

// Both ends belong to the year. The helper's bills are dated 10 May 2026, so they pass the date
// rule unless a test moves them.
const QDate YearFrom(2026, 4, 1), YearTo(2027, 3, 31);

class ItemConsumptionBillTest : public CompanyTest {
protected:
    // The base set-up has to come first, since the masters are written through Db().
    void SetUp() override
    {
        CompanyTest::SetUp();
        AddMasters(Db());
    }
    // Takes the bill by value, so the caller's object stays as it was and can be compared or saved
    // again; returns the serial drawn.
    int64_t Save(ItemConsumptionBill b) { return b.SaveNew(Db()); }
    // Every stored row of both tables, as text, to tell that nothing moved.
    QString Tables() const
    {
        // The ORDER BY in both queries fixes the order of the rows, so two dumps differ only where
        // a stored value, a row or a serial differs.
        QString out;
        for (const char* sql :
            { "SELECT SrNo, ChallanNo, InvoiceDate, Remarks FROM tbl_ItemConsumptionMan ORDER BY SrNo",
                "SELECT SrNo, RowNo, PartyChallanNo, PartyChallanDate, ItemCode, PartyCode, Cut, Pics, Qty, "
                "Remarks FROM tbl_ItemConsumptionTrn ORDER BY SrNo, RowNo" }) {
            Statement st = Db().Query(QString::fromLatin1(sql));
            while (st.Step()) {
                for (int i = 0; i < st.ColumnCount(); ++i)
                    out += st.Column(i).ToText() + u'|';
                out += u'\n';
            }
        }
        return out;
    }
};

// The number proposed for a new bill follows the latest serial's bill number, not the highest.
TEST_F(ItemConsumptionBillTest, ProposesTheNumberAfterTheLatestSerialsBill)
{
    // With no bill stored there is nothing to count on from, and the proposal is empty rather than
    // "1".
    EXPECT_EQ(ItemConsumptionBill::ProposedNumber(Db()), QString());
    // The proposal is the leading number of the latest bill plus one: "12/3" is read as 12 and
    // gives 13, "0099" loses its zeros and gives 100, and "A-7" starts with no digit, counts as 0
    // and gives 1.
    const std::pair<const char*, const char*> cases[]
        = { { "12", "13" }, { "A-7", "1" }, { "12/3", "13" }, { "0099", "100" } };
    for (const auto& [latest, proposed] : cases) {
        // Bills pile up from pass to pass; each case works because the bill just saved has the
        // highest serial.
        Save(Bill(QString::fromLatin1(latest)));
        EXPECT_EQ(ItemConsumptionBill::ProposedNumber(Db()), QString::fromLatin1(proposed)) << latest;
    }
    // A later bill with a lower number: its number leads.
    Save(Bill(QStringLiteral("500")));
    // 500 is held by serial 5 and 7 by serial 6, so the answer is 8 and not 501.
    Save(Bill(QStringLiteral("7")));
    EXPECT_EQ(ItemConsumptionBill::ProposedNumber(Db()), QStringLiteral("8"));
}

TEST_F(ItemConsumptionBillTest, HeaderRulesComeInOrderAndOnlyOnceTheLinesPass)
{
    // One day past YearTo and without a number: both header messages come, the date's first.
    ItemConsumptionBill b = Bill(QString(), QDate(2027, 4, 1));
    EXPECT_EQ(b.Rules(YearFrom, YearTo),
        (QStringList { "Date (Challan) Out Of Range...", "Bill No. Not Entered..." }));
    // A number made of spaces counts as not entered.
    b.ChallanNo = QStringLiteral("  ");
    b.InvoiceDate = YearTo; // both ends of the year are in it
    EXPECT_EQ(b.Rules(YearFrom, YearTo), QStringList { "Bill No. Not Entered..." });
    b.ChallanNo = QStringLiteral("5");
    b.InvoiceDate = YearFrom;
    EXPECT_TRUE(b.Rules(YearFrom, YearTo).isEmpty());

    // Two faulty lines: each line's messages with its number; the header's wait.
    b.ChallanNo.clear();
    // A default line has no challan number, item or party, so it draws those three messages. The
    // bill's own number is empty again too, yet its message is absent from the list below: header
    // rules are told only when no line has a fault.
    b.Lines.push_back(ItemConsumptionBill::Line {});
    b.Lines[0].PartyChallanNo = QStringLiteral(" ");
    // A quantity is missing when its number is zero, not only when the cell is empty.
    b.Lines[0].Qty = QStringLiteral("0.00");
    b.Lines[1].Qty = QStringLiteral("3 kg"); // its leading number counts
    EXPECT_EQ(b.Rules(YearFrom, YearTo),
        (QStringList { "Party Challan. Not Entered...  Row No. = 1", "Qty Not Entered...  Row No. = 1",
            "Party Challan. Not Entered...  Row No. = 2", "Item Not Entered...  Row No. = 2",
            "Party Not Entered...  Row No. = 2" }));
}

TEST_F(ItemConsumptionBillTest, QuantityIsCutTimesPicsAsAPlainNumber)
{
    // The product keeps its four decimals (2.13 x 3.33 = 7.0929) but no trailing zeros (2.50 x
    // 4.00 gives "10"). A cell that is empty or starts with no number counts as 0. In doubles 0.1
    // * 0.1 is 0.010000000000000002, so the last case fails if the product is shown at full
    // precision.
    const std::tuple<const char*, const char*, const char*> cases[] = { { "2.50", "4.00", "10" },
        { "2.13", "3.33", "7.0929" }, { "", "4.00", "0" }, { "1.5", "x", "0" }, { "0.10", "0.10", "0.01" } };
    for (const auto& [cut, pics, qty] : cases)
        EXPECT_EQ(ItemConsumptionBill::Quantity(QString::fromLatin1(cut), QString::fromLatin1(pics)),
            QString::fromLatin1(qty))
            << cut << " x " << pics;
}

TEST_F(ItemConsumptionBillTest, SavesTrimmedTextsAndNumbersAndLoadsThemBack)
{
    ItemConsumptionBill b = Bill(QStringLiteral(" 12 "));
    b.Remarks = QStringLiteral(" urgent ");
    b.Lines.push_back(
        Line(" C-2 ", Dye, QStringLiteral("DYE"), DSouza, QStringLiteral("D'SOUZA PRINTS"), "1.00", "3.00"));
    // Unlike the bill's own date, which is a QDate, this one is text in the line: it comes back as
    // day/month/year with just the outer spaces gone.
    b.Lines[1].PartyChallanDate = QStringLiteral(" 07/05/2026 "); // kept as typed
    b.Lines[1].Remarks = QStringLiteral(" rush ");
    // Serials start at 1 in an empty table and are independent of the bill number.
    EXPECT_EQ(Save(b), 1);
    EXPECT_EQ(Save(Bill(QStringLiteral("13"))), 2);
    EXPECT_EQ(ItemConsumptionBill::Serials(Db()), (std::vector<int64_t> { 1, 2 }));

    const auto loaded = ItemConsumptionBill::Load(Db(), 1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->ChallanNo, QStringLiteral("12"));
    EXPECT_EQ(loaded->InvoiceDate, QDate(2026, 5, 10));
    EXPECT_EQ(loaded->Remarks, QStringLiteral("urgent"));
    ASSERT_EQ(loaded->Lines.size(), 2u);
    // The line table holds the codes alone; the two names checked here were looked up in the
    // masters by Load.
    const ItemConsumptionBill::Line& l = loaded->Lines[1];
    EXPECT_EQ(l.PartyChallanNo, QStringLiteral("C-2"));
    EXPECT_EQ(l.PartyChallanDate, QStringLiteral("07/05/2026"));
    EXPECT_EQ(l.ItemCode, QStringLiteral("2"));
    EXPECT_EQ(l.ItemName, QStringLiteral("DYE"));
    EXPECT_EQ(l.PartyCode, QStringLiteral("302"));
    EXPECT_EQ(l.PartyName, QStringLiteral("D'SOUZA PRINTS"));
    // Cut and Pics come back with two decimals, while Qty drops its trailing zeros.
    EXPECT_EQ(l.Cut, QStringLiteral("1.00"));
    EXPECT_EQ(l.Pics, QStringLiteral("3.00"));
    EXPECT_EQ(l.Qty, QStringLiteral("3"));
    EXPECT_EQ(l.Remarks, QStringLiteral("rush"));
    EXPECT_EQ(loaded->Lines[0].Qty, QStringLiteral("10"));
    // A serial that was never drawn gives an empty result, not a blank bill.
    EXPECT_FALSE(ItemConsumptionBill::Load(Db(), 3));
}

// Cut, pics and quantity are stored as the numbers their cells start with ("12.5 kg" is 12.5);
// one too long to store is refused and the bill is not written.
TEST_F(ItemConsumptionBillTest, LineNumbersAreTheNumbersTheirCellsStartWith)
{
    using namespace TypedTexts;
    // A pointer to member lets one loop body put every typed text into each of the three cells in
    // turn.
    for (QString ItemConsumptionBill::Line::*cell : { &ItemConsumptionBill::Line::Cut,
             &ItemConsumptionBill::Line::Pics, &ItemConsumptionBill::Line::Qty })
        for (const Row& row : Rows()) {
            // The same number "T" is used in every pass, which works because SaveNew does not
            // demand a unique bill number.
            ItemConsumptionBill b = Bill(QStringLiteral("T"));
            b.Lines.front().*cell = row.Text;
            const QString outcome = Outcome([&] {
                const int64_t srNo = Save(b);
                // A column name cannot be bound as a parameter, so one of three fixed names is put
                // into the SQL text; the serial is bound.
                const QString column = cell == &ItemConsumptionBill::Line::Cut ? QStringLiteral("Cut")
                    : cell == &ItemConsumptionBill::Line::Pics                 ? QStringLiteral("Pics")
                                                                               : QStringLiteral("Qty");
                return Number(
                    Db().Scalar(QStringLiteral("SELECT %1 FROM tbl_ItemConsumptionTrn WHERE SrNo = ? "
                                               "AND RowNo = 1")
                                    .arg(column),
                            srNo)
                        .ToDouble());
            });
            EXPECT_EQ(outcome, Expected(Meaning::Leading, row)) << qPrintable(row.Text);
        }
    // A refused bill left no header behind.
    EXPECT_EQ(Count(Db(), QStringLiteral("tbl_ItemConsumptionMan")),
        Count(Db(), QStringLiteral("tbl_ItemConsumptionTrn")));
}

// Cut and Pics with two decimals and a Qty of four: a bill loaded and updated unchanged keeps
// exactly what was stored.
TEST_F(ItemConsumptionBillTest, AnUnchangedBillUpdatedStoresExactlyWhatWasThere)
{
    // The rows are put in by plain SQL, so what is stored does not depend on how SaveNew turns
    // texts into numbers.
    Db().Execute(QStringLiteral("INSERT INTO tbl_ItemConsumptionMan (SrNo, ChallanNo, InvoiceDate, Remarks) "
                                "VALUES (1, '9', '2026-05-10', '')"));
    Db().Execute(
        QStringLiteral(
            "INSERT INTO tbl_ItemConsumptionTrn (SrNo, RowNo, PartyChallanNo, PartyChallanDate, "
            "ItemCode, PartyCode, Cut, Pics, Qty, Remarks) VALUES (1, 1, 'C', '', ?, ?, ?, ?, ?, '')"),
        Yarn, Shah, 2.13, 3.33, 7.0929);
    auto loaded = ItemConsumptionBill::Load(Db(), 1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Lines[0].Cut, QStringLiteral("2.13"));
    EXPECT_EQ(loaded->Lines[0].Pics, QStringLiteral("3.33"));
    EXPECT_EQ(loaded->Lines[0].Qty, QStringLiteral("7.0929"));
    const QString before = Tables();
    // Load made texts of the numbers and Rewrite makes numbers of them again; a format with too
    // few decimals, say 7.09 for 7.0929, would change the row here.
    loaded->Rewrite(Db(), 1);
    EXPECT_EQ(Tables(), before);
    // The dump compares texts, which could hide a tiny drift; this compares the stored numbers
    // themselves with the doubles first bound.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_ItemConsumptionTrn WHERE Cut = ? AND Pics = ? "
                                   "AND Qty = ?"),
                2.13, 3.33, 7.0929)
            .ToInt(),
        1);
}

// A line whose item or party left the masters keeps its code and shows no name, so the rules ask
// for it instead of the line being dropped.
TEST_F(ItemConsumptionBillTest, ALineWhoseMastersAreGoneLoadsWithItsCode)
{
    ItemConsumptionBill b = Bill(QStringLiteral("1"));
    b.Lines.push_back(
        Line("C-2", Dye, QStringLiteral("DYE"), DSouza, QStringLiteral("D'SOUZA PRINTS"), "1", "2"));
    Save(b);
    // The masters are deleted behind the bill's back, leaving its second line with codes that lead
    // nowhere.
    Db().Execute(QStringLiteral("DELETE FROM tbl_ItemMaster WHERE Code = ?"), Dye);
    Db().Execute(QStringLiteral("DELETE FROM tbl_AccountMaster WHERE Code = ?"), DSouza);
    const auto loaded = ItemConsumptionBill::Load(Db(), 1);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->Lines.size(), 2u);
    EXPECT_EQ(loaded->Lines[1].ItemCode, QStringLiteral("2"));
    EXPECT_EQ(loaded->Lines[1].ItemName, QString());
    EXPECT_EQ(loaded->Lines[1].PartyCode, QStringLiteral("302"));
    EXPECT_EQ(loaded->Lines[1].PartyName, QString());
    // The codes "2" and "302" are still filled in, so the rules evidently go by the names. The
    // first line kept its masters and draws no message.
    EXPECT_EQ(loaded->Rules(YearFrom, YearTo),
        (QStringList { "Item Not Entered...  Row No. = 2", "Party Not Entered...  Row No. = 2" }));
}

TEST_F(ItemConsumptionBillTest, FindsTheLowestSerialOfANumberWithoutRegardToCase)
{
    Save(Bill(QStringLiteral("A-1")));
    Save(Bill(QStringLiteral("B-1")));
    Save(Bill(QStringLiteral("a-1")));
    // Serials 1 and 3 both match when case is ignored, and the lower one is returned.
    EXPECT_EQ(ItemConsumptionBill::FindByNumber(Db(), QStringLiteral("a-1")), 1);
    EXPECT_EQ(ItemConsumptionBill::FindByNumber(Db(), QStringLiteral("B-1")), 2);
    EXPECT_FALSE(ItemConsumptionBill::FindByNumber(Db(), QStringLiteral("C-1")));
}

// A statement that fails after the header is written: the save, the update and the delete each
// leave both tables as they were.
TEST_F(ItemConsumptionBillTest, AWriteFailingAfterTheHeaderLeavesNothing)
{
    ItemConsumptionBill stored = Bill(QStringLiteral("1"));
    stored.Lines.push_back(
        Line("C-2", Dye, QStringLiteral("DYE"), DSouza, QStringLiteral("D'SOUZA PRINTS"), "1", "2"));
    Save(stored);
    // Taken before any trigger exists; all three failing writes are measured against this one
    // dump.
    const QString before = Tables();

    // The trigger fires on the line insert, after the header has gone through. RAISE(ABORT) undoes
    // only the statement that failed, so the header disappears only if the whole transaction is
    // rolled back. A TEMP trigger belongs to this connection and is not kept in the database file.
    Db().ExecScript(QStringLiteral("CREATE TEMP TRIGGER fail_line BEFORE INSERT ON tbl_ItemConsumptionTrn "
                                   "BEGIN SELECT RAISE(ABORT, 'line refused'); END;"));
    ItemConsumptionBill fresh = Bill(QStringLiteral("2"));
    EXPECT_THROW(fresh.SaveNew(Db()), DbError);
    EXPECT_EQ(Tables(), before);
    // The changed number makes a header updated without its lines visible in the dump.
    ItemConsumptionBill changed = Bill(QStringLiteral("1-B"));
    EXPECT_THROW(changed.Rewrite(Db(), 1), DbError);
    EXPECT_EQ(Tables(), before);
    // Delete inserts nothing, so it needs a trigger of its own to fail on the lines.
    Db().ExecScript(QStringLiteral("DROP TRIGGER fail_line;"
                                   "CREATE TEMP TRIGGER fail_delete BEFORE DELETE ON tbl_ItemConsumptionTrn "
                                   "BEGIN SELECT RAISE(ABORT, 'delete refused'); END;"));
    EXPECT_THROW(ItemConsumptionBill::Delete(Db(), 1), DbError);
    EXPECT_EQ(Tables(), before);
    // A transaction left open would swallow the writes that follow on this connection.
    EXPECT_FALSE(Db().InTransaction());
}

// Two connections saving at once, as two workstations would: every bill whole under a serial
// of its own.
TEST_F(ItemConsumptionBillTest, TwoConnectionsSavingAtOnceDrawDistinctSerials)
{
    const int each = 100;
    // Raised from both threads, hence atomic.
    std::atomic<int> failures { 0 };
    auto saver = [&](const QString& tag) {
        try {
            // Each thread opens a connection of its own, so the two compete for the database's
            // write lock instead of sharing Db().
            const Database db = Database::Open(State().DatabasePath);
            // Does not wait for the disk at each commit, which keeps 200 saves quick; locking
            // between the connections is unaffected.
            db.ExecScript(QStringLiteral("PRAGMA synchronous=OFF;"));
            for (int i = 0; i < each; ++i) {
                ItemConsumptionBill b = Bill(QStringLiteral("%1-%2").arg(tag).arg(i));
                // With two lines to a bill, lines mixed up between bills or a bill cut short can
                // be told afterwards.
                b.Lines.push_back(b.Lines.front());
                for (int attempt = 0;; ++attempt) {
                    try {
                        b.SaveNew(db);
                        break;
                    } catch (const DbError& e) {
                        // Only a busy database is tried again, with the same bill, which relies on
                        // a failed save leaving nothing behind. Attempts count from 0, so 201 busy
                        // failures are borne and the next one is thrown; any other error is thrown
                        // at once.
                        if (!e.IsBusy() || attempt > 200)
                            throw;
                    }
                }
            }
        } catch (const std::exception&) {
            // An exception leaving a thread's function would end the whole program, so it is
            // counted here and judged after the joins.
            ++failures;
        }
    };
    std::thread one(saver, QStringLiteral("A"));
    std::thread two(saver, QStringLiteral("B"));
    one.join();
    two.join();
    EXPECT_EQ(failures.load(), 0);
    const std::vector<int64_t> serials = ItemConsumptionBill::Serials(Db());
    // Stops the test on a wrong count, since front() and back() below need a filled vector.
    ASSERT_EQ(serials.size(), size_t(2 * each));
    EXPECT_EQ(serials.front(), 1);
    EXPECT_EQ(serials.back(), 2 * each);
    EXPECT_EQ(Count(Db(), QStringLiteral("tbl_ItemConsumptionTrn")), 4 * each);
    // Looks for serials whose lines are not exactly rows 1 and 2. None found among 400 lines means
    // 200 different serials, each with a whole bill.
    EXPECT_EQ(Db().Scalar(QStringLiteral(
                              "SELECT count(*) FROM (SELECT SrNo FROM tbl_ItemConsumptionTrn "
                              "GROUP BY SrNo HAVING count(*) <> 2 OR min(RowNo) <> 1 OR max(RowNo) <> 2)"))
                  .ToInt(),
        0);
}

// Cut, pieces and quantity consumed are never below 0: each named with its line, none stored.
TEST_F(ItemConsumptionBillTest, NegativeCutPiecesOrQuantityAreRefused)
{
    ItemConsumptionBill b = Bill(QStringLiteral("5"));
    b.Lines.push_back(
        Line("C-2", Yarn, QStringLiteral("YARN"), Shah, QStringLiteral("SHAH MILLS"), "2.50", "-4"));
    b.Lines[0].Cut = QStringLiteral("-1");
    EXPECT_EQ(b.Rules(YearFrom, YearTo),
        (QStringList { "Cut Cannot Be Negative...  Row No. = 1", "Pics Cannot Be Negative...  Row No. = 2",
            "Qty Cannot Be Negative...  Row No. = 2" }));
}

// The party's challan date, stored as typed, is a real date in the short date form or nothing:
// no day the month has not got, no free text, told with its line.
TEST_F(ItemConsumptionBillTest, APartyChallanDateIsADateOrNothing)
{
    // 2025 is no leap year and April has 30 days, so those dates are refused, quoted as typed.
    // 2028 is a leap year, outer spaces do not matter, and the date may lie outside the bill's
    // year.
    for (const auto& [typed, refusal] :
        { std::pair { "29/02/2025", "Invalid Challan Date (29/02/2025)...  Row No. = 1" },
            std::pair { "yesterday", "Invalid Challan Date (yesterday)...  Row No. = 1" },
            std::pair { "31/4/2026", "Invalid Challan Date (31/4/2026)...  Row No. = 1" },
            std::pair { " 29/02/2028 ", "" }, std::pair { "", "" } }) {
        ItemConsumptionBill b = Bill(QStringLiteral("5"));
        b.Lines[0].PartyChallanDate = QString::fromLatin1(typed);
        // Joining the messages makes an empty list equal to "", so one comparison serves refused
        // and accepted texts.
        EXPECT_EQ(b.Rules(YearFrom, YearTo).join(u'|'), QString::fromLatin1(refusal)) << typed;
    }
}

} // namespace
