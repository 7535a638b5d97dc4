/*
 * Keeps a party's opening bills for one book as a header and numbered lines, from the checks on
 * the entered text to the stored rows. LineMessages, GridMessages and HeaderMessages check the
 * entry; the checks that depend on stored rows are repeated by CheckUnderWrite, which Writes hands
 * to the document store along with the callbacks that write rows. An update goes through
 * ReplaceRows, which reads the old marks and lines, deletes them and writes the document again. A
 * SrNo of 0 stands for a document not yet stored, and the stamp taken by Load is passed back to
 * the store on saving.
 */
#include "yearend/OpeningBills.h"
#include "common/NumberText.h"

#include "db/DocumentStore.h"
#include "db/KeptRows.h"
#include "db/References.h"

#include "common/ClearedMarks.h"
#include "common/DocumentNumbers.h"
#include "platform/Formats.h"

#include <QDate>
#include <algorithm>

const QString OpeningBills::Title = QStringLiteral("Opening Bill Wise Pending Entry");

namespace {

// Gives an invalid date for text that does not parse, which LineMessages reports for the bill and
// due dates and DateValue turns into NULL.
QDate DateOf(const QString& text)
{
    return Formats::ParseShortDate(text.trimmed());
}

// Bill numbers match regardless of case and outer blanks, so A12 and a12 are one bill.
bool SameBill(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// A date column: the date, or NULL when the text holds none.
Value DateValue(const QString& text)
{
    const QDate d = DateOf(text);
    return d.isValid() ? Value(d) : Value();
}

// Compares the texts as displayed, not their values, so 100 typed over 100.00 counts as a change
// and the line is written anew.
bool SameLine(const OpeningBills::Line& a, const OpeningBills::Line& b)
{
    // "" and "0" both name no agent.
    return CodeNumber(a.AgentCode) == CodeNumber(b.AgentCode) && a.AgentName == b.AgentName
        && a.BillNo == b.BillNo && a.BillDate == b.BillDate && a.DueDate == b.DueDate
        && a.BillAmt == b.BillAmt && a.RecPayDate == b.RecPayDate && a.RecPayAmt == b.RecPayAmt
        && a.Remarks == b.Remarks;
}

// "#0.00", or every decimal of an amount carried with more, so that an update writes it back.
QString AmountText(Money m)
{
    // 12.5 shows as 12.50, while 12.345 differs from its rounding to two places and is shown in
    // full.
    return m.Rounded(2) == m ? m.Format(2) : m.ToText();
}

} // namespace

OpeningBills::Book OpeningBills::BookOf(const QString& openingBillBook)
{
    if (openingBillBook == QStringLiteral("Sales"))
        return { QStringLiteral("Opening Sales Bill Wise Pending Entry"), QStringLiteral("OpSales") };
    if (openingBillBook == QStringLiteral("Purchase"))
        return { QStringLiteral("Opening Purchase Bill Wise Pending Entry"), QStringLiteral("OpPurchase") };
    if (openingBillBook == QStringLiteral("GenPur"))
        return { QStringLiteral("Opening Gen. Purchase Bill Wise Pending Entry"),
            QStringLiteral("OpGenPur") };
    return {};
}

// A bill settled in parts is one line with its amount, then later lines with the same number and
// no amount. For B7 with 1000 followed by B7 with 0, the second line is a further receipt; the
// first is not, having no earlier line. The index must be within Lines.
bool OpeningBills::IsFurtherReceipt(size_t index) const
{
    const Line& l = Lines[index];
    if (l.BillNo.trimmed().isEmpty() || !Money::FromTextOrZero(l.BillAmt).IsZero())
        return false;
    for (size_t i = 0; i < index; ++i)
        if (SameBill(Lines[i].BillNo, l.BillNo))
            return true;
    return false;
}

QStringList OpeningBills::LineMessages(size_t index) const
{
    const Line& l = Lines[index];
    QStringList m;
    if (l.BillNo.trimmed().isEmpty())
        m << QStringLiteral("Bill No. Not Entered...");
    const QDate bill = DateOf(l.BillDate), due = DateOf(l.DueDate);
    if (!bill.isValid())
        m << QStringLiteral("Bill Date Not Entered...");
    if (!due.isValid())
        m << QStringLiteral("Due Date Not Entered...");
    if (bill.isValid() && due.isValid() && due < bill)
        m << QStringLiteral("Due Date Is Less Than Bill Date...");
    // A bill and what was received or paid against it are never below 0.
    m << NegativeRefusals(
        { { QStringLiteral("BillAmt"), l.BillAmt }, { QStringLiteral("RecPayAmt"), l.RecPayAmt } });
    // A further receipt has no amount of its own, so the amount and balance checks are left to the
    // line that carries the bill.
    if (IsFurtherReceipt(index))
        return m;
    const Money amount = Money::FromTextOrZero(l.BillAmt);
    if (amount.IsZero())
        m << QStringLiteral("Bill Amount Not Entered...");
    // The bill's balance over its further receipts too.
    Money received = Money::FromTextOrZero(l.RecPayAmt);
    // Later receipts are added to this line's own: 1000 less 300 here and 200 and 500 below leaves
    // 0, and the bill is refused because nothing is pending on it.
    for (size_t i = index + 1; i < Lines.size(); ++i)
        if (SameBill(Lines[i].BillNo, l.BillNo) && IsFurtherReceipt(i))
            received += Money::FromTextOrZero(Lines[i].RecPayAmt);
    if (amount - received == Money())
        m << QStringLiteral("Balance Amount Is Zero...");
    return m;
}

// Checks the number of the current line alone, first against the stored bills and then against the
// other lines; an index past the end gives no messages.
QStringList OpeningBills::BillNoMessages(const Database& db, size_t current) const
{
    QStringList m;
    if (current >= Lines.size())
        return m;
    const QString billNo = Lines[current].BillNo.trimmed();
    if (BillNoStored(db, current))
        m << QStringLiteral("This Bill No. Already Exists...");
    for (size_t i = 0; i < Lines.size(); ++i) {
        if (i == current || Lines[i].AgentName.trimmed().isEmpty() || !SameBill(Lines[i].BillNo, billNo))
            continue;
        // The lines of one bill with several receipts are that bill, not a second one.
        if (IsFurtherReceipt(i) || IsFurtherReceipt(current))
            continue;
        m << QStringLiteral("This Bill No. Already Exists (In the Grid)...");
    }
    return m;
}

// A new document binds NULL for its serial. IS then compares as false with a stored serial, so no
// line is excluded; with = the result would be NULL and stored lines of the same type would be
// missed.
bool OpeningBills::BillNoStored(const Database& db, size_t current) const
{
    if (current >= Lines.size() || Lines[current].BillNo.trimmed().isEmpty())
        return false;
    // Stored lines of every book and party; this document's own lines do not count.
    return !db.Scalar(QStringLiteral("SELECT 1 FROM tbl_OpSalPurBillWisePendingTrn "
                                     "WHERE BillNo = ? AND NOT (SrNo IS ? AND Type = ?) LIMIT 1"),
                  Lines[current].BillNo.trimmed(), SrNo > 0 ? Value(SrNo) : Value(), Type.trimmed())
                .IsNull();
}

// A party may have one document per Type. IS NOT lets a new document, whose serial is bound as
// NULL, be compared with all the stored ones.
bool OpeningBills::PartyTaken(const Database& db) const
{
    if (PartyCode.trimmed().isEmpty())
        return false;
    return !db.Scalar(QStringLiteral("SELECT 1 FROM tbl_OpSalPurBillWisePendingMan "
                                     "WHERE PartyCode = ? AND Type = ? AND SrNo IS NOT ? LIMIT 1"),
                  CodeNumber(PartyCode), Type.trimmed(), SrNo > 0 ? Value(SrNo) : Value())
                .IsNull();
}

OpeningBills::Refused::Refused(const QStringList& messages)
    : std::runtime_error(messages.join(QLatin1Char('\n')).toStdString())
    , Messages(messages)
{
}

// Finds the stored bills that vouchers refer to and reports those whose number no longer appears
// in Lines. A document without a serial has nothing stored and gives no messages.
QStringList OpeningBills::SettledBillMessages(const Database& db) const
{
    QStringList m;
    if (SrNo <= 0)
        return m;
    // The vouchers name a bill by its document, type and number: another number would leave
    // what they recorded against the bill naming none.
    Statement st = db.Query(QStringLiteral("SELECT t.BillNo FROM tbl_OpSalPurBillWisePendingTrn AS t "
                                           "WHERE t.SrNo = ? AND t.Type = ? AND EXISTS (SELECT 1 FROM "
                                           "tbl_OutStandingRecPay AS r WHERE r.SalPurSrNo = t.SrNo AND "
                                           "r.SalPurType = t.Type AND r.BillNo = t.BillNo) "
                                           "GROUP BY t.BillNo ORDER BY min(t.RowNo)"),
        SrNo, Type.trimmed());
    const QString what = Type.trimmed().compare(QStringLiteral("OpSales"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("Receipts")
        : QStringLiteral("Payments");
    // The grouping gives a bill with several receipts one message, in the order of its first
    // stored row.
    while (st.Step()) {
        const QString billNo = st.Column(0).ToText();
        if (std::none_of(
                Lines.begin(), Lines.end(), [&](const Line& l) { return SameBill(l.BillNo, billNo); }))
            m << QStringLiteral("Bill No. ") + billNo.trimmed() + QStringLiteral(" Has ") + what
                    + QStringLiteral(" Against It. It Cannot Be Renamed Or Removed...");
    }
    return m;
}

// Repeats only the checks that depend on stored rows, which another user may have changed since
// the entry was checked. All refusals are gathered before throwing.
void OpeningBills::CheckUnderWrite(const Database& db, size_t current) const
{
    QStringList m;
    if (BillNoStored(db, current))
        m << QStringLiteral("This Bill No. Already Exists...");
    if (PartyTaken(db))
        m << QStringLiteral("This Party Has Already Been Entered...");
    m << SettledBillMessages(db);
    if (!m.isEmpty())
        throw Refused(m);
}

// Line messages cover the whole grid, with rows counted from 1, but the duplicate check is made
// for the current line only.
QStringList OpeningBills::GridMessages(const Database& db, size_t current) const
{
    QStringList m;
    for (size_t i = 0; i < Lines.size(); ++i)
        for (const QString& message : LineMessages(i))
            m << message + QStringLiteral("  Row No. = ") + QString::number(i + 1);
    m << BillNoMessages(db, current);
    return m;
}

QStringList OpeningBills::HeaderMessages(const Database& db) const
{
    QStringList m;
    if (PartyName.trimmed().isEmpty())
        m << QStringLiteral("Party Not Entered...");
    if (Type.trimmed().isEmpty())
        m << QStringLiteral("Type Not Entered...");
    if (PartyTaken(db))
        m << QStringLiteral("This Party Has Already Been Entered...");
    if (Lines.empty() || Lines.front().BillNo.trimmed().isEmpty())
        m << QStringLiteral("Transactions Not Entered...");
    m << SettledBillMessages(db);
    return m;
}

// Further receipts add nothing here, so a bill of 1000 with three receipts counts once; what was
// received on each of them is summed in TotalRecPayAmt.
Money OpeningBills::TotalBillAmt() const
{
    Money total;
    for (const Line& l : Lines)
        total += Money::FromTextOrZero(l.BillAmt);
    return total;
}

Money OpeningBills::TotalRecPayAmt() const
{
    Money total;
    for (const Line& l : Lines)
        total += Money::FromTextOrZero(l.RecPayAmt);
    return total;
}

int64_t OpeningBills::NextSerial(const Database& db, const QString& type)
{
    return DocumentNumbers::NextSerial(db, QStringLiteral("tbl_OpSalPurBillWisePendingMan"), type.trimmed());
}

// Inserts the header and the lines, numbered from 1 in grid order; rows stored under the same
// serial must already be gone. On a replace, kept holds the old lines so that unchanged ones can
// be written back; for a new document it is null.
void OpeningBills::WriteHeaderAndLines(const Database& db, int64_t srNo, const KeptLines* kept) const
{
    const QString type = Type.trimmed();
    db.Execute(QStringLiteral("INSERT INTO tbl_OpSalPurBillWisePendingMan (SrNo, Type, PartyCode, Remarks, "
                              "TotalPartyAmt, TotalRecPayAmt) VALUES (?, ?, ?, ?, ?, ?)"),
        srNo, type, CodeNumber(PartyCode), Remarks.trimmed(), TotalBillAmt(), TotalRecPayAmt());
    Statement line
        = db.Prepare(QStringLiteral("INSERT INTO tbl_OpSalPurBillWisePendingTrn (SrNo, RowNo, Type, "
                                    "AgentCode, BillNo, BillDate, DueDate, "
                                    "BillAmt, RecPayDate, RecPayAmt, Remarks, MarkOutStandingCleared) VALUES "
                                    "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int rowNo = 0;
    // A stored line may be used once, so two identical entered lines are matched with two stored
    // ones and not both with the first.
    std::vector<bool> taken(kept ? kept->Lines.size() : 0, false);
    for (const Line& l : Lines) {
        ++rowNo;
        // A line shown as stored and left so goes back as it was stored (an agent another road
        // left NULL stays NULL); its row number is its place now.
        if (kept) {
            const auto same = std::find_if(kept->Lines.begin(), kept->Lines.end(), [&](const Line& stored) {
                return !taken[size_t(&stored - kept->Lines.data())] && SameLine(stored, l);
            });
            if (same != kept->Lines.end()) {
                // The same position is used in Lines and in Rows, so Load and the KeptRows query
                // in ReplaceRows must keep the same order, RowNo then rowid.
                const size_t at = size_t(same - kept->Lines.begin());
                taken[at] = true;
                // If the first of three lines was removed, the old row 2 goes back as row 1.
                kept->Rows.WriteBack(db, at, { { QStringLiteral("RowNo"), rowNo } });
                continue;
            }
        }
        // A new or edited line starts with no cleared mark; ReplaceRows puts the mark back by bill
        // number afterwards.
        line.BindAll(srNo, rowNo, type, CodeNumber(l.AgentCode), l.BillNo.trimmed(), DateValue(l.BillDate),
            DateValue(l.DueDate), Money::FromTextOrZero(l.BillAmt), DateValue(l.RecPayDate),
            Money::FromTextOrZero(l.RecPayAmt), l.Remarks.trimmed(), QString());
        line.Exec();
        line.Reset();
    }
}

DocumentStore OpeningBills::Store(const QString& type)
{
    // A serial identifies a document only together with its Type, so both tables use the pair as
    // their key.
    const QStringList serialAndType { QStringLiteral("SrNo"), QStringLiteral("Type") };
    return DocumentStore(
        { { { QStringLiteral("tbl_OpSalPurBillWisePendingMan"), serialAndType },
            // The cleared marks are the vouchers' and the outstanding marking's; an
            // update keeps them.
            { QStringLiteral("tbl_OpSalPurBillWisePendingTrn"), serialAndType,
                { QStringLiteral("MarkOutStandingCleared"), QStringLiteral("MarkClearedBy") } } } },
        { Value(type.trimmed()) });
}

DocumentStamp OpeningBills::Stamp(const Database& db, const QString& type, int64_t srNo)
{
    return Store(type).Stamp(db, srNo);
}

DocumentStore::Writes OpeningBills::Writes(size_t current) const
{
    return { [this](const Database& db, int64_t srNo) { WriteHeaderAndLines(db, srNo); }, {},
        [this](const Database& db, int64_t srNo) { ReplaceRows(db, srNo); },
        [this, current](const Database& db, int64_t srNo) {
            // The checks on stored rows read SrNo, which must be the serial being written. A copy
            // carries it because this method is const.
            OpeningBills self = *this;
            self.SrNo = srNo;
            self.CheckUnderWrite(db, current);
        } };
}

int64_t OpeningBills::SaveNew(const Database& db, size_t current)
{
    // Cleared first so that the serial of a document loaded earlier does not remain; it also stays
    // 0 if the save throws.
    SrNo = 0;
    SrNo = Store(Type).SaveNew(
        db, [this](const Database& d) { return NextSerial(d, Type); }, Writes(current), Stored);
    return SrNo;
}

void OpeningBills::Rewrite(const Database& db, int64_t srNo, size_t current)
{
    Store(Type).Rewrite(db, srNo, Writes(current), Stored);
}

// Works in a fixed order: marks and old lines are read, the rows deleted, the new ones written,
// the marks restored and then the balances followed. Reading after the delete would find nothing
// to keep.
void OpeningBills::ReplaceRows(const Database& db, int64_t srNo) const
{
    // The marks of the bill numbers written again, and who set them.
    struct Kept {
        QString BillNo, Mark, By;
    };
    std::vector<Kept> kept;
    {
        // A bill can have several lines; max picks a set mark over the empty text, so a mark on
        // one line is kept for the whole bill.
        Statement st = db.Query(
            QStringLiteral(
                "SELECT BillNo, max(coalesce(MarkOutStandingCleared, '')), max(coalesce(MarkClearedBy, '')) "
                "FROM tbl_OpSalPurBillWisePendingTrn WHERE SrNo = ? AND Type = ? GROUP BY BillNo"),
            srNo, Type.trimmed());
        while (st.Step())
            kept.push_back({ st.Column(0).ToText(), st.Column(1).ToText(), st.Column(2).ToText() });
    }
    // The stored lines as shown and as stored, read before they go.
    const std::optional<OpeningBills> shown = Load(db, Type, srNo);
    // When Load finds no header the list is empty, nothing matches and the lines are all written
    // as new.
    const KeptLines stored { shown ? shown->Lines : std::vector<Line> {},
        KeptRows(db, QStringLiteral("tbl_OpSalPurBillWisePendingTrn"),
            QStringLiteral("SrNo = ? AND Type = ?"), { Value(srNo), Value(Type.trimmed()) },
            QStringLiteral("RowNo, rowid")) };
    DeleteRows(db, Type, srNo);
    WriteHeaderAndLines(db, srNo, &stored);
    Statement mark
        = db.Prepare(QStringLiteral("UPDATE tbl_OpSalPurBillWisePendingTrn SET MarkOutStandingCleared = ?, "
                                    "MarkClearedBy = ? WHERE SrNo = ? AND Type = ? AND BillNo = ?"));
    for (const Kept& k : kept) {
        // A bill number no longer in the document matches no row, so its mark is dropped. A
        // receipt line added to a marked bill takes the bill's mark.
        mark.BindAll(k.Mark, k.By, srNo, Type.trimmed(), k.BillNo);
        mark.Exec();
        mark.Reset();
    }
    // A bill cleared by the vouchers follows its amount and what was entered as received with it.
    for (const Kept& k : kept)
        ClearedMarks::FollowBalance(db, { Type, srNo, k.BillNo });
}

void OpeningBills::Delete(const Database& db, const QString& type, int64_t srNo, const DocumentStamp& loaded)
{
    Store(type).Delete(db, srNo, loaded, [&db, &type, srNo] {
        if (const QStringList refused = DeleteMessages(db, type, srNo); !refused.isEmpty())
            throw Refused(refused);
    });
}

// Makes no check for vouchers itself; ReplaceRows calls it after reading what must be kept, while
// Delete is the way that refuses settled bills.
void OpeningBills::DeleteRows(const Database& db, const QString& type, int64_t srNo)
{
    Store(type).DeleteRows(db, srNo);
}

QStringList OpeningBills::DeleteMessages(const Database& db, const QString& type, int64_t srNo)
{
    // Every stored bill with receipts or payments, as an update that left out all lines.
    OpeningBills none;
    none.SrNo = srNo;
    none.Type = type;
    const QStringList settled = none.SettledBillMessages(db);
    if (!settled.isEmpty())
        return settled;
    // Any other row declared to name the document by its serial, which the next document would
    // take over.
    return References::DeleteRefusals(db, QStringLiteral("tbl_OpSalPurBillWisePendingMan"), type, srNo);
}

std::optional<OpeningBills> OpeningBills::Load(const Database& db, const QString& type, int64_t srNo)
{
    // One read: the stamp is of the rows shown.
    Transaction read(db);
    // The left join keeps a document readable when its party's account is gone; only the name is
    // then missing.
    Statement h = db.Query(
        QStringLiteral("SELECT m.PartyCode, a.Name, m.Remarks FROM tbl_OpSalPurBillWisePendingMan AS m "
                       "LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.PartyCode "
                       "WHERE m.SrNo = ? AND m.Type = ?"),
        srNo, type.trimmed());
    if (!h.Step())
        return std::nullopt;
    OpeningBills d;
    d.SrNo = srNo;
    d.Type = type.trimmed();
    d.PartyCode = h.Column(0).ToText();
    d.PartyName = h.Column(1).ToText();
    d.Remarks = h.Column(2).ToText();
    Statement st = db.Query(
        QStringLiteral(
            "SELECT t.AgentCode, a.Name, t.BillNo, t.BillDate, t.DueDate, t.BillAmt, t.RecPayDate, "
            "t.RecPayAmt, t.Remarks FROM tbl_OpSalPurBillWisePendingTrn AS t "
            "LEFT JOIN tbl_AccountMaster AS a ON a.Code = t.AgentCode "
            "WHERE t.SrNo = ? AND t.Type = ? ORDER BY t.RowNo, t.rowid"),
        srNo, type.trimmed());
    // A missing date becomes empty text, which DateValue turns back into NULL on saving.
    auto date = [&](int c) {
        const QDate v = st.Column(c).ToDate();
        return v.isValid() ? Formats::FormatShortDate(v) : QString();
    };
    while (st.Step()) {
        Line l;
        l.AgentCode = st.Column(0).ToText();
        l.AgentName = st.Column(1).ToText();
        l.BillNo = st.Column(2).ToText();
        l.BillDate = date(3);
        l.DueDate = date(4);
        l.BillAmt = AmountText(st.Column(5).ToMoney());
        l.RecPayDate = date(6);
        l.RecPayAmt = AmountText(st.Column(7).ToMoney());
        l.Remarks = st.Column(8).ToText();
        d.Lines.push_back(std::move(l));
    }
    d.Stored = Stamp(db, type, srNo);
    read.Commit();
    return d;
}

std::vector<int64_t> OpeningBills::Serials(const Database& db, const QString& type)
{
    return DocumentNumbers::StoredSerials(
        db, QStringLiteral("tbl_OpSalPurBillWisePendingMan"), type.trimmed());
}

std::optional<int64_t> OpeningBills::SerialOfParty(
    const Database& db, const QString& type, const QString& partyCode)
{
    // min over no rows still returns one row holding NULL, which here means the party has no
    // document in this book.
    const Value srNo = db.Scalar(QStringLiteral("SELECT min(SrNo) FROM tbl_OpSalPurBillWisePendingMan "
                                                "WHERE PartyCode = ? AND Type = ?"),
        CodeNumber(partyCode), type.trimmed());
    if (srNo.IsNull())
        return std::nullopt;
    return srNo.ToInt();
}
