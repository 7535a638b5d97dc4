/*
 * Holds the common work of a bill: looking up its accounts and items, working out its amounts and
 * due date, and reading, saving, rewriting and deleting its stored form. A bill is known by its
 * serial and type together, and that pair selects its header row and its line rows. Saving goes
 * through a DocumentStore, which is handed the callbacks of Writes; these build the header from
 * HeaderColumns, then write the lines, and supply the ledger rows. Loading starts with
 * StoredHeader, whose row ReadCommon copies into the fields. The table names come from a Tables
 * value, so the same code serves different sets of tables.
 */
#include "bills/BillDocument.h"

#include "common/ClearedMarks.h"
#include "common/DocumentNumbers.h"
#include "common/NumberText.h"
#include "db/DocumentStore.h"
#include "platform/Recordset.h"
#include "platform/Rounding.h"

#include <algorithm>

using Rounding::Decimal;
using Rounding::Mode;

namespace {

// The name becomes part of the SQL text, where a placeholder cannot stand, so it must be a table
// name fixed in the program and never typed text.
QString Table(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

// Codes of 0 and below find nothing even if such a row exists, so a bill field holding 0 reads as
// having no account.
std::optional<BillDocument::Account> BillDocument::FindAccount(const Database& db, int64_t code)
{
    Statement st = db.Query(QStringLiteral("SELECT Code, Name, Add1, Add2, Add3 FROM tbl_AccountMaster "
                                           "WHERE Code = ? AND Code > 0"),
        code);
    if (!st.Step())
        return std::nullopt;
    Account a;
    a.Code = st.GetInt(QStringLiteral("Code"));
    a.Name = st.GetText(QStringLiteral("Name"));
    a.Add1 = st.GetText(QStringLiteral("Add1"));
    a.Add2 = st.GetText(QStringLiteral("Add2"));
    a.Add3 = st.GetText(QStringLiteral("Add3"));
    return a;
}

// An unknown code gives an empty name, the same as an account whose name is blank; a caller that
// must tell them apart uses FindAccount.
QString BillDocument::AccountName(const Database& db, int64_t code)
{
    const auto a = FindAccount(db, code);
    return a ? a->Name : QString();
}

// No value means there is no such item, while an empty text means the item is there with a blank
// name.
std::optional<QString> BillDocument::FindItemName(const Database& db, int64_t code)
{
    Statement st = db.Query(QStringLiteral("SELECT Name FROM tbl_ItemMaster WHERE Code = ?"), code);
    if (!st.Step())
        return std::nullopt;
    return st.GetText(QStringLiteral("Name"));
}

// Rounds twice: to 2 decimals with halves away from zero, then to a whole amount with halves to
// the even number. 4 % of 87.40 is 3.496, shown as 3.50, and so gives 4, where rounding once would
// give 3. 2.5 % of 100 is 2.50 and gives 2. Joining the two steps would change amounts.
Money BillDocument::PercentAmount(Money base, double percent)
{
    Decimal product = base.ToDecimal().Times(Decimal::FromDouble(percent));
    // Lowering the exponent by 2 divides by 100 exactly, with no binary fraction coming in before
    // the rounding.
    product.Exponent -= 2;
    const QString shown = product.ToFixed(2, Mode::HalfAwayFromZero);
    return Money::FromTextOrZero(shown).Rounded(0, Mode::HalfEven);
}

// The quantity is rounded to its own decimals before it is multiplied; the rate is used as typed.
// A quantity of 2.345 at 2 decimals becomes 2.35, and at a rate of 10 gives 23.50, not 23.45.
QString BillDocument::LineAmount(const QString& quantity, int quantityDecimals, const QString& rate)
{
    const Decimal q = LeadingNumber(quantity).RoundedTo(quantityDecimals, Mode::HalfAwayFromZero);
    return q.Times(LeadingNumber(rate)).ToFixed(2, Mode::HalfAwayFromZero);
}

QStringList BillDocument::NegativeHeaderMessages() const
{
    // A tax deducted or a discount below 0 means nothing; freight, octroi and add/less keep a sign.
    return NegativeRefusals({ { QStringLiteral("TDS %"), TDSPer }, { QStringLiteral("TDS Amount"), TDSAmt },
        { QStringLiteral("Sales-Tax %"), STPer }, { QStringLiteral("Sales-Tax Amount"), STAmt },
        { QStringLiteral("Discount Amount"), DisAmt }, { QStringLiteral("Total Bill Amount"), InvoiceAmt },
        { QStringLiteral("Due Days"), double(DueDays) } });
}

// Text that is not a number counts as 0 days, which gives the bill date itself. A fraction rounds
// with halves away from zero, so 2.5 is 3 days.
QDate BillDocument::DueDateOf(const QDate& billDate, const QString& dueDays)
{
    const auto days = Decimal::FromText(dueDays);
    // The limit of 100000 days either way is applied while the number is still 128 bits wide, so a
    // very long typed number cannot overflow when it is narrowed.
    const qint64 n
        = days ? qint64(std::clamp<__int128>(days->ScaledTo(0, Mode::HalfAwayFromZero), -100000, 100000)) : 0;
    return billDate.addDays(n);
}

std::vector<int64_t> BillDocument::StoredSerials(
    const Database& db, const Tables& tables, const QString& type)
{
    return DocumentNumbers::StoredSerials(db, Table(tables.Header), type);
}

// Only works out a number and reserves nothing. SaveNew hands this to the store as a callback
// instead of fetching a serial beforehand.
int64_t BillDocument::NextStoredSerial(const Database& db, const Tables& tables, const QString& type)
{
    return DocumentNumbers::NextSerial(db, Table(tables.Header), type);
}

// CommonColumns stores the number trimmed, so it is trimmed here too and outer spaces do not hide
// a match. If several bills of the type share a number, the one with the lowest serial is
// returned.
std::optional<int64_t> BillDocument::FindStored(
    const Database& db, const Tables& tables, const QString& type, const QString& number)
{
    const Value v = db.Scalar(QStringLiteral("SELECT SrNo FROM %1 WHERE Type = ? AND BVNo = ? "
                                             "ORDER BY SrNo LIMIT 1")
                                  .arg(Table(tables.Header)),
        type, number.trimmed());
    if (v.IsNull())
        return std::nullopt;
    return v.ToInt();
}

// One matching row is enough, so the query stops at the first; a null result means that no row
// names this bill.
bool BillDocument::HasPayments(const Database& db, const QString& type, int64_t srNo)
{
    return !db.Scalar(QStringLiteral(
                          "SELECT 1 FROM tbl_OutStandingRecPay WHERE SalPurSrNo = ? AND SalPurType = ? "
                          "LIMIT 1"),
                  srNo, type)
                .IsNull();
}

DocumentStore BillDocument::Store(const Tables& tables, const QString& type)
{
    const QStringList serialAndType { QStringLiteral("SrNo"), QStringLiteral("Type") };
    // The cleared mark is the vouchers' and the outstanding marking's; an update keeps it.
    return DocumentStore(
        { { { Table(tables.Header), serialAndType,
                { QStringLiteral("MarkOutStandingCleared"), QStringLiteral("MarkClearedBy") } },
              { Table(tables.Lines), serialAndType } },
            tables.Ledger },
        { Value(type) });
}

DocumentStamp BillDocument::Stamp(const Database& db, const Tables& tables, const QString& type, int64_t srNo)
{
    return Store(tables, type).Stamp(db, srNo);
}

bool BillDocument::DeleteStored(
    const Database& db, const Tables& tables, const QString& type, int64_t srNo, const DocumentStamp& loaded)
{
    // What the vouchers received or paid against the bill, and their settled-bill lines for it, go
    // with it as declared (References): each voucher keeps its money, adjusted against no bill,
    // and no line is left to name the next bill of the serial.
    return Store(tables, type).Delete(db, srNo, loaded);
}

BillDocument::Columns BillDocument::CommonColumns() const
{
    // The amount alone decides whether the code and percent are kept: 2 % with an amount of 0 is
    // written as code 0 and percent 0. Sales tax follows the same rule.
    const bool tds = !TDSAmt.IsZero();
    const bool st = !STAmt.IsZero();
    return {
        { QStringLiteral("Date"), Date },
        { QStringLiteral("BVNo"), BVNo.trimmed() },
        { QStringLiteral("AccCode"), AccCode },
        { QStringLiteral("BookCode"), BookCode },
        { QStringLiteral("TDSCode"), tds ? TDSCode : int64_t(0) },
        { QStringLiteral("TDSPer"), tds ? TDSPer : 0.0 },
        { QStringLiteral("TDSAmt"), TDSAmt },
        { QStringLiteral("STCode"), st ? STCode : int64_t(0) },
        { QStringLiteral("STPer"), st ? STPer : 0.0 },
        { QStringLiteral("STAmt"), STAmt },
        { QStringLiteral("FreightAmt"), FreightAmt },
        { QStringLiteral("DisAmt"), DisAmt },
        { QStringLiteral("BasicAmt"), BasicAmt },
        { QStringLiteral("InvoiceAmt"), InvoiceAmt },
        { QStringLiteral("DiscountOption"), DiscountOption },
        { QStringLiteral("OrdNo"), OrdNo.trimmed() },
        { QStringLiteral("OrdDt"), OrdDt },
        { QStringLiteral("LRNo"), LRNo.trimmed() },
        { QStringLiteral("LRDt"), LRDt },
        { QStringLiteral("Tpt"), Tpt.trimmed() },
        { QStringLiteral("ChlNo"), ChlNo.trimmed() },
        { QStringLiteral("ChlDt"), ChlDt },
        { QStringLiteral("DueDays"), DueDays },
    };
}

// The statement must already stand on a row. Names are looked up in the account master as it is
// now, so a renamed account shows its present name on an old bill.
void BillDocument::ReadCommon(const Database& db, const Statement& h)
{
    SrNo = h.GetInt(QStringLiteral("SrNo"));
    Date = h.GetDate(QStringLiteral("Date"));
    BVNo = h.GetText(QStringLiteral("BVNo"));
    AccCode = h.GetInt(QStringLiteral("AccCode"));
    PartyName = AccountName(db, AccCode);
    // The agent is not among CommonColumns, so it is written only where HeaderColumns adds it.
    AgentCode = h.GetInt(QStringLiteral("AgentCode"));
    AgentName = AgentCode != 0 ? AccountName(db, AgentCode) : QString();
    BookCode = h.GetInt(QStringLiteral("BookCode"));
    BookName = AccountName(db, BookCode);
    TDSCode = h.GetInt(QStringLiteral("TDSCode"));
    // With code 0 the name, percent and amount are not touched and keep what the object held
    // before; the sales-tax block below does the same.
    if (TDSCode != 0) {
        TDSName = AccountName(db, TDSCode);
        TDSPer = h.GetDouble(QStringLiteral("TDSPer"));
        TDSAmt = h.GetMoney(QStringLiteral("TDSAmt"));
    }
    STCode = h.GetInt(QStringLiteral("STCode"));
    if (STCode != 0) {
        STName = AccountName(db, STCode);
        STPer = h.GetDouble(QStringLiteral("STPer"));
        STAmt = h.GetMoney(QStringLiteral("STAmt"));
    }
    FreightAmt = h.GetMoney(QStringLiteral("FreightAmt"));
    DisAmt = h.GetMoney(QStringLiteral("DisAmt"));
    BasicAmt = h.GetMoney(QStringLiteral("BasicAmt"));
    InvoiceAmt = h.GetMoney(QStringLiteral("InvoiceAmt"));
    DiscountOption = int(h.GetInt(QStringLiteral("DiscountOption")));
    OrdNo = h.GetText(QStringLiteral("OrdNo"));
    OrdDt = h.GetDate(QStringLiteral("OrdDt"));
    LRNo = h.GetText(QStringLiteral("LRNo"));
    LRDt = h.GetDate(QStringLiteral("LRDt"));
    Tpt = h.GetText(QStringLiteral("Tpt"));
    ChlNo = h.GetText(QStringLiteral("ChlNo"));
    ChlDt = h.GetDate(QStringLiteral("ChlDt"));
    DueDays = h.GetInt(QStringLiteral("DueDays"));
}

// Both forms of the statement end with the serial and then the type, so one binding loop serves
// insert and update. HeaderColumns must not list those two itself.
void BillDocument::WriteHeader(const Database& db, bool update, int64_t srNo) const
{
    const Columns columns = HeaderColumns();
    QStringList names;
    for (const auto& c : columns)
        names << (update ? c.first + QStringLiteral(" = ?") : c.first);
    const QString table = Table(TablesOf().Header);
    QString sql;
    if (update) {
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE SrNo = ? AND Type = ?")
                  .arg(table, names.join(QStringLiteral(", ")));
    } else {
        // Two more marks than columns, for SrNo and Type: 23 columns need 25.
        QStringList marks;
        for (qsizetype i = 0; i < names.size() + 2; ++i)
            marks << QStringLiteral("?");
        sql = QStringLiteral("INSERT INTO %1 (%2, SrNo, Type) VALUES (%3)")
                  .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }
    Statement st = db.Prepare(sql);
    int i = 0;
    for (const auto& c : columns)
        st.Bind(++i, c.second);
    st.Bind(++i, Value(srNo));
    st.Bind(++i, Value(Type()));
    if (st.Exec() == 0)
        throw RecordChangedError(); // an update of a bill deleted meanwhile
}

// The callbacks hold a pointer to this bill, so they must not be kept longer than the bill lives.
DocumentStore::Writes BillDocument::Writes() const
{
    return { [this](const Database& db, int64_t srNo) {
                WriteHeader(db, false, srNo);
                WriteLines(db, srNo);
            },
        [this](int64_t srNo) { return Rows(srNo); },
        [this](const Database& db, int64_t srNo) {
            // The header's columns rewritten in place: what the bill does not hold stays.
            WriteHeader(db, true, srNo);
            // Lines are replaced as a whole, so removed or reordered ones need no matching. The
            // header update comes first because it throws when the bill is gone, before any line
            // is touched.
            db.Execute(
                QStringLiteral("DELETE FROM %1 WHERE SrNo = ? AND Type = ?").arg(Table(TablesOf().Lines)),
                srNo, Type());
            WriteLines(db, srNo);
            // A bill cleared by the vouchers is open again once raised above what they left unpaid.
            if (TablesOf().Ledger)
                ClearedMarks::FollowBalance(db, { Type(), srNo, BVNo });
        } };
}

int64_t BillDocument::SaveNew(const Database& db)
{
    // SrNo is assigned only once the store returns, so a save that throws leaves the old value in
    // place.
    SrNo = Store(TablesOf(), Type())
               .SaveNew(
                   db, [this](const Database& d) { return NextStoredSerial(d, TablesOf(), Type()); },
                   Writes(), Stored);
    return SrNo;
}

void BillDocument::Rewrite(const Database& db, int64_t srNo)
{
    Store(TablesOf(), Type()).Rewrite(db, srNo, Writes(), Stored);
    SrNo = srNo;
}

// Fills in what the bill's ledger rows have in common; Add copies it and sets only the accounts
// and amounts.
BillDocument::RowList::RowList(const BillDocument& bill, int64_t srNo)
{
    base_.SrNo = srNo;
    base_.Type = bill.Type();
    base_.Date = bill.Date;
    base_.InvoiceNo = bill.BVNo.trimmed();
}

// Debit and credit are taken as given, with no check that the rows balance; that is up to the
// caller.
void BillDocument::RowList::Add(int64_t account, int64_t against, Money debit, Money credit)
{
    LedgerRows::Row r = base_;
    r.AccCode = account;
    r.RefAccCode = against;
    r.Damt = debit;
    r.Camt = credit;
    Rows.push_back(std::move(r));
}

// The statement comes back before its first row: the caller must step it, and finds there whether
// the bill exists, before passing it to ReadCommon.
Statement BillDocument::StoredHeader(
    const Database& db, const Tables& tables, const QString& type, int64_t srNo)
{
    return db.Query(QStringLiteral("SELECT * FROM %1 WHERE SrNo = ? AND Type = ?")
                        .arg(QString::fromLatin1(tables.Header)),
        srNo, type);
}

// The query must take the party name and then the item name, and give the rate as its first
// column. Only its first row is read, so its own ordering decides which rate counts as the last.
// Without a row the caption is empty, prefix included.
QString BillDocument::LastRateCaptionFrom(const Database& db, const QString& query, const QString& prefix,
    const QString& partyName, const QString& itemName)
{
    Statement st = db.Query(query, partyName, itemName);
    if (!st.Step())
        return {};
    return prefix + st.Column(0).ToText();
}
