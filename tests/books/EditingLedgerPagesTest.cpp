#include "books/EditingLedgerPages.h"
#include "books/EditingLedger.h"

#include "db/ProgramState.h"

#include "InjectedFaults.h"
#include "ScriptedDialogs.h"
#include "TestFixtures.h"
#include "Waits.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSignalSpy>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

// Accounts with an opening debit (301), an opening credit (302), none (303) and two of one name
// (304, 305); lines over the year at random, a day of 600 lines on 301, a journal of lines alike
// in date, debit, type and serial but for their credit, posted out of the credits' order, lines
// without a serial, and lines before the year's periods start.
class EditingLedgerPagesTest : public CompanyTest {
protected:
    QRandomGenerator random { 20261231 };

    void SetUp() override
    {
        CompanyTest::SetUp();
        Db().ExecScript(
            QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES"
                           " (301, 'ASHOKA SILK', 'SUND', 4500000), (302, 'BANSAL DYES', 'SUND', -98765000),"
                           " (303, 'CHAWLA TEX', 'SUND', 0), (304, 'DESAI BROS', 'SUND', 0),"
                           " (305, 'DESAI BROS', 'SUND', 1200000), (306, 'ELITE PRINTS', 'SUND', 0);"
                           "INSERT INTO tbl_TrnMan (Type, Date, AccCode, Damt, Camt) VALUES"
                           " ('ZZZ', NULL, 301, 0, 0), ('ZZZ', NULL, 302, 0, 0), ('ZZZ', NULL, 303, 0, 0),"
                           " ('ZZZ', NULL, 304, 0, 0), ('ZZZ', NULL, 305, 0, 0), ('ZZZ', NULL, 306, 0, 0);"));
        Transaction tx(Db());
        Statement line = Db().Prepare(QStringLiteral(
            "INSERT INTO tbl_TrnMan (Type, SrNo, TrnSrno, Date, AccCode, RefAccCode, Damt, Camt, "
            "InvoiceNo, Discr, BVNo) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const QStringList types { QStringLiteral("CIR"), QStringLiteral("CEP"), QStringLiteral("JOU"),
            QStringLiteral("SAL"), QStringLiteral("PUR") };
        auto add = [&](const QString& type, const Value& srNo, const QDate& date, int64_t code,
                       const Value& ref, int64_t debit, int64_t credit) {
            line.BindAll(type, srNo, date, code, ref, debit, credit,
                    srNo.IsNull() ? Value() : Value(QStringLiteral("B-%1").arg(srNo.ToInt())),
                    QStringLiteral("LINE %1").arg(random.bounded(1000)), srNo.ToText())
                .Exec();
            line.Reset();
        };
        for (int i = 0; i < 1500; ++i) {
            const int64_t code = 301 + random.bounded(6);
            const bool debit = random.bounded(2) == 0;
            const int64_t amount = int64_t(random.bounded(1, 5000000)) * 100;
            // Some lines before the year, some without a serial or counter.
            const QDate date = QDate(2026, 1, 1).addDays(random.bounded(455));
            add(types[random.bounded(types.size())], random.bounded(20) == 0 ? Value() : Value(1000 + i),
                date, code, random.bounded(10) == 0 ? Value() : Value(301 + random.bounded(6)),
                debit ? amount : 0, debit ? 0 : amount);
        }
        for (int i = 0; i < 600; ++i)
            add(QStringLiteral("CIR"), 5000 + i, QDate(2026, 8, 15), 301, 1, i % 3 == 0 ? 0 : 10000 + i * 7,
                i % 3 == 0 ? 25000 + i : 0);
        // One journal of lines alike in all but their credit, posted with the larger credits first.
        for (int i = 0; i < 40; ++i)
            add(QStringLiteral("JOU"), 7000, QDate(2026, 10, 2), 302, -1, 0, (40 - i) * 1000000);
        tx.Commit();
    }

    EditingLedger::Result Whole(const LedgerGridAccount& account) const
    {
        return EditingLedger::Build(Db(), account);
    }

    // Every cell as "kind:text".
    static QString Cell(const Value& v) { return QString::number(v.Variant().index()) + u':' + v.ToText(); }
    // A value once its page is read, as a grid shows it a moment after it asked.
    static Value Read(PagedRows& pages, int row, int column)
    {
        if (row < pages.Count())
            Wait::Until([&] { return pages.Has(row) || pages.Failure(); }, 10000);
        return pages.ValueAt(row, column);
    }

    static std::vector<LedgerGridAccount> Accounts()
    {
        std::vector<LedgerGridAccount> out;
        const std::pair<QDate, QDate> periods[] = { { { 2026, 4, 1 }, { 2027, 3, 31 } },
            { { 2026, 8, 15 }, { 2026, 8, 15 } }, { { 2026, 8, 16 }, { 2027, 3, 31 } },
            { { 2026, 10, 2 }, { 2026, 12, 31 } }, { { 2026, 10, 1 }, { 2026, 9, 30 } } };
        for (int64_t code = 301; code <= 306; ++code)
            for (const auto& [from, to] : periods)
                out.push_back({ code, QString(), from, to });
        return out;
    }
};

// The lines read a page at a time, the pages asked for in any order, are the whole read's lines
// cell for cell with the same figures, whatever the page's length: pages that start inside a day
// of many lines, inside lines alike in their order, or on the first line; every period.
TEST_F(EditingLedgerPagesTest, TheLinesReadAPageAtATimeAreTheWholeReadsLines)
{
    const QString path = Db().Path();
    int lines = 0;
    for (const LedgerGridAccount& account : Accounts())
        for (const int pageRows : { 1, 7, 64, 256 }) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3 page %4")
                             .arg(account.Code)
                             .arg(account.From.toString(Qt::ISODate), account.To.toString(Qt::ISODate))
                             .arg(pageRows)
                             .toStdString());
            const EditingLedger::Result whole = Whole(account);
            std::shared_ptr<PagedRows> pages = EditingLedgerPages::Open(path, account, pageRows);
            ASSERT_TRUE(pages);
            EXPECT_EQ(EditingLedgerPages::Of(*pages).BroughtForward(), whole.Sums.BroughtForward);
            pages->WaitFor(INT_MAX);
            ASSERT_TRUE(pages->Counted());
            ASSERT_EQ(pages->Count(), whole.Lines.RecordCount());
            EXPECT_EQ(pages->ColumnNames(), whole.Lines.ColumnNames());
            for (int c = 0; c < whole.Lines.ColumnCount(); ++c)
                EXPECT_EQ(pages->DeclType(c), whole.Lines.DeclType(c)) << c;
            std::vector<int> order(size_t((pages->Count() + pageRows - 1) / pageRows));
            std::iota(order.begin(), order.end(), 0);
            std::shuffle(order.begin(), order.end(), std::mt19937(uint32_t(account.Code + pageRows)));
            for (const int page : order)
                for (int r = page * pageRows; r < std::min(pages->Count(), (page + 1) * pageRows); ++r)
                    for (int c = 0; c < whole.Lines.ColumnCount(); ++c)
                        ASSERT_EQ(Cell(Read(*pages, r, c)), Cell(whole.Lines.ValueAt(r, c)))
                            << "row " << r << " column " << c;
            const EditingLedger::Figures sums = EditingLedgerPages::Of(*pages).Sums();
            EXPECT_EQ(sums.BroughtForward, whole.Sums.BroughtForward);
            EXPECT_EQ(sums.Debit, whole.Sums.Debit);
            EXPECT_EQ(sums.Credit, whole.Sums.Credit);
            EXPECT_EQ(sums.Balance, whole.Sums.Balance);
            // The widest rows found by the count hold each fitted column's largest and smallest.
            for (const int c : { 1, 5, 6, 7 }) {
                std::vector<int64_t> all;
                for (int r = 0; r < whole.Lines.RecordCount(); ++r) {
                    const Value v = whole.Lines.ValueAt(r, c);
                    if (const int64_t* n = std::get_if<int64_t>(&v.Variant()))
                        all.push_back(*n);
                }
                std::vector<int64_t> widest;
                for (const int r : pages->WidestRows(c))
                    widest.push_back(whole.Lines.ValueAt(r, c).ToInt());
                if (all.empty())
                    continue;
                EXPECT_TRUE(
                    std::count(widest.begin(), widest.end(), *std::max_element(all.begin(), all.end())))
                    << c;
                EXPECT_TRUE(
                    std::count(widest.begin(), widest.end(), *std::min_element(all.begin(), all.end())))
                    << c;
            }
            EXPECT_FALSE(pages->Stale());
            lines += pages->Count();
        }
    EXPECT_GT(lines, 4 * 2500);
}

// What is shown first is one page: the count reads none of the lines it counts for showing, and a
// row far down reads its own page alone.
TEST_F(EditingLedgerPagesTest, TheFirstShowReadsOnlyItsPage)
{
    const LedgerGridAccount year { 301, QString(), { 2026, 4, 1 }, { 2027, 3, 31 } };
    std::shared_ptr<PagedRows> pages = EditingLedgerPages::Open(Db().Path(), year, 32);
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->RowsRead(), 32);
    pages->WaitFor(INT_MAX);
    ASSERT_GT(pages->Count(), 700);
    EXPECT_EQ(pages->RowsRead(), 32);
    EXPECT_EQ(pages->KeptPages().size(), 1u);
    EXPECT_TRUE(pages->ValueAt(600, 7).IsNull());
    EXPECT_FALSE(Read(*pages, 600, 7).IsNull());
    EXPECT_EQ(pages->RowsRead(), 64);
    // A walk over every line keeps a few pages only.
    for (int r = 0; r < pages->Count(); ++r)
        Read(*pages, r, 0);
    EXPECT_LE(pages->KeptPages().size(), 32u);
}

// A line saved by another connection after the first read: the next page read, or the end of the
// count, finds the rows stale and tells it once; read afresh, the lines are the whole read's again.
TEST_F(EditingLedgerPagesTest, AChangeElsewhereMakesTheRowsStale)
{
    const LedgerGridAccount year { 301, QString(), { 2026, 4, 1 }, { 2027, 3, 31 } };
    Database elsewhere = Database::Open(Db().Path());
    for (const bool duringTheCount : { false, true }) {
        SCOPED_TRACE(duringTheCount);
        std::shared_ptr<PagedRows> pages = EditingLedgerPages::Open(Db().Path(), year, 16);
        ASSERT_TRUE(pages);
        QSignalSpy changed(pages.get(), &PagedRows::Changed);
        if (!duringTheCount)
            pages->WaitFor(INT_MAX);
        elsewhere.Execute(
            QStringLiteral("INSERT INTO tbl_TrnMan (Type, SrNo, Date, AccCode, RefAccCode, Damt, "
                           "Camt) VALUES ('CIR', 9999, '2026-04-02', 301, 1, 0, 123400)"));
        pages->WaitFor(INT_MAX);
        Read(*pages, pages->Count() - 1, 7);
        EXPECT_TRUE(pages->Stale());
        QCoreApplication::processEvents();
        EXPECT_EQ(changed.count(), 1);
        Read(*pages, pages->Count() / 2, 7);
        QCoreApplication::processEvents();
        EXPECT_EQ(changed.count(), 1);

        std::shared_ptr<PagedRows> again = EditingLedgerPages::Open(Db().Path(), year, 16);
        again->WaitFor(INT_MAX);
        const EditingLedger::Result whole = Whole(year);
        ASSERT_EQ(again->Count(), whole.Lines.RecordCount());
        for (const int r : { 0, 1, again->Count() / 2, again->Count() - 1 })
            EXPECT_EQ(Cell(Read(*again, r, 7)), Cell(whole.Lines.ValueAt(r, 7))) << r;
        EXPECT_FALSE(again->Stale());
    }
}

// The first page is read on the window's thread: a lock held elsewhere is waited out there under
// the busy box, which goes once the lock goes; no box of another kind, and the lines are the whole
// read's.
TEST_F(EditingLedgerPagesTest, TheFirstPageWaitsForALockUnderTheBusyBox)
{
    const LedgerGridAccount year { 301, QString(), { 2026, 4, 1 }, { 2027, 3, 31 } };
    auto held = std::make_unique<HeldDatabase>(Db().Path());
    QStringList order;
    dialogs->WhileStanding([&](int waits) {
        if (waits == 0)
            order << QStringLiteral("stood");
        if (waits == 2) {
            held.reset();
            order << QStringLiteral("let go");
        }
        return waits < Wait::Ms(10000) / 50;
    });
    std::shared_ptr<PagedRows> pages = EditingLedgerPages::Open(Db().Path(), year, 16, 100);
    order << (dialogs->StandingUp() == 0 ? QStringLiteral("gone") : QStringLiteral("up"));
    EXPECT_EQ(order.join(u','), QStringLiteral("stood,let go,gone"));
    ASSERT_TRUE(pages);
    EXPECT_EQ(dialogs->Standing().size(), 1u);
    EXPECT_TRUE(dialogs->History().empty());
    pages->WaitFor(INT_MAX);
    const EditingLedger::Result whole = Whole(year);
    ASSERT_EQ(pages->Count(), whole.Lines.RecordCount());
    for (const int r : { 0, 15, pages->Count() - 1 })
        EXPECT_EQ(Cell(Read(*pages, r, 7)), Cell(whole.Lines.ValueAt(r, 7))) << r;
}

// Later, a lock a read meets is told once (Busy), and the window waits it out under the busy box,
// which goes as soon as the read goes through: the page then comes. Cancel there gives the wait
// up: the rows fail as busy, as a read past the busy wait did.
TEST_F(EditingLedgerPagesTest, ALockAReadMeetsIsWaitedOutUnderTheBusyBox)
{
    const LedgerGridAccount year { 301, QString(), { 2026, 4, 1 }, { 2027, 3, 31 } };
    std::shared_ptr<PagedRows> pages = EditingLedgerPages::Open(Db().Path(), year, 16, 100);
    ASSERT_TRUE(pages);
    pages->WaitFor(INT_MAX);
    ASSERT_GT(pages->Count(), 64);
    const EditingLedger::Result whole = Whole(year);
    QSignalSpy busy(pages.get(), &PagedRows::Busy);
    QSignalSpy failed(pages.get(), &PagedRows::Failed);

    auto held = std::make_unique<HeldDatabase>(Db().Path());
    const int last = pages->Count() - 1;
    EXPECT_FALSE(pages->Has(last));
    ASSERT_TRUE(Wait::Until([&] { return busy.count() == 1; }));
    EXPECT_TRUE(pages->WaitingForALock());
    QStringList order;
    dialogs->WhileStanding([&](int waits) {
        if (waits == 0)
            order << QStringLiteral("stood");
        if (waits == 2) {
            held.reset();
            order << QStringLiteral("let go");
        }
        return waits < Wait::Ms(10000) / 50;
    });
    EXPECT_TRUE(pages->WaitOutTheLock());
    order << (dialogs->StandingUp() == 0 ? QStringLiteral("gone") : QStringLiteral("up"));
    EXPECT_EQ(order.join(u','), QStringLiteral("stood,let go,gone"));
    EXPECT_FALSE(pages->WaitingForALock());
    EXPECT_EQ(Cell(Read(*pages, last, 7)), Cell(whole.Lines.ValueAt(last, 7)));
    EXPECT_EQ(busy.count(), 1);

    held = std::make_unique<HeldDatabase>(Db().Path());
    EXPECT_FALSE(pages->Has(last / 2));
    ASSERT_TRUE(Wait::Until([&] { return busy.count() == 2; }));
    dialogs->WhileStanding([](int waits) { return waits < 1; });
    EXPECT_FALSE(pages->WaitOutTheLock());
    EXPECT_TRUE(Wait::Until([&] { return failed.count() == 1; }));
    ASSERT_TRUE(pages->Failure());
    EXPECT_TRUE(pages->Failure()->IsBusy());
    EXPECT_EQ(dialogs->Standing().size(), 2u);
    EXPECT_EQ(dialogs->StandingUp(), 0);
    EXPECT_TRUE(dialogs->History().empty());
}

} // namespace
