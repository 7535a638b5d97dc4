/*
 * Declares which database columns hold a master's code or a document's serial number, and turns
 * those declarations into delete checks, clean-up and renumbering. The constant lists are built
 * once into what Masters() and Documents() return, and the other functions read those. For a
 * master, DeleteGuards() hands on the columns that forbid its deletion. For a document,
 * DocumentsOf() finds the declarations by table and type, Naming() builds the row filter, and
 * DeleteRefusals(), Release() or Move() runs at most one statement per column. Release() asks
 * DeleteRefusals() first, so a refused document loses no rows.
 */
#include "db/References.h"

#include <QHash>

namespace References {
namespace {

// The kind of document or master each table's rows belong to, as every master window's refusal
// names it ("Exists In Opening Lots With Mill Master...").
const std::pair<const char*, const char*> HolderNames[] = {
    { "tbl_AccItemRateMaster", "Party-Wise Item Rates" },
    { "tbl_AccountMaster", "Account Master" },
    { "tbl_AttendanceTrn", "Attendance Entry" },
    { "tbl_CashBankEntryTrn", "Cash / Bank Entry" },
    { "tbl_ChallanMan", "Purchase Challan Entry" },
    { "tbl_ChallanTrn", "Purchase Challan Entry" },
    { "tbl_ClothTdgOpLotWMMstMan", "Opening Lots With Mill Master" },
    { "tbl_DesignCardTrn", "Design Card" },
    { "tbl_DygIIFmt1InvoiceMan", "Invoice Entry" },
    { "tbl_DygIIFmt1InvoiceTrn", "Invoice Entry" },
    { "tbl_DygIIFmt1ItemStyleMaster", "Item - Style Master" },
    { "tbl_DygIIFmt1LotRegInMan", "Lot Register (In-Coming) Entry" },
    { "tbl_DygIIFmt1LotRegInTrn", "Lot Register (In-Coming) Entry" },
    { "tbl_DygIIFmt1LotRegInReturnMan", "Lot Register (In) Return Entry" },
    { "tbl_DygIIFmt1LotRegInReturnTrn", "Lot Register (In) Return Entry" },
    { "tbl_EmployeeUparEntry", "Employee Upar Entry" },
    { "tbl_FnshFromJobworkMan", "Jobwork Received Entry" },
    { "tbl_FnshFromJobworkTrn", "Jobwork Received Entry" },
    { "tbl_GroupMaster", "Group Master" },
    { "tbl_ItemConsumptionTrn", "Item Consumption Entry" },
    { "tbl_ItemDeptWiseOpBalMan", "Item Department-Wise Opening Balance" },
    { "tbl_ItemIssueMachine", "Item Issue to Machine" },
    { "tbl_ItemMaster", "Item Master" },
    { "tbl_ItemReturnMachine", "Item Return from Machine" },
    { "tbl_JournalMan", "Journal Entry" },
    { "tbl_JournalTrn", "Journal Entry" },
    { "tbl_LoomsEmployeeMaster", "Employee Master" },
    { "tbl_LotIssueMan", "Lot Issue Entry" },
    { "tbl_LotIssueTrn", "Lot Issue Entry" },
    { "tbl_LotReceiveMan", "Lot Receive Entry" },
    { "tbl_LotReceiveTrn", "Lot Receive Entry" },
    { "tbl_OpSalPurBillWisePendingMan", "Opening Bill Wise Pending Entry" },
    { "tbl_OpSalPurBillWisePendingTrn", "Opening Bill Wise Pending Entry" },
    { "tbl_OutStandingRecPay", "Cash / Bank Entry" },
    { "tbl_PurMan", "Purchase Entry" },
    { "tbl_PurTrn", "Purchase Entry" },
    { "tbl_SalMan", "Sale Entry" },
    { "tbl_SalTrn", "Sale Entry" },
    { "tbl_SentToJobworkMan", "Send To Jobwork Entry" },
    { "tbl_SentToJobworkTrn", "Send To Jobwork Entry" },
    { "tbl_TrnMan", "Ledger" },
    { "tbl_WorkerEfficiancyEntry", "Worker Efficiancy Entry" },
    // Tables of the looms and older job work that no window of this program maintains; a company
    // brought over from before may hold rows in them.
    { "tbl_GreySentToJobworkMan", "Grey Sent To Jobwork" },
    { "tbl_IMSDeptTranTrn", "Department Transfer" },
    { "tbl_JobWorkPartyItemOpStkMst", "Job Work Party Opening Stock" },
    { "tbl_JobWorkRecdMan", "Job Work Received" },
    { "tbl_JobWorkRecdTrn", "Job Work Received" },
    { "tbl_JobWorkSentMan", "Job Work Sent" },
    { "tbl_JobWorkSentTrn", "Job Work Sent" },
    { "tbl_LaserJobWorkInMan", "Laser Job Work In" },
    { "tbl_LoomsBeamDespChlMan", "Looms Beam Despatch Challan" },
    { "tbl_LoomsBeamDespChlTrn", "Looms Beam Despatch Challan" },
    { "tbl_LoomsBeamEntry", "Looms Beam Entry" },
    { "tbl_LoomsChallanMan", "Looms Challan" },
    { "tbl_LoomsChallanTrn", "Looms Challan" },
    { "tbl_LoomsChallanWithOutStkMan", "Looms Challan Without Stock" },
    { "tbl_LoomsChallanWithOutStkTrn", "Looms Challan Without Stock" },
    { "tbl_LoomsJbwkBeamIssueMan", "Looms Job Work Beam Issue" },
    { "tbl_LoomsJbwkBeamIssueTrn", "Looms Job Work Beam Issue" },
    { "tbl_LoomsJbwkBeamRecdMan", "Looms Job Work Beam Received" },
    { "tbl_LoomsJbwkBeamRecdTrn", "Looms Job Work Beam Received" },
    { "tbl_LoomsJbwkButtaCutIssueMan", "Looms Job Work Butta Cut Issue" },
    { "tbl_LoomsJbwkButtaCutRecdMan", "Looms Job Work Butta Cut Received" },
    { "tbl_LoomsJbwkEmptyMaterialIssueEntry", "Looms Job Work Empty Material Issue" },
    { "tbl_LoomsJbwkEmptyMaterialRecdEntry", "Looms Job Work Empty Material Received" },
    { "tbl_LoomsJbwkLoomsMaster", "Looms Job Work Looms Master" },
    { "tbl_LoomsJbwkPartyLotWiseOpStkMan", "Looms Job Work Party Opening Stock" },
    { "tbl_LoomsJbwkPartyLotWiseOpStkTrn", "Looms Job Work Party Opening Stock" },
    { "tbl_LoomsJbwkRollsIssueEntry", "Looms Job Work Rolls Issue" },
    { "tbl_LoomsJbwkTakaRecdMan", "Looms Job Work Taka Received" },
    { "tbl_LoomsJbwkTwistedYarnRecdEntry", "Looms Job Work Twisted Yarn Received" },
    { "tbl_LoomsJbwkYarnIssueMan", "Looms Job Work Yarn Issue" },
    { "tbl_LoomsJbwkYarnIssueTrn", "Looms Job Work Yarn Issue" },
    { "tbl_LoomsProductionMan", "Looms Production" },
    { "tbl_LoomsRollsDespChlEntry", "Looms Rolls Despatch Challan" },
    { "tbl_LoomsTakaOpBal", "Looms Taka Opening Balance" },
    { "tbl_LoomsTakaReturnMan", "Looms Taka Return" },
    { "tbl_LoomsTakaReturnTrn", "Looms Taka Return" },
    { "tbl_LoomsYarnConMan", "Looms Yarn Consumption" },
    { "tbl_LoomsYarnConTrn", "Looms Yarn Consumption" },
    { "tbl_LoomsYarnDespChlMan", "Looms Yarn Despatch Challan" },
    { "tbl_LoomsYarnOpStkCartonWise", "Looms Yarn Opening Stock" },
    { "tbl_OpLotWMMstMan", "Opening Lots With Jobwork" },
};

// Finds the user's name for a table by exact, case-sensitive match: "tbl_SalMan" gives "Sale
// Entry". A table without a row in HolderNames gives an empty string and its refusal would read
// "Exists In ...", so a table added to the lists below needs a row there too.
QString HolderOf(const char* table)
{
    // The hash is filled on the first call and kept for the run, so later lookups do not walk the
    // array again.
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> h;
        // A table entered twice would keep the later name, because insert() replaces the value of
        // a key that is already there.
        for (const auto& [t, name] : HolderNames)
            h.insert(QString::fromLatin1(t), QString::fromLatin1(name));
        return h;
    }();
    return names.value(QString::fromLatin1(table));
}

// A column of the lists below: its table and name, then why it guards no delete (nullptr: it
// does) and the rows that count (nullptr: all).
struct Held {
    const char* Table;
    const char* Name;
    const char* NotGuarded = nullptr;
    const char* Condition = nullptr;
};

// A placeholder row goes with its master; every other row holds the code.
const char* const NotPlaceholder = "Type IS NOT 'ZZZ'";

// One account can stand in several columns of a table, as party, agent, book or tax account, and
// each is its own entry because a row may name the account in just one of them. The two ledger
// columns leave out placeholder rows; IS NOT in that condition still counts a row whose Type is
// null, which a plain <> would drop.
const Held AccountColumns[] = {
    { "tbl_SentToJobworkMan", "JobworkCode" },
    { "tbl_FnshFromJobworkMan", "JobworkCode" },
    { "tbl_TrnMan", "AccCode", nullptr, NotPlaceholder },
    { "tbl_TrnMan", "RefAccCode", nullptr, NotPlaceholder },
    { "tbl_AccItemRateMaster", "AccCode" },
    { "tbl_SalMan", "AgentCode" },
    { "tbl_PurMan", "AgentCode" },
    { "tbl_PurMan", "ExciseSEDCode" },
    { "tbl_PurMan", "ExciseAEDCode" },
    { "tbl_PurMan", "ExciseNCCDCode" },
    { "tbl_SalMan", "ExciseSEDCode" },
    { "tbl_SalMan", "ExciseAEDCode" },
    { "tbl_SalMan", "ExciseNCCDCode" },
    { "tbl_OpSalPurBillWisePendingMan", "PartyCode" },
    { "tbl_OpSalPurBillWisePendingTrn", "AgentCode" },
    { "tbl_SalMan", "PartyExcCode" },
    { "tbl_ItemConsumptionTrn", "PartyCode" },
    { "tbl_DygIIFmt1InvoiceMan", "PartyCode" },
    { "tbl_DygIIFmt1LotRegInMan", "PartyCode" },
    { "tbl_LotIssueMan", "PartyCode" },
    { "tbl_LotReceiveMan", "PartyCode" },
    // A bill or voucher keeps its party, book, tax and TDS accounts even where it posts no ledger
    // row for them (a zero amount, a tax account carried from the last bill).
    { "tbl_SalMan", "AccCode" },
    { "tbl_SalMan", "BookCode" },
    { "tbl_SalMan", "STCode" },
    { "tbl_SalMan", "TDSCode" },
    { "tbl_SalMan", "ExcCode" },
    { "tbl_PurMan", "AccCode" },
    { "tbl_PurMan", "BookCode" },
    { "tbl_PurMan", "STCode" },
    { "tbl_PurMan", "ASTCode" },
    { "tbl_PurMan", "TDSCode" },
    { "tbl_PurMan", "ExcCode" },
    { "tbl_ChallanMan", "AccCode" },
    { "tbl_ChallanMan", "AgentCode" },
    { "tbl_ChallanMan", "STCode" },
    { "tbl_ChallanMan", "ASTCode" },
    { "tbl_JournalMan", "MainCode" },
    { "tbl_JournalTrn", "AccCode" },
    { "tbl_CashBankEntryTrn", "AccCode" },
    { "tbl_OutStandingRecPay", "PartyCode" },
    { "tbl_DygIIFmt1LotRegInReturnMan", "PartyCode" },
    // The book a job work bill is to be charged to, and the mill and weaver of an opening lot.
    { "tbl_FnshFromJobworkMan", "BookCode" },
    { "tbl_ClothTdgOpLotWMMstMan", "MillCode" },
    { "tbl_ClothTdgOpLotWMMstMan", "WeaverCode" },
    { "tbl_ItemMaster", "MfgCode" },
    { "tbl_OpLotWMMstMan", "JobworkCode" },
    { "tbl_OpLotWMMstMan", "WeaverCode" },
    { "tbl_GreySentToJobworkMan", "JobworkCode" },
    { "tbl_GreySentToJobworkMan", "WeaverCode" },
    { "tbl_JobWorkPartyItemOpStkMst", "AccCode" },
    { "tbl_JobWorkRecdMan", "AccCode" },
    { "tbl_JobWorkSentMan", "AccCode" },
    { "tbl_LaserJobWorkInMan", "PartyCode" },
    { "tbl_LoomsChallanMan", "PartyCode" },
    { "tbl_LoomsChallanMan", "BrokerCode" },
    { "tbl_LoomsTakaReturnMan", "PartyCode" },
    { "tbl_LoomsBeamEntry", "PartyCode" },
    { "tbl_LoomsChallanWithOutStkMan", "PartyCode" },
    { "tbl_LoomsChallanWithOutStkMan", "BrokerCode" },
    { "tbl_LoomsJbwkBeamIssueMan", "PartyCode" },
    { "tbl_LoomsJbwkRollsIssueEntry", "PartyCode" },
    { "tbl_LoomsJbwkLoomsMaster", "PartyCode" },
    { "tbl_LoomsJbwkTakaRecdMan", "PartyCode" },
    { "tbl_LoomsJbwkYarnIssueMan", "PartyCode" },
    { "tbl_LoomsJbwkTwistedYarnRecdEntry", "PartyCode" },
    { "tbl_LoomsJbwkEmptyMaterialIssueEntry", "PartyCode" },
    { "tbl_LoomsJbwkEmptyMaterialRecdEntry", "PartyCode" },
    { "tbl_LoomsJbwkBeamRecdMan", "PartyCode" },
    { "tbl_LoomsJbwkButtaCutIssueMan", "PartyCode" },
    { "tbl_LoomsJbwkButtaCutRecdMan", "PartyCode" },
    { "tbl_LoomsJbwkPartyLotWiseOpStkMan", "PartyCode" },
    { "tbl_LoomsYarnDespChlMan", "PartyCode" },
    { "tbl_LoomsBeamDespChlMan", "PartyCode" },
    { "tbl_LoomsRollsDespChlEntry", "PartyCode" },
};

// Sale and purchase lines of type ZZZ do not hold an item, so the first two entries carry the
// placeholder condition. Where a table keeps yarn and grey items in separate columns, as
// tbl_LoomsBeamEntry does, both are listed, since either one alone must keep the item from being
// deleted.
const Held ItemColumns[] = {
    { "tbl_SalTrn", "ItemCode", nullptr, NotPlaceholder },
    { "tbl_PurTrn", "ItemCode", nullptr, NotPlaceholder },
    { "tbl_AccItemRateMaster", "ItemCode" },
    { "tbl_SentToJobworkTrn", "ItemCode" },
    { "tbl_ChallanTrn", "ItemCode" },
    { "tbl_FnshFromJobworkTrn", "FnshItemCode" },
    { "tbl_DygIIFmt1LotRegInTrn", "ItemCode" },
    { "tbl_ItemConsumptionTrn", "ItemCode" },
    { "tbl_LotIssueTrn", "ItemCode" },
    { "tbl_LotReceiveTrn", "ItemCode" },
    { "tbl_DygIIFmt1InvoiceTrn", "ItemCode" },
    { "tbl_DygIIFmt1LotRegInReturnTrn", "ItemCode" },
    { "tbl_DygIIFmt1ItemStyleMaster", "ItemCode" },
    { "tbl_ItemIssueMachine", "ItemCode" },
    { "tbl_ItemReturnMachine", "ItemCode" },
    { "tbl_ItemDeptWiseOpBalMan", "ItemCode" },
    { "tbl_SentToJobworkMan", "ItemCode" },
    { "tbl_ClothTdgOpLotWMMstMan", "ItemCode" },
    { "tbl_OpLotWMMstMan", "ItemCode" },
    { "tbl_GreySentToJobworkMan", "ItemCode" },
    { "tbl_JobWorkPartyItemOpStkMst", "ItemCode" },
    { "tbl_JobWorkRecdTrn", "ItemCode" },
    { "tbl_JobWorkSentTrn", "ItemCode" },
    { "tbl_IMSDeptTranTrn", "ItemCode" },
    { "tbl_LoomsBeamEntry", "ItemCodeForYarn" },
    { "tbl_LoomsBeamEntry", "ItemCodeForGrey" },
    { "tbl_LoomsChallanTrn", "ItemCode" },
    { "tbl_LoomsTakaOpBal", "ItemCode" },
    { "tbl_LoomsTakaReturnTrn", "ItemCode" },
    { "tbl_LoomsYarnOpStkCartonWise", "ItemCode" },
    { "tbl_LoomsYarnConMan", "ItemCodeForGrey" },
    { "tbl_LoomsYarnConTrn", "ItemCodeForYarn" },
    { "tbl_LoomsProductionMan", "ItemCode" },
    { "tbl_LoomsChallanWithOutStkTrn", "ItemCode" },
    { "tbl_LoomsJbwkRollsIssueEntry", "ItemCodeForYarn" },
    { "tbl_LoomsJbwkTakaRecdMan", "ItemCode" },
    { "tbl_LoomsJbwkYarnIssueTrn", "ItemCodeForYarn" },
    { "tbl_LoomsJbwkTwistedYarnRecdEntry", "ItemCodeForYarn" },
    { "tbl_LoomsJbwkBeamRecdTrn", "ItemCodeForYarn" },
    { "tbl_LoomsJbwkPartyLotWiseOpStkTrn", "ItemCodeForYarn" },
    { "tbl_LoomsRollsDespChlEntry", "ItemCodeForYarn" },
};

// Masters hold each other in a chain: an item holds its item group, an account its group, and a
// group its main group and category. A table can therefore be a holder here and a master of its
// own in Masters().
const Held ItemGroupColumns[] = { { "tbl_ItemMaster", "ItemGroupCode" } };
const Held GroupColumns[] = { { "tbl_AccountMaster", "GrpCode" } };
const Held MainGroupColumns[] = { { "tbl_GroupMaster", "MainGroupCode" } };
// The column is named Category, without the "Code" ending of its neighbours, yet it is declared as
// holding the code of a tbl_GroupCategory row.
const Held GroupCategoryColumns[] = { { "tbl_GroupMaster", "Category" } };
// A tax type is held by the account set up with it and also by the bills themselves, so changing
// the account to another type does not free the old one while a bill still names it.
const Held TaxTypeColumns[] = {
    { "tbl_AccountMaster", "SalePurchaseTaxCode" },
    { "tbl_SalMan", "SalePurchaseTaxTypeCode" },
    { "tbl_PurMan", "SalePurchaseTaxTypeCode" },
};
const Held DocumentTypeColumns[] = { { "tbl_PurMan", "InvDocumentTypeCode" } };
const Held SupplierTypeColumns[] = { { "tbl_AccountMaster", "InvSupplierTypeCode" } };
const Held DepartmentColumns[] = { { "tbl_ItemDeptWiseOpBalMan", "DeptCode" } };
const Held EmployeeTypeColumns[] = { { "tbl_LoomsEmployeeMaster", "EmployeeTypeCode" } };
// Only the daily entries hold an employee. The employee's own table appears one list above, as the
// holder of the employee type.
const Held EmployeeColumns[] = {
    { "tbl_AttendanceTrn", "EmployeeCode" },
    { "tbl_EmployeeUparEntry", "EmployeeCode" },
    { "tbl_WorkerEfficiancyEntry", "EmployeeCode" },
};
// The same code goes by two column names, StyleCode in three of these tables and JobTypeCode in
// tbl_SentToJobworkTrn, so a search for one name alone misses a holder.
const Held JobTypeColumns[] = {
    { "tbl_DygIIFmt1ItemStyleMaster", "StyleCode" },
    { "tbl_DygIIFmt1InvoiceTrn", "StyleCode" },
    { "tbl_SentToJobworkTrn", "JobTypeCode" },
    { "tbl_LotReceiveTrn", "StyleCode" },
};
// Firmcode in these two tables holds the Code of a firm. The column of the same name in
// tbl_FirmMaster itself is something else and is listed in NotMasterCodes().
const Held FirmColumns[] = {
    { "tbl_DygIIFmt1InvoiceMan", "Firmcode" },
    { "tbl_LotReceiveMan", "Firmcode" },
};
// A design card takes the program's figures when the program is chosen and keeps them; program
// numbers are typed, never drawn, so a card deleted leaves its number to no other card.
const Held ProgramColumns[] = { { "tbl_DesignCardTrn", "DesignNo", "copied" } };
// Beam numbers are typed and kept by no master; only their change rewrites them.
const Held BeamColumns[] = {
    { "tbl_LoomsBeamEntry", "BeamNo", "typed" },
    { "tbl_LoomsProductionMan", "BeamNo", "typed" },
    { "tbl_LoomsProductionMan", "BeamNoOfPosition2", "typed" },
    { "tbl_LoomsProductionMan", "BeamNoOfPosition3", "typed" },
    { "tbl_LoomsProductionMan", "BeamNoOfPosition4", "typed" },
    { "tbl_LoomsProductionMan", "BeamNoOfPosition5", "typed" },
    { "tbl_LoomsProductionMan", "BeamNoOfPosition6", "typed" },
    { "tbl_LoomsProductionMan", "BeamNoOfPosition7", "typed" },
    { "tbl_LoomsProductionMan", "BeamNoOfPosition8", "typed" },
    { "tbl_LoomsProductionMan", "BeamNoOfPosition9", "typed" },
    { "tbl_LoomsJbwkBeamIssueTrn", "BeamNo", "typed" },
    { "tbl_LoomsBeamDespChlTrn", "BeamNo", "typed" },
};

// Takes the array by reference so that its length N is deduced; a list can grow without a count to
// keep in step. The result keeps the order of the list, which is also the order in which
// DeleteGuards() returns its guards.
template <size_t N> std::vector<Column> ColumnsOf(const Held (&held)[N])
{
    std::vector<Column> out;
    // Mind the order of the last two values: Held has the reason before the condition, while
    // Column takes the condition before the reason. Both are strings, so swapping them would
    // compile and put the reason text where SQL is expected. A null pointer becomes an empty
    // string.
    for (const Held& h : held)
        out.push_back({ QString::fromLatin1(h.Table), QString::fromLatin1(h.Name), HolderOf(h.Table),
            h.Condition ? QString::fromLatin1(h.Condition) : QString(),
            h.NotGuarded ? QString::fromLatin1(h.NotGuarded) : QString() });
    return out;
}

// Both Message() methods build their text here, so masters and documents are refused in the same
// words, for example "Exists In Sale Entry...".
QString ExistsIn(const QString& holder)
{
    return QStringLiteral("Exists In ") + holder + QStringLiteral("...");
}

// Declares one column that names a document by serial number. The type comes in one of two ways:
// typeColumn when the row stores the type beside the number, or type when the column can name
// documents of a single type. Naming() looks at typeColumn first, so a fixed type given together
// with it would be ignored.
SerialColumn Named(const char* table, const char* column, const char* typeColumn, const char* type, Fate fate,
    const char* condition = nullptr, QStringList clearedWith = {})
{
    // The values follow the member order of SerialColumn, and most of them are strings, so the
    // compiler would not notice two of them changing places. The holder's name is looked up from
    // the table and is not passed in.
    return { QString::fromLatin1(table), QString::fromLatin1(column),
        typeColumn ? QString::fromLatin1(typeColumn) : QString(),
        type ? QString::fromLatin1(type) : QString(), HolderOf(table), fate,
        condition ? QString::fromLatin1(condition) : QString(), std::move(clearedWith) };
}

// The declared documents of `table` whose types hold `type`.
std::vector<const DocumentDef*> DocumentsOf(const QString& table, const QString& type)
{
    // Points into the list that Documents() keeps for the whole run, so the pointers stay valid
    // after the return. Table and type are matched without regard to case, and blanks around the
    // type are dropped: "tbl_salman" with " sal " finds the sale bill. An undeclared table or type
    // gives an empty list, and the callers then do nothing.
    std::vector<const DocumentDef*> out;
    for (const DocumentDef& d : Documents())
        if (d.Table.compare(table, Qt::CaseInsensitive) == 0
            && d.Types.contains(type.trimmed(), Qt::CaseInsensitive))
            out.push_back(&d);
    return out;
}

// "WHERE <serial> = ? [AND <type column> = ?]" and its values, for the rows of `c` naming the
// document `srNo` of `type`; nullopt when `c` names documents of another type only.
std::optional<std::pair<QString, std::vector<Value>>> Naming(
    const SerialColumn& c, const QString& type, int64_t srNo)
{
    // The condition is the declaration's own text, never typed.
    const QString condition
        = c.Condition.isEmpty() ? QString() : QStringLiteral(" AND (") + c.Condition + u')';
    // A column without a type column names documents of its fixed type only. Deleting bill 12 of
    // type RSL must not touch the dispatch that names sale bill 12 of type SAL, so another type
    // yields nullopt and the caller skips the column.
    if (c.TypeColumn.isEmpty()) {
        if (c.Type.compare(type.trimmed(), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        // For sale bill 12 of type SAL the dispatch column gives WHERE BillSrNo = ? AND
        // (BillFolder IS NULL) with the single value 12. The brackets keep the condition whole, so
        // an OR inside it could not widen the filter.
        return std::pair { QStringLiteral(" WHERE ") + QuotedIdentifier(c.Name) + QStringLiteral(" = ?")
                + condition,
            std::vector<Value> { Value(srNo) } };
    }
    // Here the row's own type decides, so one declaration serves each type of the document: PUR 7
    // and RPR 7 share a number but select different rows. The values stand in the order of the
    // question marks, number first and type second, and the condition adds no mark of its own.
    return std::pair { QStringLiteral(" WHERE ") + QuotedIdentifier(c.Name) + QStringLiteral(" = ? AND ")
            + QuotedIdentifier(c.TypeColumn) + QStringLiteral(" = ?") + condition,
        std::vector<Value> { Value(srNo), Value(type.trimmed()) } };
}

// Prepares the statement and fills its question marks from left to right, without running it; the
// caller chooses Step() for a query or Exec() for a change.
Statement Bound(const Database& db, const QString& sql, const std::vector<Value>& values)
{
    Statement st = db.Prepare(sql);
    // Parameters are numbered from 1 while the vector counts from 0, hence the added one.
    for (size_t i = 0; i < values.size(); ++i)
        st.Bind(int(i) + 1, values[i]);
    return st;
}

} // namespace

// DeleteGuards() copies this text into each guard, so the wording is fixed when the guard is made.
QString Column::Message() const
{
    return ExistsIn(Holder);
}

// Columns of different tables may return the same text, because several tables can share one
// holder name; DeleteRefusals() relies on this to show it once.
QString SerialColumn::Message() const
{
    return ExistsIn(Holder);
}

// Built on the first call and constant afterwards, so references into it, such as those Of()
// returns, stay valid for the run. Each entry gives the kind, the name, the table, the code column
// and the columns that hold the code. A new kind needs an entry here, or Of() answers with the
// first one, Account.
const std::vector<MasterDef>& Masters()
{
    static const std::vector<MasterDef> masters = [] {
        // Most masters are keyed by Code. Program cards and beam numbers are keyed by the number
        // itself, and a beam number has no table at all, which is why its table name is empty.
        const QString code = QStringLiteral("Code");
        return std::vector<MasterDef> {
            { Master::Account, QStringLiteral("Account"), QStringLiteral("tbl_AccountMaster"), code,
                ColumnsOf(AccountColumns) },
            { Master::Item, QStringLiteral("Item"), QStringLiteral("tbl_ItemMaster"), code,
                ColumnsOf(ItemColumns) },
            { Master::ItemGroup, QStringLiteral("Item Group"), QStringLiteral("tbl_ItemGroupMaster"), code,
                ColumnsOf(ItemGroupColumns) },
            { Master::Group, QStringLiteral("Group"), QStringLiteral("tbl_GroupMaster"), code,
                ColumnsOf(GroupColumns) },
            { Master::MainGroup, QStringLiteral("Main Group"), QStringLiteral("tbl_MainGroupMaster"), code,
                ColumnsOf(MainGroupColumns) },
            { Master::GroupCategory, QStringLiteral("Group Category"), QStringLiteral("tbl_GroupCategory"),
                code, ColumnsOf(GroupCategoryColumns) },
            { Master::TaxType, QStringLiteral("Sale / Purchase Tax"),
                QStringLiteral("tbl_SalePurchaseTaxMaster"), code, ColumnsOf(TaxTypeColumns) },
            { Master::DocumentType, QStringLiteral("Invoice Document Type"),
                QStringLiteral("tbl_InvoiceDocumentTypeMaster"), code, ColumnsOf(DocumentTypeColumns) },
            { Master::SupplierType, QStringLiteral("Invoice Supplier Type"),
                QStringLiteral("tbl_InvoiceSupplierTypeMaster"), code, ColumnsOf(SupplierTypeColumns) },
            // Narrations are copied into the documents as text.
            { Master::Narration, QStringLiteral("Narration"), QStringLiteral("tbl_NarrationMaster"), code,
                {} },
            { Master::Department, QStringLiteral("Department"), QStringLiteral("tbl_DeptMaster"), code,
                ColumnsOf(DepartmentColumns) },
            { Master::EmployeeType, QStringLiteral("Employee Type"), QStringLiteral("tbl_EmployeeTypeMaster"),
                code, ColumnsOf(EmployeeTypeColumns) },
            { Master::Employee, QStringLiteral("Employee"), QStringLiteral("tbl_LoomsEmployeeMaster"), code,
                ColumnsOf(EmployeeColumns) },
            { Master::JobType, QStringLiteral("Job Type"), QStringLiteral("tbl_DygIIFmt1StyleMaster"), code,
                ColumnsOf(JobTypeColumns) },
            { Master::Firm, QStringLiteral("Firm"), QStringLiteral("tbl_FirmMaster"), code,
                ColumnsOf(FirmColumns) },
            { Master::Program, QStringLiteral("Program Card"), QStringLiteral("tbl_ProgramCardMaster"),
                QStringLiteral("DesignNo"), ColumnsOf(ProgramColumns) },
            { Master::BeamNo, QStringLiteral("Beam No."), QString(), QStringLiteral("BeamNo"),
                ColumnsOf(BeamColumns) },
        };
    }();
    return masters;
}

// Searches the list in order and returns a reference to the entry itself, not a copy, so callers
// may keep it.
const MasterDef& Of(Master master)
{
    for (const MasterDef& m : Masters())
        if (m.Kind == master)
            return m;
    // Every kind is declared above; a test reads each one.
    return Masters().front();
}

std::optional<Master> MasterOfTable(const QString& table)
{
    // The empty table name of the beam numbers has to be passed over: without that test an empty
    // `table` would compare equal to it and be reported as Master::BeamNo instead of nothing. Case
    // is ignored, so "TBL_ITEMMASTER" finds the item master.
    for (const MasterDef& m : Masters())
        if (!m.Table.isEmpty() && m.Table.compare(table, Qt::CaseInsensitive) == 0)
            return m.Kind;
    return std::nullopt;
}

// Turns the declared holders of a master into the checks made before a row of it is deleted.
// Narration has no holders and so gets an empty list, which means nothing stands in the way.
std::vector<MasterTable::Guard> DeleteGuards(Master master)
{
    std::vector<MasterTable::Guard> guards;
    // Equal messages are not merged here: AgentCode and AccCode of tbl_SalMan become two guards
    // that both say "Exists In Sale Entry...", since each has its own column to look in.
    for (const Column& c : Of(master).HeldBy)
        if (c.Guards())
            guards.push_back({ c.Table, c.Name, c.Message(), c.Condition });
    return guards;
}

// Columns that look like a master's code but are declared not to be one, each with its reason in
// words. A name alone does not settle it: DesignNo in tbl_DesignCardTrn is declared above as a
// program card's number, while DesignNo in tbl_DesignCardMan is listed here as the card's own.
const std::vector<Unrelated>& NotMasterCodes()
{
    // The last entry stands for a family of tables: its name ends in a % wildcard and its column
    // is empty, so a reader of this list cannot compare table names for equality alone.
    static const std::vector<Unrelated> list = {
        { QStringLiteral("tbl_AccountMaster"), QStringLiteral("QbyPartyCode"),
            QStringLiteral("a party of a separate party database this program does not keep: always -1") },
        { QStringLiteral("tbl_FirmMaster"), QStringLiteral("Firmcode"),
            QStringLiteral("the firm's own prefix of its challan numbers, typed") },
        { QStringLiteral("tbl_DesignCardMan"), QStringLiteral("DesignNo"),
            QStringLiteral("the design card's own number, typed") },
        { QStringLiteral("tbl_LotIssueTrn"), QStringLiteral("DesignNo"),
            QStringLiteral("the design typed on the lot line, no program card") },
        { QStringLiteral("tbl_DygIIFmt1LotRegInTrn"), QStringLiteral("DesignNo"),
            QStringLiteral("the design typed on the lot line, no program card") },
        { QStringLiteral("tbl_OpLotWMMstTrn"), QStringLiteral("DesignNo"),
            QStringLiteral("the design typed on the lot line, no program card") },
        { QStringLiteral("tbl_ClothTdgOpLotWMMstTrn"), QStringLiteral("DesignNo"),
            QStringLiteral("the design typed on the lot line, no program card") },
        { QStringLiteral("tbl_Temp%"), QString(),
            QStringLiteral(
                "report rows, written again by each run of their report from the masters as they stand") },
    };
    return list;
}

// Declares each kind of document with its table, its types and the columns elsewhere that name it,
// along with what happens to those rows when it is deleted. It is built once and stays constant,
// which DocumentsOf() needs because it hands out pointers into it.
const std::vector<DocumentDef>& Documents()
{
    static const std::vector<DocumentDef> documents = [] {
        // What the vouchers received or paid against a bill, and their settled-bill lines.
        auto settlements = [](Fate fate) {
            // Both tables keep the bill's type in SalPurType beside its number, so the same pair
            // of columns serves sale, purchase and opening bills. Only the fate differs: for sale
            // and purchase bills the lines are deleted with the bill, for opening bills they
            // forbid the deletion.
            return std::vector<SerialColumn> {
                Named("tbl_OutStandingRecPay", "SalPurSrNo", "SalPurType", nullptr, fate),
                Named("tbl_CashBankEntryTrn", "SalPurSrNo", "SalPurType", nullptr, fate),
            };
        };
        // A dispatch names the sale bill made from it in this company, and tells of it in its bill
        // details: deleted, the dispatch tells of no bill. A bill made in another company of the
        // list is named with that company's folder, and is not this company's.
        std::vector<SerialColumn> sale = settlements(Fate::GoesWith);
        // Applies to type SAL only; for a bill of type RSL Naming() skips this column. Clearing it
        // empties BillDetails as well as BillSrNo, and the dispatch row itself stays. The
        // BillFolder condition also holds when Move() renumbers, so a dispatch billed in another
        // company keeps its number.
        sale.push_back(Named("tbl_DygIIFmt1InvoiceMan", "BillSrNo", nullptr, "SAL", Fate::Cleared,
            "BillFolder IS NULL", { QStringLiteral("BillDetails") }));
        // Starts from a fresh pair of settlement columns and not from `sale`, which by now also
        // holds the dispatch column.
        std::vector<SerialColumn> purchase = settlements(Fate::GoesWith);
        // A receipt names the general purchase bill made from it: deleted, the receipt may be
        // billed again.
        purchase.push_back(Named("tbl_LotReceiveMan", "BillSrNo", nullptr, "GPR", Fate::Cleared));
        // Goods received from job work are billed through a GPR bill as well, so they are freed in
        // the same way. Deleting a bill of type PUR or RPR leaves both of these columns alone.
        purchase.push_back(Named("tbl_FnshFromJobworkMan", "BillSrNo", nullptr, "GPR", Fate::Cleared));
        // The types listed for a document decide whether DocumentsOf() finds it at all. A type
        // left out here would be deleted or renumbered without its settlement lines being looked
        // at.
        return std::vector<DocumentDef> {
            { QStringLiteral("Sale Bill"), QStringLiteral("tbl_SalMan"),
                { QStringLiteral("SAL"), QStringLiteral("RSL") }, sale },
            { QStringLiteral("Purchase Bill"), QStringLiteral("tbl_PurMan"),
                { QStringLiteral("PUR"), QStringLiteral("RPR"), QStringLiteral("GPR") }, purchase },
            // An opening bill with receipts or payments against it stays until they go.
            { QStringLiteral("Opening Bill"), QStringLiteral("tbl_OpSalPurBillWisePendingMan"),
                { QStringLiteral("OpSales"), QStringLiteral("OpPurchase"), QStringLiteral("OpGenPur") },
                settlements(Fate::Refuses) },
            { QStringLiteral("Cash / Bank Voucher"), QStringLiteral("tbl_TrnMan"),
                { QStringLiteral("CIR"), QStringLiteral("CEP"), QStringLiteral("BSB"),
                    QStringLiteral("BCB") },
                { Named("tbl_OutStandingRecPay", "RecPaySrNo", "RecPayType", nullptr, Fate::GoesWith) } },
        };
    }();
    return documents;
}

// The counterpart of NotMasterCodes() for serial numbers: columns that resemble a document's
// number but must not be followed when a document is deleted or renumbered. The same % wildcard
// with an empty column name stands for the report tables.
const std::vector<Unrelated>& NotSerials()
{
    static const std::vector<Unrelated> list = {
        { QStringLiteral("tbl_TrnMan"), QStringLiteral("TrnSrno"),
            QStringLiteral("the ledger row's line number inside its voucher") },
        { QStringLiteral("tbl_Temp%"), QString(),
            QStringLiteral("report rows, written again by each run of their report") },
    };
    return list;
}

// Lists the reasons why a document may not be deleted and changes nothing, so it can be called
// ahead of Release() to warn the user. An empty list means no row stands in the way. As declared,
// only opening bills have columns that refuse; for the other documents the list is empty without a
// query being run.
QStringList DeleteRefusals(const Database& db, const QString& table, const QString& type, int64_t srNo)
{
    QStringList refusals;
    for (const DocumentDef* d : DocumentsOf(table, type))
        for (const SerialColumn& c : d->NamedBy) {
            // Columns whose rows are deleted or cleared with the document are no obstacle;
            // Release() deals with them.
            if (c.OnDelete != Fate::Refuses)
                continue;
            const auto where = Naming(c, type, srNo);
            if (!where)
                continue;
            // Table and column names are the declaration's, never typed.
            Statement st = Bound(db,
                QStringLiteral("SELECT 1 FROM ") + QuotedIdentifier(c.Table) + where->first
                    + QStringLiteral(" LIMIT 1"),
                where->second);
            // One row is enough to refuse, hence the LIMIT 1 above. An opening bill settled in
            // both tbl_OutStandingRecPay and tbl_CashBankEntryTrn meets the holder "Cash / Bank
            // Entry" twice, and the contains() test keeps the user from reading the same line two
            // times.
            if (st.Step() && !refusals.contains(c.Message()))
                refusals << c.Message();
        }
    return refusals;
}

// Frees the rows that name a document about to be deleted: some are deleted with it, others have
// the number emptied. The document's own row is not touched here. The statements run one after
// another and no transaction is begun here, so a caller that needs all or nothing has to hold one
// around the call.
void Release(const Database& db, const QString& table, const QString& type, int64_t srNo)
{
    // The check comes before the first change, because finding a refusal halfway through would
    // leave some settlement lines already deleted. The error carries the reasons one to a line,
    // under "Deletion Denied...".
    if (const QStringList refused = DeleteRefusals(db, table, type, srNo); !refused.isEmpty())
        throw DbError(0, QStringLiteral("Deletion Denied...\r\n") + refused.join(QStringLiteral("\r\n")));
    for (const DocumentDef* d : DocumentsOf(table, type))
        for (const SerialColumn& c : d->NamedBy) {
            const auto where = Naming(c, type, srNo);
            // Refusing columns need no work: the check above has just found no row in them.
            if (!where || c.OnDelete == Fate::Refuses)
                continue;
            // Used only when the column is cleared. For a dispatch it becomes BillSrNo = NULL,
            // BillDetails = NULL, so that the details do not go on describing a bill that is gone.
            QString emptied = QuotedIdentifier(c.Name) + QStringLiteral(" = NULL");
            for (const QString& with : c.ClearedWith)
                emptied += QStringLiteral(", ") + QuotedIdentifier(with) + QStringLiteral(" = NULL");
            // With refusals already skipped, a fate other than GoesWith ends in the UPDATE, so a
            // new kind of fate would need its own branch here. Both sides are wrapped in QString
            // to give the conditional one type even where Qt's string concatenation yields builder
            // objects.
            const QString sql = c.OnDelete == Fate::GoesWith
                ? QString(QStringLiteral("DELETE FROM ") + QuotedIdentifier(c.Table) + where->first)
                : QString(QStringLiteral("UPDATE ") + QuotedIdentifier(c.Table) + QStringLiteral(" SET ")
                    + emptied + where->first);
            // No values are needed for the SET part, because NULL is written into the text; the
            // values of Naming() therefore match the question marks as they stand.
            Bound(db, sql, where->second).Exec();
        }
}

// Carries the rows that name a document over to its new number; the document's own table is the
// caller's to change. The new number must not be in use by another document of the type, or the
// rows of the two can no longer be told apart. When a run of documents shifts up by one, the
// highest has to move first: moving 5 to 6 before 6 to 7 would take the rows of both to 7.
void Move(const Database& db, const QString& table, const QString& type, int64_t from, int64_t to)
{
    for (const DocumentDef* d : DocumentsOf(table, type))
        for (const SerialColumn& c : d->NamedBy) {
            // The fate is not looked at here. Even columns that refuse a deletion follow the new
            // number, so an opening bill with receipts against it can be renumbered and keeps
            // them.
            const auto where = Naming(c, type, from);
            if (!where)
                continue;
            // The new number goes in front because the question mark of SET comes before those of
            // WHERE. Moving sale bill 12 to 15 binds 15, 12 and "SAL" for a settlement line.
            std::vector<Value> values { Value(to) };
            values.insert(values.end(), where->second.begin(), where->second.end());
            // Only the number is rewritten. The type, and columns such as BillDetails that a
            // deletion would empty, stay as they are. When no row names the document, the UPDATE
            // simply changes nothing.
            Bound(db,
                QStringLiteral("UPDATE ") + QuotedIdentifier(c.Table) + QStringLiteral(" SET ")
                    + QuotedIdentifier(c.Name) + QStringLiteral(" = ?") + where->first,
                values)
                .Exec();
        }
}

} // namespace References
