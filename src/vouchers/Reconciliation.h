#pragma once

#include "db/CompanyContext.h"
#include "platform/Database.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <vector>

// The account and period a reconciliation works on, as the selection window holds them.
struct ReconciliationPeriod {
    int64_t AccCode = 0;
    QString AccName;
    QDate From;
    QDate To;
};

enum class ReconciliationView { Reconciled, NotReconciled, All };

// One listed ledger row of the account. RowId is the row's own key, so that a stored date goes to
// this very row and not to another row of the same voucher on the same account.
struct ReconciliationLine {
    int64_t RowId = 0;
    QString Type;
    int64_t SrNo = 0;
    QDate Date;
    QString ChqDdNo;
    int64_t AccCode = 0;
    QString Name;
    int64_t Code = 0; // counter account
    QString Party;
    Money Debit;
    Money Credit;
    bool Reconciled = false;
    QDate ReconciledDate;
    QString Description;
    QString BillVouNo;
};

// Sums of the account's rows in the period and the balances around them.
struct ReconciliationTotals {
    Money Debit;
    Money Credit;
    Money BroughtForward; // opening balance and every row before From
    Money Balance; // brought forward + debits - credits
};

struct ReconciledTotals {
    Money Debit; // rows of the period that carry a reconciliation date
    Money Credit;
    Money DebitBalance; // reconciled debit - period debit
    Money CreditBalance;
    Money ShouldBe; // balance - credit balance + debit balance
};

// The bank reconciliation of one account: its listing, totals and colours, the dates stored on
// its ledger rows, and the statement of postings not cleared as on a date. Only Reconciled and
// ReconciledDate of tbl_TrnMan are ever written; counter accounts are read, never written (rows
// whose counter account is -1 list as "JOURNAL ENTRY", rows whose counter account is gone do not).
class Reconciliation {
public:
    explicit Reconciliation(Database db);

    std::vector<ReconciliationLine> List(const ReconciliationPeriod& period, ReconciliationView view) const;
    ReconciliationTotals Totals(const ReconciliationPeriod& period) const;
    // From the balance as shown.
    ReconciledTotals Reconciled(const ReconciliationPeriod& period, Money balance) const;

    enum class Shade { White, InsidePeriod, OutsidePeriod };
    // A date strictly between From and To is inside; From and To themselves are outside.
    static Shade ShadeOf(const QDate& reconciledDate, const QDate& from, const QDate& to);
    // Debits and credits of the lines reconciled outside the period.
    static std::pair<Money, Money> OutOfRange(
        const std::vector<ReconciliationLine>& lines, const QDate& from, const QDate& to);

    enum class Store { Stored, NotFound, ReadOnly };
    // Marks the line's ledger row reconciled on `date`, or not reconciled when the date is empty.
    // A row deleted or rewritten since it was listed is not found and nothing is written; a
    // company open with "Read" access writes nothing.
    Store StoreDate(const CompanyContext& company, const ReconciliationLine& line, const QDate& date) const;

    // tbl_TempReconcillation emptied and filled with the account's postings up to To that are not
    // reconciled, or reconciled after To, from the start of the books. Answers the rows written.
    int FillStatement(const ReconciliationPeriod& period) const;

    static const QString Title; // "Reconcillation"
    static const QString DepositedText;
    static const QString IssuedText;
    static const QString BankPartyText;
    static const QString BooksText;

private:
    Database db_;
};
