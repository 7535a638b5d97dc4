#include "TestFolders.h"
#include "db/CompanyFiles.h"

#include "VoucherTestSupport.h"
#include "Waits.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <map>
#include <numeric>

namespace {

// What the vouchers of a company look like: each must be whole (its ledger rows, settled-bill
// lines and receipts against bills, as many as its narration says) and balance, and no serial
// of a book may serve two vouchers.
struct Audit {
    int Vouchers = 0;
    int Journals = 0;
    QStringList Faults;
    std::map<QString, std::vector<int>> Saved; // tag -> voucher numbers saved by that program
    std::map<QString, std::vector<int>> Journaled; // tag -> journal numbers saved by that program
};

// Every journal whole (its header, lines and two balanced JOU rows a line, as many as its remarks
// say) under a serial of its own; no line or row without its header.
void CheckJournals(const Database& db, Audit& a)
{
    std::map<int64_t, int> lines;
    std::map<int64_t, std::tuple<int, Money, Money>> rows;
    Statement l = db.Query(QStringLiteral("SELECT SrNo, count(*) FROM tbl_JournalTrn GROUP BY SrNo"));
    while (l.Step())
        lines[l.Column(0).ToInt()] = int(l.Column(1).ToInt());
    Statement r = db.Query(QStringLiteral(
        "SELECT SrNo, count(*), sum(Damt), sum(Camt) FROM tbl_TrnMan WHERE Type = 'JOU' GROUP BY SrNo"));
    while (r.Step())
        rows[r.Column(0).ToInt()]
            = { int(r.Column(1).ToInt()), r.Column(2).ToMoney(), r.Column(3).ToMoney() };
    static const QRegularExpression said(QStringLiteral("^(\\w+)-(\\d+) L(\\d+)$"));
    Statement h = db.Query(QStringLiteral("SELECT SrNo, Discr FROM tbl_JournalMan ORDER BY SrNo"));
    while (h.Step()) {
        ++a.Journals;
        const int64_t srNo = h.Column(0).ToInt();
        const QString name = QStringLiteral("JOU ") + QString::number(srNo);
        const auto m = said.match(h.Column(1).ToText());
        if (!m.hasMatch()) {
            a.Faults << name + QStringLiteral(": remarks lost");
            continue;
        }
        const int n = m.captured(3).toInt();
        const auto [count, debit, credit] = rows[srNo];
        if (lines[srNo] != n || count != 2 * n)
            a.Faults << name + QStringLiteral(": lines or rows missing, or the serial serves two journals");
        if (debit != credit)
            a.Faults << name + QStringLiteral(": does not balance");
        lines.erase(srNo);
        rows.erase(srNo);
        a.Journaled[m.captured(1)].push_back(m.captured(2).toInt());
    }
    for (const auto& [srNo, n] : lines)
        a.Faults << QStringLiteral("JOU %1: lines without a journal").arg(srNo);
    for (const auto& [srNo, n] : rows)
        a.Faults << QStringLiteral("JOU %1: ledger rows without a journal").arg(srNo);
}

Audit Check(const Database& db)
{
    Audit a;
    std::map<std::pair<QString, int64_t>, int> lines;
    std::map<std::pair<QString, int64_t>, int> receipts;
    {
        Statement st = db.Query(
            QStringLiteral("SELECT Type, SrNo, count(*) FROM tbl_CashBankEntryTrn GROUP BY Type, SrNo"));
        while (st.Step())
            lines[{ st.Column(0).ToText(), st.Column(1).ToInt() }] = int(st.Column(2).ToInt());
        Statement rp = db.Query(QStringLiteral("SELECT RecPayType, RecPaySrNo, count(*) FROM "
                                               "tbl_OutStandingRecPay GROUP BY RecPayType, RecPaySrNo"));
        while (rp.Step())
            receipts[{ rp.Column(0).ToText(), rp.Column(1).ToInt() }] = int(rp.Column(2).ToInt());
    }
    static const QRegularExpression said(QStringLiteral("^(\\w+)-(\\d+) R(\\d+) B(\\d+)$"));
    Statement st = db.Query(QStringLiteral(
        "SELECT Type, SrNo, count(*), sum(Damt), sum(Camt), sum(TrnSrno = 1), sum(TrnSrno = 2), "
        "max(CASE WHEN TrnSrno = 1 THEN Discr END) FROM tbl_TrnMan WHERE Type IN ('CIR', 'CEP', 'BSB', "
        "'BCB') "
        "GROUP BY Type, SrNo"));
    while (st.Step()) {
        ++a.Vouchers;
        const std::pair<QString, int64_t> key { st.Column(0).ToText(), st.Column(1).ToInt() };
        const QString name = key.first + u' ' + QString::number(key.second);
        const auto m = said.match(st.Column(7).ToText());
        if (st.Column(5).ToInt() != 1 || st.Column(6).ToInt() != 1 || !m.hasMatch()) {
            a.Faults << name + QStringLiteral(": serial serves more or less than one voucher");
            continue;
        }
        if (st.Column(2).ToInt() != m.captured(3).toInt())
            a.Faults << name + QStringLiteral(": rows missing");
        if (st.Column(3).ToInt() != st.Column(4).ToInt())
            a.Faults << name + QStringLiteral(": does not balance");
        const int bills = m.captured(4).toInt();
        if (lines[key] != bills || receipts[key] != bills)
            a.Faults << name + QStringLiteral(": settled bills missing");
        lines.erase(key);
        receipts.erase(key);
        a.Saved[m.captured(1)].push_back(m.captured(2).toInt());
    }
    for (const auto& [key, n] : lines)
        if (n)
            a.Faults << key.first + u' ' + QString::number(key.second)
                    + QStringLiteral(": lines without a voucher");
    for (const auto& [key, n] : receipts)
        if (n)
            a.Faults << key.first + u' ' + QString::number(key.second)
                    + QStringLiteral(": receipts without a voucher");
    CheckJournals(db, a);
    for (auto& [tag, numbers] : a.Saved)
        std::sort(numbers.begin(), numbers.end());
    for (auto& [tag, numbers] : a.Journaled)
        std::sort(numbers.begin(), numbers.end());
    return a;
}

std::vector<int> Range(int n)
{
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

class VoucherProcesses : public VoucherTest {
protected:
    // killAt: the file step before which the program kills itself (KillPoints); 0 never.
    std::unique_ptr<QProcess> Start(int count, int seed, const QString& tag, int killAt = 0)
    {
        auto p = std::make_unique<QProcess>();
        p->setProgram(TestProgram(QStringLiteral("voucher_saver")));
        p->setArguments({ State().DatabasePath, QString::number(count), QString::number(seed), tag,
            QStringLiteral("nosync"), QStringLiteral("kill=%1").arg(killAt) });
        p->start();
        EXPECT_TRUE(p->waitForStarted(Wait::Ms(10000))) << p->errorString().toStdString();
        return p;
    }
};

// Two programs save 1,000 vouchers and 1,000 journals each into one company at the same time (the
// flushes to disk left out to keep it to seconds): every voucher and journal is there once, whole,
// under a serial of its own.
TEST_F(VoucherProcesses, TwoProgramsSavingAtOnceNeverShareASerial)
{
    const int each = 1000;
    auto one = Start(each, 11, QStringLiteral("P1"));
    auto two = Start(each, 22, QStringLiteral("P2"));
    for (QProcess* p : { one.get(), two.get() }) {
        ASSERT_TRUE(p->waitForFinished(Wait::Ms(120000)));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        EXPECT_TRUE(p->readAllStandardOutput().contains("DONE"));
    }
    const Audit a = Check(Db());
    EXPECT_EQ(a.Faults, QStringList());
    EXPECT_EQ(a.Vouchers, 2 * each);
    EXPECT_EQ(a.Saved.at(QStringLiteral("P1")), Range(each));
    EXPECT_EQ(a.Saved.at(QStringLiteral("P2")), Range(each));
    EXPECT_EQ(a.Journals, 2 * each);
    EXPECT_EQ(a.Journaled.at(QStringLiteral("P1")), Range(each));
    EXPECT_EQ(a.Journaled.at(QStringLiteral("P2")), Range(each));
}

// A saving program killed at 100 steps of its file writes (each write of the journal or the
// database, and the journal's deletion that commits), spread over its first saves: after each
// kill every voucher and journal is whole or absent, none saved before the kill is lost, and the
// company opens and saves again.
TEST_F(VoucherProcesses, AProgramKilledWhileSavingLeavesEveryVoucherWholeOrAbsent)
{
    const QString journal = State().DatabasePath + QStringLiteral("-journal");
    int insideWrite = 0;
    int afterwards = 0;
    for (int run = 0; run < 100; ++run) {
        const QString tag = QStringLiteral("K%1").arg(run);
        auto p = Start(1000000, run, tag, 1 + run * 7);
        ASSERT_TRUE(p->waitForFinished(Wait::Ms(60000))) << run;
        ASSERT_EQ(p->exitStatus(), QProcess::CrashExit) << run << p->readAllStandardError().toStdString();
        if (QFileInfo(journal).size() > 0)
            ++insideWrite; // killed inside a transaction: its journal is left behind

        const Database db = CompanyFiles::OpenCompanyDatabase(State().DatabasePath);
        db.ExecScript(QStringLiteral("PRAGMA synchronous=OFF;")); // speed only, as in the saver
        const Audit a = Check(db);
        ASSERT_EQ(a.Faults, QStringList()) << run;
        // The program's vouchers are its first ones in order, none lost in between.
        if (a.Saved.count(tag)) {
            EXPECT_EQ(a.Saved.at(tag), Range(int(a.Saved.at(tag).size()))) << run;
        }
        if (a.Journaled.count(tag)) {
            EXPECT_EQ(a.Journaled.at(tag), Range(int(a.Journaled.at(tag).size()))) << run;
        }
        CashBankVoucher v = Voucher(CashBankBook::CashReceipts(), Ambica, Cash, Money::Rupees(run));
        v.Discr = QStringLiteral("AFTER-%1 R2 B0").arg(run);
        v.SaveNew(db);
        afterwards = a.Vouchers + 1;
    }
    EXPECT_EQ(Check(Db()).Vouchers, afterwards);
    // The kills did land inside saves.
    EXPECT_GT(insideWrite, 0);
    RecordProperty("KilledInsideAWrite", insideWrite);
}

} // namespace
