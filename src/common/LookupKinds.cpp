/*
 * Builds the fixed table of lookup kinds: the SQL that lists and filters a kind's rows, its
 * caption, its column widths and the master form behind it. Build fills the table through lambdas
 * that each serve lists of one shape, and a last pass turns some kinds to start-first matching.
 * All builds the table once and keeps it; Find indexes it with pointers into it, so it must not
 * change afterwards. Pattern makes the LIKE pattern for typed text and has to be given the kind's
 * own Match, because the SQL itself adds no wildcards.
 */
#include "common/LookupKinds.h"

#include "db/CompanyListRows.h"
#include "platform/Database.h"

#include <map>

namespace LookupKinds {
namespace {

using K = LookupKindDef;

// The account lists: every account, or the parties of one main group ("6000" purchase side,
// "6500" sale side). Filters over every account match anywhere in the name. The lot and job-work
// party lists open on their group and, once typed into, list every account holding the text,
// the group's own first, so the first row taken is never another group's while the group has one.
const QString AccountColumns
    = QStringLiteral("SELECT Name, Code, \"Add\", FormatMoney(CuBal) AS CuBal FROM qry_AccountMasterReport");
// Put together from AccountColumns when the program starts. Strings in one file are initialized
// from top to bottom, so this one and those below must stay after the strings they are built from.
const QString AllAccounts = AccountColumns + QStringLiteral(" WHERE Code > 0 ORDER BY Name");
const QString AllAccountsFilter
    = AccountColumns + QStringLiteral(" WHERE Name LIKE :filter ESCAPE '\\' ORDER BY Name");
// The group is written into the SQL text between quotes, not bound, so it has to be a plain
// literal such as the ones Build passes. "6000" gives WHERE MainGroupCode = '6000' AND Code > 0
// ORDER BY Name.
QString MainGroupAccounts(const char* group)
{
    return AccountColumns + QStringLiteral(" WHERE MainGroupCode = '") + QString::fromLatin1(group)
        + QStringLiteral("' AND Code > 0 ORDER BY Name");
}
// Keeps the group condition while the user types, so an account of another group stays out even
// when its name matches. GroupFirstFilter is the variant that lets the others in.
QString MainGroupFilter(const char* group)
{
    return AccountColumns + QStringLiteral(" WHERE MainGroupCode = '") + QString::fromLatin1(group)
        + QStringLiteral("' AND Name LIKE :filter ESCAPE '\\' ORDER BY Name");
}

// A bill's book: every account, those of the book group first, so that the list opens on the
// books and Enter on its first row never takes a party for one; typed into, every account holding
// the text, the books first.
QString BooksFirst(const char* group, const QString& where)
{
    // In SQLite a comparison yields 1 or 0, so DESC puts the accounts of the group (1) before the
    // rest (0), and Name orders each part. With group "CASH", an account of group CASH named
    // "Petty" comes before a party named "Anil". The where text must bring its own leading space
    // and the word WHERE.
    return AccountColumns + where + QStringLiteral(" ORDER BY GrpCode = '") + QString::fromLatin1(group)
        + QStringLiteral("' DESC, Name");
}

// Looks at MainGroupCode, where BooksFirst looks at GrpCode, so the two take different codes. The
// group only decides the order here and leaves no account out; the name alone does that.
QString GroupFirstFilter(const char* group)
{
    return AccountColumns + QStringLiteral(" WHERE Name LIKE :filter ESCAPE '\\' ORDER BY MainGroupCode = '")
        + QString::fromLatin1(group) + QStringLiteral("' DESC, Name");
}

// The table name is joined into the SQL, since a name cannot be bound as a parameter; it must be a
// literal table that has both a Name and a Code column.
QString NameCodeList(const char* table)
{
    return QStringLiteral("SELECT Name, Code FROM ") + QString::fromLatin1(table)
        + QStringLiteral(" ORDER BY Name");
}
QString NameCodeFilter(const char* table)
{
    return QStringLiteral("SELECT Name, Code FROM ") + QString::fromLatin1(table)
        + QStringLiteral(" WHERE Name LIKE :filter ESCAPE '\\' ORDER BY Name");
}

// The figures of a round go on as stored: the dialog shows them (the kind's Figures), the line
// takes them whole.
const QString LotColumns
    = QStringLiteral("SELECT LotNo, ItemCode, ItemName, Width AS DesignNo, InMtrs AS InPics, Rate, "
                     "LotPaltiNo AS P, coalesce(BalTotLotWisePaltiWiseGreyMtrs, InMtrs) AS BalPics, "
                     "ChallanNo FROM ");
// Begins inside a condition, so the text before it must end in WHERE or AND. A round with no
// balance figure counts as untouched and stays in, and the queries then show its whole InMtrs as
// the balance: InMtrs 120 with a null balance is listed with 120, while a balance of 0 drops the
// round. The brackets keep the OR from swallowing the party condition before it and the lot number
// condition after it.
const QString LotPending
    = QStringLiteral(" (BalTotLotWisePaltiWiseGreyMtrs IS NULL OR BalTotLotWisePaltiWiseGreyMtrs > 0) AND "
                     "LotNo LIKE :filter ESCAPE '\\' "
                     "ORDER BY LotNo, LotPaltiNo");

// The shown dates get names with a space in them, so ORDER BY FromDate still means the stored
// column. If the alias were FromDate, SQLite would sort by the formatted text instead.
const QString CompanyColumns = QStringLiteral(
    "SELECT CompanyName, FolderName, ShortDate(FromDate) AS \"From Date\", ShortDate(ToDate) AS \"To Date\" "
    "FROM tbl_CompanyMaster");
const QString CompanyList = CompanyColumns + QStringLiteral(" WHERE ") + CompanyListRows::ShownRows
    + QStringLiteral(" ORDER BY FromDate DESC, CompanyName, FolderName");
// ShownRows is bracketed so that the typed name narrows the whole condition, whatever operators it
// holds. The order repeats that of CompanyList, so typing does not reshuffle the rows that remain.
const QString CompanyFilter = CompanyColumns + QStringLiteral(" WHERE (") + CompanyListRows::ShownRows
    + QStringLiteral(
        ") AND (CompanyName LIKE :filter ESCAPE '\\') ORDER BY FromDate DESC, CompanyName, FolderName");

// What a list needs to know of the master form behind it: the form's name, a query counting its
// rows and the step to take there. The ShowOnly masters carry an empty count query, so code that
// runs CountSql must allow for an empty one.
struct Master {
    const char* Form;
    const char* CountSql;
    K::NewStep Step;
};
// Counts only codes above 0, the same condition the unfiltered account lists use, so the count
// agrees with the rows those lists can show.
const Master AccountMaster { "frmAccountMaster", "SELECT count(*) FROM tbl_AccountMaster WHERE Code > 0",
    K::NewStep::PressNew };
const Master GroupMaster { "frmGroupMaster", "SELECT count(*) FROM tbl_GroupMaster", K::NewStep::PressNew };
const Master MainGroupMaster { "frmMainGroupMaster", "SELECT count(*) FROM tbl_MainGroupMaster",
    K::NewStep::PressNew };
const Master TaxMaster { "frmSalePurchaseTaxMaster", "SELECT count(*) FROM tbl_SalePurchaseTaxMaster",
    K::NewStep::PressNew };
const Master NarrationMaster { "frmNarrationMaster", "SELECT count(*) FROM tbl_NarrationMaster",
    K::NewStep::PressNew };
const Master ItemGroupMaster { "frmItemGroupMaster", "SELECT count(*) FROM tbl_ItemGroupMaster",
    K::NewStep::PressNew };
const Master ItemMaster { "frmItemMaster", "SELECT count(*) FROM tbl_ItemMaster", K::NewStep::PressNew };
const Master EmployeeMaster { "frmEmployeeMaster", "SELECT count(*) FROM tbl_LoomsEmployeeMaster",
    K::NewStep::PressNew };
const Master FirmMaster { "frmFirmMaster", "SELECT count(*) FROM tbl_FirmMaster", K::NewStep::PressNew };
const Master StyleMaster { "frmStyleMaster", "", K::NewStep::ShowOnly };
const Master EmployeeTypeMaster { "frmEmployeeTypeMaster", "", K::NewStep::ShowOnly };
const Master DocTypeMaster { "frmInvoiceDocumentTypeMaster", "", K::NewStep::ShowOnly };
const Master SupplierTypeMaster { "frmInvoiceSupplierTypeMaster", "", K::NewStep::ShowOnly };

// Sets the three fields together, because they describe one form. Kinds given no master never come
// here and keep the defaults of LookupKindDef.
void WithMaster(K& k, const Master& m)
{
    k.NewMaster = QString::fromLatin1(m.Form);
    k.NewCountSql = QString::fromLatin1(m.CountSql);
    k.New = m.Step;
}

// The order of the kinds matters little, except that Find keeps the last one where two share a
// name. The start-first pass has to come after the last add, since it rewrites filters already in
// the vector.
std::vector<K> Build()
{
    std::vector<K> kinds;
    auto add = [&](K k) { kinds.push_back(std::move(k)); };

    // Accounts.
    const QString accountCaption = QStringLiteral("Select Account Name.....");
    // Makes one account kind. Without a main group it lists every account and matches anywhere;
    // with one it opens on that group. The last argument then decides whether typing stays inside
    // the group or reaches all accounts with the group's own first.
    auto account = [&](const char* kind, const char* family, K::Finding find, const Master* master,
                       const char* mainGroup = nullptr, bool typedOverAll = false) {
        K k;
        k.Kind = QString::fromLatin1(kind);
        k.Family = QString::fromLatin1(family);
        k.Caption = accountCaption;
        k.Layout_ = K::Layout::Account;
        k.Gate = K::NewGate::Never;
        k.Find = find;
        // One width for each column of AccountColumns, in order: Name 3000, Code 0, Add 3950,
        // CuBal 1500. The code takes no room but is still in the row. Columns count from 0, so the
        // right-aligned column 3 is the balance; a change to AccountColumns must be carried over
        // to both lines.
        k.WidthsTwips = { 3000, 0, 3950, 1500 };
        k.RightAlignedColumn = 3;
        // FilterSql and Match_ are chosen as a pair. Typing "ram" binds "ram%" when the filter
        // stays in the group, so only names starting so are found, and "%ram%" when it covers
        // every account.
        if (mainGroup) {
            k.ListSql = MainGroupAccounts(mainGroup);
            k.FilterSql = typedOverAll ? GroupFirstFilter(mainGroup) : MainGroupFilter(mainGroup);
            k.Match_ = typedOverAll ? K::Match::Contains : K::Match::Prefix;
        } else {
            k.ListSql = AllAccounts;
            k.FilterSql = AllAccountsFilter;
            k.Match_ = K::Match::Contains;
        }
        if (master)
            WithMaster(k, *master);
        add(k);
    };
    const auto byName = K::Finding::ByName, cells = K::Finding::FromCells;
    // Wrapped in a string_view so that == compares the characters; on two bare char pointers it
    // would compare addresses. Of these four only the pending-bill search reads its pick from the
    // cells, and none of them offers the account master.
    for (const char* kind :
        { "AccountMaster", "OpenBalMaster", "GetChangeAccountName", "OpSalPurBillWisePenSearch" })
        account(kind, "A1", std::string_view(kind) == "OpSalPurBillWisePenSearch" ? cells : byName, nullptr);
    for (const char* kind : { "CashEntry", "SaleEntry", "PurchaseEntry", "PurchaseEntryTDSName",
             "ChallanEntry", "JournalEntryMainName", "JournalEntryRefName", "OnLineEdit", "MergeAccounts",
             "MarkOutStandingAsClearedParty", "FnshFromJobworkBookName" })
        account(kind, "A1", byName, &AccountMaster);
    // The cash and bank vouchers' book: the cash accounts, or the bank accounts ("2500").
    const std::pair<const char*, const char*> books[]
        = { { "SaleEntryBookName", "SALE" }, { "PurchaseEntryBookName", "PURC" },
              { "CashEntryCashBookName", "CASH" }, { "CashEntryBankName", "2500" } };
    for (const auto& [kind, group] : books) {
        // Adds the kind as an ordinary list of every account, then replaces both queries through
        // kinds.back(), which is the one just pushed; no other add may come between. Match_ stays
        // Contains from the first step, and that fits the new filter, which also runs over every
        // account.
        account(kind, "A1", byName, &AccountMaster);
        kinds.back().ListSql = BooksFirst(group, QStringLiteral(" WHERE Code > 0"));
        kinds.back().FilterSql = BooksFirst(group, QStringLiteral(" WHERE Name LIKE :filter ESCAPE '\\'"));
    }
    for (const char* kind :
        { "ItemConsumptionPartyName", "OpSalPurBillWisePenPartyName", "OpSalPurBillWisePenAgentName" })
        account(kind, "A1", cells, &AccountMaster);
    // The mill and weaver of opening lots at mills have no list of their own: every account.
    for (const char* kind : { "ClothTdgOpLotsWMMstMillName", "ClothTdgOpLotsWMMstWeaverName" })
        account(kind, "A1", byName, &AccountMaster);
    account("GreyToJobworkJobworkName", "A2", byName, &AccountMaster, "6000");
    // The final true widens typing to every account, with group 6000 first. The kind above lacks
    // it, so typing there never leaves group 6000.
    account("FnshFromJobworkJobworkName", "A2", byName, &AccountMaster, "6000", true);
    account("LotIssueEntryPartyName", "A2", byName, &AccountMaster, "6000", true);
    account("SaleEntryPartyName", "A3", byName, &AccountMaster, "6500");
    account("SaleEntryDeliveryParty", "A3", byName, &AccountMaster, "6500");
    account("DygIIFmt1LotInEntryPartyName", "A3", cells, &AccountMaster, "6500");
    account("DygIIFmt1LotInReturnEntryPartyName", "A3", cells, &AccountMaster, "6500");
    account("DygIIFmt1InvoiceEntryPartyName", "A3", cells, nullptr, "6500");
    account("LotReceiveEntryPartyName", "A3", cells, nullptr, "6500", true);

    // Name and code lists of the masters.
    auto named = [&](const char* kind, const char* family, const char* table, const char* caption,
                     K::Match match, K::Finding find, const Master* master) {
        // Makes one kind over a table of names and codes. The match is passed in, as some of these
        // lists are searched by the start of the name and others anywhere in it. Where no master
        // is passed, as for the master forms' own searches, the list names no form for a new
        // entry.
        K k;
        k.Kind = QString::fromLatin1(kind);
        k.Family = QString::fromLatin1(family);
        k.Caption = QString::fromLatin1(caption);
        k.Match_ = match;
        k.Find = find;
        k.ListSql = NameCodeList(table);
        k.FilterSql = NameCodeFilter(table);
        k.WidthsTwips = { 5400 };
        if (master)
            WithMaster(k, *master);
        add(k);
    };
    const auto prefix = K::Match::Prefix, contains = K::Match::Contains;
    named("GroupMaster", "G", "tbl_GroupMaster", "", prefix, byName, nullptr);
    named("AccountMasterGroup", "G", "tbl_GroupMaster", "", prefix, byName, &GroupMaster);
    named("MergeGroups", "G", "tbl_GroupMaster", "", prefix, byName, &GroupMaster);
    named("GroupMasterMainGroup", "MG", "tbl_MainGroupMaster", "", prefix, byName, &MainGroupMaster);
    named("SalPurTaxMst", "T", "tbl_SalePurchaseTaxMaster", "Select Tax Type.....", prefix, byName, nullptr);
    named("AccountMasterRefBy", "T", "tbl_SalePurchaseTaxMaster", "Select Tax Type.....", prefix, byName,
        &TaxMaster);
    named("SaleEntryTaxType", "T", "tbl_SalePurchaseTaxMaster", "Select Tax Type.....", prefix, byName,
        &TaxMaster);
    named("MergeSalePurchaseTax", "T", "tbl_SalePurchaseTaxMaster", "Select Tax Type.....", prefix, byName,
        &TaxMaster);
    named("NarrationMaster", "N", "tbl_NarrationMaster", "", contains, byName, nullptr);
    // These kinds differ in name only, so that each box or column can register its own handler
    // while all share the one narration table.
    for (const char* kind : { "NarrationCashBankEntryDescription", "NarrationSaleEntryChNo",
             "NarrationSaleEntryOrderNo", "NarrationSaleEntryLRNo", "NarrationSaleEntryTransporter",
             "NarrationPurchaseEntryChNo", "NarrationPurchaseEntryOrderNo", "NarrationPurchaseEntryLRNo",
             "NarrationPurchaseEntryTransporter", "NarrationPurchaseEntryDescription",
             "NarrationJournalEntryDescription", "NarrationJournalEntryVBNo",
             "NarrationEmployeeUparEntryRemarks", "NarrationAttendanceEntryRemarks",
             // The challan's description and transporter have no list of their own: the narrations.
             "NarrationChallanEntryDescription", "NarrationChallanEntryTransporter" })
        named(kind, "N", "tbl_NarrationMaster", "", contains, byName, &NarrationMaster);
    const char* itemCaption = "Select Item Name.....";
    named("ItemGroupMaster", "IG", "tbl_ItemGroupMaster", itemCaption, contains, byName, nullptr);
    named("ItemMasterGroup", "IG", "tbl_ItemGroupMaster", itemCaption, contains, byName, &ItemGroupMaster);
    named("MergeItemsGroups", "IG", "tbl_ItemGroupMaster", itemCaption, contains, byName, &ItemGroupMaster);
    named("ItemMaster", "I", "tbl_ItemMaster", itemCaption, contains, byName, nullptr);
    for (const char* kind :
        { "SaleEntryItem", "PurchaseEntryItem", "ChallanEntryItem", "MergeItems", "ItemIssueMachineItem",
            "ItemReturnMachineItem", "ItemDeptWiseOpBalItem", "ItemDeptWiseOpBalReportItem",
            "GreyToJobworkItemName", "FnshFromJobworkGridFnshItem", "ClothTdgOpLotsWMMstItemName" })
        named(kind, "I", "tbl_ItemMaster", itemCaption, contains, byName, &ItemMaster);
    for (const char* kind : { "DygIIFmt1LotInEntryItemName", "LotIssueItemName", "ItemConsumptionItemName" })
        named(kind, "I", "tbl_ItemMaster", itemCaption, contains, cells, &ItemMaster);
    for (const char* kind :
        { "DygIIFmt1ItemStyleMasterItem", "LotReceiveEntryItemName", "DygIIFmt1InvoiceEntryItemName" })
        named(kind, "I", "tbl_ItemMaster", itemCaption, contains, cells, nullptr);
    // Pattern treats None like Prefix: typed text "cot" would become "cot%", not "%cot%".
    named("DygIIFmt1LotInReturnEntryItemName", "I", "tbl_ItemMaster", itemCaption, K::Match::None, cells,
        nullptr);
    // The department-wise opening stock report's editing entry lists the entries: item, serial
    // (the code that goes back) and department; typing filters the item names.
    {
        K k;
        k.Kind = QStringLiteral("ItemDeptWiseOpBalReportOnLine");
        k.Family = QStringLiteral("IDO");
        k.Caption = QString::fromLatin1(itemCaption);
        k.Match_ = contains;
        k.Find = cells;
        // The left joins keep an entry whose item or department is no longer in its master; its
        // name is then null. Such an entry shows in the full list but drops out once a filter is
        // applied, because null LIKE anything is not true. Both masters have a Name column, so
        // every use of it must carry its table alias.
        const QString columns = QStringLiteral("SELECT i.Name AS ItemName, m.SrNo AS SrNo, d.Name AS "
                                               "DeptName FROM tbl_ItemDeptWiseOpBalMan AS m "
                                               "LEFT JOIN tbl_ItemMaster AS i ON i.Code = m.ItemCode "
                                               "LEFT JOIN tbl_DeptMaster AS d ON d.Code = m.DeptCode");
        // One item can have several entries, for different departments, so the serial settles the
        // order among equal names.
        k.ListSql = columns + QStringLiteral(" ORDER BY i.Name, m.SrNo");
        k.FilterSql
            = columns + QStringLiteral(" WHERE i.Name LIKE :filter ESCAPE '\\' ORDER BY i.Name, m.SrNo");
        k.WidthsTwips = { 3600, 900, 3000 };
        k.Titles = { QStringLiteral("Item Name"), QStringLiteral("Sr No"), QStringLiteral("Department") };
        add(k);
    }

    const char* employeeCaption = "Select Employee Name.....";
    // Makes one employee kind. Match_ is left at the default of LookupKindDef.
    auto employee = [&](const char* kind, const Master* master) {
        K k;
        k.Kind = QString::fromLatin1(kind);
        k.Family = QStringLiteral("E");
        k.Caption = QString::fromLatin1(employeeCaption);
        k.Find = cells;
        // Only employees without a leaving date are listed. The filter below repeats the
        // condition; without it, typing would bring back those who have left. SalaryPerDay comes
        // along in the row for a handler that needs it.
        k.ListSql = QStringLiteral("SELECT Name, Code, SalaryPerDay FROM tbl_LoomsEmployeeMaster WHERE "
                                   "LeavingDate IS NULL ORDER BY Name");
        k.FilterSql
            = QStringLiteral("SELECT Name, Code, SalaryPerDay FROM tbl_LoomsEmployeeMaster "
                             "WHERE Name LIKE :filter ESCAPE '\\' AND LeavingDate IS NULL ORDER BY Name");
        k.WidthsTwips = { 5400 };
        if (master)
            WithMaster(k, *master);
        add(k);
    };
    employee("LoomsEmployeeMaster", nullptr);
    for (const char* kind : { "AttendanceEntryEmployeeNameNew", "AttendanceEntryEmployeeName",
             "EfficiancyEntryEmployeeName", "EmployeeUparEntryEmployeeName" })
        employee(kind, &EmployeeMaster);
    named("EmployeeTypeMaster", "ET", "tbl_EmployeeTypeMaster", employeeCaption, prefix, cells, nullptr);
    named("EmployeeMasterEmpTypeName", "ET", "tbl_EmployeeTypeMaster", employeeCaption, prefix, cells,
        &EmployeeTypeMaster);

    // Makes one firm kind. FirmCode is selected besides Code and stands third, so that Code keeps
    // the second place it has in the other name lists.
    auto firm = [&](const char* kind, const Master* master) {
        K k;
        k.Kind = QString::fromLatin1(kind);
        k.Family = QStringLiteral("F");
        k.Caption = QStringLiteral("Select Firm Name.....");
        k.Find = cells;
        k.ListSql = QStringLiteral("SELECT Name, Code, FirmCode FROM tbl_FirmMaster ORDER BY Name");
        k.FilterSql = QStringLiteral("SELECT Name, Code, FirmCode FROM tbl_FirmMaster WHERE Name LIKE "
                                     ":filter ESCAPE '\\' ORDER BY Name");
        k.WidthsTwips = { 5400 };
        if (master)
            WithMaster(k, *master);
        add(k);
    };
    firm("DygIIFmt1InvoiceEntryFirm", &FirmMaster);
    firm("LotReceiveEntryFirm", &FirmMaster);
    // The firm master's own search has no list of its own: the firms.
    firm("LoomsFirmMaster", nullptr);

    // The department master's own search.
    named("DeptMaster", "D", "tbl_DeptMaster", "", prefix, cells, nullptr);
    named("ItemDeptWiseOpBalDept", "D", "tbl_DeptMaster", "", prefix, cells, nullptr);
    named("ItemDeptWiseOpBalReportDept", "D", "tbl_DeptMaster", "", prefix, cells, nullptr);
    named("InvDocTypeMaster", "DT", "tbl_InvoiceDocumentTypeMaster", "", prefix, cells, nullptr);
    named("InvDocTypePurEntry", "DT", "tbl_InvoiceDocumentTypeMaster", "", prefix, cells, &DocTypeMaster);
    named("InvSupplierTypeMaster", "ST", "tbl_InvoiceSupplierTypeMaster", "", prefix, cells, nullptr);
    named("AccountMasterInvSupplierType", "ST", "tbl_InvoiceSupplierTypeMaster", "", prefix, cells,
        &SupplierTypeMaster);

    // Job types: the list is the filter with an empty text.
    for (const char* kind : { "DygIIFmt1StyleMaster", "DygIIFmt1ItemStyleMasterStyle",
             "DygIIFmt1InvoiceEntryStyleName", "LotReceiveEntryStyleName", "SenToJobworkJobworkJobType" }) {
        K k;
        k.Kind = QString::fromLatin1(kind);
        k.Family = QStringLiteral("J");
        k.Find = cells;
        k.FilterSql = QStringLiteral("SELECT Name, Code, JobRate, EmployeeRate FROM tbl_DygIIFmt1StyleMaster "
                                     "WHERE Name LIKE :filter ESCAPE '\\' ORDER BY Name");
        // The list query therefore holds :filter too, and whoever runs it must bind a value. For
        // empty text Pattern gives "%", which lets through every row with a name; left unbound it
        // would be null and match nothing.
        k.ListSql = k.FilterSql;
        k.WidthsTwips = { 5400 };
        // The job type form's own search does not name itself as the place to add a new type; the
        // four entry windows do.
        if (std::string_view(kind) != "DygIIFmt1StyleMaster")
            WithMaster(k, StyleMaster);
        add(k);
    }

    // Lots with a balance: one query for list and filter.
    auto lot = [&](const char* kind, const QString& sql, const char* partyForm) {
        // Makes one lot kind. The same text serves as list and filter, so :filter must be bound
        // even when nothing is typed.
        K k;
        k.Kind = QString::fromLatin1(kind);
        k.Family = QStringLiteral("L");
        k.Layout_ = K::Layout::Lot;
        k.Find = cells;
        k.ListSql = sql;
        k.FilterSql = sql;
        // Passed exactly for the queries that hold :party: it names the form and the box the
        // party's code is read from. A new lot query with :party needs a form here, and one
        // without it passes null.
        if (partyForm) {
            k.PartyForm = QString::fromLatin1(partyForm);
            k.PartyBox = QStringLiteral("txtPartyCode");
        }
        // Nine widths for the nine columns both lot queries select, in the same order. ItemCode,
        // Rate and P get 0: they take no room, but the line that receives the lot can still use
        // them.
        k.WidthsTwips = { 1000, 0, 1500, 1000, 1000, 0, 0, 1000, 1000 };
        // Keyed by column name, not position, so one table serves both queries: InPics is the name
        // in LotColumns, IssuePics the name in the lot receipt's query. Renaming an alias in the
        // SQL means renaming it here.
        k.Figures = { { QStringLiteral("InPics"), 2 }, { QStringLiteral("IssuePics"), 2 },
            { QStringLiteral("Rate"), 2 }, { QStringLiteral("P"), 0 }, { QStringLiteral("BalPics"), 0 } };
        add(k);
    };
    lot("DygIIFmt1InvoiceEntryLotNo",
        LotColumns + QStringLiteral("qry_DygIIFmt1BalLotWisePaltiWiseSummary WHERE PartyCode = :party AND")
            + LotPending,
        "frmDygIIFmt1InvoiceEntry");
    lot("LotIssueJbwkLotNo",
        LotColumns + QStringLiteral("qry_DygIIFmt1BalLotWisePaltiWiseSummary WHERE") + LotPending, nullptr);
    // The lot receipt lists what went to the processor, with the design number; typed
    // into, the same columns, so that the issued pieces go on into the line whichever list gave
    // the round.
    lot("LotReceiveEntryLotNo",
        QStringLiteral(
            "SELECT LotNo, ItemCode, ItemName, DesignNo, InMtrs AS IssuePics, Rate, LotPaltiNo AS P, "
            "coalesce(BalTotLotWisePaltiWiseGreyMtrs, InMtrs) AS BalPics, ChallanNo "
            "FROM qry_LotIssueReceiveBalLotWisePaltiWiseSummary WHERE PartyCode = :party AND")
            + LotPending,
        "frmLotReceiveEntry");

    {
        K k;
        k.Kind = QStringLiteral("FnshFromJobworkJobworkLotNo");
        k.Family = QStringLiteral("W");
        k.Layout_ = K::Layout::JobworkLot;
        k.Gate = K::NewGate::Always;
        k.Find = cells;
        // Reads a prepared table instead of working out balances itself, so the list is only as
        // fresh as that table's last filling. BalGreyMts is renamed BalPics to match the name used
        // for the balance in the other lot lists and in Figures below.
        const QString columns
            = QStringLiteral("SELECT JobworkLotNo, Itemcode, Grey AS ItemName, BalGreyMts AS BalPics, Rate "
                             "FROM tbl_TempTotSentLotToJobworkWithBalGreyMtrs");
        k.ListSql = columns + QStringLiteral(" ORDER BY JobworkLotNo");
        k.FilterSql
            = columns + QStringLiteral(" WHERE JobworkLotNo LIKE :filter ESCAPE '\\' ORDER BY JobworkLotNo");
        k.WidthsTwips = { 2100, 0, 2100, 1100, 1100 };
        k.Figures = { { QStringLiteral("BalPics"), 0 } };
        add(k);
    }
    {
        K k;
        k.Kind = QStringLiteral("PrgCardMasterSearch");
        k.Family = QStringLiteral("P");
        k.Caption = QStringLiteral("Select Program No.....");
        k.Match_ = contains;
        k.Gate = K::NewGate::Always;
        k.Find = cells;
        k.CodeColumn = 0; // the program number itself goes back (into the tag)
        k.ListSql = QStringLiteral("SELECT DesignNo FROM tbl_ProgramCardMaster ORDER BY DesignNo");
        k.FilterSql = QStringLiteral("SELECT DesignNo FROM tbl_ProgramCardMaster WHERE DesignNo LIKE :filter "
                                     "ESCAPE '\\' ORDER BY DesignNo");
        k.WidthsTwips = { 5400 };
        // add takes its argument by value, so k is still whole after this and serves as the start
        // of the next kind. Family, Match_, Gate and Find carry over to it; a change to one of
        // them above changes both kinds.
        add(k);
        k.Kind = QStringLiteral("DesignCardProgramNo");
        k.Caption.clear();
        k.CodeColumn = 1;
        k.Layout_ = K::Layout::Wide;
        // The list and the filter both carry the picture's file name, as the design card needs.
        k.ListSql = QStringLiteral(
            "SELECT DesignNo AS ProgramNo, Stitches, Cut, Niddle, BottomPaper, BobinEnd, Fabrics, ImagePath "
            "FROM tbl_ProgramCardMaster ORDER BY DesignNo");
        // Selects the same columns as the list, in the same order, because one set of widths
        // serves both. The condition uses DesignNo, the stored column, though it is shown as
        // ProgramNo.
        k.FilterSql = QStringLiteral(
            "SELECT DesignNo AS ProgramNo, Stitches, Cut, Niddle, BottomPaper, BobinEnd, Fabrics, ImagePath "
            "FROM tbl_ProgramCardMaster WHERE DesignNo LIKE :filter ESCAPE '\\' ORDER BY DesignNo");
        // Eight widths for eight columns; the last, ImagePath, is 0, so the file name travels with
        // the row without being shown.
        k.WidthsTwips = { 1100, 1100, 700, 3200, 1500, 1000, 1900, 0 };
        add(k);
    }

    // Companies, from the company list.
    for (const char* kind : { "CompanyMaster", "CallOpeningBalFromLastYearCompanyName", "Companysetting",
             "LotOutCompanyName", "LotReceiveOutCompanyName" }) {
        K k;
        k.Kind = QString::fromLatin1(kind);
        k.Family = QStringLiteral("C");
        // Only these two captions end in dots; the other three kinds use the same words without
        // them.
        const bool dotted = k.Kind == QStringLiteral("CompanyMaster")
            || k.Kind == QStringLiteral("CallOpeningBalFromLastYearCompanyName");
        k.Caption
            = dotted ? QStringLiteral("Select Company Name.....") : QStringLiteral("Select Company Name");
        k.Layout_ = K::Layout::Company;
        k.Gate = K::NewGate::Always;
        k.Source_ = K::Source::CompanyList;
        k.Find = K::Finding::Company;
        // Picking last year's company sorts by name alone, while the other company lists put the
        // latest starting date first. The filter is shared, so once something is typed this kind
        // also runs latest first.
        k.ListSql = k.Kind == QStringLiteral("CallOpeningBalFromLastYearCompanyName")
            ? CompanyColumns + QStringLiteral(" WHERE ") + CompanyListRows::ShownRows
                + QStringLiteral(" ORDER BY CompanyName")
            : CompanyList;
        k.FilterSql = CompanyFilter;
        // The settings a user most often wants are the open company's; typing finds another.
        if (k.Kind == QStringLiteral("Companysetting"))
            k.StartsOn = K::Start::OpenCompany;
        // Wide enough for the whole dates: one firm's two years must be told apart.
        k.WidthsTwips = { 4400, 3300, 1450, 1450 };
        k.Titles = { QStringLiteral("Company Name"), QStringLiteral("Folder Name"),
            QStringLiteral("From Date"), QStringLiteral("To Date") };
        add(k);
    }

    // Kinds no written list gives a match to.
    for (K& k : kinds) {
        // Maps a kind to the column its names are matched on, written as its FilterSql must spell
        // it: plain Name for the single-table lists, i.Name for the joined one, where a bare Name
        // would be ambiguous. Being static, the map is built once and not again for each kind in
        // the loop.
        static const std::map<QString, QString> startFirst {
            { QStringLiteral("ClothTdgOpLotsWMMstMillName"), QStringLiteral("Name") },
            { QStringLiteral("ClothTdgOpLotsWMMstWeaverName"), QStringLiteral("Name") },
            { QStringLiteral("ClothTdgOpLotsWMMstItemName"), QStringLiteral("Name") },
            { QStringLiteral("FnshFromJobworkGridFnshItem"), QStringLiteral("Name") },
            { QStringLiteral("LoomsFirmMaster"), QStringLiteral("Name") },
            { QStringLiteral("DeptMaster"), QStringLiteral("Name") },
            { QStringLiteral("MergeGroups"), QStringLiteral("Name") },
            { QStringLiteral("MergeSalePurchaseTax"), QStringLiteral("Name") },
            { QStringLiteral("NarrationChallanEntryDescription"), QStringLiteral("Name") },
            { QStringLiteral("NarrationChallanEntryTransporter"), QStringLiteral("Name") },
            { QStringLiteral("ItemDeptWiseOpBalReportOnLine"), QStringLiteral("i.Name") },
        };
        // Overrides the match given when the kind was added: MergeGroups, for one, was added as
        // Prefix and becomes StartFirst here. Only the filter is reordered; the unfiltered list
        // keeps its own order.
        if (const auto it = startFirst.find(k.Kind); it != startFirst.end())
            MatchStartFirst(k, it->second);
    }
    return kinds;
}

} // namespace

// Built on the first call, and C++ guarantees that this happens once even with several threads.
// Build reads the strings at the top of this file, so the first call must not come from another
// file's static initializer, which may run before they exist.
const std::vector<LookupKindDef>& All()
{
    static const std::vector<LookupKindDef> kinds = Build();
    return kinds;
}

// The name must match exactly, including case, unlike the handlers in Lookup, which are kept under
// lower-cased names. An unknown kind gives null. The pointer stays good for the rest of the run,
// as the table it points into is never changed.
const LookupKindDef* Find(const QString& kind)
{
    static const std::map<QString, const LookupKindDef*> index = [] {
        std::map<QString, const LookupKindDef*> m;
        for (const LookupKindDef& k : All())
            m[k.Kind] = &k;
        return m;
    }();
    const auto it = index.find(kind);
    return it == index.end() ? nullptr : it->second;
}

// Makes the value for :filter. "abc" becomes "%abc%" for Contains and StartFirst and "abc%" for
// the rest; empty text gives "%%" or "%", and both match every name that is not null. The typed
// text is escaped before the wildcards are added, so only the added ones act as such, and this
// pairs with the ESCAPE '\' in the queries.
QString Pattern(const QString& typed, LookupKindDef::Match match)
{
    const QString escaped = Database::LikeEscaped(typed);
    const bool anywhere
        = match == LookupKindDef::Match::Contains || match == LookupKindDef::Match::StartFirst;
    return anywhere ? QString(u'%' + escaped + u'%') : QString(escaped + u'%');
}

// Makes a kind match anywhere in the name but list first the names that start with the text. Call
// it once for a kind, as a second call would insert the sort term again. The filter then has a
// second parameter, :start, to be bound to the text with a wildcard only at its end. Without an
// ORDER BY the SQL stays as it was and has no :start, though Match_ is already set.
void MatchStartFirst(LookupKindDef& kind, const QString& column)
{
    kind.Match_ = LookupKindDef::Match::StartFirst;
    const QString order = QStringLiteral(" ORDER BY ");
    // Searches from the end, so that an ORDER BY inside a subquery is not taken for the query's
    // own.
    const qsizetype at = kind.FilterSql.lastIndexOf(order);
    if (at < 0)
        return;
    // Goes in just before the existing sort terms, which then order the rows within each part:
    // ORDER BY Name becomes ORDER BY Name LIKE :start ESCAPE '\' DESC, Name. LIKE yields 1 or 0,
    // so for "co" the name "Cotton" (1) comes before "Blue Cord" (0), although B sorts before C.
    kind.FilterSql.insert(at + order.size(), column + QStringLiteral(" LIKE :start ESCAPE '\\' DESC, "));
}

} // namespace LookupKinds
