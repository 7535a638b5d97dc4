#pragma once

#include "db/CompanyContext.h"
#include "db/DatabaseFaults.h"
#include "db/OtherCompanyRights.h"
#include "platform/Database.h"

#include <QString>
#include <functional>
#include <vector>

struct ProgramState;

// Copying a master row saved in the open company into the other companies of the same financial
// year (rows of the company list whose folder exists and whose year starts on the same date).
// Each company is visited on its own: its database is brought up to the template first, its
// step runs in one BEGIN IMMEDIATE transaction (codes drawn inside), and the connection is
// dropped afterwards. A company that fails is rolled back whole and named at the end; the others
// are visited all the same, and the row in the open company is never touched.
namespace CopyMasterToSameYearCompanies {

struct Company {
    QString FolderName;
    QString CompanyName;
};

// The open company a copy starts from, as its window hands it over.
struct Origin {
    Database Open; // its database
    CompanyContext Company; // its folder, year and access right
    Database List; // the company list; when it is not open, one is opened for the copy
    QString Name; // as the status bar shows it
    // Asked for the password of each other company whose Read/Write level keeps one, once per run.
    OtherCompanyRights::Ask AskRights = OtherCompanyRights::ByPasswordBox();
    // The company faults are told against.
    DatabaseFaults::OpenCompany Told() const { return { Open.IsOpen() ? Open.Path() : QString(), Name }; }
};
// The open company as the program holds it.
Origin OriginOf(const ProgramState& state);

enum class OpenCompany { LeftOut, Kept };

// The companies of the open company's year in the company list's order. Throws DbError.
std::vector<Company> SameYearCompanies(const Origin& origin, OpenCompany open);

struct Failure {
    Company Target;
    QString Reason;
};

struct Outcome {
    std::vector<Company> Changed; // companies whose rows the step wrote
    std::vector<Company> Passed; // companies that needed nothing (the name is there already)
    std::vector<Failure> Failures;
    // "" when every company went well; else a line per company left out and its reason.
    QString Message(const QString& heading) const;
};

// One company's work on its database, inside its transaction: answers whether it wrote anything.
using Step = std::function<bool(const Database& target)>;

// Visits the companies in turn, each written only with the rights to it, faults told against
// `open`; never throws.
Outcome Run(const std::vector<Company>& companies, const Step& step, const DatabaseFaults::OpenCompany& open,
    OtherCompanyRights& rights);
// The same over the open company's year.
Outcome Run(const Origin& origin, OpenCompany open, const Step& step);

// The closing information box under the window's title, when any company was left out.
void ShowOutcome(const Outcome& outcome, const QString& title, const QString& heading);

// Copies are writes: with "Read" access the box "Not Allowed With Read Only Access..." is shown
// and false answered.
bool MayWrite(const CompanyContext& company, const QString& title);

// A copy as a window runs it: refused with "Read" access; then the closing box when a company
// was left out, or the error when the open company itself could not be read.
void RunAndShow(
    const Origin& origin, const QString& title, const QString& heading, const std::function<Outcome()>& copy);

// The closing box's headings.
inline const QString NotCopied = QStringLiteral("Not Copied Into These Companies Of The Same Year :");
inline const QString NotUpdated = QStringLiteral("Not Updated In These Companies Of The Same Year :");

} // namespace CopyMasterToSameYearCompanies
