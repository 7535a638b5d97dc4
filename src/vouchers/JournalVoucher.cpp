/*
 * Checks, posts, stores and reloads journal vouchers, in which one main account is set against a
 * list of line accounts. DropTrailingEmptyLine should run before Rules, and Rules before SaveNew
 * or Rewrite, because the writes do not check anything themselves. Posting derives the ledger rows
 * from the lines, and WriteHeaderAndLines stores the voucher as entered; the DocumentStore
 * receives both as callbacks. Load reads the header and lines back, not the ledger rows, and takes
 * the stamp that a later Rewrite compares.
 */
#include "vouchers/JournalVoucher.h"

#include "common/DocumentNumbers.h"
#include "db/DocumentStore.h"

const QString JournalVoucher::Title = QStringLiteral("Journal Entry");

// Only tests for non-zero, so a negative amount counts as being on its side too.
JournalVoucher::Side JournalVoucher::MainSide() const
{
    const bool debit = !DbAmts.IsZero(), credit = !CrAmts.IsZero();
    if (debit && credit)
        return Side::Both;
    if (debit)
        return Side::Debit;
    return credit ? Side::Credit : Side::None;
}

// A main debit of 100 against line credits of 60 and 40 gives 100 here and 100 in CreditTotal, so
// the voucher tallies.
Money JournalVoucher::DebitTotal() const
{
    Money total = DbAmts;
    for (const Line& l : Lines)
        total += l.Damt;
    return total;
}

Money JournalVoucher::CreditTotal() const
{
    Money total = CrAmts;
    for (const Line& l : Lines)
        total += l.Camt;
    return total;
}

void JournalVoucher::DropTrailingEmptyLine()
{
    // Removes at most one line, and only the last. A line with an account but no amounts stays,
    // and so does an empty line in the middle, which Rules then reports.
    if (!Lines.empty() && Lines.back().IsEmpty())
        Lines.pop_back();
}

QStringList JournalVoucher::Rules(const QDate& from, const QDate& to) const
{
    QStringList failed;
    if (!Date.isValid() || Date < from || Date > to)
        failed << QStringLiteral("Date Out Of Range...");
    const Money debit = DebitTotal(), credit = CreditTotal();
    if (debit != credit)
        failed << QStringLiteral("Credit and Debit Totals do not Tally ...");
    // Two zero totals are equal and pass the tally above, so they need a rule of their own.
    if (debit.IsZero() && credit.IsZero())
        failed << QStringLiteral("Credit and Debit Totals Zero ...");
    if (Lines.empty() || !Lines.front().HasAccount())
        failed << QStringLiteral("Transactions Not Entered...");
    // Ledger rows need an account on both sides, and the main account on one side only.
    if (MainCode == 0)
        failed << QStringLiteral("Main Account Not Entered...");
    if (MainSide() == Side::Both)
        failed << QStringLiteral("Main Account Cannot Have Both Debit And Credit...");
    // Starts at the second line because a first line without an account is already reported above.
    // Index 1 is shown as row 2.
    for (size_t i = 1; i < Lines.size(); ++i)
        if (!Lines[i].HasAccount())
            failed << QStringLiteral("Account Not Entered...  Row No. = ") + QString::number(i + 1);
    return failed;
}

// The main account's own amount is not posted as one row; it is split over the lines so that each
// row names its counter account. With the main account credited 100 and lines debited 60 and 40,
// the lines get debits of 60 and 40 and the main account credits of 60 and 40. The main rows add
// up to the header amount only because Rules has made the totals tally.
std::vector<LedgerRows::Row> JournalVoucher::Posting(int64_t srNo) const
{
    // The lines take their amount from the column opposite the main account; the main account
    // takes the mirror of each line.
    const bool mainOnCredit = MainSide() == Side::Credit;
    std::vector<LedgerRows::Row> rows;
    rows.reserve(Lines.size() * 2);
    auto row = [&](const Line& l, int64_t acc, int64_t ref, Money damt, Money camt) {
        LedgerRows::Row r;
        r.SrNo = srNo;
        r.Type = LedgerRows::Types::Journal;
        r.Date = Date;
        r.AccCode = acc;
        r.RefAccCode = ref;
        r.Damt = damt;
        r.Camt = camt;
        r.Discr = l.Discr.trimmed();
        r.BVNo = l.BVNo.trimmed();
        r.ChqDdNo = QString(QLatin1String(""));
        rows.push_back(std::move(r));
    };
    for (const Line& l : Lines)
        row(l, l.AccCode, MainCode, mainOnCredit ? l.Damt : Money(), mainOnCredit ? Money() : l.Camt);
    // A second pass puts all main rows after all line rows: with n lines, row i and row n + i are
    // a pair. The line's credit is passed as debit and its debit as credit.
    for (const Line& l : Lines)
        row(l, MainCode, l.AccCode, l.Camt, l.Damt);
    return rows;
}

// Plain inserts, so rows already stored under the serial must be gone before this runs. Account
// names are not stored; Load looks them up again.
void JournalVoucher::WriteHeaderAndLines(const Database& db, int64_t srNo) const
{
    db.Execute(QStringLiteral("INSERT INTO tbl_JournalMan (SrNo, Date, MainCode, DbAmts, CrAmts, Discr) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
        srNo, Date, MainCode, DbAmts, CrAmts, Discr.trimmed());
    Statement st = db.Prepare(QStringLiteral("INSERT INTO tbl_JournalTrn (SrNo, RowNo, AccCode, BVNo, Discr, "
                                             "Damt, Camt) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    int rowNo = 0;
    for (const Line& l : Lines) {
        // Rows are numbered from 1 in list order, which is the order Load restores. The statement
        // is prepared once and has to be reset before the next line is bound.
        st.BindAll(srNo, ++rowNo, l.AccCode, l.BVNo.trimmed(), l.Discr.trimmed(), l.Damt, l.Camt);
        st.Exec();
        st.Reset();
    }
}

namespace {

// Both tables hold journals only, so the serial alone is their key. The ledger table is shared
// with other types of voucher, so its rows need the journal type as well.
const DocumentStore Journals { { { { QStringLiteral("tbl_JournalMan"), { QStringLiteral("SrNo") } },
                                     { QStringLiteral("tbl_JournalTrn"), { QStringLiteral("SrNo") } } },
                                   true },
    { Value(LedgerRows::Types::Journal) } };

} // namespace

// The same two callbacks serve new and rewritten vouchers, as a journal has no bill settlement to
// undo. They capture this voucher, which must outlive the result.
DocumentStore::Writes JournalVoucher::Writes() const
{
    return { [this](const Database& db, int64_t srNo) { WriteHeaderAndLines(db, srNo); },
        [this](int64_t srNo) { return Posting(srNo); } };
}

int64_t JournalVoucher::SaveNew(const Database& db)
{
    // NextSerial is passed as a function, not called here, so that the serial is drawn inside the
    // write.
    SrNo = Journals.SaveNew(db, NextSerial, Writes(), Stored);
    return SrNo;
}

void JournalVoucher::Rewrite(const Database& db, int64_t srNo)
{
    Journals.Rewrite(db, srNo, Writes(), Stored);
    // Set only after the rewrite succeeds; a refused one leaves SrNo unchanged.
    SrNo = srNo;
}

void JournalVoucher::Delete(const Database& db, int64_t srNo, const DocumentStamp& loaded)
{
    Journals.Delete(db, srNo, loaded);
}

DocumentStamp JournalVoucher::Stamp(const Database& db, int64_t srNo)
{
    return Journals.Stamp(db, srNo);
}

std::optional<JournalVoucher> JournalVoucher::Load(const Database& db, int64_t srNo)
{
    // One read: the stamp is of the rows shown.
    Transaction read(db);
    Statement h = db.Query(
        QStringLiteral("SELECT Date, MainCode, DbAmts, CrAmts, Discr FROM tbl_JournalMan WHERE SrNo = ?"),
        srNo);
    // The header decides whether the voucher exists. One with no lines still loads, with an empty
    // list.
    if (!h.Step())
        return std::nullopt;
    JournalVoucher v;
    v.SrNo = srNo;
    v.Date = h.GetDate(QStringLiteral("Date"));
    v.MainCode = h.GetInt(QStringLiteral("MainCode"));
    v.DbAmts = h.GetMoney(QStringLiteral("DbAmts"));
    v.CrAmts = h.GetMoney(QStringLiteral("CrAmts"));
    v.Discr = h.GetText(QStringLiteral("Discr"));
    v.MainName = AccountName(db, v.MainCode);
    // A line whose account is gone (merged away) is still shown and kept, by its code.
    Statement st
        = db.Query(QStringLiteral("SELECT t.AccCode, a.Name, t.BVNo, t.Discr, t.Damt, t.Camt "
                                  "FROM tbl_JournalTrn AS t LEFT JOIN tbl_AccountMaster AS a "
                                  "ON a.Code = t.AccCode WHERE t.SrNo = ? ORDER BY t.RowNo, t.rowid"),
            srNo);
    while (st.Step()) {
        Line l;
        l.AccCode = st.Column(0).ToInt();
        l.AccName = st.Column(1).ToText();
        l.BVNo = st.Column(2).ToText();
        l.Discr = st.Column(3).ToText();
        l.Damt = st.Column(4).ToMoney();
        l.Camt = st.Column(5).ToMoney();
        v.Lines.push_back(std::move(l));
    }
    // Taken before the commit, so no other write can fall between the rows read and their stamp.
    v.Stored = Stamp(db, srNo);
    read.Commit();
    return v;
}

std::vector<int64_t> JournalVoucher::Serials(const Database& db)
{
    return DocumentNumbers::StoredSerials(db, QStringLiteral("tbl_JournalMan"));
}

bool JournalVoucher::Exists(const Database& db, int64_t srNo)
{
    return !db.Scalar(QStringLiteral("SELECT 1 FROM tbl_JournalMan WHERE SrNo = ?"), srNo).IsNull();
}

int64_t JournalVoucher::NextSerial(const Database& db)
{
    // Ledger rows left under a serial without its header must not be taken over by a new voucher
    // (an update of it would delete them).
    return db
        .Scalar(QStringLiteral("SELECT max(coalesce((SELECT max(SrNo) FROM tbl_JournalMan), 0), "
                               "coalesce((SELECT max(SrNo) FROM tbl_TrnMan WHERE Type = ?), 0)) + 1"),
            LedgerRows::Types::Journal)
        .ToInt();
}

QString JournalVoucher::AccountName(const Database& db, int64_t code)
{
    return db.Scalar(QStringLiteral("SELECT Name FROM tbl_AccountMaster WHERE Code = ?"), code).ToText();
}
