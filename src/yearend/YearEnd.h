#pragma once

#include "db/CompanyListRows.h"
#include "db/DatabaseFaults.h"
#include "platform/Database.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

// The year end: the next financial year's company made from the open one, whole or not at all.
// The open company is copied into a work folder of this program, the copy emptied of the year's
// documents and given the closing balances as openings in one transaction, and only then the
// folder takes the new name and the company list shows it. A failure or a kill at any moment
// leaves no new company, or the whole of it.
namespace YearEnd {

const QString Title = QStringLiteral("Year End");
const QString ValidationTitle = QStringLiteral("Year - End");
const QString Question = QStringLiteral("Are Your Sure That You Want To Run YEAR END...");
const QString DoneMessage = QStringLiteral(
    "Year End has been Sucessfully Completed and This Company with a New Financial Year Has Been Created...");
const QString NameTooLong = QStringLiteral("Cannot Enter More Than 15 Characters...");
const QString BadCharacter = QStringLiteral("Cannot Enter This Character...");
constexpr int MaxNameLength = 15;
// Another run (at this or another workstation) is making a company of the same folder name.
const QString LostRace = CompanyListRows::LostRace;

// The validation messages of a new folder name ("" none): empty, not a valid folder name, a
// folder of that name in the program folder (in any letter case), a shown list row of it, or a
// hidden row of it that another year end may still be making. A fault reading the list is told
// against `open`, the company the year end is for.
QStringList Validate(const Database& list, const QString& name, const DatabaseFaults::OpenCompany& open);

// Why the year end of the company in `openFolder` cannot run now: another workstation has the
// company open (its marker is there), and a document saved there after the run read the company
// would be in the old year and in none of the new year's openings. Names the workstation; ""
// when none has it open.
QString OpenElsewhere(const QString& openFolder);

// Told how far the run has come (the percentages of its steps).
using Progress = std::function<void(int percent)>;
// Called with each step's name before it runs; a test fails a step by throwing from it.
using StepHook = std::function<void(const QString& step)>;
void SetStepHook(StepHook hook);

// The run, after the validation and the user's answers: `company` is the open company's
// connection (its folder `openFolder`), `list` the company list. The company is held for writing
// from before its copy is read to the end of the run, and refused (OpenElsewhere) while another
// workstation has it open. Throws DbError with the failure's words; nothing is left of the new
// company then.
void Run(const Database& company, const Database& list, const QString& openFolder, const QString& newName,
    const QDate& companyTo, const Progress& progress = {});

// The new row's dates: one calendar year on, 29 February giving 28 February.
QDate NextYear(const QDate& date);

// The carry-forward figures read from a company's connection.
using AccountBalances = std::vector<std::pair<int64_t, Money>>;
using ItemQuantities = std::vector<std::pair<int64_t, double>>;
using AdvanceBalances = std::vector<std::pair<int64_t, Money>>;
// The current balance of every account of a balance-sheet group.
AccountBalances GetAccOpeningBalances(const Database& db);
// Each item's closing quantity: opening + purchases - sales - purchase returns + sale returns.
ItemQuantities GetItemOpeningBalances(const Database& db);
// Each employee's advance on `asOn` (opening + paid - returned since 1 January 1980), exact.
AdvanceBalances GetUparOpeningBalances(const Database& db, const QDate& asOn);

// A pending lot round as the lot register fill gives it.
struct PendingLot {
    Value ItemCode;
    QString LotNo;
    double BalGreyMtrs = 0;
    Value Width;
    Value LotPaltiNo;
    Value Remarks;
    QString ChallanNo;
    Value ChallanDate;
    Value PartyCode;
};
// The rounds with metres still pending on `to`, by lot and palti, through the lot register's own
// fill on `db` (every inward challan from 1 January 1900, so lots carried before count).
std::vector<PendingLot> GetLotOpeningBalances(const Database& db, const QDate& to);
// One opening lot document of one line per round: "Op" before the lot and challan numbers.
void SetLotOpeningBalances(const Database& db, const std::vector<PendingLot>& lots);

// Writes the figures into the new year's masters; an account, item or employee missing there is
// skipped. The account openings also set account 6 to what balances them.
void SetAccOpeningBalances(const Database& db, const AccountBalances& balances);
void SetItemOpeningBalances(const Database& db, const ItemQuantities& quantities);
void SetUparOpeningBalances(const Database& db, const AdvanceBalances& balances);
// The tables EmptyYear empties.
QStringList EmptiedTableNames();
// Rows of the tables the year end keeps that name a document of a table it empties (a job work
// receipt naming the general purchase bill made from it) keep the fact, References::EarlierYear,
// instead of a serial the new year's first documents take again; one naming no stored document
// is emptied. Runs before EmptyYear.
void KeepFactsOfEmptiedDocuments(const Database& db);
// Deletes the year's documents, keeping the placeholder rows of the ledger and the bill lines.
void EmptyYear(const Database& db);

} // namespace YearEnd
