/*
 * Carries a challan's header and totals to and from its register's tables and leaves the lines to
 * the derived class, which supplies them through virtual methods. WriteNew and WriteUpdate hand
 * the work to the DocumentStore built by Store, together with callbacks that lead back to
 * WriteHeader, WriteLines and ReplaceRows. Figures stay texts until they are written, and sums run
 * in whole ten-thousandths. Stored carries the stamp from one load or write to the next. The write
 * methods do not call CheckRules, so the caller has to run it before them.
 */
#include "lotregister/LotChallan.h"

#include "common/DocumentNumbers.h"
#include "common/NumberText.h"
#include "platform/Recordset.h"
#include "platform/Rounding.h"

namespace {

using Rounding::Decimal;
using Rounding::Mode;

// Quantities are summed as whole ten-thousandths, so that totals are exact.
__int128 Units(const QString& text)
{
    // Digits past the fourth decimal are rounded half to even: "22.5" gives 225000 units,
    // "0.00005" gives 0 and "0.00015" gives 2.
    return LeadingNumber(text).ScaledTo(4, Mode::HalfEven);
}

Decimal FromUnits(__int128 units)
{
    Decimal d;
    // The sign is kept apart from the digits, so the magnitude goes in without it: -2500 units
    // become 2500 with Negative set, which is -0.25.
    d.Negative = units < 0;
    d.Digits = units < 0 ? -units : units;
    d.Exponent = -4;
    return d;
}

__int128 Sum(const std::vector<QString>& texts)
{
    __int128 sum = 0;
    for (const QString& t : texts)
        sum += Units(t);
    return sum;
}

} // namespace

const QString LotChallan::Title = QStringLiteral("Lot Register (In-Coming) Entry");

LotChallan::LotChallan(const Register& where)
    : where_(where)
{
}

QString LotChallan::PlainSum(const std::vector<QString>& texts)
{
    // The shortest text of the exact sum: "22.5", "12", "-0.25".
    return PlainNumber(FromUnits(Sum(texts)));
}

QString LotChallan::FixedSum(const std::vector<QString>& texts)
{
    // Rounding comes once, after the summing: "1.005" and "1.005" make 20100 units and "2.01",
    // where rounding each first would make "2.02".
    return FromUnits(Sum(texts)).ToFixed(2, Mode::HalfAwayFromZero);
}

QString LotChallan::StoredAmountTotal() const
{
    // Each line's amount is stored to four places (as Sum reads it): their sum, not the box's.
    return PlainSum(LineAmounts());
}

void LotChallan::ReadStoredLines(const Database& db, const QString& trn, int64_t srNo,
    const std::function<void(const Statement& row, const StoredLine& shared)>& each)
{
    // The left join keeps a line whose item has gone from the master. Dropped here, it would be
    // lost at the next update, which replaces the stored rows by the lines the challan holds.
    Statement st = db.Query(QStringLiteral("SELECT t.*, i.Name AS ItemName FROM ") + trn
            + QStringLiteral(" AS t LEFT JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode "
                             "WHERE t.SrNo = ? ORDER BY t.RowNo"),
        srNo);
    while (st.Step()) {
        const StoredLine shared { st.GetText(QStringLiteral("ItemCode")),
            st.GetText(QStringLiteral("ItemName")), st.GetText(QStringLiteral("LotNo")), Shown(st, "Rate", 2),
            FormatAtLeast(st.GetMoney(QStringLiteral("Amount")), 2), Shown(st, "LotPaltiNo", 0),
            st.GetText(QStringLiteral("Remarks")) };
        // The row is the cursor itself and moves on with the next Step, so the callback has to
        // read its own columns before it returns.
        each(st, shared);
    }
}

QString LotChallan::Shown(const Statement& row, const char* column, int decimals)
{
    return FormatAtLeast(row.GetDouble(QString::fromLatin1(column)), decimals);
}

void LotChallan::AmountMessage(const QString& amount, int row, QStringList& out)
{
    if (!FitsAmount(amount))
        out << MoneyRangeError().Message() + LotRules::RowNoText + QString::number(row);
}

void LotChallan::NegativeMessages(
    std::initializer_list<std::pair<QString, QString>> counts, int row, QStringList& out)
{
    for (const auto& [what, text] : counts)
        if (const QString refusal = NegativeRefusal(what, text); !refusal.isEmpty())
            out << refusal + LotRules::RowNoText + QString::number(row);
}

QString LotChallan::LineAmount(const QString& quantity, const QString& rate)
{
    // The product is rounded once, halves away from zero: 2.5 x 10.01 is 25.025 and gives "25.03".
    return LeadingNumber(quantity).Times(LeadingNumber(rate)).ToFixed(2, Mode::HalfAwayFromZero);
}

std::optional<int64_t> LotChallan::StoredSerial() const
{
    return DocumentNumbers::StoredSerial(SrNo);
}

void LotChallan::ItemAndLotMessages(const QString& itemName, const QString& lotNo, int row, QStringList& out)
{
    ItemAndLotMessages(!itemName.trimmed().isEmpty(), lotNo, row, out);
}

void LotChallan::ItemAndLotMessages(bool hasItem, const QString& lotNo, int row, QStringList& out)
{
    const QString at = LotRules::RowNoText + QString::number(row);
    if (!hasItem)
        out << QStringLiteral("Item Not Entered...") + at;
    if (lotNo.trimmed().isEmpty())
        out << QStringLiteral("Lot No. Not Entered...") + at;
}

QStringList LotChallan::HeaderMessages() const
{
    QStringList messages;
    if (PartyName.trimmed().isEmpty())
        messages << QStringLiteral("Party Not Entered...");
    // A first line without an item name counts as no transactions, even when later lines have one.
    if (FirstItemName().trimmed().isEmpty())
        messages << QStringLiteral("Transactions Not Entered...");
    if (!FitsWhole(PartyCode))
        messages << TooManyDigits(QStringLiteral("Party Code"));
    // Lines within the books may still add up beyond them.
    if (!FitsAmount(StoredAmountTotal()))
        messages << MoneyRangeError().Message();
    return messages;
}

QStringList LotChallan::CheckRules(const Database& db) const
{
    const QStringList grid = GridMessages(db);
    // The header is looked at only once the grid has no messages, so a user sees one group of
    // messages at a time.
    return grid.isEmpty() ? HeaderMessages() : grid;
}

DocumentStore LotChallan::Store(const Register& where)
{
    const QStringList serial { QStringLiteral("SrNo") };
    return DocumentStore({ { { where.Man, serial }, { where.Trn, serial, where.KeptInLines } } });
}

DocumentStore::Writes LotChallan::Writes() const
{
    // The first callback inserts header and lines for a new challan. The last goes through the
    // virtual ReplaceRows, so a derived challan can change how an update treats its stored rows.
    // Both capture this and must not outlive the challan.
    return { [this](const Database& db, int64_t srNo) {
                WriteHeader(db, srNo);
                WriteLines(db, srNo);
            },
        {}, [this](const Database& db, int64_t srNo) { ReplaceRows(db, srNo); } };
}

int64_t LotChallan::WriteNew(const Database& db)
{
    const int64_t serial = Store(where_).SaveNew(
        db, [this](const Database& d) { return DocumentNumbers::NextSerial(d, where_.Man); }, Writes(),
        Stored);
    // The key is set only after the store has returned, so a save that throws leaves SrNo as it
    // was.
    SrNo = QString::number(serial);
    return serial;
}

void LotChallan::WriteUpdate(const Database& db, int64_t srNo)
{
    Store(where_).Rewrite(db, srNo, Writes(), Stored);
}

void LotChallan::ReplaceRows(const Database& db, int64_t srNo) const
{
    // The old rows go first because the new ones are inserted under the same serial. A failure
    // between the steps would leave the challan incomplete, which is why the caller's transaction
    // is needed.
    Store(where_).DeleteRows(db, srNo);
    WriteHeader(db, srNo);
    WriteLines(db, srNo);
}

void LotChallan::WriteHeader(const Database& db, int64_t srNo) const
{
    // The quantities are read back from the box texts, but the amount is not: lines of 10.0025 and
    // 10.0025 store 20.005 while a two-decimal box shows 20.01.
    const QStringList totals = TotalTexts();
    db.Execute(QStringLiteral("INSERT INTO ") + where_.Man
            + QStringLiteral(" (SrNo, ChallanNo, ChallanDate, PartyCode, Remarks, TotalTakas, TotalMtrs, "
                             "TotalAmt) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        srNo, ChallanNo.trimmed(), ChallanDate, LeadingWhole(PartyCode), Remarks.trimmed(),
        LeadingReal(totals.value(0)), LeadingReal(totals.value(1)), LeadingAmount(StoredAmountTotal()));
}

bool LotChallan::LoadHeader(const Database& db, int64_t srNo)
{
    Statement head = db.Query(QStringLiteral("SELECT m.*, a.Name AS PartyName FROM ") + where_.Man
            + QStringLiteral(
                " AS m LEFT JOIN tbl_AccountMaster AS a ON a.Code = m.PartyCode WHERE m.SrNo = ?"),
        srNo);
    // A missing serial returns before any member is touched. Stored is not filled here either, so
    // the loading code has to take the stamp itself.
    if (!head.Step())
        return false;
    SrNo = QString::number(srNo);
    ChallanNo = head.GetText(QStringLiteral("ChallanNo"));
    ChallanDate = head.GetDate(QStringLiteral("ChallanDate"));
    PartyCode
        = head.IsNull(QStringLiteral("PartyCode")) ? QString() : head.GetText(QStringLiteral("PartyCode"));
    PartyName = head.GetText(QStringLiteral("PartyName"));
    Remarks = head.GetText(QStringLiteral("Remarks"));
    return true;
}

std::vector<Value> LotChallan::Serials(const Database& db, const Register& where)
{
    return DocumentNumbers::StoredSerialKeys(db, where.Man);
}

bool LotChallan::Exists(const Database& db, const Register& where, int64_t srNo)
{
    return Store(where).Exists(db, srNo);
}

void LotChallan::WriteDelete(
    const Database& db, const Register& where, int64_t srNo, const DocumentStamp& loaded)
{
    Store(where).Delete(db, srNo, loaded);
}

DocumentStamp LotChallan::Stamp(const Database& db, const Register& where, int64_t srNo)
{
    return Store(where).Stamp(db, srNo);
}
