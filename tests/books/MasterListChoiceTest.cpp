#include "books/MasterListChoice.h"

#include "common/ChosenNames.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace MasterListChoice;

TEST(MasterListChoice, TheTenKindsAsTheyLoad)
{
    struct Case {
        const char* Key;
        const char* Caption;
        Sorting At;
        bool Balance, OutStanding, Category, Selective, Detail, List;
    };
    const Case cases[] = {
        { "GroupMaster", "Group Master Reports", Sorting::Code, true, true, true, false, false, true },
        { "AccountMaster", "Account Master Reports", Sorting::Name, true, true, true, true, true, true },
        { "ItemGroupMaster", "Item Group Master Reports", Sorting::Name, false, false, false, false, false,
            true },
        { "ItemMaster", "Item Master Reports", Sorting::Name, true, false, true, true, false, true },
        { "SalePurTaxMaster", "Sale / Pur Tax Master Reports", Sorting::Name, false, false, false, false,
            false, true },
        { "OpeningBalance", "Opening Balance Reports", Sorting::Name, false, false, false, false, false,
            true },
        { "NarrationMaster", "Narration Master Reports", Sorting::Name, false, false, false, false, false,
            false },
        { "LoomsEmployeeMaster", "Employee Master Reports", Sorting::Name, false, false, false, false, false,
            true },
        { "LoomsFirmMaster", "Firm Master Reports", Sorting::Name, false, false, false, false, false, true },
        { "EmployeeTypeMaster", "Employee Type Master Reports", Sorting::Name, false, false, false, false,
            false, true },
    };
    EXPECT_EQ(Keys().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        const Kind* k = FindKind(QString::fromLatin1(c.Key));
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->Caption, QString::fromLatin1(c.Caption));
        EXPECT_EQ(k->AtLoad, c.At);
        const Options& e = k->Enabled;
        EXPECT_EQ(e.List, c.List);
        EXPECT_EQ(e.Balance, c.Balance);
        EXPECT_EQ(e.OutStanding, c.OutStanding);
        EXPECT_EQ(e.Category, c.Category);
        EXPECT_EQ(e.Selective, c.Selective);
        EXPECT_EQ(e.Simple && e.Detailed, c.Detail);
        EXPECT_TRUE(e.Code && e.Name);
    }
    EXPECT_EQ(FindKind(QStringLiteral("AccountMaster"))->CategoryCaption, QStringLiteral("Group Wise (All)"));
    EXPECT_EQ(FindKind(QStringLiteral("AccountMaster"))->DetailAtLoad, Detail::Simple);
    EXPECT_EQ(FindKind(QStringLiteral("GroupMaster"))->CategoryCaption, QStringLiteral("Category Wise"));
    // The job type masters have no list.
    EXPECT_EQ(FindKind(QStringLiteral("DygIIFmt1StyleMaster")), nullptr);
    EXPECT_EQ(FindKind(QStringLiteral("DygIIFmt1ItemStyleMaster")), nullptr);
}

TEST(MasterListChoice, TheListsByKindTypeAndSorting)
{
    struct Case {
        const char* Key;
        Type T;
        Sorting S;
        Detail D;
        const char* Sub;
        const char* Sort;
        const char* File;
    };
    const Case cases[] = {
        { "GroupMaster", Type::List, Sorting::Code, Detail::None, "List (Code-Wise)",
            "+{qry_GroupMasterReport.Code}", "49" },
        { "GroupMaster", Type::List, Sorting::Name, Detail::None, "List (Name-Wise)",
            "+{qry_GroupMasterReport.Group Name}", "49" },
        { "GroupMaster", Type::List, Sorting::Category, Detail::None, "List (Category-Wise)",
            "+{qry_GroupMasterReport.Category Name}|+{qry_GroupMasterReport.Group Name}", "49" },
        { "GroupMaster", Type::Balance, Sorting::Code, Detail::None, "Balance (Code-Wise)",
            "+{qry_GroupBalances.Code}", "48" },
        { "GroupMaster", Type::Balance, Sorting::Name, Detail::None, "Balance (Name-Wise)",
            "+{qry_GroupBalances.Name}", "48" },
        { "GroupMaster", Type::OutStanding, Sorting::Code, Detail::None, "OutStanding (Code-Wise)",
            "+{qry_GroupOutStandingReport.Code}", "50" },
        { "GroupMaster", Type::OutStanding, Sorting::Name, Detail::None, "OutStanding (Name-Wise)",
            "+{qry_GroupOutStandingReport.Name}", "50" },
        { "AccountMaster", Type::List, Sorting::Code, Detail::Simple, "List (Code-Wise Simple)",
            "+{tbl_AccountMaster.Code}", "8" },
        { "AccountMaster", Type::List, Sorting::Code, Detail::Detailed, "List (Code-Wise Detailed)",
            "+{tbl_AccountMaster.Code}", "6" },
        { "AccountMaster", Type::List, Sorting::Name, Detail::Simple, "List (Name-Wise Simple)",
            "+{tbl_AccountMaster.Name}", "8" },
        { "AccountMaster", Type::List, Sorting::Name, Detail::Detailed, "List (Name-Wise Detailed)",
            "+{tbl_AccountMaster.Name}", "6" },
        { "AccountMaster", Type::List, Sorting::Category, Detail::None, "List (Group-Wise All)",
            "+{qry_AccountMasterGroupReport.Group Name}|+{qry_AccountMasterGroupReport.Account Name}", "7" },
        { "AccountMaster", Type::Balance, Sorting::Code, Detail::None, "Balance (Code-Wise)",
            "+{qry_TrialBalanceWithGroupReport.Account Code}", "1" },
        { "AccountMaster", Type::Balance, Sorting::Name, Detail::None, "Balance (Name-Wise)",
            "+{qry_TrialBalanceWithGroupReport.Account Name}", "1" },
        { "AccountMaster", Type::Balance, Sorting::Category, Detail::None, "Balance (Group-Wise All)",
            "+{qry_TrialBalanceWithGroupReport.Group Name}|+{qry_TrialBalanceWithGroupReport.Account Name}",
            "2" },
        { "AccountMaster", Type::OutStanding, Sorting::Code, Detail::None, "OutStanding (Code-Wise)",
            "+{qry_AccountOutStandingReport.AccCode}", "9" },
        { "AccountMaster", Type::OutStanding, Sorting::Name, Detail::None, "OutStanding (Name-Wise)",
            "+{qry_AccountOutStandingReport.Name}", "9" },
        { "AccountMaster", Type::OutStanding, Sorting::Category, Detail::None, "OutStanding (Group-Wise All)",
            "+{qry_AccountOutStandingReport.Group Name}|+{qry_AccountOutStandingReport.Name}", "10" },
        { "ItemGroupMaster", Type::List, Sorting::Code, Detail::None, "List (Code-Wise)",
            "+{tbl_ItemGroupMaster.Code}", "63" },
        { "ItemGroupMaster", Type::List, Sorting::Name, Detail::None, "List (Name-Wise)",
            "+{tbl_ItemGroupMaster.Name}", "63" },
        { "ItemMaster", Type::List, Sorting::Code, Detail::None, "List (Code-Wise)", "+{tbl_ItemMaster.Code}",
            "74" },
        { "ItemMaster", Type::List, Sorting::Name, Detail::None, "List (Name-Wise)", "+{tbl_ItemMaster.Name}",
            "74" },
        { "ItemMaster", Type::List, Sorting::Category, Detail::None, "List (Group-Wise All)",
            "+{qry_ItemMasterGroupReport.ItemGroupName}|+{qry_ItemMasterGroupReport.ItemName}", "75" },
        { "ItemMaster", Type::Balance, Sorting::Code, Detail::None, "Balance (Code-Wise)",
            "+{qry_CurrentStockFinal.Code}", "72" },
        { "ItemMaster", Type::Balance, Sorting::Name, Detail::None, "Balance (Name-Wise)",
            "+{qry_CurrentStockFinal.Name}", "72" },
        { "ItemMaster", Type::Balance, Sorting::Category, Detail::None, "Balance (Group-Wise All)",
            "+{qry_ItemBalancesGroup.ItemGroupName}|+{qry_ItemBalancesGroup.Name}", "73" },
        { "SalePurTaxMaster", Type::List, Sorting::Code, Detail::None, "(Code-Wise)",
            "+{tbl_SalePurchaseTaxMaster.Code}", "98" },
        { "SalePurTaxMaster", Type::List, Sorting::Name, Detail::None, "(Name-Wise)",
            "+{tbl_SalePurchaseTaxMaster.Name}", "98" },
        { "OpeningBalance", Type::List, Sorting::Code, Detail::None, "List (Code-Wise)",
            "+{qry_OpeningBalanceReport.AccCode}", "84" },
        { "OpeningBalance", Type::List, Sorting::Name, Detail::None, "List (Name-Wise)",
            "+{qry_OpeningBalanceReport.AccName}", "84" },
        { "NarrationMaster", Type::List, Sorting::Code, Detail::None, "List (Code-Wise)",
            "+{tbl_NarrationMaster.Code}", "83" },
        { "NarrationMaster", Type::List, Sorting::Name, Detail::None, "List (Name-Wise)",
            "+{tbl_NarrationMaster.Name}", "83" },
        { "LoomsEmployeeMaster", Type::List, Sorting::Code, Detail::None, "(Code-Wise)",
            "+{qry_EmployeeMasterReport.EmployeeCode}", "36" },
        { "LoomsEmployeeMaster", Type::List, Sorting::Name, Detail::None, "(Name-Wise)",
            "+{qry_EmployeeMasterReport.EmployeeName}", "36" },
        { "LoomsFirmMaster", Type::List, Sorting::Code, Detail::None, "(Code-Wise)", "+{tbl_FirmMaster.Code}",
            "loomsfirmmaster" },
        { "LoomsFirmMaster", Type::List, Sorting::Name, Detail::None, "(Name-Wise)", "+{tbl_FirmMaster.Name}",
            "loomsfirmmaster" },
        { "EmployeeTypeMaster", Type::List, Sorting::Code, Detail::None, "List (Code-Wise)",
            "+{tbl_EmployeeTypeMaster.Code}", "37" },
        { "EmployeeTypeMaster", Type::List, Sorting::Name, Detail::None, "List (Name-Wise)",
            "+{tbl_EmployeeTypeMaster.Name}", "37" },
    };
    for (const Case& c : cases) {
        const ListSettings l = List(*FindKind(QString::fromLatin1(c.Key)), c.T, c.S, c.D);
        SCOPED_TRACE(std::string(c.Key) + ' ' + c.Sub);
        EXPECT_EQ(l.SubHeader, QString::fromLatin1(c.Sub));
        EXPECT_EQ(l.SortFields.join(u'|'), QString::fromLatin1(c.Sort));
        EXPECT_EQ(l.File, QStringLiteral("\\RPTFILES\\%1.rpt").arg(QLatin1String(c.File)));
    }
    // Variants: the group-wise item list of an IMS company; opening balances only as a list;
    // accounts without a detail print nothing.
    const Kind& items = *FindKind(QStringLiteral("ItemMaster"));
    EXPECT_EQ(List(items, Type::List, Sorting::Category, Detail::None, QStringLiteral("IMS")).File,
        QStringLiteral("\\RPTFILES\\ims75.rpt"));
    EXPECT_TRUE(List(*FindKind(QStringLiteral("OpeningBalance")), Type::Balance, Sorting::Name, Detail::None)
                    .File.isEmpty());
    EXPECT_TRUE(List(items, Type::List, Sorting::None, Detail::None).File.isEmpty());
}

TEST(MasterListChoice, ChosenGroupsAndTheirCondition)
{
    const Kind& accounts = *FindKind(QStringLiteral("AccountMaster"));
    const GroupList l = ChosenGroups(accounts, Type::List);
    EXPECT_EQ(l.Settings.SubHeader, QStringLiteral("List (Selective Group)"));
    EXPECT_EQ(l.Settings.File, QStringLiteral("\\RPTFILES\\7.rpt"));
    const ChosenNames two(
        { QStringLiteral("SUNDRY DEBTORS"), QStringLiteral("D'Souza & Co") }, QStringLiteral("Selected"));
    EXPECT_EQ(two.Formula(l.GroupField),
        QStringLiteral("{qry_AccountMasterGroupReport.Group Name}  = 'SUNDRY DEBTORS' or "
                       "{qry_AccountMasterGroupReport.Group Name}  = 'D''Souza & Co'"));
    const ChosenNames not2({ QStringLiteral("A"), QStringLiteral("B") }, QStringLiteral("NotSelected"));
    EXPECT_EQ(not2.Formula(l.GroupField),
        QStringLiteral("{qry_AccountMasterGroupReport.Group Name}  <> 'A' and "
                       "{qry_AccountMasterGroupReport.Group Name}  <> 'B'"));
    struct Case {
        const char* Key;
        Type T;
        const char* Sub;
        const char* Field;
        const char* File;
    };
    const Case cases[] = {
        { "AccountMaster", Type::Balance, "Balance (Selective Group)",
            "{qry_TrialBalanceWithGroupReport.Group Name}", "2" },
        { "AccountMaster", Type::OutStanding, "Out-Standing (Selective Group)",
            "{qry_AccountOutStandingReport.Group Name}", "10" },
        { "ItemMaster", Type::List, "List (Selective Group)", "{qry_ItemMasterGroupReport.ItemGroupName}",
            "75" },
        { "ItemMaster", Type::Balance, "Balance (Selective Group)", "{qry_ItemBalancesGroup.ItemGroupName}",
            "73" },
    };
    for (const Case& c : cases) {
        const GroupList g = ChosenGroups(*FindKind(QString::fromLatin1(c.Key)), c.T);
        EXPECT_EQ(g.Settings.SubHeader, QString::fromLatin1(c.Sub));
        EXPECT_EQ(g.GroupField, QString::fromLatin1(c.Field));
        EXPECT_EQ(g.Settings.File, QStringLiteral("\\RPTFILES\\%1.rpt").arg(QLatin1String(c.File)));
    }
    EXPECT_TRUE(ChosenGroups(*FindKind(QStringLiteral("GroupMaster")), Type::List).GroupField.isEmpty());
}

TEST(MasterListChoice, OptionRulesOnEnteringAControl)
{
    using C = Control;
    struct Case {
        const char* Key;
        std::vector<Control> Entered;
        Type T;
        Sorting S;
        Detail D;
        bool CategoryOn, DetailsOn;
    };
    const Case cases[] = {
        { "GroupMaster", {}, Type::List, Sorting::Code, Detail::None, true, false },
        { "GroupMaster", { C::Category, C::Balance }, Type::Balance, Sorting::None, Detail::None, false,
            false },
        { "GroupMaster", { C::Name, C::OutStanding }, Type::OutStanding, Sorting::Name, Detail::None, false,
            false },
        { "GroupMaster", { C::Balance, C::List }, Type::List, Sorting::Code, Detail::None, true, false },
        { "AccountMaster", {}, Type::List, Sorting::Name, Detail::Simple, true, true },
        { "AccountMaster", { C::Balance }, Type::Balance, Sorting::Name, Detail::None, true, false },
        { "AccountMaster", { C::Balance, C::Code }, Type::Balance, Sorting::Code, Detail::None, true, false },
        { "AccountMaster", { C::Balance, C::List }, Type::List, Sorting::Name, Detail::Simple, true, true },
        { "AccountMaster", { C::Category }, Type::List, Sorting::Category, Detail::None, true, false },
        { "AccountMaster", { C::Category, C::Code }, Type::List, Sorting::Code, Detail::Simple, true, true },
        { "AccountMaster", { C::Selective }, Type::List, Sorting::None, Detail::None, true, false },
        { "AccountMaster", { C::OutStanding, C::Selective }, Type::OutStanding, Sorting::None, Detail::None,
            true, false },
        { "ItemMaster", { C::Balance, C::Selective }, Type::Balance, Sorting::None, Detail::None, true,
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Key) + " after " + std::to_string(c.Entered.size()));
        const Kind* k = FindKind(QString::fromLatin1(c.Key));
        Options enabled = EnabledAtLoad(k);
        Chosen chosen = ChosenAtLoad(k);
        // Each control is clicked: entered, chosen, and its rules applied again.
        for (Control e : c.Entered) {
            Enter(*k, e, enabled, chosen);
            switch (e) {
            case C::List:
                chosen.T = Type::List;
                break;
            case C::Balance:
                chosen.T = Type::Balance;
                break;
            case C::OutStanding:
                chosen.T = Type::OutStanding;
                break;
            case C::Code:
                chosen.S = Sorting::Code;
                break;
            case C::Name:
                chosen.S = Sorting::Name;
                break;
            case C::Category:
                chosen.S = Sorting::Category;
                break;
            case C::Selective:
                break;
            }
            Enter(*k, e, enabled, chosen);
        }
        EXPECT_EQ(chosen.T, c.T);
        EXPECT_EQ(chosen.S, c.S);
        EXPECT_EQ(chosen.D, c.D);
        EXPECT_EQ(enabled.Category, c.CategoryOn);
        EXPECT_EQ(enabled.Simple, c.DetailsOn);
        EXPECT_EQ(enabled.Detailed, c.DetailsOn);
    }
    // The job type masters' kinds: nothing enabled.
    const Options none = EnabledAtLoad(nullptr);
    EXPECT_FALSE(none.List || none.Code || none.Name || none.Category || none.Selective || none.Simple);
}

TEST(MasterListChoice, TheRulesOfValidation)
{
    const Kind& groups = *FindKind(QStringLiteral("GroupMaster"));
    const Kind& accounts = *FindKind(QStringLiteral("AccountMaster"));
    const Kind& items = *FindKind(QStringLiteral("ItemMaster"));
    const Kind& taxes = *FindKind(QStringLiteral("SalePurTaxMaster"));
    EXPECT_FALSE(Valid(groups, Sorting::None, Detail::None, Type::Balance, 0));
    EXPECT_TRUE(Valid(groups, Sorting::Code, Detail::None, Type::Balance, 0));
    EXPECT_FALSE(Valid(accounts, Sorting::None, Detail::None, Type::List, 0));
    EXPECT_TRUE(Valid(accounts, Sorting::None, Detail::None, Type::List, 2));
    EXPECT_FALSE(Valid(accounts, Sorting::Code, Detail::None, Type::List, 0));
    EXPECT_TRUE(Valid(accounts, Sorting::Code, Detail::Detailed, Type::List, 0));
    EXPECT_TRUE(Valid(accounts, Sorting::Name, Detail::None, Type::Balance, 0));
    EXPECT_FALSE(Valid(items, Sorting::None, Detail::None, Type::List, 0));
    EXPECT_TRUE(Valid(items, Sorting::None, Detail::None, Type::List, 1));
    EXPECT_TRUE(Valid(taxes, Sorting::None, Detail::None, Type::List, 0));
    // The item list by name asks its question in the one profile that has it.
    EXPECT_TRUE(AsksPurchaseRate(items, Type::List, Sorting::Name, QStringLiteral("DornvalePrints")));
    EXPECT_FALSE(AsksPurchaseRate(items, Type::List, Sorting::Name, QStringLiteral("(NONE)")));
    EXPECT_FALSE(AsksPurchaseRate(items, Type::List, Sorting::Code, QStringLiteral("DornvalePrints")));
    EXPECT_EQ(PurchaseRateFile(true), QStringLiteral("\\RPTFILES\\itemmasterlistonlyadjpurdornvale.rpt"));
    EXPECT_EQ(PurchaseRateFile(false), QStringLiteral("\\RPTFILES\\itemmasterlistbothpurratedornvale.rpt"));
}

} // namespace
