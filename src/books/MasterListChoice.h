#pragma once

#include <QString>
#include <QStringList>

// The printed master lists: for each master's report kind its caption, the options offered and
// chosen at load, and for the chosen type and sorting the sub-header, sort fields and report file;
// the chosen-groups lists of accounts and items; the rules of the options. The master list
// window's rules without its widgets.
namespace MasterListChoice {

enum class Type { List, Balance, OutStanding };
enum class Sorting { None, Code, Name, Category }; // Category: "Category Wise" or "Group Wise (All)"
enum class Detail { None, Simple, Detailed };

// The options of the window as a set of flags.
struct Options {
    bool List = true, Balance = false, OutStanding = false;
    bool Code = true, Name = true, Category = false, Selective = false;
    bool Simple = false, Detailed = false;
};

struct Kind {
    QString Key; // ReportKind
    QString Caption;
    QString CategoryCaption; // the third sorting option's caption
    Sorting AtLoad = Sorting::Name;
    Detail DetailAtLoad = Detail::None;
    Options Enabled;
    bool Groups = false, Accounts = false, Items = false; // the kinds with rules of their own
};
// The kind of that key; nullptr for one with no list (the job type masters' kinds).
const Kind* FindKind(const QString& key);
QStringList Keys();

struct ListSettings {
    QString SubHeader;
    QStringList SortFields;
    QString File; // "\RPTFILES\6.rpt"; empty when the choice has no list
};
// The list of a kind for the chosen type, sorting and detail (accounts).
ListSettings List(
    const Kind& kind, Type type, Sorting sorting, Detail detail, const QString& companyType = {});
// The chosen-groups list of accounts or items for the type, with the field its group condition
// compares (the condition puts a blank after it).
struct GroupList {
    ListSettings Settings;
    QString GroupField;
};
GroupList ChosenGroups(const Kind& kind, Type type, const QString& companyType = {});

// The item list by name in a company of the profile that asks "Only Adjusted Purchase Rate?".
bool AsksPurchaseRate(const Kind& kind, Type type, Sorting sorting, const QString& profileType);
QString PurchaseRateFile(bool onlyAdjusted);

// The options chosen.
struct Chosen {
    Type T = Type::List;
    Sorting S = Sorting::Name;
    Detail D = Detail::None;
};
// At load: "List" and "Name Wise", then the kind's settings. No kind (the job type masters'): the
// same choice with every option disabled.
Chosen ChosenAtLoad(const Kind* kind);
Options EnabledAtLoad(const Kind* kind);

// The rules applied on entering a control, with the options chosen at that moment. A window
// applies them again once an option entered is chosen (a click enters the option before it
// chooses it).
enum class Control { List, Balance, OutStanding, Code, Name, Category, Selective };
void Enter(const Kind& kind, Control control, Options& enabled, Chosen& chosen);

// ValidateReport: the sorting and detail the kind needs, or a group choice.
bool Valid(const Kind& kind, Sorting sorting, Detail detail, Type type, int chosenGroups);
const QString NotProperlySelected = QStringLiteral("Options Not Properly Selected...");

} // namespace MasterListChoice
