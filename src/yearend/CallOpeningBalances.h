#pragma once

#include "db/OtherCompanyRights.h"
#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

// The new year's company takes its openings from last year's company of the same name: the
// main groups, groups and accounts it lacks (matched by name), and as chosen the balance-sheet
// balances, the items' closing quantities and the outstanding bills of the three books. The
// whole run is one transaction of the open company; last year's company is only read, in one
// read transaction, and brought up to the template first.
namespace CallOpeningBalances {

const QString Title = QStringLiteral("Call Opening Balances");
const QString SelectionTitle = QStringLiteral("Call Opening Balance");
const QString Question
    = QStringLiteral("This Will OverWrite The Current Opening Balances. Want To Continue...");
const QString DoneMessage = QStringLiteral("Call Opening Balance Successfully...");
const QString DoneTitle = QStringLiteral("Successfully");
const QString LeftOutHeading = QStringLiteral("Not Brought From Last Year :");

// A company of the list and its financial year.
struct CompanyYear {
    QString CompanyName;
    QString FolderName;
    QDate From;
    QDate To;
};

// The messages of the selection check, in order: another name, a From or To date that is not
// exactly one calendar year before the open company's.
QStringList CheckSelectedCompany(const CompanyYear& open, const CompanyYear& previous);
// The messages of Start's check: no folder chosen, or the open company's own folder.
QStringList ValidateRecord(const QString& openFolder, const QString& previousFolder);

struct Options {
    bool AccOpBal = false;
    bool ItemOpBal = false;
    bool SaleBills = false;
    bool PurchaseBills = false;
    bool GenPurBills = false;
};

// Called with each step's name before it runs; a benchmark times the steps with it.
using StepHook = std::function<void(const QString& step)>;
void SetStepHook(StepHook hook);

// The run into `open` (the open company, its year ending `openTo`) from the company of the list
// `list` whose folder is `previousFolder`, read only with the rights to it (asked through
// `askRights` when its Read level keeps a password, before anything is locked). Throws DbError,
// or CompanyRefused when last year's company cannot be used; the open company is then as it was.
// Answers what could not be brought, a line each ("" lines none).
QStringList Run(const Database& open, const Database& list, const QDate& openTo,
    const QString& previousFolder, const Options& options,
    const OtherCompanyRights::Ask& askRights
    = OtherCompanyRights::ByPasswordBox(OtherCompanyRights::Work::Read));

// The steps, on connections already open (`previous` inside its read transaction, `open` inside
// its write transaction). Each appends what it left out to `leftOut`.
void CheckAllAccountGroupAndName(const Database& open, const Database& previous, QStringList& leftOut);
void GetAccOpeningBalances(const Database& open, const Database& previous);
void GetItemOpeningBalances(const Database& open, const Database& previous);
// One book ("OpSales", "OpPurchase" or "OpGenPur"): its cleared marks kept, its opening bills
// replaced by last year's outstanding bills, the marks put back by bill number.
void CallBook(const Database& open, const Database& previous, const QString& book, const QDate& openTo,
    QStringList& leftOut);

} // namespace CallOpeningBalances
