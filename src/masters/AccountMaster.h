#pragma once

#include "db/CompanyContext.h"
#include "db/MasterTable.h"
#include "masters/CopyMasterToSameYearCompanies.h"
#include "platform/Money.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The ledger accounts of a company (tbl_AccountMaster): their table and delete guards, the codes
// a new account is proposed, the names of the codes it names, its placeholder ledger row, its
// envelope print and the copies into the other companies of the year. The account window drives
// these; tests drive them without it.
namespace AccountMaster {

inline const QString Title = QStringLiteral("Account Master");
// Codes up to this come with the company database; accounts made here take the next ones.
constexpr int64_t LastSystemCode = 100;

// The table as the window walks it: accounts above 0 by code, new codes above 100, and the
// declared columns that hold an account's code as its delete guards.
MasterTable::TableDef Definition();
// "Sorry, Cannot Delete This Record..." for the system accounts (codes below 101), else "".
QString DeleteRefusal(const Value& code);

struct CodeName {
    QString Code;
    QString Name;
};
// A new account's tax type and supplier type: those of the account with the highest code, each
// with its name. A code whose row is missing is left empty with its name; no accounts, both empty.
struct TypeProposal {
    CodeName Tax;
    CodeName SupplierType;
};
TypeProposal ProposeTypes(const Database& db);
// Names of the codes an account names; "" when the row is missing.
QString GroupName(const Database& db, const QString& code);
QString TaxName(const Database& db, const QString& code);
QString SupplierTypeName(const Database& db, const QString& code);

// OpBal: the typed amount, debit positive and credit negative.
Money SignedOpeningBalance(Money amount, bool credit);
// The opening amount and the interest rate are stored as typed: a text its column cannot hold
// as it stands is refused with this message (amounts take four decimals within the books'
// range, rates fifteen significant digits); "" when it can, or when it is blank (0).
QString OpeningAmountRefusal(const QString& typed);
QString InterestRateRefusal(const QString& typed);

// The account's placeholder row (type ZZZ): written with the account, written again when it is
// updated (exactly one remains), removed with it. Called inside the account's own transaction.
void WritePlaceholder(const Database& db, int64_t code);
void RewritePlaceholder(const Database& db, int64_t code);
void RemovePlaceholder(const Database& db, int64_t code);

// The envelope: report file 204, the letterhead formulas of slots 0 to 6 and the selection of
// one account.
inline const QString EnvelopeReport = QStringLiteral("\\RPTFILES\\204.rpt");
QStringList EnvelopeFormulas(const QString& companyName, const CompanyContext& company);
QString EnvelopeSelection(int64_t code);

// The copies of an account into the other companies of the same year ("Add to All" and every
// Save, "Update t&o All"). They read what the window shows: the account's values as saved, its
// group's name and the name it was loaded or last saved under, from the open company.
enum class CopyKind { AddToAll, UpdateToAll };
struct CopySource {
    FieldValues Account;
    QString GroupName;
    QString OriginalName;
    CopyMasterToSameYearCompanies::Origin From;
};
using CopyToSameYearCompanies = std::function<void(CopyKind, const CopySource&)>;
// Replaces the copy (tests record what the window hands over); an empty one puts the real copy
// into the other companies back.
void SetCopyToSameYearCompanies(CopyToSameYearCompanies copy);
// Runs the copy.
void CopyToOtherCompanies(CopyKind kind, const CopySource& source);

} // namespace AccountMaster
