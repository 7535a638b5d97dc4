/*
 * Pins down the rules behind the master list choices with tables of expected values: which options
 * a kind offers, which report file, subheader and sort fields a choice leads to, and when a choice
 * may be printed. FindKind turns a key into a Kind, and the other functions work from that Kind
 * plus the chosen type, sorting and detail. Options and Chosen hold the state of the controls, and
 * Enter changes both as controls are clicked. The tests need no form or database, since the
 * results are plain values and strings.
 */
#include "books/MasterListChoice.h"

#include "common/ChosenNames.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(MasterListChoice, TheTenKindsAsTheyLoad)
{
    // One row gives the caption, the sorting chosen at load and the enabled options of a kind.
    // Detail covers two options at once, Simple and Detailed, and there is no column for Code and
    // Name because they are expected on for every row.
    struct Case {
        const char* Key;
        const char* Caption;
        MasterListChoice::Sorting At;
        bool Balance, OutStanding, Category, Selective, Detail, List;
    };
    // NarrationMaster is the row with even List turned off, yet the next test still gets its lists
    // with Type::List. A disabled List option therefore doesn't mean that the kind has no list
    // report.
    const Case cases[] = {
        { "GroupMaster", "Group Master Reports", MasterListChoice::Sorting::Code, true, true, true, false,
            false, true },
        { "AccountMaster", "Account Master Reports", MasterListChoice::Sorting::Name, true, true, true, true,
            true, true },
        { "ItemGroupMaster", "Item Group Master Reports", MasterListChoice::Sorting::Name, false, false,
            false, false, false, true },
        { "ItemMaster", "Item Master Reports", MasterListChoice::Sorting::Name, true, false, true, true,
            false, true },
        { "SalePurTaxMaster", "Sale / Pur Tax Master Reports", MasterListChoice::Sorting::Name, false, false,
            false, false, false, true },
        { "OpeningBalance", "Opening Balance Reports", MasterListChoice::Sorting::Name, false, false, false,
            false, false, true },
        { "NarrationMaster", "Narration Master Reports", MasterListChoice::Sorting::Name, false, false, false,
            false, false, false },
        { "LoomsEmployeeMaster", "Employee Master Reports", MasterListChoice::Sorting::Name, false, false,
            false, false, false, true },
        { "LoomsFirmMaster", "Firm Master Reports", MasterListChoice::Sorting::Name, false, false, false,
            false, false, true },
        { "EmployeeTypeMaster", "Employee Type Master Reports", MasterListChoice::Sorting::Name, false, false,
            false, false, false, true },
    };
    // The sizes are compared so that a kind added to Keys() without a row here fails the test. The
    // order of the rows doesn't matter, because each one is looked up by its key.
    EXPECT_EQ(MasterListChoice::Keys().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        const MasterListChoice::Kind* k = MasterListChoice::FindKind(QString::fromLatin1(c.Key));
        // FindKind answers an unknown key with null, so this has to be an ASSERT: the lines after
        // it dereference k.
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->Caption, QString::fromLatin1(c.Caption));
        EXPECT_EQ(k->AtLoad, c.At);
        const MasterListChoice::Options& e = k->Enabled;
        EXPECT_EQ(e.List, c.List);
        EXPECT_EQ(e.Balance, c.Balance);
        EXPECT_EQ(e.OutStanding, c.OutStanding);
        EXPECT_EQ(e.Category, c.Category);
        EXPECT_EQ(e.Selective, c.Selective);
        // The two detail options are expected on together. A false in the table is met as soon as
        // either of them is off.
        EXPECT_EQ(e.Simple && e.Detailed, c.Detail);
        EXPECT_TRUE(e.Code && e.Name);
    }
    // The category option carries a different caption by kind. The ampersand marks the shortcut
    // letter, so it is G here and A in the group master's "C&ategory Wise".
    EXPECT_EQ(MasterListChoice::FindKind(QStringLiteral("AccountMaster"))->CategoryCaption,
        QStringLiteral("&Group Wise (All)"));
    // An account list by code or name comes in a simple and a detailed form, so the kind starts
    // with one of them already chosen. Without a detail the validation test below expects such a
    // list to be refused.
    EXPECT_EQ(MasterListChoice::FindKind(QStringLiteral("AccountMaster"))->DetailAtLoad,
        MasterListChoice::Detail::Simple);
    EXPECT_EQ(MasterListChoice::FindKind(QStringLiteral("GroupMaster"))->CategoryCaption,
        QStringLiteral("C&ategory Wise"));
    // The job type masters have no list.
    EXPECT_EQ(MasterListChoice::FindKind(QStringLiteral("DygIIFmt1StyleMaster")), nullptr);
    EXPECT_EQ(MasterListChoice::FindKind(QStringLiteral("DygIIFmt1ItemStyleMaster")), nullptr);
}

// Goes through the combinations of kind, type, sorting and detail that lead to a report, and then
// a few that lead to none.
TEST(MasterListChoice, TheListsByKindTypeAndSorting)
{
    // Sort holds the expected sort fields joined with a bar, in order of priority. File is only
    // the part of the path that varies, without folder and extension.
    struct Case {
        const char* Key;
        MasterListChoice::Type T;
        MasterListChoice::Sorting S;
        MasterListChoice::Detail D;
        const char* Sub;
        const char* Sort;
        const char* File;
    };
    // Sorting by code or name changes the subheader and the sort field but keeps the file: 49
    // serves all three sortings of the group list. Category sorting puts the group or category
    // first and the name second, so members stay together under their heading. For accounts and
    // items it also switches to another file, as from 1 to 2 for account balances. The detail
    // matters only for account lists by code or name, where Simple gives 8 and Detailed gives 6.
    // The leading plus of a sort field stands for ascending order in Crystal Reports.
    const Case cases[] = {
        { "GroupMaster", MasterListChoice::Type::List, MasterListChoice::Sorting::Code,
            MasterListChoice::Detail::None, "List (Code-Wise)", "+{qry_GroupMasterReport.Code}", "49" },
        { "GroupMaster", MasterListChoice::Type::List, MasterListChoice::Sorting::Name,
            MasterListChoice::Detail::None, "List (Name-Wise)", "+{qry_GroupMasterReport.Group Name}", "49" },
        { "GroupMaster", MasterListChoice::Type::List, MasterListChoice::Sorting::Category,
            MasterListChoice::Detail::None, "List (Category-Wise)",
            "+{qry_GroupMasterReport.Category Name}|+{qry_GroupMasterReport.Group Name}", "49" },
        { "GroupMaster", MasterListChoice::Type::Balance, MasterListChoice::Sorting::Code,
            MasterListChoice::Detail::None, "Balance (Code-Wise)", "+{qry_GroupBalances.Code}", "48" },
        { "GroupMaster", MasterListChoice::Type::Balance, MasterListChoice::Sorting::Name,
            MasterListChoice::Detail::None, "Balance (Name-Wise)", "+{qry_GroupBalances.Name}", "48" },
        { "GroupMaster", MasterListChoice::Type::OutStanding, MasterListChoice::Sorting::Code,
            MasterListChoice::Detail::None, "OutStanding (Code-Wise)", "+{qry_GroupOutStandingReport.Code}",
            "50" },
        { "GroupMaster", MasterListChoice::Type::OutStanding, MasterListChoice::Sorting::Name,
            MasterListChoice::Detail::None, "OutStanding (Name-Wise)", "+{qry_GroupOutStandingReport.Name}",
            "50" },
        { "AccountMaster", MasterListChoice::Type::List, MasterListChoice::Sorting::Code,
            MasterListChoice::Detail::Simple, "List (Code-Wise Simple)", "+{tbl_AccountMaster.Code}", "8" },
        { "AccountMaster", MasterListChoice::Type::List, MasterListChoice::Sorting::Code,
            MasterListChoice::Detail::Detailed, "List (Code-Wise Detailed)", "+{tbl_AccountMaster.Code}",
            "6" },
        { "AccountMaster", MasterListChoice::Type::List, MasterListChoice::Sorting::Name,
            MasterListChoice::Detail::Simple, "List (Name-Wise Simple)", "+{tbl_AccountMaster.Name}", "8" },
        { "AccountMaster", MasterListChoice::Type::List, MasterListChoice::Sorting::Name,
            MasterListChoice::Detail::Detailed, "List (Name-Wise Detailed)", "+{tbl_AccountMaster.Name}",
            "6" },
        { "AccountMaster", MasterListChoice::Type::List, MasterListChoice::Sorting::Category,
            MasterListChoice::Detail::None, "List (Group-Wise All)",
            "+{qry_AccountMasterGroupReport.Group Name}|+{qry_AccountMasterGroupReport.Account Name}", "7" },
        { "AccountMaster", MasterListChoice::Type::Balance, MasterListChoice::Sorting::Code,
            MasterListChoice::Detail::None, "Balance (Code-Wise)",
            "+{qry_TrialBalanceWithGroupReport.Account Code}", "1" },
        { "AccountMaster", MasterListChoice::Type::Balance, MasterListChoice::Sorting::Name,
            MasterListChoice::Detail::None, "Balance (Name-Wise)",
            "+{qry_TrialBalanceWithGroupReport.Account Name}", "1" },
        { "AccountMaster", MasterListChoice::Type::Balance, MasterListChoice::Sorting::Category,
            MasterListChoice::Detail::None, "Balance (Group-Wise All)",
            "+{qry_TrialBalanceWithGroupReport.Group Name}|+{qry_TrialBalanceWithGroupReport.Account Name}",
            "2" },
        { "AccountMaster", MasterListChoice::Type::OutStanding, MasterListChoice::Sorting::Code,
            MasterListChoice::Detail::None, "OutStanding (Code-Wise)",
            "+{qry_AccountOutStandingReport.AccCode}", "9" },
        { "AccountMaster", MasterListChoice::Type::OutStanding, MasterListChoice::Sorting::Name,
            MasterListChoice::Detail::None, "OutStanding (Name-Wise)", "+{qry_AccountOutStandingReport.Name}",
            "9" },
        { "AccountMaster", MasterListChoice::Type::OutStanding, MasterListChoice::Sorting::Category,
            MasterListChoice::Detail::None, "OutStanding (Group-Wise All)",
            "+{qry_AccountOutStandingReport.Group Name}|+{qry_AccountOutStandingReport.Name}", "10" },
        { "ItemGroupMaster", MasterListChoice::Type::List, MasterListChoice::Sorting::Code,
            MasterListChoice::Detail::None, "List (Code-Wise)", "+{tbl_ItemGroupMaster.Code}", "63" },
        { "ItemGroupMaster", MasterListChoice::Type::List, MasterListChoice::Sorting::Name,
            MasterListChoice::Detail::None, "List (Name-Wise)", "+{tbl_ItemGroupMaster.Name}", "63" },
        { "ItemMaster", MasterListChoice::Type::List, MasterListChoice::Sorting::Code,
            MasterListChoice::Detail::None, "List (Code-Wise)", "+{tbl_ItemMaster.Code}", "74" },
        { "ItemMaster", MasterListChoice::Type::List, MasterListChoice::Sorting::Name,
            MasterListChoice::Detail::None, "List (Name-Wise)", "+{tbl_ItemMaster.Name}", "74" },
        { "ItemMaster", MasterListChoice::Type::List, MasterListChoice::Sorting::Category,
            MasterListChoice::Detail::None, "List (Group-Wise All)",
            "+{qry_ItemMasterGroupReport.ItemGroupName}|+{qry_ItemMasterGroupReport.ItemName}", "75" },
        { "ItemMaster", MasterListChoice::Type::Balance, MasterListChoice::Sorting::Code,
            MasterListChoice::Detail::None, "Balance (Code-Wise)", "+{qry_CurrentStockFinal.Code}", "72" },
        { "ItemMaster", MasterListChoice::Type::Balance, MasterListChoice::Sorting::Name,
            MasterListChoice::Detail::None, "Balance (Name-Wise)", "+{qry_CurrentStockFinal.Name}", "72" },
        { "ItemMaster", MasterListChoice::Type::Balance, MasterListChoice::Sorting::Category,
            MasterListChoice::Detail::None, "Balance (Group-Wise All)",
            "+{qry_ItemBalancesGroup.ItemGroupName}|+{qry_ItemBalancesGroup.Name}", "73" },
        { "SalePurTaxMaster", MasterListChoice::Type::List, MasterListChoice::Sorting::Code,
            MasterListChoice::Detail::None, "(Code-Wise)", "+{tbl_SalePurchaseTaxMaster.Code}", "98" },
        { "SalePurTaxMaster", MasterListChoice::Type::List, MasterListChoice::Sorting::Name,
            MasterListChoice::Detail::None, "(Name-Wise)", "+{tbl_SalePurchaseTaxMaster.Name}", "98" },
        { "OpeningBalance", MasterListChoice::Type::List, MasterListChoice::Sorting::Code,
            MasterListChoice::Detail::None, "List (Code-Wise)", "+{qry_OpeningBalanceReport.AccCode}", "84" },
        { "OpeningBalance", MasterListChoice::Type::List, MasterListChoice::Sorting::Name,
            MasterListChoice::Detail::None, "List (Name-Wise)", "+{qry_OpeningBalanceReport.AccName}", "84" },
        { "NarrationMaster", MasterListChoice::Type::List, MasterListChoice::Sorting::Code,
            MasterListChoice::Detail::None, "List (Code-Wise)", "+{tbl_NarrationMaster.Code}", "83" },
        { "NarrationMaster", MasterListChoice::Type::List, MasterListChoice::Sorting::Name,
            MasterListChoice::Detail::None, "List (Name-Wise)", "+{tbl_NarrationMaster.Name}", "83" },
        { "LoomsEmployeeMaster", MasterListChoice::Type::List, MasterListChoice::Sorting::Code,
            MasterListChoice::Detail::None, "(Code-Wise)", "+{qry_EmployeeMasterReport.EmployeeCode}", "36" },
        { "LoomsEmployeeMaster", MasterListChoice::Type::List, MasterListChoice::Sorting::Name,
            MasterListChoice::Detail::None, "(Name-Wise)", "+{qry_EmployeeMasterReport.EmployeeName}", "36" },
        { "LoomsFirmMaster", MasterListChoice::Type::List, MasterListChoice::Sorting::Code,
            MasterListChoice::Detail::None, "(Code-Wise)", "+{tbl_FirmMaster.Code}", "loomsfirmmaster" },
        { "LoomsFirmMaster", MasterListChoice::Type::List, MasterListChoice::Sorting::Name,
            MasterListChoice::Detail::None, "(Name-Wise)", "+{tbl_FirmMaster.Name}", "loomsfirmmaster" },
        { "EmployeeTypeMaster", MasterListChoice::Type::List, MasterListChoice::Sorting::Code,
            MasterListChoice::Detail::None, "List (Code-Wise)", "+{tbl_EmployeeTypeMaster.Code}", "37" },
        { "EmployeeTypeMaster", MasterListChoice::Type::List, MasterListChoice::Sorting::Name,
            MasterListChoice::Detail::None, "List (Name-Wise)", "+{tbl_EmployeeTypeMaster.Name}", "37" },
    };
    for (const Case& c : cases) {
        // The pointer from FindKind is dereferenced at once, so each key in the table has to be
        // one that the first test finds.
        const MasterListChoice::ListSettings l
            = MasterListChoice::List(*MasterListChoice::FindKind(QString::fromLatin1(c.Key)), c.T, c.S, c.D);
        SCOPED_TRACE(std::string(c.Key) + ' ' + c.Sub);
        EXPECT_EQ(l.SubHeader, QString::fromLatin1(c.Sub));
        // Joining the fields lets one string check their number, their order and their text. Two
        // fields arrive as "+{...Group Name}|+{...Account Name}", and swapping them would fail.
        EXPECT_EQ(l.SortFields.join(u'|'), QString::fromLatin1(c.Sort));
        // The doubled backslashes are single ones in the string, so "49" becomes \RPTFILES\49.rpt.
        EXPECT_EQ(l.File, QStringLiteral("\\RPTFILES\\%1.rpt").arg(QLatin1String(c.File)));
    }
    // Variants: the group-wise item list of an IMS company; opening balances only as a list;
    // accounts without a detail print nothing.
    const MasterListChoice::Kind& items = *MasterListChoice::FindKind(QStringLiteral("ItemMaster"));
    // The same choice without the last argument is in the table above and gives 75.rpt. The
    // argument changes only the file name here, to ims75.rpt.
    EXPECT_EQ(MasterListChoice::List(items, MasterListChoice::Type::List, MasterListChoice::Sorting::Category,
                  MasterListChoice::Detail::None, QStringLiteral("IMS"))
                  .File,
        QStringLiteral("\\RPTFILES\\ims75.rpt"));
    // An empty File is how List says that a combination has no report, so a caller has to test for
    // it before it prints.
    EXPECT_TRUE(MasterListChoice::List(*MasterListChoice::FindKind(QStringLiteral("OpeningBalance")),
        MasterListChoice::Type::Balance, MasterListChoice::Sorting::Name, MasterListChoice::Detail::None)
                    .File.isEmpty());
    // Here the item kind is asked for a type it does support but with no sorting chosen, and that
    // alone is enough to leave File empty.
    EXPECT_TRUE(MasterListChoice::List(
        items, MasterListChoice::Type::List, MasterListChoice::Sorting::None, MasterListChoice::Detail::None)
                    .File.isEmpty());
}

// Covers printing for hand-picked groups: ChosenGroups supplies the report and the field to filter
// on, and ChosenNames turns the picked names into a condition on that field.
TEST(MasterListChoice, ChosenGroupsAndTheirCondition)
{
    const MasterListChoice::Kind& accounts = *MasterListChoice::FindKind(QStringLiteral("AccountMaster"));
    // No sorting or detail is passed, since a selection of groups has one report per type. For the
    // account list it is file 7, the same one that category sorting uses.
    const MasterListChoice::GroupList l
        = MasterListChoice::ChosenGroups(accounts, MasterListChoice::Type::List);
    EXPECT_EQ(l.Settings.SubHeader, QStringLiteral("List (Selective Group)"));
    EXPECT_EQ(l.Settings.File, QStringLiteral("\\RPTFILES\\7.rpt"));
    const ChosenNames two(
        { QStringLiteral("SUNDRY DEBTORS"), QStringLiteral("D'Souza & Co") }, QStringLiteral("Selected"));
    // Selected names are joined with "or", because a row belongs to one group and needs to match
    // only one of them. The apostrophe in D'Souza is doubled so that it doesn't end the quoted
    // text early. The two spaces before the operator are part of the expected string.
    EXPECT_EQ(two.Formula(l.GroupField),
        QStringLiteral("{qry_AccountMasterGroupReport.Group Name}  = 'SUNDRY DEBTORS' or "
                       "{qry_AccountMasterGroupReport.Group Name}  = 'D''Souza & Co'"));
    const ChosenNames not2({ QStringLiteral("A"), QStringLiteral("B") }, QStringLiteral("NotSelected"));
    // Excluded names have to be joined with "and". With "or" a row of group A would still pass,
    // because A differs from 'B', and nothing would be left out.
    EXPECT_EQ(not2.Formula(l.GroupField),
        QStringLiteral("{qry_AccountMasterGroupReport.Group Name}  <> 'A' and "
                       "{qry_AccountMasterGroupReport.Group Name}  <> 'B'"));
    struct Case {
        const char* Key;
        MasterListChoice::Type T;
        const char* Sub;
        const char* Field;
        const char* File;
    };
    // The files are those of the category-wise reports in the previous test: 2, 10, 75 and 73. The
    // subheader is a text of its own, though: it reads "Out-Standing" here and "OutStanding" in
    // the lists.
    const Case cases[] = {
        { "AccountMaster", MasterListChoice::Type::Balance, "Balance (Selective Group)",
            "{qry_TrialBalanceWithGroupReport.Group Name}", "2" },
        { "AccountMaster", MasterListChoice::Type::OutStanding, "Out-Standing (Selective Group)",
            "{qry_AccountOutStandingReport.Group Name}", "10" },
        { "ItemMaster", MasterListChoice::Type::List, "List (Selective Group)",
            "{qry_ItemMasterGroupReport.ItemGroupName}", "75" },
        { "ItemMaster", MasterListChoice::Type::Balance, "Balance (Selective Group)",
            "{qry_ItemBalancesGroup.ItemGroupName}", "73" },
    };
    for (const Case& c : cases) {
        const MasterListChoice::GroupList g
            = MasterListChoice::ChosenGroups(*MasterListChoice::FindKind(QString::fromLatin1(c.Key)), c.T);
        EXPECT_EQ(g.Settings.SubHeader, QString::fromLatin1(c.Sub));
        EXPECT_EQ(g.GroupField, QString::fromLatin1(c.Field));
        EXPECT_EQ(g.Settings.File, QStringLiteral("\\RPTFILES\\%1.rpt").arg(QLatin1String(c.File)));
    }
    // The group master has no selective option, and an empty GroupField says so. Formula needs a
    // field name, so this is the value to check before building a condition.
    EXPECT_TRUE(MasterListChoice::ChosenGroups(
        *MasterListChoice::FindKind(QStringLiteral("GroupMaster")), MasterListChoice::Type::List)
                    .GroupField.isEmpty());
}

// Replays clicks on the option controls and checks what stays chosen and enabled afterwards. Some
// choices exclude others, so the outcome depends on the order of the clicks.
TEST(MasterListChoice, OptionRulesOnEnteringAControl)
{
    using C = MasterListChoice::Control;
    // Entered lists the clicks in order, and the other fields describe the state after the last
    // one. An empty list checks the state at load.
    struct Case {
        const char* Key;
        std::vector<MasterListChoice::Control> Entered;
        MasterListChoice::Type T;
        MasterListChoice::Sorting S;
        MasterListChoice::Detail D;
        bool CategoryOn, DetailsOn;
    };
    // Balance and OutStanding of the group master don't allow category sorting. Clicking Category
    // and then Balance therefore ends with no sorting at all, while Name followed by OutStanding
    // keeps Name. For accounts, Balance keeps the sorting but drops the detail and disables both
    // detail options; going back to List restores Simple. Category does the same to the detail,
    // and choosing Code afterwards brings it back. Selective clears both the sorting and the
    // detail but leaves the type alone.
    const Case cases[] = {
        { "GroupMaster", {}, MasterListChoice::Type::List, MasterListChoice::Sorting::Code,
            MasterListChoice::Detail::None, true, false },
        { "GroupMaster", { C::Category, C::Balance }, MasterListChoice::Type::Balance,
            MasterListChoice::Sorting::None, MasterListChoice::Detail::None, false, false },
        { "GroupMaster", { C::Name, C::OutStanding }, MasterListChoice::Type::OutStanding,
            MasterListChoice::Sorting::Name, MasterListChoice::Detail::None, false, false },
        { "GroupMaster", { C::Balance, C::List }, MasterListChoice::Type::List,
            MasterListChoice::Sorting::Code, MasterListChoice::Detail::None, true, false },
        { "AccountMaster", {}, MasterListChoice::Type::List, MasterListChoice::Sorting::Name,
            MasterListChoice::Detail::Simple, true, true },
        { "AccountMaster", { C::Balance }, MasterListChoice::Type::Balance, MasterListChoice::Sorting::Name,
            MasterListChoice::Detail::None, true, false },
        { "AccountMaster", { C::Balance, C::Code }, MasterListChoice::Type::Balance,
            MasterListChoice::Sorting::Code, MasterListChoice::Detail::None, true, false },
        { "AccountMaster", { C::Balance, C::List }, MasterListChoice::Type::List,
            MasterListChoice::Sorting::Name, MasterListChoice::Detail::Simple, true, true },
        { "AccountMaster", { C::Category }, MasterListChoice::Type::List, MasterListChoice::Sorting::Category,
            MasterListChoice::Detail::None, true, false },
        { "AccountMaster", { C::Category, C::Code }, MasterListChoice::Type::List,
            MasterListChoice::Sorting::Code, MasterListChoice::Detail::Simple, true, true },
        { "AccountMaster", { C::Selective }, MasterListChoice::Type::List, MasterListChoice::Sorting::None,
            MasterListChoice::Detail::None, true, false },
        { "AccountMaster", { C::OutStanding, C::Selective }, MasterListChoice::Type::OutStanding,
            MasterListChoice::Sorting::None, MasterListChoice::Detail::None, true, false },
        { "ItemMaster", { C::Balance, C::Selective }, MasterListChoice::Type::Balance,
            MasterListChoice::Sorting::None, MasterListChoice::Detail::None, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Key) + " after " + std::to_string(c.Entered.size()));
        const MasterListChoice::Kind* k = MasterListChoice::FindKind(QString::fromLatin1(c.Key));
        // Both are copies that Enter changes in place, so each row starts from a fresh load state
        // and the effects of its clicks add up.
        MasterListChoice::Options enabled = MasterListChoice::EnabledAtLoad(k);
        MasterListChoice::Chosen chosen = MasterListChoice::ChosenAtLoad(k);
        // Each control is clicked: entered, chosen, and its rules applied again.
        for (MasterListChoice::Control e : c.Entered) {
            // This call still sees the choice from before the click, and the one after the switch
            // sees the new one. Take Category followed by Code: the sorting is still Category here
            // and is Code the second time. The expected values hold for the pair of calls, so
            // dropping either one changes what is being tested.
            MasterListChoice::Enter(*k, e, enabled, chosen);
            switch (e) {
            case C::List:
                chosen.T = MasterListChoice::Type::List;
                break;
            case C::Balance:
                chosen.T = MasterListChoice::Type::Balance;
                break;
            case C::OutStanding:
                chosen.T = MasterListChoice::Type::OutStanding;
                break;
            case C::Code:
                chosen.S = MasterListChoice::Sorting::Code;
                break;
            case C::Name:
                chosen.S = MasterListChoice::Sorting::Name;
                break;
            case C::Category:
                chosen.S = MasterListChoice::Sorting::Category;
                break;
            // Nothing is set for Selective, so the Sorting::None expected in its rows has to come
            // from Enter itself.
            case C::Selective:
                break;
            }
            MasterListChoice::Enter(*k, e, enabled, chosen);
        }
        EXPECT_EQ(chosen.T, c.T);
        EXPECT_EQ(chosen.S, c.S);
        EXPECT_EQ(chosen.D, c.D);
        EXPECT_EQ(enabled.Category, c.CategoryOn);
        // Simple and Detailed share one expected flag because they are enabled and disabled
        // together.
        EXPECT_EQ(enabled.Simple, c.DetailsOn);
        EXPECT_EQ(enabled.Detailed, c.DetailsOn);
    }
    // The job type masters' kinds: nothing enabled.
    const MasterListChoice::Options none = MasterListChoice::EnabledAtLoad(nullptr);
    // EnabledAtLoad has to accept null, which is what FindKind returns for the job type masters,
    // so a caller can pass that result straight on.
    EXPECT_FALSE(none.List || none.Code || none.Name || none.Category || none.Selective || none.Simple);
}

// Checks what must be chosen before a report may be printed. Which parts are required depends on
// the kind and the type, so most cases come in pairs that differ in one or two arguments.
TEST(MasterListChoice, TheRulesOfValidation)
{
    const MasterListChoice::Kind& groups = *MasterListChoice::FindKind(QStringLiteral("GroupMaster"));
    const MasterListChoice::Kind& accounts = *MasterListChoice::FindKind(QStringLiteral("AccountMaster"));
    const MasterListChoice::Kind& items = *MasterListChoice::FindKind(QStringLiteral("ItemMaster"));
    const MasterListChoice::Kind& taxes = *MasterListChoice::FindKind(QStringLiteral("SalePurTaxMaster"));
    // The group master needs a sorting, and the same call with Code passes.
    EXPECT_FALSE(MasterListChoice::Valid(groups, MasterListChoice::Sorting::None,
        MasterListChoice::Detail::None, MasterListChoice::Type::Balance, 0));
    EXPECT_TRUE(MasterListChoice::Valid(groups, MasterListChoice::Sorting::Code,
        MasterListChoice::Detail::None, MasterListChoice::Type::Balance, 0));
    EXPECT_FALSE(MasterListChoice::Valid(accounts, MasterListChoice::Sorting::None,
        MasterListChoice::Detail::None, MasterListChoice::Type::List, 0));
    // The last number can stand in for a sorting. With 0 and Sorting::None the account list is
    // refused, but with 2 it is accepted, and no detail is asked for either.
    EXPECT_TRUE(MasterListChoice::Valid(accounts, MasterListChoice::Sorting::None,
        MasterListChoice::Detail::None, MasterListChoice::Type::List, 2));
    // A sorting alone isn't enough for an account list, because without a detail there are two
    // files to pick from. Adding Detailed settles it.
    EXPECT_FALSE(MasterListChoice::Valid(accounts, MasterListChoice::Sorting::Code,
        MasterListChoice::Detail::None, MasterListChoice::Type::List, 0));
    EXPECT_TRUE(MasterListChoice::Valid(accounts, MasterListChoice::Sorting::Code,
        MasterListChoice::Detail::Detailed, MasterListChoice::Type::List, 0));
    // Balances have no simple or detailed form, so the detail may stay at None here.
    EXPECT_TRUE(MasterListChoice::Valid(accounts, MasterListChoice::Sorting::Name,
        MasterListChoice::Detail::None, MasterListChoice::Type::Balance, 0));
    EXPECT_FALSE(MasterListChoice::Valid(items, MasterListChoice::Sorting::None,
        MasterListChoice::Detail::None, MasterListChoice::Type::List, 0));
    // Items follow the same rule as accounts for the last number: 1 is enough to make up for the
    // missing sorting.
    EXPECT_TRUE(MasterListChoice::Valid(items, MasterListChoice::Sorting::None,
        MasterListChoice::Detail::None, MasterListChoice::Type::List, 1));
    // This kind passes with no sorting and a last number of 0, so the requirement doesn't hold for
    // every kind.
    EXPECT_TRUE(MasterListChoice::Valid(taxes, MasterListChoice::Sorting::None,
        MasterListChoice::Detail::None, MasterListChoice::Type::List, 0));
    // The item list by name asks its question in the one profile that has it.
    EXPECT_TRUE(MasterListChoice::AsksPurchaseRate(items, MasterListChoice::Type::List,
        MasterListChoice::Sorting::Name, QStringLiteral("DornvalePrints")));
    // Only the profile differs from the call above, which shows that the kind, type and sorting
    // aren't enough to bring up the question.
    EXPECT_FALSE(MasterListChoice::AsksPurchaseRate(
        items, MasterListChoice::Type::List, MasterListChoice::Sorting::Name, QStringLiteral("(NONE)")));
    // The profile is the right one this time, but sorting by code doesn't ask.
    EXPECT_FALSE(MasterListChoice::AsksPurchaseRate(items, MasterListChoice::Type::List,
        MasterListChoice::Sorting::Code, QStringLiteral("DornvalePrints")));
    // The answer to the question picks one of two files with names of their own, in place of the
    // numbered file that List gives for items by name.
    EXPECT_EQ(MasterListChoice::PurchaseRateFile(true),
        QStringLiteral("\\RPTFILES\\itemmasterlistonlyadjpurdornvale.rpt"));
    EXPECT_EQ(MasterListChoice::PurchaseRateFile(false),
        QStringLiteral("\\RPTFILES\\itemmasterlistbothpurratedornvale.rpt"));
}

} // namespace
