/*
 * Turns a cash or bank voucher into balanced pairs of ledger rows plus settlement records for its
 * bills, and rebuilds the voucher from what is stored. CheckRules and BillMessages only report
 * problems; SaveNew and Rewrite do not call them, so the caller has to do so first. Both writes
 * and Delete go through one DocumentStore, which is handed callbacks to Rows, WriteSettlement and
 * UndoSettlement. Stored carries the stamp from Load or the last write to the next one. Load
 * depends on the row order that Rows produces, so the two must change together.
 */
#include "vouchers/CashBankVoucher.h"

#include "common/NumberText.h"
#include "platform/Recordset.h"
#include "vouchers/BillSettlement.h"

namespace {

const QString BillNoPrefix = QStringLiteral("BillNo: ");

// A slot's signed amount as debit and credit of the slot's account: in a receipt book a positive
// amount debits the slot's account (and credits the party), in a payment book it credits it.
std::pair<Money, Money> SlotSides(bool receipt, Money x)
{
    // One of the two is zero, so a slot never has both a debit and a credit. For -50 in a receipt
    // book plus is 0 and minus is 50, which gives debit 0 and credit 50; a payment book gives
    // debit 50 and credit 0.
    const Money plus = x.IsNegative() ? Money() : x;
    const Money minus = x.IsNegative() ? -x : Money();
    return receipt ? std::pair { plus, minus } : std::pair { minus, plus };
}

} // namespace

CashBankVoucher::CashBankVoucher(const CashBankBook& book)
    : book_(&book)
{
}

// Sums the adjustments of all bills, cleared or not. An amount of 100 with bills adjusted by 60
// and 50 leaves -10, which CheckRules refuses.
Money CashBankVoucher::PayOutstanding() const
{
    Money adjusted;
    for (const SettledBill& b : Bills)
        adjusted += b.AdjustedAmt;
    return Amount - adjusted;
}

Money CashBankVoucher::ClearDifference() const
{
    Money bills;
    Money adjusted;
    // A bill not marked cleared keeps its remainder open, so it adds nothing to the difference. A
    // cleared bill with a balance of 100.00 and 98.50 adjusted gives D = 1.50.
    for (const SettledBill& b : Bills)
        if (b.Cleared()) {
            bills += b.BalanceAmt;
            adjusted += b.AdjustedAmt;
        }
    return (bills - adjusted).Rounded(2);
}

std::optional<Money> CashBankVoucher::OpenDifference(
    const std::array<Money, SlotCount>& amounts, int n, Money d)
{
    Money sum;
    // The second bound keeps an n above the slot count inside the array; an n of 0 or less sums
    // nothing, so D itself is left open.
    for (int i = 0; i < n && i < SlotCount; ++i)
        sum += amounts[size_t(i)];
    // Equality is tested on the exact sum, before rounding. With D = 1.50 and slots of 1.00 and
    // 0.25, n = 2 proposes 0.25 for slot 3.
    if (sum == d)
        return std::nullopt;
    return (d - sum).Rounded(2);
}

// Gathers every failed rule instead of stopping at the first, so one pass can show them all. An
// empty list means the voucher passed. The bills are not looked up in the database here;
// BillMessages does that.
QStringList CashBankVoucher::CheckRules(const CompanyContext& company) const
{
    QStringList failed;
    // Both ends of the company's period are allowed dates.
    if (!Date.isValid() || Date < company.CompanyFromDate || Date > company.CompanyToDate)
        failed << QStringLiteral("Date Out Of Range...");
    if (PayOutstanding().IsNegative()) {
        if (book_->Receipt)
            failed << QStringLiteral("Adjusted Amount cannot be greater than Received Amount");
        else if (book_->Bank)
            failed << QStringLiteral("Adjusted Amount cannot be greater than Cheque Amount");
        else
            failed << QStringLiteral("Adjusted Amount cannot be greater than Payment Amount");
    }
    // Two accounts left at 0 are also equal, so that case yields this message and both of the
    // following ones.
    if (FirstCode == SecondCode)
        failed << QStringLiteral("Both Seleced Account Same ...");
    if (FirstCode == 0)
        failed << QStringLiteral("Party Not Entered...");
    if (SecondCode == 0)
        failed << QStringLiteral("Party Not Entered...");
    // The amount moves from one side to the other; a sign would swap the sides.
    failed << NegativeRefusals({ { QStringLiteral("Amount"), Amount } }) << BillSettlement::Rules(Bills);
    // An amount without its account would be dropped with no word (no ledger row is written).
    for (int n = 1; n <= SlotCount; ++n) {
        // The reverse case, an account with a zero amount, is accepted: Rows skips it and nothing
        // is lost but the account choice.
        const Slot& s = Slots[size_t(n - 1)];
        if (s.Code == 0 && !s.Amount.IsZero())
            failed << SlotWithoutAccount(n);
    }
    return failed;
}

QString CashBankVoucher::SlotWithoutAccount(int n)
{
    return QStringLiteral("Add / Less Account Not Entered...  Slot No. = ") + QString::number(n);
}

QStringList CashBankVoucher::BillMessages(const Database& db) const
{
    QStringList failed;
    const int64_t party = PartyCode();
    for (const SettledBill& b : Bills) {
        const QString type = b.SalPurType.trimmed();
        const QString number = b.InvoiceNo.trimmed();
        Value found;
        // The type on the line decides where the bill is looked up. Types starting with "Op", in
        // any case, are in the pending tables, where the party stands on the Man row and is
        // reached by the join. Other types are in the sales table for a receipt book and the
        // purchase table for a payment book.
        if (type.startsWith(QStringLiteral("Op"), Qt::CaseInsensitive))
            found = db.Scalar(
                QStringLiteral("SELECT 1 FROM tbl_OpSalPurBillWisePendingTrn AS t "
                               "JOIN tbl_OpSalPurBillWisePendingMan AS m "
                               "ON m.SrNo = t.SrNo AND m.Type = t.Type "
                               "WHERE t.SrNo = ? AND t.Type = ? AND trim(t.BillNo) = ? COLLATE NOCASE "
                               "AND m.PartyCode = ? LIMIT 1"),
                b.SalPurSrNo, type, number, party);
        else
            found = db.Scalar(
                QStringLiteral("SELECT 1 FROM %1 WHERE SrNo = ? AND Type = ? "
                               "AND trim(BVNo) = ? COLLATE NOCASE AND AccCode = ? LIMIT 1")
                    .arg(book_->Receipt ? QStringLiteral("tbl_SalMan") : QStringLiteral("tbl_PurMan")),
                b.SalPurSrNo, type, number, party);
        // The queries select the constant 1, so a null can only mean that no row matched type,
        // serial, number and party together.
        if (found.IsNull())
            failed << QStringLiteral("Bill No. ") + number
                    + QStringLiteral(" No Longer Exists For This Party...");
    }
    return failed;
}

// Builds the rows in memory only, so BalanceAfter can use them for a voucher that is not saved
// yet. Each pair debits one account and credits the other by the same amount, which keeps the
// voucher balanced whatever slots are filled. A receipt of 100 with -2 in slot 1 credits the party
// 100 and debits it 2, a net credit of 98.
std::vector<LedgerRows::Row> CashBankVoucher::Rows(int64_t srNo) const
{
    const bool receipt = book_->Receipt;
    const int64_t party = PartyCode();
    const int64_t other = OtherCode();
    const QString vbNo = VBNo.trimmed();
    LedgerRows::Row base;
    base.SrNo = srNo;
    base.Type = book_->Type;
    base.Date = Date;
    base.Discr = Discr;
    base.BVNo = vbNo.isEmpty() ? QString() : BillNoPrefix + vbNo;
    base.ChqDdNo = book_->Bank ? ChqDdNo.trimmed() : QString();

    std::vector<LedgerRows::Row> rows;
    auto add = [&](int trnSrno, int64_t acc, int64_t ref, Money debit, Money credit) {
        LedgerRows::Row r = base;
        r.TrnSrno = trnSrno;
        r.AccCode = acc;
        r.RefAccCode = ref;
        r.Damt = debit;
        r.Camt = credit;
        rows.push_back(std::move(r));
    };
    // The party's row comes first in both kinds of book; only the sides change. Load takes the
    // party from the first row and the amount from its credit or debit accordingly.
    if (receipt) {
        add(1, party, other, Money(), Amount);
        add(2, other, party, Amount, Money());
    } else {
        add(1, party, other, Amount, Money());
        add(2, other, party, Money(), Amount);
    }
    // At this point the last row is the cash or bank row, so the trimmed text goes to that row
    // alone. This has to stay ahead of the slot loop.
    rows.back().Discr = Discr.trimmed();
    for (int n = 1; n <= SlotCount; ++n) {
        const Slot& s = Slots[size_t(n - 1)];
        if (!s.Posted())
            continue;
        const auto [debit, credit] = SlotSides(receipt, s.Amount);
        // The number follows the slot, not the count of rows so far: slot 1 gets 3 and 4, slot 5
        // gets 11 and 12, and a skipped slot leaves a gap.
        add(2 * n + 1, s.Code, party, debit, credit);
        add(2 * n + 2, party, s.Code, credit, debit);
    }
    return rows;
}

LedgerRows::Balance CashBankVoucher::BalanceAfter(const Database& db, int64_t accCode) const
{
    LedgerRows::Balance b = LedgerRows::CurrentBalance(db, accCode);
    auto move = [&](const std::vector<LedgerRows::Row>& rows, bool add) {
        for (const LedgerRows::Row& r : rows) {
            if (r.AccCode != accCode)
                continue;
            // The balance counts debits as positive. With a balance of 500, a stored debit of 100
            // and a new debit of 120, the result is 500 - 100 + 120 = 520.
            const Money debit = r.Damt - r.Camt;
            b.Amount += add ? debit : -debit;
            b.Found = true;
        }
    };
    // The current balance already includes a stored voucher's rows, so they are taken out first;
    // otherwise an update would count twice.
    if (SrNo != 0)
        move(LedgerRows::ReadDocument(db, SrNo, book_->Type), false);
    move(Rows(SrNo), true);
    return b;
}

// The two tables name the same key differently, serial first and then type. The type is part of
// the key because serials are drawn per book and can repeat between books.
DocumentStore CashBankVoucher::Store(const CashBankBook& book)
{
    return DocumentStore(
        { { { QStringLiteral("tbl_CashBankEntryTrn"), { QStringLiteral("SrNo"), QStringLiteral("Type") } },
              { QStringLiteral("tbl_OutStandingRecPay"),
                  { QStringLiteral("RecPaySrNo"), QStringLiteral("RecPayType") } } },
            true },
        { Value(book.Type) });
}

// The first callback writes the settlement of a new voucher, the second supplies the ledger rows
// and the third replaces the settlement in an update. They hold this voucher by pointer, so the
// result must not outlive it.
DocumentStore::Writes CashBankVoucher::Writes() const
{
    return { [this](const Database& db, int64_t srNo) { WriteSettlement(db, srNo, {}); },
        [this](int64_t srNo) { return Rows(srNo); },
        [this](const Database& db, int64_t srNo) {
            // The argument is evaluated first, so the old settlement is deleted before the new one
            // is inserted. The ledger rows are left alone (false) because the store rewrites them
            // itself and keeps the reconciliation of unchanged ones.
            WriteSettlement(db, srNo, UndoSettlement(db, *book_, srNo, false));
        } };
}

int64_t CashBankVoucher::SaveNew(const Database& db)
{
    // The serial is drawn by a callback during the save, not before it. SrNo is set only when the
    // save returns, so a save that throws leaves the voucher marked as new.
    SrNo = Store(*book_).SaveNew(
        db, [this](const Database& d) { return LedgerRows::NextSerial(d, book_->Type); }, Writes(), Stored);
    return SrNo;
}

void CashBankVoucher::Rewrite(const Database& db, int64_t srNo)
{
    Store(*book_).Rewrite(db, srNo, Writes(), Stored);
    SrNo = srNo;
}

DocumentStamp CashBankVoucher::Stamp(const Database& db, const CashBankBook& book, int64_t srNo)
{
    return Store(book).Stamp(db, srNo);
}

bool CashBankVoucher::Delete(
    const Database& db, const CashBankBook& book, int64_t srNo, const DocumentStamp& loaded)
{
    // The undo runs before the marks are changed and takes the ledger rows too (true). The empty
    // second list says that no bill is settled by this voucher any longer.
    return Store(book).Delete(
        db, srNo, loaded, [&] { BillSettlement::MarkBills(db, UndoSettlement(db, book, srNo, true), {}); });
}

std::vector<CashBankVoucher::SettledBill> CashBankVoucher::UndoSettlement(
    const Database& db, const CashBankBook& book, int64_t srNo, bool rows)
{
    // The lines must be read before they are deleted below, and filtered while the receipts that
    // Recorded looks for are still there.
    std::vector<SettledBill> lines = StoredBills(db, book, srNo);
    // A line whose receipt went with its deleted bill names no bill any more: the bill now under
    // its serial is another's, and its mark is not this voucher's to change.
    std::erase_if(lines, [&](const SettledBill& b) { return !BillSettlement::Recorded(db, book, srNo, b); });
    BillSettlement::DeleteOutStandingRecPay(db, book, srNo);
    if (rows)
        LedgerRows::DeleteDocument(db, srNo, book.Type);
    BillSettlement::DeleteLines(db, book, srNo);
    return lines;
}

void CashBankVoucher::WriteSettlement(
    const Database& db, int64_t srNo, const std::vector<SettledBill>& before) const
{
    // With no bills there is nothing to insert, but the marks are still handled below: a bill that
    // an update has dropped appears only in `before`, and its mark has to be revisited.
    if (!Bills.empty()) {
        BillSettlement::SaveOutStandingRecPay(db, *this, srNo);
        BillSettlement::SaveLines(db, *this, srNo);
    }
    BillSettlement::MarkBills(db, before, Bills);
}

std::vector<CashBankVoucher::SettledBill> CashBankVoucher::StoredBills(
    const Database& db, const CashBankBook& book, int64_t srNo)
{
    std::vector<SettledBill> bills;
    for (const BillSettlement::Line& l : BillSettlement::StoredLines(db, book, srNo))
        bills.push_back(l.Settled());
    return bills;
}

std::optional<CashBankVoucher> CashBankVoucher::Load(
    const Database& db, const CashBankBook& book, int64_t srNo)
{
    // One read: the stamp is of the rows shown.
    Transaction read(db);
    const std::vector<LedgerRows::Row> rows = LedgerRows::ReadDocument(db, srNo, book.Type);
    if (rows.empty())
        return std::nullopt;
    CashBankVoucher v(book);
    v.SrNo = srNo;
    const LedgerRows::Row& first = rows[0];
    // A lone row stands in for the missing second one, so the cheque number can still be read. The
    // account of the missing side is then 0, which CheckRules reports.
    const LedgerRows::Row& second = rows.size() > 1 ? rows[1] : rows[0];
    v.Date = first.Date;
    v.Discr = first.Discr.value_or(QString());
    if (book.Receipt) {
        v.FirstCode = first.AccCode;
        v.Amount = first.Camt;
        v.SecondCode = rows.size() > 1 ? second.AccCode : 0;
    } else {
        v.SecondCode = first.AccCode;
        v.Amount = first.Damt;
        v.FirstCode = rows.size() > 1 ? second.AccCode : 0;
    }
    v.ChqDdNo = second.ChqDdNo.value_or(QString());
    // The 3rd, 5th, ... rows fill the slots in turn, so slots left empty are closed up.
    for (size_t i = 2, n = 0; i < rows.size() && n < size_t(SlotCount); i += 2, ++n) {
        // Each slot has two mirrored rows and only the slot account's own row is read. A voucher
        // with just slot 3 filled (TrnSrno 7 and 8) comes back with it in slot 1, and the next
        // save numbers it 3 and 4.
        const LedgerRows::Row& r = rows[i];
        Slot& s = v.Slots[n];
        s.Code = r.AccCode;
        const Money plus = book.Receipt ? r.Damt : r.Camt;
        const Money minus = book.Receipt ? r.Camt : r.Damt;
        // Reverses SlotSides: in a receipt book a debit of 5 reads as 5 and a credit of 5 as -5.
        s.Amount = !plus.IsZero() ? plus : -minus;
    }
    QString bvNo = first.BVNo.value_or(QString());
    // Rows puts the prefix on again, so leaving it here would double it at the next save. Text
    // stored without the prefix is kept whole.
    if (bvNo.startsWith(BillNoPrefix))
        bvNo = bvNo.mid(BillNoPrefix.size());
    // The number as stored, typed or the settled bills' numbers: an update stores it again.
    v.VBNo = bvNo;
    v.Bills = StoredBills(db, book, srNo);
    v.Stored = Stamp(db, book, srNo);
    read.Commit();
    return v;
}

std::optional<QString> CashBankVoucher::AccountName(const Database& db, int64_t code)
{
    Statement st
        = db.Query(QStringLiteral("SELECT Name FROM tbl_AccountMaster WHERE Code > 0 AND Code = ?"), code);
    if (!st.Step())
        return std::nullopt;
    return st.Column(0).ToText();
}

std::vector<int64_t> CashBankVoucher::Serials(const Database& db, const CashBankBook& book)
{
    std::vector<int64_t> serials;
    // The ledger rows are what make a voucher exist in a book; it has several, hence DISTINCT.
    Statement st = db.Query(
        QStringLiteral("SELECT DISTINCT SrNo FROM tbl_TrnMan WHERE Type = ? ORDER BY SrNo"), book.Type);
    while (st.Step())
        serials.push_back(st.Column(0).ToInt());
    return serials;
}

bool CashBankVoucher::Exists(const Database& db, const CashBankBook& book, int64_t srNo)
{
    return !db.Scalar(QStringLiteral("SELECT 1 FROM tbl_TrnMan WHERE Type = ? AND SrNo = ? LIMIT 1"),
                  book.Type, srNo)
                .IsNull();
}

std::optional<QDate> CashBankVoucher::ProposedDate(
    const Database& db, const CashBankBook& book, const QDate& today)
{
    Statement st = db.Query(QStringLiteral("SELECT Date FROM tbl_TrnMan WHERE Type = ? "
                                           "ORDER BY SrNo DESC, TrnSrno DESC, rowid DESC LIMIT 1"),
        book.Type);
    if (!st.Step())
        return std::nullopt;
    const QDate last = st.Column(0).ToDate();
    return last.isValid() ? last : today;
}

QString CashBankVoucher::NextChequeNo(const Database& db, int64_t bankCode)
{
    // Takes the latest row that touches the bank account, even if its cheque number is blank; the
    // proposal is then "1".
    Statement st = db.Query(QStringLiteral("SELECT ChqDdNo FROM tbl_TrnMan WHERE Type = ? AND AccCode = ? "
                                           "ORDER BY SrNo DESC, TrnSrno DESC, rowid DESC LIMIT 1"),
        CashBankBook::ChequeBook().Type, bankCode);
    if (!st.Step())
        return {};
    return NextNumber(st.Column(0).ToText());
}

QString CashBankVoucher::NextNumber(const QString& text)
{
    // The leading digits (after blanks) as a number of any length, plus one.
    QString digits;
    for (const QChar c : text.trimmed()) {
        // isDigit also accepts digits of other scripts, which the arithmetic below cannot handle,
        // so only ASCII digits count.
        if (!c.isDigit() || c.unicode() > 127)
            break;
        digits += c;
    }
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove(0, 1);
    if (digits.isEmpty())
        digits = QStringLiteral("0");
    // Adds one by hand from the right, so a long cheque number cannot overflow an integer. "1299"
    // turns its nines to zeros and raises the 2, giving "1300"; "999" runs out of digits and gets
    // a 1 in front, "1000".
    int i = int(digits.size()) - 1;
    while (i >= 0 && digits[i] == u'9') {
        digits[i] = u'0';
        --i;
    }
    if (i < 0)
        digits.prepend(u'1');
    else
        digits[i] = QChar(digits[i].unicode() + 1);
    return digits;
}
