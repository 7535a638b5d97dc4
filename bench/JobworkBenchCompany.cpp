/*
 * Fills a new company database with processor challans and job-work challans whose values are
 * computed from a round or lot index, so the rows written here are the same for the same shape.
 * Issues, receipts, sends and job receipts follow one path: lines get a time key, are sorted by
 * it, are grouped by Documents into numbered challans of one party, and are inserted header first.
 * The lot, palti and party functions hold no state, so a receipt gets the same answers as its
 * issue without reading the database. Outside callers must pass them the round count and shape the
 * company was made with.
 */
#include "JobworkBenchCompany.h"

#include "BenchCompany.h"
#include "db/CompanyFiles.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Issue lines of a round: one, two or three (two on average).
int IssueLinesOf(int64_t round)
{
    // Five rounds in a row give 1 + 2 + 3 + 2 + 2 = 10 lines. The round indexes the table through
    // its remainder, so it must not be negative.
    static const int mix[5] = { 1, 2, 3, 2, 2 };
    return mix[round % 5];
}

double IssuedPieces(int64_t round)
{
    // Between 20 and 60 whole pieces: round 2 gets 22, round 41 gets 20 again. The splits below
    // rely on the total being whole.
    return double(20 + round % 41);
}

// Lines of one document over the rounds, each line leaving 2,000 rounds after the one before so
// that a round's lines lie far apart, grouped into documents of up to five lines of one party.
struct Piece {
    // Key places the line in time: lines are sorted by it and dates are derived from it. Round
    // holds the job-work lot instead when the line belongs to a send or a job receipt.
    int64_t Key, Round;
    // Line counts from 0 and Of is the number of lines of the round, so the last one is where Line
    // + 1 == Of.
    int Line, Of;
};

// Where a line landed: its document's serial, its row counted from 1, and whether it is the first
// row, in which case the caller has to insert the document's header.
struct Placed {
    int64_t SrNo;
    int RowNo;
    bool Opens;
};

// Hands out document numbers for one kind of challan. Serials run across all parties in the order
// documents are opened, so each kind needs an instance of its own to start from 1.
class Documents {
public:
    // Lines must be placed in key order, since a party's next line goes to its latest document. A
    // party's first five lines get rows 1 to 5 of one document; its sixth opens a new one at row
    // 1.
    Placed Place(int64_t party)
    {
        auto& open = open_[party];
        // A party not seen before has a row count of 0, as the map creates its entry zeroed, so it
        // takes the same branch as one whose document is full.
        if (open.second == 0 || open.second == 5) {
            open = { ++serial_, 0 };
            return { serial_, ++open.second, true };
        }
        return { open.first, ++open.second, false };
    }
    int64_t Count() const { return serial_; }

private:
    // By party: the serial of its latest document and the rows that document holds so far.
    std::unordered_map<int64_t, std::pair<int64_t, int>> open_;
    int64_t serial_ = 0;
};

// Finds how many different lots are needed for the rounds, starting from the 5/6 estimate and
// correcting its rounding. For 10 rounds the estimate is 8, and 8 first rounds + 2 second rounds
// make 10. For 7 it is 5, which covers only 6, so it rises to 6.
int64_t LotsOf(int64_t rounds)
{
    // Every lot has palti 1 and one in five a palti 2.
    int64_t lots = std::max<int64_t>(1, rounds * 5 / 6);
    while (lots + (lots + 4) / 5 < rounds)
        ++lots;
    return lots;
}

} // namespace

// The first rounds number the lots from 1000 upwards; the rounds after them return to every fifth
// lot. With 10 rounds there are 8 lots, so round 7 is lot 1007, round 8 is lot 1000 again and
// round 9 is lot 1005.
QString JobworkBenchLotNo(int64_t round, int64_t rounds)
{
    const int64_t lots = LotsOf(rounds);
    return QString::number(1000 + (round < lots ? round : (round - lots) * 5));
}

int JobworkBenchPalti(int64_t round, int64_t rounds)
{
    return round < LotsOf(rounds) ? 1 : 2;
}

// Scatters rounds over the parties by a multiplicative hash in unsigned arithmetic, where overflow
// simply wraps. The result lies in 101 to 100 + Parties, and a party count below 1 is taken as 1
// so that the remainder is defined. It depends on the round, not the lot, so the second palti of a
// lot may go to another party.
int64_t JobworkBenchPartyOfRound(int64_t round, const JobworkBenchShape& shape)
{
    uint64_t h = uint64_t(round) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    return 101 + int64_t(h % uint64_t(std::max(shape.Parties, 1)));
}

// The letter keeps these numbers apart from the all-digit lot numbers of the processor rounds.
QString JobworkBenchJobLotNo(int64_t lot)
{
    return QStringLiteral("W%1").arg(lot);
}

// Works as the party hash does, with other constants. Adding 7 keeps lot 0 from hashing to 0,
// which would tie it to account 101 whatever the number of job workers.
int64_t JobworkBenchJobworkerOfLot(int64_t lot, const JobworkBenchShape& shape)
{
    uint64_t h = uint64_t(lot + 7) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 31;
    return 101 + int64_t(h % uint64_t(std::max(shape.Jobworkers, 1)));
}

Database MakeJobworkBenchCompany(
    const QString& path, const JobworkBenchShape& shape, JobworkBenchCounts* counts)
{
    // The template has to be in place before the database is opened on that path.
    CopyBenchTemplate(path);
    JobworkBenchCounts made;
    {
        Database db = Database::Open(path);
        // One transaction around all inserts spares a commit for each row, and Immediate takes the
        // write lock at the start rather than at the first insert.
        Transaction tx(db, Transaction::Kind::Immediate);
        // These are the only parties added here. Job workers are drawn from the same codes, 101
        // and up, so a shape should not ask for more job workers than parties.
        AddBenchParties(db, QStringLiteral("SC"), QStringLiteral("SUNDRY CREDITORS"),
            QStringLiteral("PROCESSOR "), shape.Parties);
        AddBenchGreyItems(db, shape.Items);
        // The receipt lines below name this style by its code 1 and repeat its rate of 4.5, so the
        // three places must change together.
        db.Execute(QStringLiteral("INSERT INTO tbl_DygIIFmt1StyleMaster (Code, JobRate, EmployeeRate, Name) "
                                  "VALUES (1, 4.5, 1, 'DYEING')"));
        // Receipt headers carry this firm's code 1.
        db.Execute(QStringLiteral(
            "INSERT INTO tbl_FirmMaster (Code, Name, Firmcode) VALUES (1, 'BENCH FIRM', 'BF')"));

        // Counts whole rounds until the wanted lines are reached, so up to two lines more than
        // asked can be made: a wish for 4 gives 3 rounds with 1 + 2 + 3 = 6 lines.
        int64_t rounds = 0;
        for (int64_t lines = 0; lines < shape.IssueLines; ++rounds)
            lines += IssueLinesOf(rounds);
        made.Rounds = rounds;
        const QDate start(2026, 4, 1);
        // Spreads the keys over some 300 days from the start. The largest receipt key is below
        // rounds + 8000, hence the divisor; with 50,000 rounds, key 2000 falls on day 10. Job-work
        // keys can go further when there are more job lots than rounds, and the cap of 364 keeps
        // those dates at 31 March 2027 or before.
        auto dateOf
            = [&](int64_t key) { return start.addDays(std::min<int64_t>(364, key * 300 / (rounds + 8000))); };
        auto sorted = [](std::vector<Piece> pieces) {
            // Round 0's second line and round 2000's first share key 2000. A stable sort keeps
            // such ties in the order they were generated, so document numbers do not depend on the
            // library's sort.
            std::stable_sort(
                pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.Key < b.Key; });
            return pieces;
        };
        auto itemOf = [&](int64_t r) { return 1 + r % std::max(shape.Items, 1); };

        std::vector<Piece> issues;
        issues.reserve(size_t(shape.IssueLines));
        // Round 2, with three lines, gets keys 2, 2002 and 4002.
        for (int64_t r = 0; r < rounds; ++r)
            for (int l = 0; l < IssueLinesOf(r); ++l)
                issues.push_back({ r + int64_t(l) * 2000, r, l, IssueLinesOf(r) });
        Statement issueMan = db.Prepare(
            QStringLiteral("INSERT INTO tbl_LotIssueMan (SrNo, ChallanNo, ChallanDate, PartyCode, Remarks, "
                           "TotalTakas, TotalMtrs, TotalAmt) VALUES (?, ?, ?, ?, '', 0, 0, 0)"));
        Statement issueTrn = db.Prepare(QStringLiteral(
            "INSERT INTO tbl_LotIssueTrn (SrNo, RowNo, ItemCode, LotNo, Cut, Takas, Mtrs, DesignNo, Rate, "
            "Amount, LotPaltiNo, Remarks) VALUES (?, ?, ?, ?, 0, ?, ?, ?, 100, ?, ?, '')"));
        Documents issueDocs;
        for (const Piece& p : sorted(std::move(issues))) {
            const int64_t party = JobworkBenchPartyOfRound(p.Round, shape);
            const Placed at = issueDocs.Place(party);
            // The header takes the date of the line that opens the document; later lines join it
            // without changing that date.
            if (at.Opens) {
                issueMan.BindAll(at.SrNo, QStringLiteral("I/%1").arg(at.SrNo), dateOf(p.Key), party);
                issueMan.Exec();
                issueMan.Reset();
            }
            const double total = IssuedPieces(p.Round);
            // Every line but the last gets the rounded-down share and the last takes what is left,
            // so the lines add up to the total: 22 pieces in three lines become 7, 7 and 8.
            const double part = std::floor(total / p.Of);
            const double pieces = p.Line + 1 < p.Of ? part : total - part * (p.Of - 1);
            // The piece count serves as both Takas and Mtrs, and the amount uses the rate of 100
            // fixed in the statement.
            issueTrn.BindAll(at.SrNo, int64_t(at.RowNo), itemOf(p.Round), JobworkBenchLotNo(p.Round, rounds),
                pieces, pieces, QStringLiteral("D-%1").arg(p.Round % 300),
                Money::Rupees(int64_t(pieces) * 100), JobworkBenchPalti(p.Round, rounds));
            issueTrn.Exec();
            issueTrn.Reset();
            ++made.IssueLines;
        }
        made.Issues = issueDocs.Count();

        // Receipts: four rounds in five, in one or two lines after the last issue line.
        std::vector<Piece> receipts;
        for (int64_t r = 0; r < rounds; ++r) {
            // The skipped rounds stay issued with nothing received, which gives the company its
            // pending lots.
            if (r % 5 == 0)
                continue;
            const int lines = 1 + int(r % 2);
            for (int l = 0; l < lines; ++l)
                receipts.push_back({ r + 6000 + int64_t(l) * 2000, r, l, lines });
        }
        Statement receiptMan
            = db.Prepare(QStringLiteral("INSERT INTO tbl_LotReceiveMan (SrNo, ChallanNo, InvoiceNo, "
                                        "InvoiceDate, PartyCode, TripNo, PmtRecd, "
                                        "Remarks, TotalDespatchMtrs, TotalGreyMtrs, TotalGreyAmt, Firmcode) "
                                        "VALUES (?, ?, ?, ?, ?, 1, 'NO', '', 0, 0, 0, 1)"));
        Statement receiptTrn = db.Prepare(QStringLiteral(
            "INSERT INTO tbl_LotReceiveTrn (SrNo, RowNo, LotNo, ItemCode, StyleCode, JobRate, LotOver, "
            "DespatchMtrs, WFinishMtrs, DamageMtrs, TakaDetails, GreyMtrs, GreyRate, GreyAmount, JobAmount, "
            "Takas, LotPaltiNo, TakaDetailsForPrint, Remarks) "
            "VALUES (?, ?, ?, ?, 1, 4.5, ?, ?, 0, 0, '', ?, 100, 0, ?, ?, ?, '', '')"));
        Statement taka = db.Prepare(QStringLiteral(
            "INSERT INTO tbl_LotReceiveTrnTakaDet (GreyMtrs, SrNo, RowNo, SendMtrs, LotNo, ChallanNo) "
            "VALUES (?, ?, ?, ?, ?, ?)"));
        Documents receiptDocs;
        // Taka rows are numbered through the whole receipt document, not per line: the third line
        // of a document gets taka rows 5 and 6.
        std::unordered_map<int64_t, int> takasOf;
        for (const Piece& p : sorted(std::move(receipts))) {
            const int64_t party = JobworkBenchPartyOfRound(p.Round, shape);
            const Placed at = receiptDocs.Place(party);
            const QString challan = QStringLiteral("R/%1").arg(at.SrNo);
            const QString lotNo = JobworkBenchLotNo(p.Round, rounds);
            if (at.Opens) {
                receiptMan.BindAll(at.SrNo, challan, QString::number(at.SrNo), dateOf(p.Key), party);
                receiptMan.Exec();
                receiptMan.Reset();
            }
            // Every third round comes back two pieces short. Round 3 was issued 23 pieces and
            // returns 21, in lines of 10 and 11.
            const double total = IssuedPieces(p.Round) - (p.Round % 3 == 0 ? 2 : 0);
            const double part = std::floor(total / p.Of);
            const double grey = p.Line + 1 < p.Of ? part : total - part * (p.Of - 1);
            // LotOver is Y on the round's last receipt line only, also when the round came back
            // short.
            receiptTrn.BindAll(at.SrNo, int64_t(at.RowNo), lotNo, itemOf(p.Round),
                p.Line + 1 == p.Of ? QStringLiteral("Y") : QStringLiteral("N"), grey, grey,
                Money::FromDouble(grey * 4.5), grey, JobworkBenchPalti(p.Round, rounds));
            receiptTrn.Exec();
            receiptTrn.Reset();
            ++made.ReceiptLines;
            for (int t = 0; t < 2; ++t) {
                // Lengths run from 100 to 105.5 metres in quarter steps, independent of the line's
                // quantity; round 1 gives 100.25 and 100.5.
                const double metres = 100.0 + double((p.Round + t) % 23) / 4;
                taka.BindAll(metres, at.SrNo, int64_t(++takasOf[at.SrNo]), metres, lotNo, challan);
                taka.Exec();
                taka.Reset();
                ++made.TakaRows;
            }
        }
        made.Receipts = receiptDocs.Count();

        // Job work: send lines of the lots, then the receipts of four lots in five.
        int64_t jobLots = 0;
        // Same counting as for the rounds, but each index is now a lot of its own, with no second
        // palti.
        for (int64_t lines = 0; lines < shape.SendLines; ++jobLots)
            lines += IssueLinesOf(jobLots);
        made.JobworkLots = jobLots;
        std::vector<Piece> sends;
        sends.reserve(size_t(shape.SendLines));
        for (int64_t k = 0; k < jobLots; ++k)
            for (int l = 0; l < IssueLinesOf(k); ++l)
                sends.push_back({ k + int64_t(l) * 2000, k, l, IssueLinesOf(k) });
        Statement sendMan = db.Prepare(QStringLiteral(
            "INSERT INTO tbl_SentToJobworkMan (SrNo, ChallanNo, EffectiveChallanNo, ChallanDate, "
            "JobworkCode, "
            "ItemCode, Remarks, TotalPcs, TotalMtrs, SingleMultipleLots, PrintTakaNo, PrintDesignNo) "
            "VALUES (?, ?, ?, ?, ?, 0, '', 0, 0, 'MultipleLot', 'NO', 'NO')"));
        Statement sendTrn = db.Prepare(QStringLiteral(
            "INSERT INTO tbl_SentToJobworkTrn (SrNo, RowNo, TakaNo, ItemCode, Mtrs, JobTypeCode, OurLotNo, "
            "JobworkLotNo, Rate, Remarks) VALUES (?, ?, '', ?, ?, 1, ?, ?, 12, '')"));
        Documents sendDocs;
        for (const Piece& p : sorted(std::move(sends))) {
            const int64_t worker = JobworkBenchJobworkerOfLot(p.Round, shape);
            const Placed at = sendDocs.Place(worker);
            if (at.Opens) {
                const QString number = QString::number(at.SrNo);
                // The effective number is padded with zeros to 50 characters so that comparing it
                // as text follows number order; unpadded, 10 would sort before 9.
                sendMan.BindAll(at.SrNo, number, number.rightJustified(50, u'0'), dateOf(p.Key), worker);
                sendMan.Exec();
                sendMan.Reset();
            }
            const double total = IssuedPieces(p.Round);
            const double part = std::floor(total / p.Of);
            const double pieces = p.Line + 1 < p.Of ? part : total - part * (p.Of - 1);
            const QString lotNo = JobworkBenchJobLotNo(p.Round);
            // The same lot number is written as OurLotNo and JobworkLotNo, and the receipts find
            // the lot again by the latter.
            sendTrn.BindAll(at.SrNo, int64_t(at.RowNo), itemOf(p.Round), pieces, lotNo, lotNo);
            sendTrn.Exec();
            sendTrn.Reset();
            ++made.SendLines;
        }
        made.Sends = sendDocs.Count();
        std::vector<Piece> backs;
        for (int64_t k = 0; k < jobLots; ++k) {
            if (k % 5 == 0)
                continue;
            const int lines = 1 + int(k % 2);
            // Uses the same offsets as the processor receipts, so the goods come back after the
            // lot's last send line.
            for (int l = 0; l < lines; ++l)
                backs.push_back({ k + 6000 + int64_t(l) * 2000, k, l, lines });
        }
        Statement backMan
            = db.Prepare(QStringLiteral("INSERT INTO tbl_FnshFromJobworkMan (SrNo, ChallanNo, "
                                        "EffectiveChallanNo, InvoiceNo, EffectiveInvoiceNo, "
                                        "InvoiceDate, JobworkCode, BookCode, Remarks, TotalRecdGreyMtrs, "
                                        "TotalRecdFnshMtrs, TotalItemAmt, "
                                        "AddLessNarration, AddLess, InvoiceAmt, InvAmtInWords) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, 101, '', 0, 0, 0, '', 0, 0, '')"));
        Statement backTrn = db.Prepare(QStringLiteral(
            "INSERT INTO tbl_FnshFromJobworkTrn (SrNo, RowNo, JobworkLotNo, RecdGreyMtrs, FnshItemCode, "
            "RecdFnshMtrs, LumpDetails, Rate, ItemAmount, Remarks, StockBalanceMtrs) "
            "VALUES (?, ?, ?, ?, ?, ?, 'N', 12, ?, '', 0)"));
        Documents backDocs;
        for (const Piece& p : sorted(std::move(backs))) {
            const int64_t worker = JobworkBenchJobworkerOfLot(p.Round, shape);
            const Placed at = backDocs.Place(worker);
            if (at.Opens) {
                const QString number = QString::number(at.SrNo);
                const QString padded = number.rightJustified(50, u'0');
                // Challan and invoice share the document's serial, each in plain and padded form.
                backMan.BindAll(at.SrNo, number, padded, number, padded, dateOf(p.Key), worker);
                backMan.Exec();
                backMan.Reset();
            }
            const double total = IssuedPieces(p.Round) - (p.Round % 3 == 0 ? 2 : 0);
            const double part = std::floor(total / p.Of);
            const double grey = p.Line + 1 < p.Of ? part : total - part * (p.Of - 1);
            // Finished metres equal the grey metres received, and the amount repeats the
            // statement's rate of 12: lot 3 returns 10 and 11, for amounts of 120 and 132.
            backTrn.BindAll(at.SrNo, int64_t(at.RowNo), JobworkBenchJobLotNo(p.Round), grey, itemOf(p.Round),
                grey, Money::FromDouble(grey * 12));
            backTrn.Exec();
            backTrn.Reset();
            ++made.JobReceiptLines;
        }
        made.JobReceipts = backDocs.Count();

        // The headers were inserted with zero totals because their lines were not known yet, so
        // these updates must come after the last line insert.
        db.Execute(QStringLiteral(
            "UPDATE tbl_LotIssueMan SET "
            "TotalTakas = (SELECT sum(Takas) FROM tbl_LotIssueTrn AS t WHERE t.SrNo = tbl_LotIssueMan.SrNo), "
            "TotalMtrs = (SELECT sum(Mtrs) FROM tbl_LotIssueTrn AS t WHERE t.SrNo = tbl_LotIssueMan.SrNo), "
            "TotalAmt = (SELECT sum(Amount) FROM tbl_LotIssueTrn AS t WHERE t.SrNo = tbl_LotIssueMan.SrNo)"));
        db.Execute(QStringLiteral("UPDATE tbl_LotReceiveMan SET "
                                  "TotalDespatchMtrs = (SELECT sum(Takas) FROM tbl_LotReceiveTrn AS t WHERE "
                                  "t.SrNo = tbl_LotReceiveMan.SrNo), "
                                  "TotalGreyMtrs = (SELECT sum(GreyMtrs) FROM tbl_LotReceiveTrn AS t WHERE "
                                  "t.SrNo = tbl_LotReceiveMan.SrNo)"));
        // The block ends right after the commit, so the statements, the transaction and this
        // connection are gone before the company is opened again below.
        tx.Commit();
    }
    // The caller's counts are written only once the data is committed; a null pointer means they
    // are not wanted.
    if (counts)
        *counts = made;
    return CompanyFiles::OpenCompanyDatabase(path);
}
