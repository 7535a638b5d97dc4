/*
 * Fills a copy of the bench template with a reproducible lot register: no randomness, every figure
 * follows from the shape and a round's position r in one list. That list is built first, then
 * receipts are written four rounds to a challan, then dispatch lines five to a dispatch, each with
 * its taka rows. Both passes work out pieces, item and party from r by the same formulas, so a
 * formula changed in one must change in the other. All rows go in under one transaction, and the
 * connection is closed before the company is opened again for the caller.
 */
#include "LotBenchCompany.h"

#include "BenchCompany.h"
#include "db/CompanyFiles.h"

#include <QDate>

#include <algorithm>

namespace {

// Lot is an index from 0, turned into the stored number by LotBenchLotNo; the round's place in the
// list, not a field, decides its challan and figures.
struct Round {
    int64_t Lot;
    int Palti;
};

// Palti 1 of every lot comes first, then the second rounds, then the third, so later rounds
// stand in later challans as they would.
std::vector<Round> Rounds(int rounds)
{
    // Rounds that a number of lots gives: one each, and two more for every fifth lot, rounded up
    // because lot 0 is one of them. 356 lots give 356 + 2 * 72 = 500.
    auto countFor = [](int64_t lots) { return lots + 2 * ((lots + 4) / 5); };
    // Starts just below the answer, at about 1.4 rounds a lot, so the loop takes only a few steps:
    // for 500 rounds it starts at 355 (497 rounds) and stops at 356.
    int64_t lots = std::max<int64_t>(1, int64_t(rounds / 1.4) - 2);
    while (countFor(lots) < rounds)
        ++lots;
    std::vector<Round> out;
    out.reserve(size_t(rounds));
    // The size checks cut the list at exactly the rounds asked for when the last lot added brings
    // more than are needed.
    for (int palti = 1; palti <= 3 && int(out.size()) < rounds; ++palti)
        for (int64_t lot = 0; lot < lots && int(out.size()) < rounds; ++lot)
            if (palti == 1 || lot % 5 == 0)
                out.push_back({ lot, palti });
    return out;
}

} // namespace

QString LotBenchLotNo(int64_t index)
{
    return QString::number(1000 + index);
}

int64_t LotBenchPartyOfChallan(int64_t challan, const LotBenchShape& shape)
{
    // The multiplier scatters neighbouring challans over the parties, codes 101 up to 100 +
    // Parties: with 100 parties challan 1 gets 120 and challan 2 gets 139. At least 1 is used as
    // divisor, so no parties does not divide by zero.
    return 101 + (challan * 7919) % std::max(shape.Parties, 1);
}

Database MakeLotBenchCompany(const QString& path, const LotBenchShape& shape, LotBenchCounts* counts)
{
    CopyBenchTemplate(path);
    AddLotBenchRows(path, shape, counts);
    return CompanyFiles::OpenCompanyDatabase(path);
}

void AddLotBenchRows(const QString& path, const LotBenchShape& shape, LotBenchCounts* counts)
{
    LotBenchCounts made;
    {
        Database db = Database::Open(path);
        Transaction tx(db, Transaction::Kind::Immediate);
        // Parties, items and job types another generator made first are kept.
        AddBenchParties(db, QStringLiteral("SD"), QStringLiteral("SUNDRY DEBTORS"), QStringLiteral("PARTY "),
            shape.Parties);
        AddBenchGreyItems(db, shape.Items);
        db.Execute(QStringLiteral("INSERT OR IGNORE INTO tbl_DygIIFmt1StyleMaster (Code, JobRate, EmployeeRate, Name) "
                                  "VALUES (1, 4.5, 1, 'DYEING'), (2, 6, 1.5, 'PRINTING')"));

        const std::vector<Round> rounds = Rounds(shape.Rounds);
        // Rounded up, so a last challan may hold fewer than four rounds.
        const int64_t challans = (int64_t(rounds.size()) + 3) / 4;
        const QDate start(2026, 4, 1);
        Statement inMan = db.Prepare(QStringLiteral(
            "INSERT INTO tbl_DygIIFmt1LotRegInMan (SrNo, ChallanNo, ChallanDate, PartyCode, Remarks, "
            "TotalTakas, TotalMtrs, TotalAmt) VALUES (?, ?, ?, ?, '', ?, ?, ?)"));
        Statement inTrn = db.Prepare(QStringLiteral(
            "INSERT INTO tbl_DygIIFmt1LotRegInTrn (SrNo, RowNo, ItemCode, LotNo, Cut, Takas, Mtrs, DesignNo, "
            "Rate, Amount, LotPaltiNo, Remarks) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, '')"));
        // Pieces received in round r, 20 to 60 and repeating every 41 rounds. The dispatch lines
        // below call it too, so they never send more than came in.
        auto received = [](int64_t r) { return double(20 + r % 41); };
        for (int64_t c = 0; c < challans; ++c) {
            double pieces = 0;
            Money amount;
            const int64_t first = c * 4, last = std::min<int64_t>(first + 4, int64_t(rounds.size()));
            // The lines are walked twice: the challan's row is inserted before them and already
            // needs their totals.
            for (int64_t r = first; r < last; ++r) {
                pieces += received(r);
                amount += Money::Rupees(int64_t(received(r)) * 100);
            }
            inMan.BindAll(c + 1, QString::number(5000 + c),
                start.addDays(c * 365 / std::max<int64_t>(challans, 1)), LotBenchPartyOfChallan(c + 1, shape),
                0.0, pieces, amount);
            inMan.Exec();
            inMan.Reset();
            for (int64_t r = first; r < last; ++r) {
                const Round& round = rounds[size_t(r)];
                inTrn.BindAll(c + 1, r - first + 1, 1 + r % std::max(shape.Items, 1),
                    LotBenchLotNo(round.Lot), received(r), received(r), QStringLiteral("D-%1").arg(r % 300),
                    100.0, Money::Rupees(int64_t(received(r)) * 100), round.Palti);
                inTrn.Exec();
                inTrn.Reset();
            }
        }
        made.Rounds = int64_t(rounds.size());
        // Palti 1 covers the lots from 0 without a gap, so the highest index plus one is their
        // count.
        made.Lots = rounds.empty() ? 0 : rounds.front().Lot + 1;
        for (const Round& r : rounds)
            made.Lots = std::max(made.Lots, r.Lot + 1);
        made.Challans = challans;

        // Dispatch lines, five to a dispatch, in the order of the rounds they take from.
        Statement outMan = db.Prepare(QStringLiteral(
            "INSERT INTO tbl_DygIIFmt1InvoiceMan (SrNo, ChallanNo, InvoiceNo, InvoiceDate, PartyCode, "
            "TripNo, "
            "PmtRecd, Remarks, TotalDespatchMtrs, TotalGreyMtrs, TotalGreyAmt, TotalJobAmt, Firmcode) "
            "VALUES (?, ?, ?, ?, ?, 1, 'NO', '', 0, 0, 0, 0, 1)"));
        Statement outTrn = db.Prepare(QStringLiteral(
            "INSERT INTO tbl_DygIIFmt1InvoiceTrn (SrNo, RowNo, LotNo, ItemCode, StyleCode, JobRate, LotOver, "
            "DespatchMtrs, WFinishMtrs, DamageMtrs, TakaDetails, GreyMtrs, GreyRate, GreyAmount, JobAmount, "
            "Takas, LotPaltiNo, TakaDetailsForPrint, Remarks) "
            "VALUES (?, ?, ?, ?, 1, 4.5, ?, ?, 0, 0, '', ?, ?, 0, ?, ?, ?, '', '')"));
        Statement taka = db.Prepare(QStringLiteral(
            "INSERT INTO tbl_DygIIFmt1InvoiceTrnTakaDet (GreyMtrs, SrNo, RowNo, SendMtrs, LotNo, ChallanNo) "
            "VALUES (?, ?, ?, ?, ?, ?)"));
        // A round goes out in parts weeks apart: its line l leaves 2,000 rounds after line l - 1,
        // so that the lines of one round lie far apart in the table, as they do in use.
        static const int mix[5] = { 0, 2, 3, 4, 6 };
        // A negative LinesPerRound selects the mix, which averages three lines a round and leaves
        // every fifth round undispatched; the dispatch benchmarks need such untouched rounds. Zero
        // means no dispatches at all.
        auto linesOf
            = [&shape](int64_t r) { return shape.LinesPerRound >= 0 ? shape.LinesPerRound : mix[r % 5]; };
        struct Out {
            int64_t Key, Round;
            int Line;
        };
        std::vector<Out> outs;
        outs.reserve(rounds.size() * 3);
        for (int64_t r = 0; r < int64_t(rounds.size()); ++r)
            for (int l = 0; l < linesOf(r); ++l)
                outs.push_back({ r + int64_t(l) * 2000, r, l });
        std::stable_sort(outs.begin(), outs.end(), [](const Out& a, const Out& b) { return a.Key < b.Key; });
        const int64_t lastKey = outs.empty() ? 1 : std::max<int64_t>(outs.back().Key, 1);
        int64_t lineNo = 0, dispatch = 0;
        for (const Out& o : outs) {
            const int64_t r = o.Round;
            const int lines = linesOf(r);
            // One round in three is dispatched in part (five pieces stay), the others in full.
            const double total = received(r) - (r % 3 == 0 ? 5 : 0);
            // Whole pieces for each line, the last taking the remainder: round 3 received 23 and
            // sends 18 in four lines, 4, 4, 4 and 6. Rounds without lines never reach this
            // division.
            const double part = std::floor(total / lines);
            const double grey = o.Line + 1 < lines ? part : total - part * (lines - 1);
            if (lineNo % 5 == 0) {
                ++dispatch;
                // The last key would give day 365, so it is held at 364, 31 March 2027, inside the
                // year. The party is that of the challan which brought in the first line's round,
                // r / 4 + 1 being its serial.
                outMan.BindAll(dispatch, QStringLiteral("F/%1").arg(dispatch), QString::number(dispatch),
                    start.addDays(std::min<int64_t>(364, o.Key * 365 / lastKey)),
                    LotBenchPartyOfChallan(r / 4 + 1, shape));
                outMan.Exec();
                outMan.Reset();
            }
            const int64_t row = lineNo % 5 + 1;
            const QString lot = LotBenchLotNo(rounds[size_t(r)].Lot);
            // The rate 4.5 here must match the JobRate written in the statement's text. The pieces
            // received go into GreyRate, as FiftyLineDispatch also fills it.
            outTrn.BindAll(dispatch, row, lot, 1 + r % std::max(shape.Items, 1),
                o.Line + 1 == lines ? QStringLiteral("Y") : QStringLiteral("N"), grey, grey, received(r),
                Money::FromDouble(grey * 4.5), grey, rounds[size_t(r)].Palti);
            outTrn.Exec();
            outTrn.Reset();
            // Three or four takas a line: 1,000,000 rows for 300,000 lines.
            const int takas = lineNo % 3 == 2 ? 4 : 3;
            for (int t = 0; t < takas; ++t) {
                const double metres = 100.0 + double((lineNo + t) % 23) / 4;
                taka.BindAll(metres, dispatch, row, metres, lot, QStringLiteral("F/%1").arg(dispatch));
                taka.Exec();
                taka.Reset();
                ++made.TakaRows;
            }
            ++lineNo;
        }
        made.DispatchLines = lineNo;
        made.Dispatches = dispatch;
        tx.Commit();
    }
    // Null is allowed for a caller that wants no counts; they are handed over only after the
    // commit.
    if (counts)
        *counts = made;
}
