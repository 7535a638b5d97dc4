// Issues lots to processors and receives them back against the same rounds as another program
// does at the same time, for the test of two workstations sharing a company.
//   lot_racer <company database> <process number> <seed> <documents> [nosync] [jobwork]
// Each document is a new issue challan or receipt, an update or a delete of a stored one, picked
// at random; its rules are asked and it is written in one BEGIN IMMEDIATE transaction, as the
// entry windows do. Every write also adds a row to tbl_TestRaceLog (which the test made) in the
// same transaction: the process, what it did, the serial, what the document holds and how many
// rounds then have more back from a party than it was issued. Then it
// writes "NEW" or "UPDATED <kind> <serial> <digest>", "DELETED <kind> <serial>", "REFUSED", "GONE"
// (the document went meanwhile) or "BUSY", and "DONE" at the end. "nosync" leaves out the
// flushes to disk, which two programs on one machine do not need; locks and journal stay.
// "jobwork" sends job-work lots to job workers and receives them back instead (SEND and JOBRECEIPT,
// the log counting the job workers' lots with more received than sent).
#include "common/NumberText.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "jobwork/JobworkReceipt.h"
#include "jobwork/JobworkSendChallan.h"
#include "jobwork/LotIssueChallan.h"
#include "jobwork/LotReceipt.h"
#include "platform/Recordset.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

namespace {

// The codes serve as processors in one mode and as job workers in the other. Documents pick one
// with Between(0, 1), so a third code would never be drawn unless those calls change too.
const QStringList Parties = { QStringLiteral("201"), QStringLiteral("202") };

// Two fixed decimals give one text per value however it was typed: "4" and "4.00" both come out as
// 4.00, so digests of the same document compare equal.
QString Pieces(double v)
{
    return QString::asprintf("%.2f", v);
}

// Gives for example 201|R1-5|L03:1:4.50;L11:1:2.00, with the lines in document order. The same
// lines in another order make another digest.
QString Digest(const QString& party, const QString& challanNo, const QStringList& lines)
{
    return party + u'|' + challanNo.trimmed() + u'|' + lines.join(u';');
}

// Takes GreyMtrs, the figure that Log adds up for receipts, rather than the finished pieces the
// line was drawn with.
QString DigestOf(const LotReceipt& r)
{
    QStringList lines;
    for (const LotReceipt::Line& l : r.Lines)
        lines << l.LotNo.trimmed() + u':' + QString::number(LotRules::PaltiOf(l.LotPaltiNo)) + u':'
                + Pieces(LeadingReal(l.GreyMtrs));
    return Digest(r.PartyCode, r.ChallanNo, lines);
}

QString DigestOf(const LotIssueChallan& c)
{
    QStringList lines;
    for (const LotIssueChallan::Line& l : c.Lines)
        lines << l.LotNo.trimmed() + u':' + QString::number(LotRules::PaltiOf(l.LotPaltiNo)) + u':'
                + Pieces(LeadingReal(l.Pics));
    return Digest(c.PartyCode, c.ChallanNo, lines);
}

// A send line has no palti part. Its pieces pass through WholeCell before they are read as a
// number, unlike those of the other kinds.
QString DigestOf(const JobworkSendChallan& c)
{
    QStringList lines;
    for (const JobworkSendChallan::Line& l : c.Lines)
        lines << l.LotNo.trimmed() + u':' + Pieces(LeadingReal(JobworkSendChallan::WholeCell(l.Pics)));
    return Digest(c.JobworkCode, c.ChallanNo, lines);
}

// Uses the invoice number where the other kinds use the challan number. NewJobReceipt gives both
// the same text.
QString DigestOf(const JobworkReceipt& r)
{
    QStringList lines;
    for (const JobworkReceipt::Line& l : r.Lines)
        lines << l.LotNo.trimmed() + u':' + Pieces(LeadingReal(l.RecPics));
    return Digest(r.JobworkCode, r.InvoiceNo, lines);
}

// Runs one workstation's share of the race. Run draws a kind of document; the New methods build
// one from nothing, and the Change methods load a stored one and then replace its lines or delete
// it. Each opens its transaction before asking the rules and ends in Saved or Deleted, which log,
// commit and report in that order. A return before that leaves the transaction uncommitted and
// says why nothing was written.
class Racer {
public:
    Racer(const Database& db, int process, unsigned seed, bool jobwork)
        : db_(db)
        , process_(process)
        , rng_(seed)
        , jobwork_(jobwork)
    {
    }

    // The bands give 30 in 100 new issues, 40 new receipts, 15 receipt updates, 5 receipt deletes,
    // 5 issue updates and 5 issue deletes. A pick of 87 passes the tests for 30, 70 and 85 and
    // lands in ChangeReceipt(true). The index goes into the challan numbers of new documents.
    void Run(int documents)
    {
        for (int i = 0; i < documents; ++i) {
            const int pick = Between(0, 99);
            // The try stands inside the loop, so a document lost to the other process costs one
            // turn and the run goes on with the next.
            try {
                if (jobwork_)
                    JobworkDocument(pick, i);
                else if (pick < 30)
                    NewIssue(i);
                else if (pick < 70)
                    NewReceipt(i);
                else if (pick < 85)
                    ChangeReceipt(false);
                else if (pick < 90)
                    ChangeReceipt(true);
                else if (pick < 95)
                    ChangeIssue(false);
                else
                    ChangeIssue(true);
            } catch (const RecordChangedError&) {
                Say(QStringLiteral("GONE"));
            } catch (const DbError& e) {
                // A busy database is an expected outcome and the document is not tried again. Any
                // other database error goes up to main, which ends the program with 1 and without
                // the DONE line.
                if (!e.IsBusy())
                    throw;
                Say(QStringLiteral("BUSY"));
            }
            // A user's pause between documents lets the other workstation in.
            std::this_thread::sleep_for(std::chrono::milliseconds(Between(0, 8)));
        }
        Say(QStringLiteral("DONE"));
    }

private:
    // Both ends are included. Picks, lots, quantities and pauses draw from the one generator, so
    // an added or removed call shifts everything drawn after it.
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    // L01 to L20, padded to two digits. With so few lots and two parties, documents of both
    // processes often meet on the same round.
    QString Lot() { return QStringLiteral("L%1").arg(Between(1, 20), 2, 10, QChar(u'0')); }
    // Pieces in halves, from half a piece to 8.
    QString RandomPieces() { return Pieces(Between(1, 16) / 2.0); }

    static void Say(const QString& line)
    {
        std::printf("%s\n", qPrintable(line));
        // Output to a pipe is buffered in blocks, so without the flush a program reading it would
        // see the lines late, and lose them if this one were killed.
        std::fflush(stdout);
    }
    // The write, with the rounds that now have more back from a party than it was issued, counted
    // in plain sums as the transaction is about to commit them.
    void Log(const QString& action, const char* kind, int64_t srNo, const QString& digest)
    {
        // The inner query totals what came back per party and lot (and palti, for processors), and
        // the outer one counts the totals above what went out. With 4.00 and 2.50 issued and 7.00
        // back, 7.0 > 6.5 counts one. A lot never issued compares with 0 through coalesce, and
        // rounding to four places keeps floating-point residue from counting as an excess. It must
        // run before the commit, on the connection that wrote, to see the new rows.
        const Value over = jobwork_
            ? db_.Scalar(QStringLiteral(
                "SELECT count(*) FROM (SELECT m.JobworkCode AS Worker, r.JobworkLotNo AS LotNo, "
                "sum(r.RecdGreyMtrs) AS Back FROM tbl_FnshFromJobworkTrn AS r JOIN tbl_FnshFromJobworkMan AS "
                "m "
                "ON m.SrNo = r.SrNo GROUP BY 1, 2) AS b WHERE round(b.Back, 4) > coalesce((SELECT "
                "round(sum(t.Mtrs), 4) FROM tbl_SentToJobworkTrn AS t JOIN tbl_SentToJobworkMan AS s ON "
                "s.SrNo = "
                "t.SrNo WHERE s.JobworkCode = b.Worker AND t.JobworkLotNo = b.LotNo), 0)"))
            : db_.Scalar(QStringLiteral(
                "SELECT count(*) FROM (SELECT m.PartyCode AS Party, r.LotNo AS LotNo, r.LotPaltiNo AS Palti, "
                "sum(r.GreyMtrs) AS Back FROM tbl_LotReceiveTrn AS r JOIN tbl_LotReceiveMan AS m ON m.SrNo = "
                "r.SrNo "
                "GROUP BY 1, 2, 3) AS b WHERE round(b.Back, 4) > coalesce((SELECT round(sum(t.Mtrs), 4) "
                "FROM tbl_LotIssueTrn AS t JOIN tbl_LotIssueMan AS i ON i.SrNo = t.SrNo WHERE i.PartyCode = "
                "b.Party "
                "AND t.LotNo = b.LotNo AND t.LotPaltiNo = b.Palti), 0)"));
        // The row stands or falls with the document. As writers hold the write lock from the start
        // of their transactions, rows of both processes go in in the order the documents are
        // committed.
        db_.Execute(QStringLiteral("INSERT INTO tbl_TestRaceLog (Process, Action, Kind, SrNo, Digest, Over) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
            process_, action, QString::fromLatin1(kind), srNo, digest, over);
    }
    // "NEW" or "UPDATED".
    void Saved(Transaction& tx, const QString& action, const char* kind, int64_t srNo, const QString& digest)
    {
        // The order matters: the log row must be inside the transaction, and the line is printed
        // only once Commit has returned. If Commit throws, neither the document nor its log row is
        // reported as written.
        Log(action, kind, srNo, digest);
        tx.Commit();
        // The digest is filled in last, so a percent sign and digit within it would not be taken
        // for a placeholder.
        Say(QStringLiteral("%1 %2 %3 %4").arg(action, QString::fromLatin1(kind)).arg(srNo).arg(digest));
    }
    void Deleted(Transaction& tx, const char* kind, int64_t srNo)
    {
        Log(QStringLiteral("DELETED"), kind, srNo, QString());
        tx.Commit();
        Say(QStringLiteral("DELETED %1 %2").arg(QString::fromLatin1(kind)).arg(srNo));
    }
    // A stored serial of the table, read before the write as a window shows it; 0 for none.
    int64_t AnySerial(const char* table)
    {
        // A table name cannot be bound as a parameter, so it is put into the text. Callers pass
        // fixed names from this class.
        const Value v = db_.Scalar(
            QStringLiteral("SELECT SrNo FROM %1 ORDER BY random() LIMIT 1").arg(QString::fromLatin1(table)));
        return v.IsNull() ? 0 : v.ToInt();
    }

    void RandomIssueLines(LotIssueChallan& c)
    {
        // Clearing first lets the same method fill a new challan and replace the lines of a loaded
        // one. Lots are drawn independently, so one challan can hold the same lot twice, and the
        // rules have to add such lines up.
        c.Lines.clear();
        const int lines = Between(1, 3);
        for (int i = 0; i < lines; ++i) {
            const QString pics = RandomPieces();
            c.Lines.push_back(
                { QStringLiteral("1"), QStringLiteral("GREY POPLIN"), Lot(), QStringLiteral("1"), pics,
                    QStringLiteral("D"), QStringLiteral("10.00"), pics, QStringLiteral("1"), QString() });
        }
    }
    // The challan number must be set before this is called, because the taka row at the end copies
    // it.
    void RandomReceiptLines(LotReceipt& r)
    {
        r.Lines.clear();
        const int lines = Between(1, 3);
        for (int i = 0; i < lines; ++i) {
            LotReceipt::Line l;
            l.LotNo = Lot();
            l.ItemCode = QStringLiteral("1");
            l.ItemName = QStringLiteral("GREY POPLIN");
            l.JobCode = QStringLiteral("1");
            l.JobName = QStringLiteral("DYEING");
            l.JobRate = QStringLiteral("10.00");
            l.Over = QStringLiteral("N");
            l.FinishPics = RandomPieces();
            l.WFinishPics = Between(0, 1) ? QStringLiteral("0.50") : QStringLiteral("0.00");
            l.DamagePics = QStringLiteral("0.00");
            // The four inputs above must be filled first. Grey metres, takas and job amount are
            // worked out from them, so the stored figures agree with the pieces drawn.
            const LotReceipt::LineFigures f
                = LotReceipt::Figures(l.FinishPics, l.WFinishPics, l.DamagePics, l.JobRate);
            l.GreyMtrs = f.GreyMtrs;
            l.Takas = f.Takas;
            l.JobAmt = f.JobAmt;
            l.GreyAmt = QStringLiteral("0.00");
            l.LotPaltiNo = QStringLiteral("1");
            r.Lines.push_back(l);
        }
        r.Takas = { { QStringLiteral("1.00"), QStringLiteral("1.00"), QStringLiteral("1"), r.ChallanNo } };
    }

    void NewIssue(int i)
    {
        LotIssueChallan c;
        // The process number keeps the two programs' challans apart and the index those of one
        // run: I2-14 is the fifteenth document of process 2. This needs a different process number
        // for each program.
        c.ChallanNo = QStringLiteral("I%1-%2").arg(process_).arg(i);
        c.ChallanDate = QDate(2026, 6, 10);
        c.PartyCode = Parties[Between(0, 1)];
        c.PartyName = QStringLiteral("PROCESSOR ") + c.PartyCode;
        RandomIssueLines(c);
        // The write lock is taken before the rules are asked, so what they read still holds when
        // the challan is written.
        Transaction tx(db_, Transaction::Kind::Immediate);
        if (!c.CheckRules(db_).isEmpty())
            return Say(QStringLiteral("REFUSED"));
        const int64_t srNo = c.WriteNew(db_);
        // The digest comes from the document in memory, not from a read back, so it tells what was
        // meant to be stored.
        Saved(tx, QStringLiteral("NEW"), "ISSUE", srNo, DigestOf(c));
    }

    void NewReceipt(int i)
    {
        LotReceipt r;
        r.FirmCode = QStringLiteral("1");
        r.FirmName = QStringLiteral("ASHOK PROCESSORS");
        r.ChallanNo = QStringLiteral("R%1-%2").arg(process_).arg(i);
        r.InvoiceNo = r.ChallanNo;
        // Lies inside the company year that main sets, 1 April 2026 to 31 March 2027.
        r.InvoiceDate = QDate(2026, 6, 10);
        r.PartyCode = Parties[Between(0, 1)];
        r.PartyName = QStringLiteral("PROCESSOR ") + r.PartyCode;
        RandomReceiptLines(r);
        // With a lock taken only at the first write, two programs could both see 5.00 left of a
        // lot, both accept a receipt of 4.00 and bring 8.00 back. Here the second waits, and its
        // rules then see the first receipt.
        Transaction tx(db_, Transaction::Kind::Immediate);
        if (!r.CheckRules(db_, State().Company).isEmpty())
            return Say(QStringLiteral("REFUSED"));
        const int64_t srNo = r.WriteNew(db_);
        Saved(tx, QStringLiteral("NEW"), "RECEIPT", srNo, DigestOf(r));
    }

    void ChangeReceipt(bool remove)
    {
        const int64_t srNo = AnySerial("tbl_LotReceiveMan");
        if (srNo == 0)
            return Say(QStringLiteral("GONE"));
        // Loaded outside the transaction on purpose: the other process may change or delete the
        // receipt between here and the lock, as happens while a window stands open.
        auto r = LotReceipt::Load(db_, srNo);
        if (!r)
            return Say(QStringLiteral("GONE"));
        Transaction tx(db_, Transaction::Kind::Immediate);
        if (remove) {
            // Asked again under the lock, since the receipt may have gone after it was loaded. The
            // delete is then handed the stored state as loaded.
            if (!LotReceipt::Exists(db_, srNo))
                return Say(QStringLiteral("GONE"));
            LotReceipt::WriteDelete(db_, srNo, r->Stored);
            return Deleted(tx, "RECEIPT", srNo);
        }
        // Only the lines and takas are new; party and challan number stay as loaded, so the digest
        // changes just in its last part.
        RandomReceiptLines(*r);
        if (!r->CheckRules(db_, State().Company).isEmpty())
            return Say(QStringLiteral("REFUSED"));
        r->WriteUpdate(db_, srNo);
        Saved(tx, QStringLiteral("UPDATED"), "RECEIPT", srNo, DigestOf(*r));
    }

    void ChangeIssue(bool remove)
    {
        const int64_t srNo = AnySerial("tbl_LotIssueMan");
        if (srNo == 0)
            return Say(QStringLiteral("GONE"));
        auto c = LotIssueChallan::Load(db_, srNo);
        if (!c)
            return Say(QStringLiteral("GONE"));
        Transaction tx(db_, Transaction::Kind::Immediate);
        if (remove) {
            if (db_.Scalar(QStringLiteral("SELECT 1 FROM tbl_LotIssueMan WHERE SrNo = ?"), srNo).IsNull())
                return Say(QStringLiteral("GONE"));
            // Asked in the same transaction as the delete, so no receipt from the other process
            // can come in between the answer and the delete.
            if (!LotIssueChallan::DeleteGuard(db_, srNo).isEmpty())
                return Say(QStringLiteral("REFUSED"));
            LotChallan::WriteDelete(db_, LotIssueChallan::Issue, srNo, c->Stored);
            return Deleted(tx, "ISSUE", srNo);
        }
        RandomIssueLines(*c);
        // The new list may be shorter than the loaded one. Row 0 exists in either case, as at
        // least one line is drawn.
        c->CurrentRow = 0;
        if (!c->CheckRules(db_).isEmpty())
            return Say(QStringLiteral("REFUSED"));
        c->WriteUpdate(db_, srNo);
        Saved(tx, QStringLiteral("UPDATED"), "ISSUE", srNo, DigestOf(*c));
    }

    // Uses the same bands as Run, with sends for issues and job receipts for receipts: a pick of
    // 92 updates a send.
    void JobworkDocument(int pick, int i)
    {
        if (pick < 30)
            NewSend(i);
        else if (pick < 70)
            NewJobReceipt(i);
        else if (pick < 85)
            ChangeJobReceipt(false);
        else if (pick < 90)
            ChangeJobReceipt(true);
        else if (pick < 95)
            ChangeSend(false);
        else
            ChangeSend(true);
    }
    QString JobLot() { return QStringLiteral("J%1").arg(Between(1, 20), 2, 10, QChar(u'0')); }
    void RandomSendLines(JobworkSendChallan& c)
    {
        c.Lines.clear();
        const int lines = Between(1, 3);
        for (int i = 0; i < lines; ++i)
            c.Lines.push_back({ QString(), JobLot(), QStringLiteral("1"), QStringLiteral("GREY POPLIN"),
                QString::number(Between(1, 8)), QStringLiteral("1"), QStringLiteral("DYEING"),
                QStringLiteral("10"), QString() });
    }
    void RandomJobReceiptLines(JobworkReceipt& r)
    {
        r.Lines.clear();
        const int lines = Between(1, 3);
        for (int i = 0; i < lines; ++i) {
            const QString pics = QString::number(Between(1, 6));
            // One drawn quantity fills both piece cells. The rate cell and the rate given to
            // JobAmount must stay the same text, or the amount would not match its line.
            r.Lines.push_back(
                { QString(), JobLot(), QStringLiteral("GREY POPLIN"), QString(), pics, QStringLiteral("1"),
                    QStringLiteral("GREY POPLIN"), pics, QStringLiteral("N"), QStringLiteral("10.00"),
                    JobworkReceipt::JobAmount(pics, QStringLiteral("10.00")), QString() });
        }
        r.CurrentRow = 0;
    }
    void NewSend(int i)
    {
        JobworkSendChallan c;
        c.ChallanNo = QStringLiteral("S%1-%2").arg(process_).arg(i);
        c.ChallanDate = QDate(2026, 6, 10);
        c.JobworkCode = Parties[Between(0, 1)];
        c.JobworkName = QStringLiteral("PROCESSOR ") + c.JobworkCode;
        RandomSendLines(c);
        Transaction tx(db_, Transaction::Kind::Immediate);
        if (!c.CheckRules(db_).isEmpty())
            return Say(QStringLiteral("REFUSED"));
        const int64_t srNo = c.WriteNew(db_);
        Saved(tx, QStringLiteral("NEW"), "SEND", srNo, DigestOf(c));
    }
    void NewJobReceipt(int i)
    {
        JobworkReceipt r;
        r.ChallanNo = QStringLiteral("R%1-%2").arg(process_).arg(i);
        r.InvoiceNo = r.ChallanNo;
        r.InvoiceDate = QDate(2026, 6, 10);
        r.JobworkCode = Parties[Between(0, 1)];
        r.JobworkName = QStringLiteral("PROCESSOR ") + r.JobworkCode;
        // The book is the same for each receipt, whichever job worker was drawn.
        r.BookCode = QStringLiteral("201");
        r.BookName = QStringLiteral("PROCESSOR 201");
        RandomJobReceiptLines(r);
        Transaction tx(db_, Transaction::Kind::Immediate);
        if (!r.CheckRules(db_).isEmpty())
            return Say(QStringLiteral("REFUSED"));
        const int64_t srNo = r.WriteNew(db_);
        Saved(tx, QStringLiteral("NEW"), "JOBRECEIPT", srNo, DigestOf(r));
    }
    void ChangeJobReceipt(bool remove)
    {
        const int64_t srNo = AnySerial("tbl_FnshFromJobworkMan");
        if (srNo == 0)
            return Say(QStringLiteral("GONE"));
        auto r = JobworkReceipt::Load(db_, srNo);
        if (!r)
            return Say(QStringLiteral("GONE"));
        // From here the other process cannot write, so the existence check, the rules and the
        // write see one state of the database. The load above has no such guarantee.
        Transaction tx(db_, Transaction::Kind::Immediate);
        if (remove) {
            if (!JobworkReceipt::Exists(db_, srNo))
                return Say(QStringLiteral("GONE"));
            JobworkReceipt::WriteDelete(db_, srNo, r->Stored);
            return Deleted(tx, "JOBRECEIPT", srNo);
        }
        RandomJobReceiptLines(*r);
        if (!r->CheckRules(db_).isEmpty())
            return Say(QStringLiteral("REFUSED"));
        r->WriteUpdate(db_, srNo);
        Saved(tx, QStringLiteral("UPDATED"), "JOBRECEIPT", srNo, DigestOf(*r));
    }
    void ChangeSend(bool remove)
    {
        const int64_t srNo = AnySerial("tbl_SentToJobworkMan");
        if (srNo == 0)
            return Say(QStringLiteral("GONE"));
        auto c = JobworkSendChallan::Load(db_, srNo);
        if (!c)
            return Say(QStringLiteral("GONE"));
        Transaction tx(db_, Transaction::Kind::Immediate);
        if (remove) {
            // Comes before the guard, so a send deleted meanwhile is reported as GONE and not
            // judged by the rules for deleting.
            if (!JobworkSendChallan::Exists(db_, srNo))
                return Say(QStringLiteral("GONE"));
            if (!JobworkSendChallan::DeleteGuard(db_, srNo).isEmpty())
                return Say(QStringLiteral("REFUSED"));
            JobworkSendChallan::WriteDelete(db_, srNo, c->Stored);
            return Deleted(tx, "SEND", srNo);
        }
        RandomSendLines(*c);
        if (!c->CheckRules(db_).isEmpty())
            return Say(QStringLiteral("REFUSED"));
        c->WriteUpdate(db_, srNo);
        Saved(tx, QStringLiteral("UPDATED"), "SEND", srNo, DigestOf(*c));
    }

    Database db_;
    int process_;
    // The seed fixes the numbers drawn but not the whole run: a change that ends as GONE before
    // its lines are drawn uses fewer of them, and that depends on the other process.
    std::mt19937 rng_;
    bool jobwork_;
};

} // namespace

// Returns 0 after a full run, 1 when an exception ended it and 2 when arguments are missing.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name counts as the first of the five. Options are looked for from the sixth on,
    // in any order, and unknown ones are ignored.
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: lot_racer <company database> <process number> <seed> <documents>\n");
        return 2;
    }
    try {
        // No company is opened through the program's windows here, so the year and the access
        // right are set by hand. The receipt rules are handed this context, so it must be filled
        // before Run.
        CompanyContext& company = State().Company;
        company.CompanyFromDate = QDate(2026, 4, 1);
        company.CompanyToDate = QDate(2027, 3, 31);
        company.AccessRight = CompanyRights::Level::Administrator;
        const Database db = CompanyFiles::OpenCompanyDatabase(args[1]);
        // SQLite keeps this setting per connection and not in the file, so each program has to be
        // given the option itself.
        if (args.mid(5).contains(QStringLiteral("nosync")))
            db.ExecScript(QStringLiteral("PRAGMA synchronous=OFF;"));
        // Text that is not a number reads as 0; a document count of 0 prints just DONE.
        Racer(db, args[2].toInt(), args[3].toUInt(), args.mid(5).contains(QStringLiteral("jobwork")))
            .Run(args[4].toInt());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
