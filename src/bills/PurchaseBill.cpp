/*
 * Keeps purchase bills of three kinds in one pair of tables, where a bill is found by its type and
 * serial together; TypeOf turns the kind into that type. New starts a bill with presets,
 * CheckRules lists what speaks against it, HeaderColumns and WriteLines give what is stored, and
 * Rows gives the ledger postings. Load rebuilds a bill with a stamp of what it read, and Delete
 * takes such a stamp back. The shared steps of finding, numbering and deleting lie in
 * BillDocument.
 */
#include "bills/PurchaseBill.h"

#include "common/NumberText.h"
#include "platform/Rounding.h"

#include <algorithm>

using Rounding::Mode;

const BillDocument::Tables PurchaseBill::Store { "tbl_PurMan", "tbl_PurTrn" };

// The comparison is exact, case included; any other text, an empty one too, gives Kind::Pur.
PurchaseBill::Kind PurchaseBill::KindOf(const QString& purchaseEntryKind)
{
    if (purchaseEntryKind == QStringLiteral("GenPur"))
        return Kind::GenPur;
    if (purchaseEntryKind == QStringLiteral("ReturnPurchase"))
        return Kind::ReturnPurchase;
    return Kind::Pur;
}

QString PurchaseBill::TypeOf(Kind kind)
{
    switch (kind) {
    case Kind::GenPur:
        return LedgerRows::Types::GeneralPurchase;
    case Kind::ReturnPurchase:
        return LedgerRows::Types::PurchaseReturn;
    case Kind::Pur:
        break;
    }
    return LedgerRows::Types::Purchase;
}

QString PurchaseBill::CaptionOf(Kind kind)
{
    switch (kind) {
    case Kind::GenPur:
        return QStringLiteral("General Purchase Entry");
    case Kind::ReturnPurchase:
        return QStringLiteral("Return Purchase Entry");
    case Kind::Pur:
        break;
    }
    return QStringLiteral("Purchase Entry");
}

QString PurchaseBill::BookLabelOf(Kind kind)
{
    return kind == Kind::GenPur ? QStringLiteral("Expense Code :") : QStringLiteral("Book Code :");
}

QString PurchaseBill::ReportKindOf(Kind kind)
{
    switch (kind) {
    case Kind::GenPur:
        return QStringLiteral("GeneralPurchaseBookReport");
    case Kind::ReturnPurchase:
        return QStringLiteral("ReturnPurchaseBookReport");
    case Kind::Pur:
        break;
    }
    return QStringLiteral("PurchaseBookReport");
}

PurchaseBill PurchaseBill::New(const Database& db, Kind kind, bool cash, const QDate& today)
{
    PurchaseBill b;
    b.BillKind = kind;
    b.Date = today;
    b.ChlDt = today;
    b.OrdDt = today;
    b.LRDt = today;
    // The document type of the bill with the highest serial of any type, while the master has it.
    Statement last = db.Query(
        QStringLiteral("SELECT InvDocumentTypeCode FROM tbl_PurMan ORDER BY SrNo DESC, rowid DESC LIMIT 1"));
    // Each type counts its own serials, so bills of different types can share the highest; the
    // larger rowid then decides.
    if (last.Step()) {
        const int64_t code = last.GetInt(QStringLiteral("InvDocumentTypeCode"));
        if (const auto name = DocumentTypeName(db, code)) {
            b.InvDocumentTypeCode = code;
            b.InvDocumentTypeName = *name;
        }
    }
    // A general purchase starts without a preset book, and CheckRules refuses it until one is
    // chosen. The cash account is preset only for a plain purchase, not for a return.
    if (kind != Kind::GenPur) {
        b.BookCode = PurchaseBook;
        b.BookName = AccountName(db, PurchaseBook);
        if (kind == Kind::Pur && cash) {
            b.AccCode = CashAccount;
            b.PartyName = AccountName(db, CashAccount);
        }
    }
    return b;
}

std::optional<QString> PurchaseBill::DocumentTypeName(const Database& db, int64_t code)
{
    Statement st
        = db.Query(QStringLiteral("SELECT Name FROM tbl_InvoiceDocumentTypeMaster WHERE Code = ?"), code);
    if (!st.Step())
        return std::nullopt;
    return st.GetText(QStringLiteral("Name"));
}

std::vector<int64_t> PurchaseBill::Serials(const Database& db, Kind kind)
{
    return StoredSerials(db, Store, TypeOf(kind));
}

int64_t PurchaseBill::NextSerial(const Database& db, Kind kind)
{
    return NextStoredSerial(db, Store, TypeOf(kind));
}

bool PurchaseBill::Delete(const Database& db, Kind kind, int64_t srNo, const DocumentStamp& loaded)
{
    // A later bill may take the serial again: the receipts billed by this one are freed with it,
    // as declared (References).
    return DeleteStored(db, Store, TypeOf(kind), srNo, loaded);
}

bool PurchaseBill::HasPayments(const Database& db, Kind kind, int64_t srNo)
{
    // The qualifier reaches the shared version. Unqualified, the name would find this class's own
    // HasPayments, which takes a Kind instead of the type text.
    return BillDocument::HasPayments(db, TypeOf(kind), srNo);
}

std::optional<int64_t> PurchaseBill::FindByNumber(const Database& db, Kind kind, const QString& number)
{
    return FindStored(db, Store, TypeOf(kind), number);
}

std::optional<PurchaseBill> PurchaseBill::Load(const Database& db, Kind kind, int64_t srNo)
{
    // One read: the stamp is of the rows shown.
    Transaction read(db);
    Statement h = StoredHeader(db, Store, TypeOf(kind), srNo);
    if (!h.Step())
        return std::nullopt;
    PurchaseBill b;
    b.BillKind = kind;
    b.ReadCommon(db, h);
    b.InvDocumentTypeCode = h.GetInt(QStringLiteral("InvDocumentTypeCode"));
    b.InvDocumentTypeName = DocumentTypeName(db, b.InvDocumentTypeCode).value_or(QString());
    b.ASTCode = h.GetInt(QStringLiteral("ASTCode"));
    // Without a code, the name, percent and amount keep their defaults. HeaderColumns writes code
    // 0 for a zero amount, so such a bill comes back this way.
    if (b.ASTCode != 0) {
        b.ASTName = AccountName(db, b.ASTCode);
        b.ASTPer = h.GetDouble(QStringLiteral("ASTPer"));
        b.ASTAmt = h.GetMoney(QStringLiteral("ASTAmt"));
    }

    b.Lines = ReadLinesFrom(db, Store.Lines, srNo, TypeOf(kind));
    b.Stored = Stamp(db, Store, TypeOf(kind), srNo);
    read.Commit();
    return b;
}

// Collects the failed rules in the order of the checks instead of stopping at the first; an empty
// list means none failed.
QStringList PurchaseBill::CheckRules(const Database& db, const CompanyContext& company) const
{
    // Both ends of the company's period are inside: with 1 April 2024 to 31 March 2025, either of
    // these passes and 1 April 2025 fails. An invalid date does not count as outside, so the
    // challan, L.R. and order dates may stay empty, while the bill's own is required.
    auto outside = [&company](const QDate& d) {
        return d.isValid() && (d < company.CompanyFromDate || d > company.CompanyToDate);
    };
    QStringList failed;
    if (!Date.isValid() || outside(Date))
        failed << QStringLiteral("Date (Bill) Out Of Range...");
    if (outside(ChlDt))
        failed << QStringLiteral("Date (Challan) Out Of Range...");
    if (outside(LRDt))
        failed << QStringLiteral("Date (L.R) Out Of Range...");
    if (outside(OrdDt))
        failed << QStringLiteral("Date (Order) Out Of Range...");
    // Rows posts the deduction to TDSCode, so an amount needs an account to go to.
    if (!TDSAmt.IsZero() && TDSCode == 0)
        failed << QStringLiteral("TDS Account Not Entered...");
    // The number is compared trimmed, so " 12 " clashes with a stored 12. The search waits until a
    // party name is entered, and a null result means no other bill of the party has the number.
    const QString number = BVNo.trimmed();
    if (number.isEmpty())
        failed << QStringLiteral("Bill No. Not Entered...");
    // One number per party in every purchase book; only the shown bill itself is passed over,
    // not a bill of another type under its serial.
    else if (!PartyName.trimmed().isEmpty()
        && !db.Scalar(QStringLiteral("SELECT 1 FROM tbl_PurMan WHERE AccCode = ? AND BVNo = ? "
                                     "AND NOT (SrNo = ? AND Type = ?) LIMIT 1"),
                  AccCode, number, SrNo, Type())
                .IsNull())
        failed << QStringLiteral("This Bill No. Already Exists For This Party...");
    if (InvDocumentTypeName.trimmed().isEmpty())
        failed << QStringLiteral("Document Type Not Entered...");
    if (AccCode == 0)
        failed << QStringLiteral("Party Not Entered...");
    if (BookCode == 0)
        failed << QStringLiteral("Purchase Book Not Entered...");
    if (!STAmt.IsZero() && STCode == 0)
        failed << QStringLiteral("Sales-Tax Account Not Entered...");
    if (Lines.empty() || Lines.front().ItemName.trimmed().isEmpty())
        failed << QStringLiteral("Transactions Not Entered...");
    failed << PurchaseBill::NegativeLineMessages(Lines) << NegativeHeaderMessages()
           << NegativeRefusals({ { QStringLiteral("A Sales-Tax %"), ASTPer },
                  { QStringLiteral("A Sales-Tax Amount"), ASTAmt } });
    return failed;
}

QStringList PurchaseBill::NegativeLineMessages(const std::vector<Line>& lines)
{
    // Pieces, weights and quantities are never below 0, a return's as much as a purchase's.
    QStringList failed;
    // Each field is tested over all lines and reported once: three lines with a rate below 0 give
    // one message for Rate.
    if (std::any_of(lines.begin(), lines.end(), [](const Line& l) { return l.Pieces < 0; }))
        failed << CannotBeNegative(QStringLiteral("Pieces"));
    if (std::any_of(lines.begin(), lines.end(), [](const Line& l) { return l.ItmWt < 0; }))
        failed << CannotBeNegative(QStringLiteral("Item Wt"));
    if (std::any_of(lines.begin(), lines.end(), [](const Line& l) { return l.Quantity < 0; }))
        failed << CannotBeNegative(QStringLiteral("Qty"));
    // Nor are the rates and the amounts.
    if (std::any_of(lines.begin(), lines.end(), [](const Line& l) { return l.Rate < 0; }))
        failed << CannotBeNegative(QStringLiteral("Rate"));
    if (std::any_of(lines.begin(), lines.end(), [](const Line& l) { return l.Amount.IsNegative(); }))
        failed << CannotBeNegative(QStringLiteral("Amount"));
    return failed;
}

std::vector<LedgerRows::Row> PurchaseBill::Rows(int64_t srNo) const
{
    // The full amount and the deduction are posted as separate pairs. With InvoiceAmt 990 and
    // TDSAmt 10, the party is credited 1000 and the book debited 1000, then the party is debited
    // 10 and the TDS account credited 10, which leaves the party a credit of 990.
    const Money gross = InvoiceAmt + TDSAmt;
    const Money d = TDSAmt;
    RowList rows(*this, srNo);
    auto add
        = [&rows](int64_t acc, int64_t ref, Money debit, Money credit) { rows.Add(acc, ref, debit, credit); };
    if (BillKind != Kind::ReturnPurchase) {
        add(AccCode, BookCode, Money(), gross);
        add(BookCode, AccCode, gross, Money());
        if (!d.IsZero()) {
            add(AccCode, TDSCode, d, Money());
            add(TDSCode, AccCode, Money(), d);
        }
    } else {
        // A return posts the same amounts with debit and credit exchanged, so each pair still
        // balances.
        add(AccCode, BookCode, gross, Money());
        add(BookCode, AccCode, Money(), gross);
        if (!d.IsZero()) {
            add(AccCode, TDSCode, Money(), d);
            add(TDSCode, AccCode, d, Money());
        }
    }
    return std::move(rows.Rows);
}

BillDocument::Columns PurchaseBill::HeaderColumns() const
{
    Columns c = CommonColumns();
    // With a zero amount the code and percent are stored as 0 as well, so an account or rate
    // chosen without an amount is not kept.
    const bool ast = !ASTAmt.IsZero();
    const Columns own {
        { QStringLiteral("InvDocumentTypeCode"), InvDocumentTypeCode },
        // Left empty without an agent, as a bill without one always was.
        { QStringLiteral("AgentCode"), AgentCode != 0 ? Value(AgentCode) : Value() },
        { QStringLiteral("ASTCode"), ast ? ASTCode : int64_t(0) },
        { QStringLiteral("ASTPer"), ast ? ASTPer : 0.0 },
        { QStringLiteral("ASTAmt"), ASTAmt },
    };
    c.insert(c.end(), own.begin(), own.end());
    return c;
}

void PurchaseBill::WriteLines(const Database& db, int64_t srNo) const
{
    WriteLinesTo(db, Store.Lines, srNo, Type(), Lines);
}

void PurchaseBill::WriteLinesTo(
    const Database& db, const char* table, int64_t srNo, const QString& type, const std::vector<Line>& lines)
{
    // Only inserts; rows already stored under the serial stay where they are. The table name is
    // set into the text because SQL cannot bind a name as a parameter.
    Statement st
        = db.Prepare(QStringLiteral("INSERT INTO %1 (SrNo, Type, ItemCode, Description, Pieces, ItmWt, "
                                    "Quantity, Rate, Amount, RowNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                         .arg(QString::fromLatin1(table)));
    int position = 0;
    for (const Line& l : lines) {
        ++position;
        // A row number above 0 is kept, otherwise the line takes its position: numbers 0, 0, 7 are
        // stored as 1, 2, 7. Two lines may share a number, 2 and 0 giving 2 and 2, and
        // ReadLinesFrom then orders them by rowid.
        st.BindAll(srNo, type, l.ItemCode, l.Description.trimmed(), l.Pieces, l.ItmWt, l.Quantity, l.Rate,
            l.Amount, l.RowNo > 0 ? l.RowNo : position);
        st.Exec();
        st.Reset();
    }
}

std::vector<PurchaseBill::Line> PurchaseBill::ReadLinesFrom(
    const Database& db, const char* table, int64_t srNo, const QString& type)
{
    std::vector<Line> lines;
    // The join supplies ItemName and returns a line only when tbl_ItemMaster holds its item.
    Statement l = db.Query(QStringLiteral("SELECT t.*, i.Name AS ItemName FROM %1 AS t "
                                          "JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode "
                                          "WHERE t.SrNo = ? AND t.Type = ? ORDER BY t.RowNo, t.rowid")
                               .arg(QString::fromLatin1(table)),
        srNo, type);
    while (l.Step()) {
        Line line;
        line.ItemCode = l.GetInt(QStringLiteral("ItemCode"));
        line.ItemName = l.GetText(QStringLiteral("ItemName"));
        line.Description = l.GetText(QStringLiteral("Description"));
        line.Pieces = l.GetInt(QStringLiteral("Pieces"));
        line.ItmWt = l.GetDouble(QStringLiteral("ItmWt"));
        line.Quantity = l.GetDouble(QStringLiteral("Quantity"));
        line.Rate = l.GetDouble(QStringLiteral("Rate"));
        line.Amount = l.GetMoney(QStringLiteral("Amount"));
        line.RowNo = int(l.GetInt(QStringLiteral("RowNo")));
        lines.push_back(std::move(line));
    }
    return lines;
}

// TDS and discount come off, taxes and freight go on: 1000 - 10 + 50 + 20 + 5 - 30 gives 1035.
Money PurchaseBill::Total() const
{
    return BasicAmt - TDSAmt + STAmt + ASTAmt + FreightAmt - DisAmt;
}

Money PurchaseBill::TaxAmount(Money subTotal, double percent)
{
    // Works in decimals, where lowering the exponent by 2 divides by 100 exactly, then rounds to a
    // whole amount with halves to even: 5 percent of 250 is 12.5 and gives 12, of 270 is 13.5 and
    // gives 14.
    Rounding::Decimal product = subTotal.ToDecimal().Times(Rounding::Decimal::FromDouble(percent));
    product.Exponent -= 2;
    return Money::FromTextOrZero(product.ToFixed(0, Mode::HalfEven));
}

PurchaseBill::LineTotals PurchaseBill::TotalsOf(const std::vector<Line>& lines)
{
    LineTotals t;
    for (const Line& l : lines) {
        t.Pieces += l.Pieces;
        // Each quantity is turned into Money before it is added, so the sum is built from Money
        // values and not from doubles.
        t.Quantity += Money::FromDouble(l.Quantity);
        t.Amount += l.Amount;
    }
    return t;
}

// The newest bill date wins, then the higher serial, then the later row: of serials 8 and 9 on one
// day, the rate comes from 9. Party and item are matched by name, not by code.
QString PurchaseBill::LastRateCaption(const Database& db, const QString& partyName, const QString& itemName)
{
    return LastRateCaptionFrom(db,
        QStringLiteral("SELECT Rate FROM qry_PurchaseBookReport WHERE AccName = ? AND ItmName = ? "
                       "ORDER BY BillDate DESC, SrNo DESC, RowNo DESC LIMIT 1"),
        QStringLiteral("Last Purchase Rate : "), partyName, itemName);
}
