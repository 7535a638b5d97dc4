/*
 * Reads, checks and writes supplier challans in their own pair of tables. Searching, numbering and
 * deleting hand that pair and the type to helpers of BillDocument, while reading, writing and
 * totalling the lines is borrowed from PurchaseBill, whose line shape a challan shares. Load
 * brings header, lines and stamp together under one transaction and rebuilds the sub-total and
 * taxes from the lines. For a save, CheckRules gives the refusals, HeaderColumns the header's
 * values and WriteLines the lines.
 */
#include "bills/PurchaseChallan.h"

#include "common/NumberText.h"
#include "platform/Rounding.h"

const QString PurchaseChallan::ChallanType = QStringLiteral("PUR");
const BillDocument::Tables PurchaseChallan::Store { "tbl_ChallanMan", "tbl_ChallanTrn", false };

PurchaseChallan PurchaseChallan::New(const QDate& today)
{
    PurchaseChallan c;
    c.Date = today;
    c.OrdDt = today;
    return c;
}

std::vector<int64_t> PurchaseChallan::Serials(const Database& db)
{
    return StoredSerials(db, Store, ChallanType);
}

int64_t PurchaseChallan::NextSerial(const Database& db)
{
    return NextStoredSerial(db, Store, ChallanType);
}

std::optional<int64_t> PurchaseChallan::FindByNumber(const Database& db, const QString& number)
{
    return FindStored(db, Store, ChallanType, number);
}

bool PurchaseChallan::Delete(const Database& db, int64_t srNo, const DocumentStamp& loaded)
{
    return DeleteStored(db, Store, ChallanType, srNo, loaded);
}

std::optional<PurchaseChallan> PurchaseChallan::Load(const Database& db, int64_t srNo)
{
    // One read: the stamp is of the rows shown.
    Transaction read(db);
    Statement h = StoredHeader(db, Store, ChallanType, srNo);
    if (!h.Step())
        return std::nullopt;
    PurchaseChallan c;
    c.SrNo = srNo;
    c.Date = h.GetDate(QStringLiteral("Date"));
    c.BVNo = h.GetText(QStringLiteral("BVNo"));
    c.AccCode = h.GetInt(QStringLiteral("AccCode"));
    c.PartyName = AccountName(db, c.AccCode);
    c.AgentCode = h.GetInt(QStringLiteral("AgentCode"));
    // Code 0 stands for no agent, which HeaderColumns writes as an empty Value, so no name is
    // looked up for it.
    c.AgentName = c.AgentCode != 0 ? AccountName(db, c.AgentCode) : QString();
    c.STCode = h.GetInt(QStringLiteral("STCode"));
    // The percent counts only beside an account: without one it is not read, and the amount worked
    // out below is 0.
    if (c.STCode != 0) {
        c.STName = AccountName(db, c.STCode);
        c.STPer = h.GetDouble(QStringLiteral("STPer"));
    }
    c.ASTCode = h.GetInt(QStringLiteral("ASTCode"));
    if (c.ASTCode != 0) {
        c.ASTName = AccountName(db, c.ASTCode);
        c.ASTPer = h.GetDouble(QStringLiteral("ASTPer"));
    }
    c.FreightAmt = h.GetMoney(QStringLiteral("FreightAmt"));
    c.DisAmt = h.GetMoney(QStringLiteral("DisAmt"));
    c.AddLess = h.GetMoney(QStringLiteral("AddLess"));
    c.InvoiceAmt = h.GetMoney(QStringLiteral("InvoiceAmt"));
    c.DiscountOption = int(h.GetInt(QStringLiteral("DiscountOption")));
    c.OrdNo = h.GetText(QStringLiteral("OrdNo"));
    c.OrdDt = h.GetDate(QStringLiteral("OrdDt"));
    c.Tpt = h.GetText(QStringLiteral("Tpt"));
    c.DueDays = h.GetInt(QStringLiteral("DueDays"));
    c.Lines = PurchaseBill::ReadLinesFrom(db, Store.Lines, srNo, ChallanType);
    // The tax amounts are not stored: worked out again from the lines, as the window shows them.
    c.BasicAmt = PurchaseBill::TotalsOf(c.Lines).Amount;
    // A tax amount typed over the percent's result does not come back: a sub-total of 1030 at 5 %
    // is 51.50 and shows as 52 again. InvoiceAmt is the stored total and may therefore differ from
    // Total().
    c.STAmt = c.STCode != 0 ? TaxAmount(c.BasicAmt, c.STPer) : Money();
    c.ASTAmt = c.ASTCode != 0 ? TaxAmount(c.BasicAmt, c.ASTPer) : Money();
    // Taken before the transaction ends, so that it describes the same state as the header and
    // lines just read.
    c.Stored = Stamp(db, Store, ChallanType, srNo);
    read.Commit();
    return c;
}

QStringList PurchaseChallan::CheckRules(const Database& db, const CompanyContext& company) const
{
    QStringList failed;
    // The first and the last day of the company's period both pass; an invalid date gets the same
    // message as one outside it.
    if (!Date.isValid() || Date < company.CompanyFromDate || Date > company.CompanyToDate)
        failed << QStringLiteral("Challan Date Out Of Range...");
    // Compared in the trimmed form HeaderColumns stores, so that blanks around a number do not
    // make it a different one.
    const QString number = BVNo.trimmed();
    if (number.isEmpty())
        failed << QStringLiteral("Challan No. Not Entered...");
    // One number per party over the whole challan table; only the shown challan is passed over.
    else if (AccCode != 0
        && !db.Scalar(QStringLiteral("SELECT 1 FROM tbl_ChallanMan WHERE AccCode = ? AND BVNo = ? "
                                     "AND NOT (SrNo = ? AND Type = ?) LIMIT 1"),
                  AccCode, number, SrNo, Type())
                .IsNull())
        failed << QStringLiteral("This Challan No. Already Exists For This Party...");
    // The search for a repeated number is skipped while there is no party, so a missing party
    // gives this message alone.
    if (AccCode == 0)
        failed << QStringLiteral("Party Not Entered...");
    // The first line stands for all of them here: its item name must be filled.
    if (Lines.empty() || Lines.front().ItemName.trimmed().isEmpty())
        failed << QStringLiteral("Transactions Not Entered...");
    // Freight and add/less are not in this list, so either may be below 0, but a total they push
    // below 0 is refused.
    failed << PurchaseBill::NegativeLineMessages(Lines)
           << NegativeRefusals({ { QStringLiteral("Sales-Tax %"), STPer },
                  { QStringLiteral("Sales-Tax Amount"), STAmt }, { QStringLiteral("A Sales-Tax %"), ASTPer },
                  { QStringLiteral("A Sales-Tax Amount"), ASTAmt },
                  { QStringLiteral("Discount Amount"), DisAmt },
                  { QStringLiteral("Total Bill Amount"), InvoiceAmt },
                  { QStringLiteral("Due Days"), double(DueDays) } });
    return failed;
}

// With a sub-total of 1000, taxes of 50 and 0, freight 20, discount 10 and add/less -5 the total
// is 1055.
Money PurchaseChallan::Total() const
{
    return BasicAmt + STAmt + ASTAmt + FreightAmt - DisAmt + AddLess;
}

BillDocument::Columns PurchaseChallan::HeaderColumns() const
{
    // A tax whose amount is 0, or that has no account, keeps neither account nor percent.
    const bool st = !STAmt.IsZero() && STCode != 0;
    // A percent can round away: 5 % of 8 is 0.40, which gives 0, so the account and percent are
    // dropped and the challan loads without that tax.
    const bool ast = !ASTAmt.IsZero() && ASTCode != 0;
    return {
        { QStringLiteral("Date"), Date },
        { QStringLiteral("BVNo"), BVNo.trimmed() },
        { QStringLiteral("AccCode"), AccCode },
        { QStringLiteral("AgentCode"), AgentCode != 0 ? Value(AgentCode) : Value() },
        { QStringLiteral("STCode"), st ? Value(STCode) : Value() },
        { QStringLiteral("STPer"), st ? Value(STPer) : Value() },
        { QStringLiteral("ASTCode"), ast ? Value(ASTCode) : Value() },
        { QStringLiteral("ASTPer"), ast ? Value(ASTPer) : Value() },
        { QStringLiteral("FreightAmt"), FreightAmt },
        { QStringLiteral("DisAmt"), DisAmt },
        { QStringLiteral("AddLess"), AddLess },
        { QStringLiteral("BasicAmt"), BasicAmt },
        { QStringLiteral("InvoiceAmt"), InvoiceAmt },
        { QStringLiteral("DiscountOption"), 1 },
        { QStringLiteral("OrdNo"), OrdNo.trimmed() },
        { QStringLiteral("OrdDt"), OrdDt },
        { QStringLiteral("Tpt"), Tpt.trimmed() },
        { QStringLiteral("DueDays"), DueDays },
    };
}

void PurchaseChallan::WriteLines(const Database& db, int64_t srNo) const
{
    PurchaseBill::WriteLinesTo(db, Store.Lines, srNo, Type(), Lines);
}

// The party and item are matched by name. Latest goes by date, then serial, then row, so of two
// lines of one item on the same challan the one with the higher RowNo gives the rate.
QString PurchaseChallan::LastRateCaption(
    const Database& db, const QString& partyName, const QString& itemName)
{
    return LastRateCaptionFrom(db,
        QStringLiteral("SELECT Rate FROM qry_ChallanReports WHERE PartyName = ? AND ItemName = ? "
                       "ORDER BY Date DESC, SrNo DESC, RowNo DESC LIMIT 1"),
        QStringLiteral("Last Purchase Rate : "), partyName, itemName);
}
