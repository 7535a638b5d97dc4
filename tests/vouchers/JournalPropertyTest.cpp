#include "JournalTestSupport.h"

#include <random>

namespace {

using JournalPropertyLine = JournalVoucher::Line;

class JournalPropertyTest : public JournalTest {
protected:
    std::mt19937 random { 20260614 };

    int Pick(int n) { return int(random() % uint32_t(n)); }

    // A journal as a user may leave it: the main account on either side, 1 to 60 lines, some of
    // no amount, some lines deleted again before saving.
    JournalVoucher RandomJournal()
    {
        JournalVoucher v;
        v.Date = QDate(2026, 4, 1).addDays(Pick(365));
        v.MainCode = 101 + Pick(4);
        v.Discr = Pick(2) ? QStringLiteral("remark %1").arg(Pick(1000)) : QString();
        const bool mainOnDebit = Pick(2);
        const int lines = 1 + Pick(60);
        for (int i = 0; i < lines; ++i) {
            JournalPropertyLine l;
            l.AccCode = Pick(5) ? 101 + Pick(4) : 1 + Pick(6);
            l.AccName = JournalVoucher::AccountName(Db(), l.AccCode);
            l.BVNo = Pick(3) ? QString::number(Pick(100000)) : QString();
            l.Discr = Pick(3) ? QStringLiteral("line %1").arg(i) : QString();
            const Money amount = Pick(5) ? Money::FromUnits(int64_t(Pick(10000000)) * 100) : Money();
            (mainOnDebit ? l.Camt : l.Damt) = amount;
            v.Lines.push_back(l);
        }
        for (int d = Pick(4); d > 0 && v.Lines.size() > 1; --d)
            v.Lines.erase(v.Lines.begin() + Pick(int(v.Lines.size())));
        Money total;
        for (const JournalPropertyLine& l : v.Lines)
            total += mainOnDebit ? l.Camt : l.Damt;
        // A journal of no amount at all is refused; give its first line one.
        if (total.IsZero()) {
            (mainOnDebit ? v.Lines.front().Camt : v.Lines.front().Damt) = Money::Rupees(1);
            total = Money::Rupees(1);
        }
        (mainOnDebit ? v.DbAmts : v.CrAmts) = total;
        return v;
    }

    // The voucher's JOU rows: as many as two per line, and they balance.
    void CheckPosted(const JournalVoucher& v, int64_t srNo)
    {
        Statement st
            = Db().Query(QStringLiteral("SELECT count(*), coalesce(sum(Damt), 0), coalesce(sum(Camt), 0) "
                                        "FROM tbl_TrnMan WHERE Type = 'JOU' AND SrNo = ?"),
                srNo);
        ASSERT_TRUE(st.Step());
        EXPECT_EQ(st.Column(0).ToInt(), int64_t(v.Lines.size() * 2)) << srNo;
        EXPECT_EQ(st.Column(1).ToMoney(), st.Column(2).ToMoney()) << srNo;
        EXPECT_EQ(st.Column(1).ToMoney(), v.MainSide() == JournalVoucher::Side::Debit ? v.DbAmts : v.CrAmts);
    }

    void CheckLoads(const JournalVoucher& v, int64_t srNo)
    {
        const auto got = JournalVoucher::Load(Db(), srNo);
        ASSERT_TRUE(got) << srNo;
        EXPECT_EQ(got->Date, v.Date);
        EXPECT_EQ(got->MainCode, v.MainCode);
        EXPECT_EQ(got->DbAmts, v.DbAmts);
        EXPECT_EQ(got->CrAmts, v.CrAmts);
        EXPECT_EQ(got->Discr, v.Discr);
        ASSERT_EQ(got->Lines.size(), v.Lines.size()) << srNo;
        for (size_t i = 0; i < v.Lines.size(); ++i) {
            const JournalPropertyLine &a = got->Lines[i], &b = v.Lines[i];
            EXPECT_EQ(a.AccCode, b.AccCode) << srNo << " line " << i;
            EXPECT_EQ(a.AccName, b.AccName);
            EXPECT_EQ(a.BVNo, b.BVNo);
            EXPECT_EQ(a.Discr, b.Discr);
            EXPECT_EQ(a.Damt, b.Damt);
            EXPECT_EQ(a.Camt, b.Camt);
        }
    }
};

// Random journals saved, updated and deleted: every saved voucher's rows balance, it loads back
// as saved, and an update replaces exactly its own JOU rows.
TEST_F(JournalPropertyTest, RandomJournalsPostBalancedAndLoadBack)
{
    std::map<int64_t, JournalVoucher> saved;
    for (int step = 0; step < 150; ++step) {
        const int what = saved.empty() ? 0 : Pick(4);
        if (what <= 1) {
            JournalVoucher v = RandomJournal();
            ASSERT_EQ(Rules(v), QStringList()) << step;
            const int64_t srNo = v.SaveNew(Db());
            EXPECT_EQ(saved.count(srNo), 0u) << "serial " << srNo << " served twice";
            CheckPosted(v, srNo);
            CheckLoads(v, srNo);
            saved[srNo] = v;
            continue;
        }
        auto it = std::next(saved.begin(), Pick(int(saved.size())));
        const int64_t srNo = it->first;
        if (what == 2) {
            // Another document under the same serial must come through the update untouched.
            LedgerRows::Row other;
            other.SrNo = srNo;
            other.Type = LedgerRows::Types::CashPayment;
            other.AccCode = 1;
            LedgerRows::PostDocument(Db(), { other });
            const int others = Count(
                QStringLiteral("tbl_TrnMan"), QStringLiteral("Type <> 'JOU' AND SrNo = %1").arg(srNo));
            JournalVoucher v = RandomJournal();
            v.Rewrite(Db(), srNo);
            CheckPosted(v, srNo);
            CheckLoads(v, srNo);
            EXPECT_EQ(
                Count(QStringLiteral("tbl_TrnMan"), QStringLiteral("Type <> 'JOU' AND SrNo = %1").arg(srNo)),
                others);
            it->second = v;
        } else {
            JournalVoucher::Delete(Db(), srNo);
            EXPECT_FALSE(JournalVoucher::Exists(Db(), srNo));
            EXPECT_EQ(
                Count(QStringLiteral("tbl_TrnMan"), QStringLiteral("Type = 'JOU' AND SrNo = %1").arg(srNo)),
                0);
            saved.erase(it);
        }
    }
    // Nothing else is in the books: the headers are the saved vouchers, and every JOU row
    // belongs to one of them.
    std::vector<int64_t> serials;
    for (const auto& [srNo, v] : saved)
        serials.push_back(srNo);
    EXPECT_EQ(JournalVoucher::Serials(Db()), serials);
    size_t rows = 0;
    for (const auto& [srNo, v] : saved)
        rows += v.Lines.size() * 2;
    EXPECT_EQ(Count(QStringLiteral("tbl_TrnMan"), QStringLiteral("Type = 'JOU'")), int(rows));
}

} // namespace
