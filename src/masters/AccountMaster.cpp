/*
 * Holds the rules and database work behind the account master, free of window code. The refusal
 * functions return a message, or an empty text when there is no objection, so callers test for
 * emptiness. The placeholder functions pass straight on to LedgerRows and open no transaction
 * themselves. Copies into other companies go through one replaceable function, kept in CopyHook
 * and called by CopyToOtherCompanies.
 */
#include "masters/AccountMaster.h"

#include "common/NumberText.h"
#include "db/LedgerRows.h"
#include "db/References.h"
#include "masters/CopyAccountsToSameYearCompanies.h"
#include "report/ReportExpression.h"

namespace AccountMaster {
namespace {

void CopyIntoOtherCompanies(CopyKind kind, const CopySource& source)
{
    if (kind == CopyKind::UpdateToAll)
        AccountCopies::UpdateAccountNameToAllCompany(source);
    else
        AccountCopies::CopyAccountNameToAllCompany(source);
}

// Returns a reference to the single hook, created on first use with the real copy in it. Assigning
// through the reference replaces it for the whole program until it is set again.
CopyToSameYearCompanies& CopyHook()
{
    static CopyToSameYearCompanies hook = CopyIntoOtherCompanies;
    return hook;
}

// A blank code gives "" without a query; otherwise the code is trimmed before it is bound.
QString NameOf(const Database& db, const QString& table, const QString& code)
{
    if (code.trimmed().isEmpty())
        return {};
    // Table names are ours; the code is bound.
    return db
        .Scalar(
            QStringLiteral("SELECT Name FROM ") + table + QStringLiteral(" WHERE Code = ?"), code.trimmed())
        .ToText();
}

bool Exists(const Database& db, const QString& table, const Value& code)
{
    if (code.IsNull())
        return false;
    // EXISTS returns one row holding 1 or 0 even when nothing matches, so the number is the
    // answer.
    return db
        .Scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + table + QStringLiteral(" WHERE Code = ?)"),
            code)
        .ToInt();
}

} // namespace

MasterTable::TableDef Definition()
{
    MasterTable::TableDef def;
    def.Table = QStringLiteral("tbl_AccountMaster");
    def.Filter = QStringLiteral("Code > 0");
    def.KeyFloor = LastSystemCode;
    def.Guards = References::DeleteGuards(References::Master::Account);
    return def;
}

// Tests the code alone: 100 is refused, 101 is not. Rows that refer to the account are left to the
// guards in Definition.
QString DeleteRefusal(const Value& code)
{
    if (code.ToInt() <= LastSystemCode)
        return QStringLiteral("Sorry, Cannot Delete This Record...");
    return {};
}

TypeProposal ProposeTypes(const Database& db)
{
    TypeProposal p;
    Statement st = db.Query(QStringLiteral(
        "SELECT SalePurchaseTaxCode, InvSupplierTypeCode FROM tbl_AccountMaster ORDER BY Code DESC LIMIT 1"));
    if (!st.Step())
        return p;
    const Value tax = st.Column(0), supplier = st.Column(1);
    // Tested by row and not by name, because TaxName gives "" both for a missing row and for an
    // empty name. A row without a name keeps its code.
    if (Exists(db, QStringLiteral("tbl_SalePurchaseTaxMaster"), tax))
        p.Tax = { tax.ToText(), TaxName(db, tax.ToText()) };
    if (Exists(db, QStringLiteral("tbl_InvoiceSupplierTypeMaster"), supplier))
        p.SupplierType = { supplier.ToText(), SupplierTypeName(db, supplier.ToText()) };
    return p;
}

QString GroupName(const Database& db, const QString& code)
{
    return NameOf(db, QStringLiteral("tbl_GroupMaster"), code);
}

QString TaxName(const Database& db, const QString& code)
{
    return NameOf(db, QStringLiteral("tbl_SalePurchaseTaxMaster"), code);
}

QString SupplierTypeName(const Database& db, const QString& code)
{
    return NameOf(db, QStringLiteral("tbl_InvoiceSupplierTypeMaster"), code);
}

Money SignedOpeningBalance(Money amount, bool credit)
{
    // The sign of the amount is dropped, so the credit flag alone decides: 250 and -250 both
    // become -250 as credit and 250 as debit.
    const Money a = amount.Abs();
    return credit ? -a : a;
}

QString OpeningAmountRefusal(const QString& typed)
{
    const auto d = Rounding::Decimal::FromText(typed);
    // Text that does not read as a number gets no message here.
    if (!d)
        return {};
    // 1.2345 has exponent -4 and passes; 1.23456 has -5 and is refused. This comes before the
    // range test so that too many decimals get their own message.
    if (Trimmed(*d).Exponent < -4)
        return QStringLiteral("Opening Amount Takes At Most 4 Decimals...");
    if (!Money::FromText(typed))
        return MoneyRangeError().Message();
    return {};
}

QString InterestRateRefusal(const QString& typed)
{
    const auto d = Rounding::Decimal::FromText(typed);
    if (!d)
        return {};
    int significant = 0;
    // Counts digits by dividing by ten: 1275, 127, 12, 1 makes four. The exponent is ignored, so
    // the place of the decimal point does not matter, and zero counts as no digits.
    for (__int128 digits = Trimmed(*d).Digits; digits != 0; digits /= 10)
        ++significant;
    return significant > 15 ? QStringLiteral("Interest Rate Takes At Most 15 Digits...") : QString();
}

void WritePlaceholder(const Database& db, int64_t code)
{
    LedgerRows::AddPlaceholder(db, code);
}

void RewritePlaceholder(const Database& db, int64_t code)
{
    // A failure between the two calls would leave the account without its row; the caller's
    // transaction is what undoes that.
    LedgerRows::RemovePlaceholder(db, code);
    LedgerRows::AddPlaceholder(db, code);
}

void RemovePlaceholder(const Database& db, int64_t code)
{
    LedgerRows::RemovePlaceholder(db, code);
}

QStringList EnvelopeFormulas(const QString& companyName, const CompanyContext& company)
{
    auto formula = [](const char* name, const QString& value) {
        return Expression::FormulaText(QString::fromLatin1(name), value);
    };
    // The place in the list is the slot. CompanyBusinessType stands in slots 1 and 5, and dropping
    // the second would move CompanyPhone from 6 to 5.
    return { formula("Title", companyName), formula("CompanyBusinessType", company.CurrentBusinessType),
        formula("CompanyAdd1", company.CurrentCompanyAdd1),
        formula("CompanyAdd2", company.CurrentCompanyAdd2),
        formula("CompanyCity", company.CurrentCompanyCity),
        formula("CompanyBusinessType", company.CurrentBusinessType),
        formula("CompanyPhone", company.CurrentCompanyPhone) };
}

QString EnvelopeSelection(int64_t code)
{
    return QStringLiteral("{tbl_AccountMaster.Code} = ") + QString::number(code);
}

void SetCopyToSameYearCompanies(CopyToSameYearCompanies copy)
{
    // Calling an empty std::function throws, so the real copy is stored in its place.
    CopyHook() = copy ? std::move(copy) : CopyIntoOtherCompanies;
}

void CopyToOtherCompanies(CopyKind kind, const CopySource& source)
{
    // Needs no test for emptiness: the hook starts with the real copy and the setter never stores
    // an empty one.
    CopyHook()(kind, source);
}

} // namespace AccountMaster
