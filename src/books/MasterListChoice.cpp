/*
 * Keeps a fixed table of report kinds and turns a kind with its chosen options into a sub-header,
 * sort fields and a report file. A window finds its kind by key, takes the options at load, and
 * lets Enter change the enabled and chosen options in place. Valid then judges the choice, and
 * List or ChosenGroups builds the settings. ChosenGroups starts from the category list that List
 * gives, so a change there reaches both. An empty File is the sign throughout that a choice has no
 * list.
 */
#include "books/MasterListChoice.h"

#include <vector>

namespace MasterListChoice {

namespace {

// Code and Name are not among the arguments and keep their default of true. The one detail flag
// sets Simple and Detailed together, as no kind offers just one of them.
Options Only(bool balance, bool outstanding, bool category, bool selective, bool detail, bool list = true)
{
    Options o;
    o.List = list;
    o.Balance = balance;
    o.OutStanding = outstanding;
    o.Category = category;
    o.Selective = selective;
    o.Simple = o.Detailed = detail;
    return o;
}

const std::vector<Kind>& Kinds()
{
    // Built once, on the first call, and constant afterwards. FindKind hands out pointers into
    // this vector, so its elements must not move once it is built.
    static const std::vector<Kind> kinds = [] {
        std::vector<Kind> out;
        // The reference points at the last element and is good only until the next add, because
        // push_back may move the vector's contents. Set a kind's extra fields before adding the
        // next kind.
        auto add = [&](const char* key, const char* caption, Sorting at, Options enabled) -> Kind& {
            Kind k;
            k.Key = QString::fromLatin1(key);
            k.Caption = QString::fromLatin1(caption);
            k.CategoryCaption = QStringLiteral("C&ategory Wise");
            k.AtLoad = at;
            k.Enabled = enabled;
            out.push_back(k);
            return out.back();
        };
        // The one kind that loads sorted by code; the others load sorted by name.
        add("GroupMaster", "Group Master Reports", Sorting::Code, Only(true, true, true, false, false)).Groups
            = true;
        Kind& accounts = add(
            "AccountMaster", "Account Master Reports", Sorting::Name, Only(true, true, true, true, true));
        accounts.Accounts = true;
        // Accounts need a detail from the start, since Valid refuses their list by code or name
        // with Detail::None.
        accounts.DetailAtLoad = Detail::Simple;
        accounts.CategoryCaption = QStringLiteral("&Group Wise (All)");
        add("ItemGroupMaster", "Item Group Master Reports", Sorting::Name,
            Only(false, false, false, false, false));
        Kind& items
            = add("ItemMaster", "Item Master Reports", Sorting::Name, Only(true, false, true, true, false));
        items.Items = true;
        items.CategoryCaption = QStringLiteral("&Group Wise (All)");
        add("SalePurTaxMaster", "Sale / Pur Tax Master Reports", Sorting::Name,
            Only(false, false, false, false, false));
        add("OpeningBalance", "Opening Balance Reports", Sorting::Name,
            Only(false, false, false, false, false));
        // The last argument turns the List option off. The chosen type still starts as Type::List,
        // so the kind prints its list without offering the choice.
        add("NarrationMaster", "Narration Master Reports", Sorting::Name,
            Only(false, false, false, false, false, false));
        add("LoomsEmployeeMaster", "Employee Master Reports", Sorting::Name,
            Only(false, false, false, false, false));
        add("LoomsFirmMaster", "Firm Master Reports", Sorting::Name, Only(false, false, false, false, false));
        add("EmployeeTypeMaster", "Employee Type Master Reports", Sorting::Name,
            Only(false, false, false, false, false));
        return out;
    }();
    return kinds;
}

QString File(const QString& name)
{
    // The folder is put before whatever name comes in, even an empty one, so the caller must test
    // for an empty name first.
    return QStringLiteral("\\RPTFILES\\") + name;
}

QString MasterListChoiceField(const char* source, const char* column)
{
    // Source qry_GroupBalances and column Code give "+{qry_GroupBalances.Code}". ChosenGroups cuts
    // off exactly one leading character, so the sign must stay a single one.
    return QStringLiteral("+{%1.%2}").arg(QLatin1String(source), QLatin1String(column));
}

ListSettings MasterListChoiceMake(const QString& sub, QStringList sort, const QString& file)
{
    // An empty file name stays empty instead of becoming the bare folder, because callers read an
    // empty File as "no list".
    return { sub, std::move(sort), file.isEmpty() ? QString() : File(file) };
}

QString WiseText(Sorting s)
{
    // Everything except Code reads as Name-Wise, so callers rule out None and Category beforehand.
    return s == Sorting::Code ? QStringLiteral("Code-Wise") : QStringLiteral("Name-Wise");
}

// Lists by code or name only: the sources' code and name columns and the file.
ListSettings CodeOrName(Sorting s, const QString& lead, const char* source, const char* code,
    const char* name, const QString& file)
{
    // Without this test a Category or None choice would quietly be printed as a list by name.
    if (s != Sorting::Code && s != Sorting::Name)
        return {};
    // With the lead "List " and Code the sub-header is "List (Code-Wise)"; with an empty lead it
    // is just "(Code-Wise)".
    return MasterListChoiceMake(lead + u'(' + WiseText(s) + u')',
        { MasterListChoiceField(source, s == Sorting::Code ? code : name) }, file);
}

} // namespace

const Kind* FindKind(const QString& key)
{
    // The match is exact, case included. The pointer stays good for the rest of the run, as the
    // table is static.
    for (const Kind& k : Kinds())
        if (k.Key == key)
            return &k;
    return nullptr;
}

QStringList Keys()
{
    QStringList out;
    for (const Kind& k : Kinds())
        out << k.Key;
    return out;
}

// The kinds with a flag of their own are decided first, by type and sorting; the rest are told
// apart by key. Sorting::None ends in empty settings for every kind.
ListSettings List(const Kind& kind, Type type, Sorting s, Detail detail, const QString& companyType)
{
    const QString key = kind.Key;
    const QString list = QStringLiteral("List ");
    if (kind.Groups) {
        // Each of the three types returns, so a group kind does not reach the tests below. Only
        // the plain list has a category form: for the other two CodeOrName answers Category with
        // empty settings, which is why Enter takes that option away.
        switch (type) {
        case Type::List:
            if (s == Sorting::Category)
                return MasterListChoiceMake(QStringLiteral("List (Category-Wise)"),
                    { MasterListChoiceField("qry_GroupMasterReport", "Category Name"),
                        MasterListChoiceField("qry_GroupMasterReport", "Group Name") },
                    QStringLiteral("49.rpt"));
            return CodeOrName(
                s, list, "qry_GroupMasterReport", "Code", "Group Name", QStringLiteral("49.rpt"));
        case Type::Balance:
            return CodeOrName(
                s, QStringLiteral("Balance "), "qry_GroupBalances", "Code", "Name", QStringLiteral("48.rpt"));
        case Type::OutStanding:
            return CodeOrName(s, QStringLiteral("OutStanding "), "qry_GroupOutStandingReport", "Code", "Name",
                QStringLiteral("50.rpt"));
        }
    }
    if (kind.Accounts) {
        // Group-wise lists ignore the detail and sort by two fields, the group first and the
        // account within it. That first field must be the group's, because ChosenGroups uses it as
        // the field to compare.
        if (s == Sorting::Category) {
            switch (type) {
            case Type::List:
                return MasterListChoiceMake(QStringLiteral("List (Group-Wise All)"),
                    { MasterListChoiceField("qry_AccountMasterGroupReport", "Group Name"),
                        MasterListChoiceField("qry_AccountMasterGroupReport", "Account Name") },
                    QStringLiteral("7.rpt"));
            case Type::Balance:
                return MasterListChoiceMake(QStringLiteral("Balance (Group-Wise All)"),
                    { MasterListChoiceField("qry_TrialBalanceWithGroupReport", "Group Name"),
                        MasterListChoiceField("qry_TrialBalanceWithGroupReport", "Account Name") },
                    QStringLiteral("2.rpt"));
            case Type::OutStanding:
                return MasterListChoiceMake(QStringLiteral("OutStanding (Group-Wise All)"),
                    { MasterListChoiceField("qry_AccountOutStandingReport", "Group Name"),
                        MasterListChoiceField("qry_AccountOutStandingReport", "Name") },
                    QStringLiteral("10.rpt"));
            }
        }
        switch (type) {
        case Type::List: {
            // The same test as in CodeOrName, repeated because this sub-header also carries the
            // detail and cannot be built there.
            if (s != Sorting::Code && s != Sorting::Name)
                return {};
            // Detail::None would print as Simple here; Valid turns that choice down. Code with
            // Detailed gives "List (Code-Wise Detailed)", sorted by +{tbl_AccountMaster.Code},
            // from 6.rpt.
            const bool detailed = detail == Detail::Detailed;
            return MasterListChoiceMake(QStringLiteral("List (") + WiseText(s)
                    + (detailed ? QStringLiteral(" Detailed)") : QStringLiteral(" Simple)")),
                { MasterListChoiceField("tbl_AccountMaster", s == Sorting::Code ? "Code" : "Name") },
                detailed ? QStringLiteral("6.rpt") : QStringLiteral("8.rpt"));
        }
        case Type::Balance:
            return CodeOrName(s, QStringLiteral("Balance "), "qry_TrialBalanceWithGroupReport",
                "Account Code", "Account Name", QStringLiteral("1.rpt"));
        case Type::OutStanding:
            return CodeOrName(s, QStringLiteral("OutStanding "), "qry_AccountOutStandingReport", "AccCode",
                "Name", QStringLiteral("9.rpt"));
        }
    }
    if (kind.Items) {
        // Only Balance is told apart; any other type gets the item list. The table does not offer
        // OutStanding for items.
        if (type == Type::Balance) {
            if (s == Sorting::Category)
                return MasterListChoiceMake(QStringLiteral("Balance (Group-Wise All)"),
                    { MasterListChoiceField("qry_ItemBalancesGroup", "ItemGroupName"),
                        MasterListChoiceField("qry_ItemBalancesGroup", "Name") },
                    QStringLiteral("73.rpt"));
            return CodeOrName(s, QStringLiteral("Balance "), "qry_CurrentStockFinal", "Code", "Name",
                QStringLiteral("72.rpt"));
        }
        // The one place where the company type counts: IMS gets a report file of its own with the
        // same sub-header and sort fields.
        if (s == Sorting::Category)
            return MasterListChoiceMake(QStringLiteral("List (Group-Wise All)"),
                { MasterListChoiceField("qry_ItemMasterGroupReport", "ItemGroupName"),
                    MasterListChoiceField("qry_ItemMasterGroupReport", "ItemName") },
                companyType == QLatin1String("IMS") ? QStringLiteral("ims75.rpt") : QStringLiteral("75.rpt"));
        return CodeOrName(s, list, "tbl_ItemMaster", "Code", "Name", QStringLiteral("74.rpt"));
    }
    // From here on the kinds have no flags, and each needs its own key test. The type is ignored
    // except for OpeningBalance, which has nothing but a list.
    if (key == QLatin1String("ItemGroupMaster"))
        return CodeOrName(s, list, "tbl_ItemGroupMaster", "Code", "Name", QStringLiteral("63.rpt"));
    if (key == QLatin1String("SalePurTaxMaster"))
        return CodeOrName(
            s, QString(), "tbl_SalePurchaseTaxMaster", "Code", "Name", QStringLiteral("98.rpt"));
    if (key == QLatin1String("OpeningBalance"))
        return type == Type::List
            ? CodeOrName(s, list, "qry_OpeningBalanceReport", "AccCode", "AccName", QStringLiteral("84.rpt"))
            : ListSettings();
    if (key == QLatin1String("NarrationMaster"))
        return CodeOrName(s, list, "tbl_NarrationMaster", "Code", "Name", QStringLiteral("83.rpt"));
    if (key == QLatin1String("LoomsEmployeeMaster"))
        return CodeOrName(s, QString(), "qry_EmployeeMasterReport", "EmployeeCode", "EmployeeName",
            QStringLiteral("36.rpt"));
    if (key == QLatin1String("LoomsFirmMaster"))
        return CodeOrName(
            s, QString(), "tbl_FirmMaster", "Code", "Name", QStringLiteral("loomsfirmmaster.rpt"));
    if (key == QLatin1String("EmployeeTypeMaster"))
        return CodeOrName(s, list, "tbl_EmployeeTypeMaster", "Code", "Name", QStringLiteral("37.rpt"));
    // Reached by a key no test above knows. A kind added to the table needs a branch here, or its
    // choices all come back without a file.
    return {};
}

GroupList ChosenGroups(const Kind& kind, Type type, const QString& companyType)
{
    if (!kind.Accounts && !kind.Items)
        return {};
    // Asking for the category sorting gives the file and sort fields of the "All" list, so the
    // selective list differs only in its sub-header and the added group field.
    const ListSettings all = List(kind, type, Sorting::Category, Detail::None, companyType);
    // Also guards the front() below: each category list of accounts or items that has a file has
    // two sort fields.
    if (all.File.isEmpty())
        return {};
    GroupList g;
    g.Settings = all;
    const QString lead = type == Type::List ? QStringLiteral("List")
        : type == Type::Balance             ? QStringLiteral("Balance")
                                            : QStringLiteral("Out-Standing");
    // Replaces List's "(Group-Wise All)" text. For the item list the group field then becomes
    // "{qry_ItemMasterGroupReport.ItemGroupName}".
    g.Settings.SubHeader = lead + QStringLiteral(" (Selective Group)");
    // The sort fields' first source and its group column, without the sort sign.
    g.GroupField = all.SortFields.front().mid(1);
    return g;
}

bool AsksPurchaseRate(const Kind& kind, Type type, Sorting sorting, const QString& profileType)
{
    // These conditions describe the choice for which List names 74.rpt, narrowed to one profile.
    return kind.Items && type == Type::List && sorting == Sorting::Name
        && profileType == QLatin1String("DornvalePrints");
}

QString PurchaseRateFile(bool onlyAdjusted)
{
    return File(onlyAdjusted ? QStringLiteral("itemmasterlistonlyadjpurdornvale.rpt")
                             : QStringLiteral("itemmasterlistbothpurratedornvale.rpt"));
}

Chosen ChosenAtLoad(const Kind* kind)
{
    Chosen c;
    // The type is not taken from the kind, so it stays Type::List for each of them.
    if (kind) {
        c.S = kind->AtLoad;
        c.D = kind->DetailAtLoad;
    }
    return c;
}

Options EnabledAtLoad(const Kind* kind)
{
    if (kind)
        return kind->Enabled;
    Options none;
    // These three are on by default in Options and must be switched off by hand; the other flags
    // already start off.
    none.List = none.Code = none.Name = false;
    return none;
}

// Changes only what the entered control affects and leaves the rest of both structures as it was.
// The chosen type is read but not set here; that is left to the caller.
void Enter(const Kind& kind, Control control, Options& enabled, Chosen& chosen)
{
    // Switching on puts the choice back to Simple, even when Detailed was chosen before.
    auto details = [&](bool on) {
        enabled.Simple = enabled.Detailed = on;
        chosen.D = on ? Detail::Simple : Detail::None;
    };
    switch (control) {
    case Control::Balance:
    case Control::OutStanding:
        // Group balances and outstandings have no category form. A category sorting already chosen
        // is cleared to None, and Valid then refuses until a new sorting is picked.
        if (kind.Groups) {
            enabled.Category = false;
            if (chosen.S == Sorting::Category)
                chosen.S = Sorting::None;
        }
        if (kind.Accounts)
            details(false);
        break;
    case Control::List:
        if (kind.Groups)
            enabled.Category = true;
        // On a change from Balance to List the first call still sees Balance and does nothing; the
        // call after List is chosen turns the details on with Simple.
        if (kind.Accounts && chosen.T == Type::List)
            details(true);
        break;
    case Control::Code:
    case Control::Name:
        // Coming back from the group-wise sorting, the account list needs a detail again, so
        // Simple is chosen for it.
        if (kind.Accounts) {
            // Disabled, a detail keeps its choice; only the list reads it.
            if (chosen.T == Type::List)
                details(true);
            else
                enabled.Simple = enabled.Detailed = false;
        }
        break;
    case Control::Category:
        // The group-wise lists have no simple or detailed form.
        if (kind.Accounts)
            details(false);
        break;
    case Control::Selective:
        // Chosen groups take the place of a sorting. None is also what makes Valid ask for at
        // least one chosen group.
        chosen.S = Sorting::None;
        details(false);
        break;
    }
}

bool Valid(const Kind& kind, Sorting sorting, Detail detail, Type type, int chosenGroups)
{
    if (kind.Groups)
        return sorting != Sorting::None;
    if (kind.Accounts) {
        // Without a sorting an account report can only be a chosen-groups list, so an empty group
        // choice fails.
        if (sorting == Sorting::None)
            return chosenGroups > 0;
        // Detail counts only here: a list by name with Detail::None fails, while a balance by name
        // passes without one.
        if (type == Type::List && (sorting == Sorting::Code || sorting == Sorting::Name))
            return detail != Detail::None;
        return true;
    }
    // Items without a sorting or a group choice would print no list at all.
    if (kind.Items)
        return sorting != Sorting::None || chosenGroups > 0;
    // The remaining kinds load with a name sorting and do not offer Selective, whose entry would
    // clear it, so nothing is checked for them.
    return true;
}

} // namespace MasterListChoice
