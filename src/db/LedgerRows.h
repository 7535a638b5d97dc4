#pragma once

#include "db/DocumentStamp.h"
#include "platform/Database.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

// The general ledger (tbl_TrnMan): one row for each account side of every posted document. Every
// function takes the connection it reads and writes, so that a document can be posted into
// another company's database as well as the open one; writers call them inside their own
// transaction.
namespace LedgerRows {

// Document type codes.
namespace Types {
inline const QString CashReceipt = QStringLiteral("CIR");
inline const QString CashPayment = QStringLiteral("CEP");
inline const QString BankSlip = QStringLiteral("BSB");
inline const QString BankCheque = QStringLiteral("BCB");
inline const QString Journal = QStringLiteral("JOU");
inline const QString Sale = QStringLiteral("SAL");
inline const QString SaleReturn = QStringLiteral("RSL");
inline const QString Purchase = QStringLiteral("PUR");
inline const QString PurchaseReturn = QStringLiteral("RPR");
inline const QString GeneralPurchase = QStringLiteral("GPR");
inline const QString Placeholder = QStringLiteral("ZZZ");
} // namespace Types

// One ledger row. Optional columns left unset are stored empty (NULL), as each writer's columns
// are: vouchers set TrnSrno, Discr, BVNo and ChqDdNo; bills set InvoiceNo.
struct Row {
    int64_t SrNo = 0;
    QString Type;
    std::optional<int> TrnSrno;
    QDate Date;
    std::optional<QString> InvoiceNo;
    int64_t AccCode = 0;
    int64_t RefAccCode = 0;
    Money Damt;
    Money Camt;
    std::optional<QString> Discr;
    std::optional<QString> BVNo;
    std::optional<QString> ChqDdNo;
    // Set only by the bank reconciliation; kept by RewriteDocument for unchanged rows.
    bool Reconciled = false;
    QDate ReconciledDate;
};

// A document whose rows do not balance, or a row with both sides: a program fault. Thrown before
// anything is written, so the caller's transaction rolls back whole.
class UnbalancedDocument : public std::runtime_error {
public:
    explicit UnbalancedDocument(const QString& why)
        : std::runtime_error(why.toStdString())
        , why_(why)
    {
    }
    const QString& Why() const { return why_; }

private:
    QString why_;
};

// The only way a document writes ledger rows. Checks first, in this one place, that every row
// belongs to the same serial and type, carries its amount on one side only (both 0 allowed), and
// that the debits equal the credits; else throws UnbalancedDocument and writes nothing. Rows are
// written in the order given.
void PostDocument(const Database& db, const std::vector<Row>& rows);

// The rows of a document, in TrnSrno order (then as written).
std::vector<Row> ReadDocument(const Database& db, int64_t srNo, const QString& type);

// Deletes the rows of one document; rows of other types with the same serial stay. Answers how
// many went.
int DeleteDocument(const Database& db, int64_t srNo, const QString& type);

// An update: the stored rows deleted and the new ones posted under the same serial. A row whose
// account, sides, amounts and cheque number are unchanged keeps its reconciliation mark, which
// the reconciliation would otherwise lose silently. Every row must carry this serial and type
// (else UnbalancedDocument, nothing changed).
void RewriteDocument(const Database& db, int64_t srNo, const QString& type, std::vector<Row> rows);

// The serial of a new document of the type: the highest in the ledger plus 1, or 1. Call inside
// the saver's BEGIN IMMEDIATE transaction so two workstations never draw the same one.
int64_t NextSerial(const Database& db, const QString& type);

// An account's current balance: opening balance plus every debit less every credit of its
// ledger rows, whatever their dates, its placeholder included.
struct Balance {
    bool Found = false; // the account has ledger rows (at least its placeholder)
    Money Amount; // signed: debit positive
    Money Shown() const { return Amount.Abs(); }
    // "Debit", "Credit", or "Nill" for zero or no rows.
    QString Side() const;
};
Balance CurrentBalance(const Database& db, int64_t accCode);

// The placeholder row of an account: written when the account is created, deleted with it.
void AddPlaceholder(const Database& db, int64_t accCode);
void RemovePlaceholder(const Database& db, int64_t accCode);
// Reports date every placeholder row with their From date before they read.
void DatePlaceholders(const Database& db, const QDate& from);

// A document's ledger rows as a part of its stamp (keyed by serial and type): the reconciliation
// marks are left out, since a rewrite keeps them.
DocumentStamp::Part StampPart();

} // namespace LedgerRows
