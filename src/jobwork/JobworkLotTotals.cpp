#include "jobwork/JobworkLotTotals.h"

namespace {

QChar FoldAscii(QChar c)
{
    return c >= u'a' && c <= u'z' ? QChar(c.unicode() - (u'a' - u'A')) : c;
}

JobworkLotTotals::Key KeyOf(const Value& lot, const Value& jobworker)
{
    JobworkLotTotals::Key key { lot.ToText(), jobworker.IsNull() ? 0 : jobworker.ToInt(),
        jobworker.IsNull() };
    for (qsizetype i = 0; i < key.Lot.size(); ++i)
        if (key.Lot[i] != FoldAscii(key.Lot[i]))
            key.Lot[i] = FoldAscii(key.Lot[i]);
    return key;
}

JobworkLotTotals::Lot Read(const Statement& st, int from)
{
    return { st.Column(from), st.Column(from + 1), st.Column(from + 2), st.Column(from + 3) };
}

} // namespace

// Past some two thousand lots asked one by one, reading every lot at once costs less.
JobworkLotTotals::JobworkLotTotals(const Database& db, int oneByOne)
    : db_(db)
    , oneByOne_(oneByOne)
{
}

const JobworkLotTotals::Lot* JobworkLotTotals::Find(const Value& lot, const Value& jobworker)
{
    if (lot.IsNull())
        return nullptr;
    const Key key = KeyOf(lot, jobworker);
    auto it = lots_.constFind(key);
    if (it != lots_.constEnd())
        return &it.value();
    if (all_)
        return nullptr;
    if (++askedOneByOne_ > oneByOne_) {
        LoadAll();
        it = lots_.constFind(key);
        return it == lots_.constEnd() ? nullptr : &it.value();
    }
    // The same sums as qry_JobworkLotTotals, for one lot.
    if (!one_.IsValid())
        one_ = db_.Prepare(QStringLiteral(
            "SELECT s.GreyMtrs, coalesce(r.GreyMtrs, 0), coalesce(r.FnshMtrs, 0), "
            "round(s.GreyMtrs - coalesce(r.GreyMtrs, 0), 4) "
            "FROM (SELECT sum(x.Mtrs) AS GreyMtrs FROM tbl_SentToJobworkTrn AS x "
            "JOIN tbl_SentToJobworkMan AS xm ON xm.SrNo = x.SrNo "
            "WHERE x.JobworkLotNo = ?1 AND xm.JobworkCode IS ?2) AS s, "
            "(SELECT sum(y.RecdGreyMtrs) AS GreyMtrs, sum(y.RecdFnshMtrs) AS FnshMtrs "
            "FROM tbl_FnshFromJobworkTrn AS y JOIN tbl_FnshFromJobworkMan AS ym ON ym.SrNo = y.SrNo "
            "WHERE y.JobworkLotNo = ?1 AND ym.JobworkCode IS ?2) AS r"));
    one_.Reset();
    one_.Bind(1, lot);
    one_.Bind(2, jobworker);
    Lot totals;
    if (one_.Step())
        totals = Read(one_, 0);
    one_.Reset();
    if (totals.Sent.IsNull())
        return nullptr;
    return &lots_.insert(key, totals).value();
}

void JobworkLotTotals::LoadAll()
{
    all_ = true;
    lots_.clear();
    Statement st = db_.Query(QStringLiteral("SELECT JobworkLotNo, JobworkCode, SentGreyMtrs, RecdGreyMtrs, "
                                            "RecdFnshMtrs, BalGreyMtrs FROM qry_JobworkLotTotals "
                                            "WHERE JobworkLotNo IS NOT NULL"));
    lots_.reserve(1 << 16);
    while (st.Step())
        lots_.insert(KeyOf(st.Column(0), st.Column(1)), Read(st, 2));
}

bool JobworkLotTotals::Same(const Value& a, const Value& b)
{
    if (a.IsNull() || b.IsNull())
        return a.IsNull() && b.IsNull();
    if (a.IsText() && b.IsText()) {
        const QString x = a.ToText(), y = b.ToText();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i)
            if (FoldAscii(x[i]) != FoldAscii(y[i]))
                return false;
        return true;
    }
    const bool numbers = (a.IsInt() || a.IsDouble()) && (b.IsInt() || b.IsDouble());
    if (numbers && !(a.IsInt() && b.IsInt()))
        return a.ToDouble() == b.ToDouble();
    return a == b;
}
