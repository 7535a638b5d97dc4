#include "yearend/MergeMasters.h"
#include "common/NumberText.h"

#include "books/BankBookReports.h"
#include "masters/AccountMaster.h"
#include "masters/CodeNameMasters.h"
#include "masters/GroupMaster.h"
#include "masters/ItemGroupMaster.h"
#include "masters/ItemMaster.h"
#include "platform/Recordset.h"

#include <functional>

namespace MergeMasters {

namespace {

std::function<void(const QString&)>& Hook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

using Columns = std::initializer_list<std::pair<const char*, const char*>>;

// Rewritten in this order; after the system's own lists the references it used to leave.
const Columns AccountColumns = { { "tbl_JournalMan", "MainCode" }, { "tbl_JournalTrn", "AccCode" },
    { "tbl_PurMan", "AccCode" }, { "tbl_PurMan", "AgentCode" }, { "tbl_PurMan", "BookCode" },
    { "tbl_PurMan", "ExcCode" }, { "tbl_PurMan", "ExciseSEDCode" }, { "tbl_PurMan", "ExciseAEDCode" },
    { "tbl_PurMan", "ExciseNCCDCode" }, { "tbl_PurMan", "STCode" }, { "tbl_SalMan", "AccCode" },
    { "tbl_SalMan", "PartyExcCode" }, { "tbl_SalMan", "AgentCode" }, { "tbl_SalMan", "BookCode" },
    { "tbl_SalMan", "ExcCode" }, { "tbl_SalMan", "ExciseSEDCode" }, { "tbl_SalMan", "ExciseAEDCode" },
    { "tbl_SalMan", "ExciseNCCDCode" }, { "tbl_SalMan", "STCode" }, { "tbl_TrnMan", "AccCode" },
    { "tbl_TrnMan", "RefAccCode" }, { "tbl_ItemMaster", "MfgCode" },
    { "tbl_JobWorkPartyItemOpStkMst", "AccCode" }, { "tbl_JobWorkRecdMan", "AccCode" },
    { "tbl_JobWorkSentMan", "AccCode" }, { "tbl_AccItemRateMaster", "AccCode" },
    { "tbl_LoomsChallanMan", "PartyCode" }, { "tbl_LoomsChallanMan", "BrokerCode" },
    { "tbl_LoomsTakaReturnMan", "PartyCode" }, { "tbl_LaserJobWorkInMan", "PartyCode" },
    { "tbl_LoomsBeamEntry", "PartyCode" }, { "tbl_LoomsChallanWithOutStkMan", "PartyCode" },
    { "tbl_LoomsChallanWithOutStkMan", "BrokerCode" }, { "tbl_OpSalPurBillWisePendingMan", "PartyCode" },
    { "tbl_OpSalPurBillWisePendingTrn", "AgentCode" }, { "tbl_LoomsJbwkBeamIssueMan", "PartyCode" },
    { "tbl_LoomsJbwkRollsIssueEntry", "PartyCode" }, { "tbl_LoomsJbwkLoomsMaster", "PartyCode" },
    { "tbl_LoomsJbwkTakaRecdMan", "PartyCode" }, { "tbl_LoomsJbwkYarnIssueMan", "PartyCode" },
    { "tbl_LoomsJbwkTwistedYarnRecdEntry", "PartyCode" },
    { "tbl_LoomsJbwkEmptyMaterialIssueEntry", "PartyCode" },
    { "tbl_LoomsJbwkEmptyMaterialRecdEntry", "PartyCode" }, { "tbl_LoomsJbwkBeamRecdMan", "PartyCode" },
    { "tbl_LoomsJbwkButtaCutIssueMan", "PartyCode" }, { "tbl_LoomsJbwkButtaCutRecdMan", "PartyCode" },
    { "tbl_LoomsJbwkPartyLotWiseOpStkMan", "PartyCode" }, { "tbl_GreySentToJobworkMan", "JobworkCode" },
    { "tbl_GreySentToJobworkMan", "WeaverCode" }, { "tbl_LoomsYarnDespChlMan", "PartyCode" },
    { "tbl_LoomsBeamDespChlMan", "PartyCode" }, { "tbl_LoomsRollsDespChlEntry", "PartyCode" },
    { "tbl_FnshFromJobworkMan", "JobworkCode" }, { "tbl_OpLotWMMstMan", "JobworkCode" },
    { "tbl_OpLotWMMstMan", "WeaverCode" }, { "tbl_SentToJobworkMan", "JobworkCode" },
    { "tbl_FnshFromJobworkMan", "BookCode" }, { "tbl_LotIssueMan", "PartyCode" },
    { "tbl_LotReceiveMan", "PartyCode" }, { "tbl_DygIIFmt1LotRegInMan", "PartyCode" },
    { "tbl_DygIIFmt1LotRegInReturnMan", "PartyCode" }, { "tbl_DygIIFmt1InvoiceMan", "PartyCode" },
    { "tbl_ChallanMan", "AccCode" }, { "tbl_ChallanMan", "AgentCode" },
    { "tbl_ItemConsumptionTrn", "PartyCode" }, { "tbl_OutStandingRecPay", "PartyCode" },
    { "tbl_SalMan", "TDSCode" }, { "tbl_PurMan", "TDSCode" }, { "tbl_ClothTdgOpLotWMMstMan", "MillCode" },
    { "tbl_ClothTdgOpLotWMMstMan", "WeaverCode" } };

const Columns ItemColumns = { { "tbl_PurTrn", "ItemCode" }, { "tbl_SalTrn", "ItemCode" },
    { "tbl_JobWorkPartyItemOpStkMst", "ItemCode" }, { "tbl_JobWorkRecdTrn", "ItemCode" },
    { "tbl_JobWorkSentTrn", "ItemCode" }, { "tbl_AccItemRateMaster", "ItemCode" },
    { "tbl_LoomsBeamEntry", "ItemCodeForYarn" }, { "tbl_LoomsBeamEntry", "ItemCodeForGrey" },
    { "tbl_LoomsChallanTrn", "ItemCode" }, { "tbl_LoomsTakaOpBal", "ItemCode" },
    { "tbl_LoomsTakaReturnTrn", "ItemCode" }, { "tbl_IMSDeptTranTrn", "ItemCode" },
    { "tbl_ItemDeptWiseOpBalMan", "ItemCode" }, { "tbl_LoomsYarnOpStkCartonWise", "ItemCode" },
    { "tbl_LoomsYarnConMan", "ItemCodeForGrey" }, { "tbl_LoomsYarnConTrn", "ItemCodeForYarn" },
    { "tbl_LoomsProductionMan", "ItemCode" }, { "tbl_LoomsChallanWithOutStkTrn", "ItemCode" },
    { "tbl_LoomsJbwkRollsIssueEntry", "ItemCodeForYarn" }, { "tbl_LoomsJbwkTakaRecdMan", "ItemCode" },
    { "tbl_LoomsJbwkYarnIssueTrn", "ItemCodeForYarn" },
    { "tbl_LoomsJbwkTwistedYarnRecdEntry", "ItemCodeForYarn" },
    { "tbl_LoomsJbwkBeamRecdTrn", "ItemCodeForYarn" },
    { "tbl_LoomsJbwkPartyLotWiseOpStkTrn", "ItemCodeForYarn" }, { "tbl_GreySentToJobworkMan", "ItemCode" },
    { "tbl_LoomsRollsDespChlEntry", "ItemCodeForYarn" }, { "tbl_FnshFromJobworkTrn", "FnshItemCode" },
    { "tbl_OpLotWMMstMan", "ItemCode" }, { "tbl_SentToJobworkTrn", "ItemCode" },
    { "tbl_LotIssueTrn", "ItemCode" }, { "tbl_LotReceiveTrn", "ItemCode" },
    { "tbl_DygIIFmt1LotRegInTrn", "ItemCode" }, { "tbl_DygIIFmt1LotRegInReturnTrn", "ItemCode" },
    { "tbl_DygIIFmt1InvoiceTrn", "ItemCode" }, { "tbl_DygIIFmt1ItemStyleMaster", "ItemCode" },
    { "tbl_ChallanTrn", "ItemCode" }, { "tbl_ItemConsumptionTrn", "ItemCode" },
    { "tbl_ItemIssueMachine", "ItemCode" }, { "tbl_ItemReturnMachine", "ItemCode" },
    { "tbl_ClothTdgOpLotWMMstMan", "ItemCode" } };

const Columns BeamColumns = { { "tbl_LoomsBeamEntry", "BeamNo" }, { "tbl_LoomsProductionMan", "BeamNo" },
    { "tbl_LoomsProductionMan", "BeamNoOfPosition2" }, { "tbl_LoomsProductionMan", "BeamNoOfPosition3" },
    { "tbl_LoomsProductionMan", "BeamNoOfPosition4" }, { "tbl_LoomsProductionMan", "BeamNoOfPosition5" },
    { "tbl_LoomsProductionMan", "BeamNoOfPosition6" }, { "tbl_LoomsProductionMan", "BeamNoOfPosition7" },
    { "tbl_LoomsProductionMan", "BeamNoOfPosition8" }, { "tbl_LoomsProductionMan", "BeamNoOfPosition9" },
    { "tbl_LoomsJbwkBeamIssueTrn", "BeamNo" }, { "tbl_LoomsBeamDespChlTrn", "BeamNo" } };

std::vector<MasterTable::Guard> Guards(Kind kind)
{
    switch (kind) {
    case Kind::Accounts:
        return AccountMaster::DeleteGuards();
    case Kind::Items:
        return ItemMaster::Table().Guards;
    case Kind::ItemsGroups:
        return ItemGroupMaster::Table().Guards;
    case Kind::Groups:
        return GroupMaster::Definition().Guards;
    case Kind::SalePurchaseTax:
        return CodeNameMasters::TaxTypes().Table.Guards;
    case Kind::LoomsBeamNo:
        break;
    }
    return {};
}

QString MasterTableOf(Kind kind)
{
    switch (kind) {
    case Kind::Accounts:
        return QStringLiteral("tbl_AccountMaster");
    case Kind::ItemsGroups:
        return QStringLiteral("tbl_ItemGroupMaster");
    case Kind::Items:
        return QStringLiteral("tbl_ItemMaster");
    case Kind::Groups:
        return QStringLiteral("tbl_GroupMaster");
    case Kind::SalePurchaseTax:
        return QStringLiteral("tbl_SalePurchaseTaxMaster");
    case Kind::LoomsBeamNo:
        break;
    }
    return {};
}

bool TextCodes(Kind kind)
{
    return kind == Kind::Groups || kind == Kind::LoomsBeamNo;
}

Value CodeValue(Kind kind, const Choice& c)
{
    if (kind == Kind::LoomsBeamNo)
        return Value(c.Name.trimmed());
    if (TextCodes(kind))
        return Value(c.Code.trimmed());
    return Value(int64_t(CodeNumber(c.Code)));
}

// Table and column names in every statement come from the lists above, never from input.
int Run(const Database& db, const QString& sql, const Value& a = {}, const Value& b = {})
{
    if (Hook())
        Hook()(sql);
    Statement st = db.Prepare(sql);
    if (st.ParameterCount() >= 1)
        st.Bind(1, a);
    if (st.ParameterCount() >= 2)
        st.Bind(2, b);
    return st.Exec();
}

// Opening bills keep one document per party and book: the existing party's lines join the
// replace party's document of the same book, numbered on, and its header goes.
void JoinOpeningBills(const Database& db, const Value& existing, const Value& replace)
{
    Statement both = db.Query(
        QStringLiteral("SELECT e.SrNo, e.Type, r.SrNo FROM tbl_OpSalPurBillWisePendingMan AS e "
                       "JOIN tbl_OpSalPurBillWisePendingMan AS r ON r.Type = e.Type AND r.PartyCode = ? "
                       "WHERE e.PartyCode = ?"),
        replace, existing);
    struct Pair {
        Value From, Type, Into;
    };
    std::vector<Pair> pairs;
    while (both.Step())
        pairs.push_back({ both.Column(0), both.Column(1), both.Column(2) });
    both = Statement();
    for (const Pair& p : pairs) {
        const int64_t last
            = db.Scalar(QStringLiteral("SELECT coalesce(max(RowNo), 0) FROM "
                                       "tbl_OpSalPurBillWisePendingTrn WHERE SrNo = ? AND Type = ?"),
                    p.Into, p.Type)
                  .ToInt();
        db.Execute(QStringLiteral("UPDATE tbl_OpSalPurBillWisePendingTrn SET SrNo = ?, RowNo = RowNo + ? "
                                  "WHERE SrNo = ? AND Type = ?"),
            p.Into, last, p.From, p.Type);
        db.Execute(QStringLiteral("DELETE FROM tbl_OpSalPurBillWisePendingMan WHERE SrNo = ? AND Type = ?"),
            p.From, p.Type);
        db.Execute(
            QStringLiteral(
                "UPDATE tbl_OpSalPurBillWisePendingMan SET "
                "TotalPartyAmt = (SELECT coalesce(sum(BillAmt), 0) FROM tbl_OpSalPurBillWisePendingTrn AS t "
                "WHERE t.SrNo = tbl_OpSalPurBillWisePendingMan.SrNo AND t.Type = "
                "tbl_OpSalPurBillWisePendingMan.Type), "
                "TotalRecPayAmt = (SELECT coalesce(sum(RecPayAmt), 0) FROM tbl_OpSalPurBillWisePendingTrn AS "
                "t "
                "WHERE t.SrNo = tbl_OpSalPurBillWisePendingMan.SrNo AND t.Type = "
                "tbl_OpSalPurBillWisePendingMan.Type) "
                "WHERE SrNo = ? AND Type = ?"),
            p.Into, p.Type);
    }
}

} // namespace

void SetStatementHook(std::function<void(const QString&)> hook)
{
    Hook() = std::move(hook);
}

std::optional<Kind> KindNamed(const QString& name)
{
    static const std::pair<const char*, Kind> kinds[] = { { "Accounts", Kind::Accounts },
        { "ItemsGroups", Kind::ItemsGroups }, { "Items", Kind::Items }, { "LoomsBeamNo", Kind::LoomsBeamNo },
        { "Groups", Kind::Groups }, { "SalePurchaseTax", Kind::SalePurchaseTax } };
    for (const auto& [n, k] : kinds)
        if (name == QLatin1String(n))
            return k;
    return std::nullopt;
}

QString Caption(Kind kind)
{
    switch (kind) {
    case Kind::Accounts:
        return QStringLiteral("Merge Accounts");
    case Kind::ItemsGroups:
        return QStringLiteral("Merge Items Groups");
    case Kind::Items:
        return QStringLiteral("Merge Items");
    case Kind::LoomsBeamNo:
        return QStringLiteral("Merge Beam No.");
    case Kind::Groups:
        return QStringLiteral("Merge Groups");
    case Kind::SalePurchaseTax:
        return QStringLiteral("Merge Sale / Purchase Tax");
    }
    return {};
}

QString LookupKind(Kind kind)
{
    switch (kind) {
    case Kind::Accounts:
        return QStringLiteral("MergeAccounts");
    case Kind::ItemsGroups:
        return QStringLiteral("MergeItemsGroups");
    case Kind::Items:
        return QStringLiteral("MergeItems");
    case Kind::LoomsBeamNo:
        return QStringLiteral("MergeLoomsBeamNo");
    case Kind::Groups:
        return QStringLiteral("MergeGroups");
    case Kind::SalePurchaseTax:
        return QStringLiteral("MergeSalePurchaseTax");
    }
    return {};
}

std::vector<Reference> References(Kind kind)
{
    std::vector<Reference> refs;
    auto add = [&refs](const QString& table, const QString& column) {
        for (const Reference& r : refs)
            if (r.Table.compare(table, Qt::CaseInsensitive) == 0
                && r.Column.compare(column, Qt::CaseInsensitive) == 0)
                return;
        refs.push_back({ table, column });
    };
    auto addAll = [&](const Columns& columns) {
        for (const auto& [t, c] : columns)
            add(QString::fromLatin1(t), QString::fromLatin1(c));
    };
    switch (kind) {
    case Kind::Accounts:
        addAll(AccountColumns);
        break;
    case Kind::Items:
        addAll(ItemColumns);
        break;
    case Kind::ItemsGroups:
        add(QStringLiteral("tbl_ItemMaster"), QStringLiteral("ItemGroupCode"));
        break;
    case Kind::Groups:
        add(QStringLiteral("tbl_AccountMaster"), QStringLiteral("GrpCode"));
        break;
    case Kind::SalePurchaseTax:
        add(QStringLiteral("tbl_SalMan"), QStringLiteral("SalePurchaseTaxTypeCode"));
        add(QStringLiteral("tbl_PurMan"), QStringLiteral("SalePurchaseTaxTypeCode"));
        break;
    case Kind::LoomsBeamNo:
        addAll(BeamColumns);
        break;
    }
    // Whatever a delete guard reads holds the code too.
    for (const MasterTable::Guard& g : Guards(kind))
        add(g.Table, g.Column);
    return refs;
}

Check Validate(const Database& db, Kind kind, const Choice& existing, const Choice& replace)
{
    Check c;
    const QString ex = existing.Code.trimmed(), rep = replace.Code.trimmed();
    switch (kind) {
    case Kind::Accounts:
        if (CodeNumber(ex) <= 100) {
            c.Messages << QStringLiteral("Cannot select this Account...  ") + existing.Name;
            c.ClearExisting = true;
        }
        if (rep == ex)
            c.Messages
                = QStringList { QStringLiteral("Existing Account cannot be same as the Replace Account...") };
        break;
    case Kind::Groups: {
        // Every group the program finds by its code, the banks' group of the bank book too, and
        // the group of the profit and loss account, which merged away would carry that account
        // into another group's figures.
        static const QStringList fixed = { QStringLiteral("SALE"), QStringLiteral("PURC"),
            QStringLiteral("CLST"), QStringLiteral("OPST"), QStringLiteral("CASH"), QStringLiteral("PNL"),
            BankBookReports::BankGroup };
        if (fixed.contains(ex, Qt::CaseInsensitive)) {
            c.Messages << QStringLiteral("Cannot select this Group...  ") + existing.Name;
            c.ClearExisting = true;
        }
        if (rep.compare(ex, Qt::CaseInsensitive) == 0)
            c.Messages << QStringLiteral("Existing Group cannot be same as the Replace Group...");
        break;
    }
    case Kind::ItemsGroups:
        if (rep == ex)
            c.Messages << QStringLiteral("Existing Item Group cannot be same as the Replace Item Group...");
        break;
    case Kind::Items:
        if (rep == ex)
            c.Messages << QStringLiteral("Existing Item cannot be same as the Replace Item...");
        break;
    case Kind::SalePurchaseTax:
        if (rep == ex)
            c.Messages << QStringLiteral("Existing Tax Type cannot be same as the Replace Tax Type...");
        break;
    case Kind::LoomsBeamNo: {
        const QString oldNo = existing.Name.trimmed(), newNo = replace.Name.trimmed();
        if (oldNo.compare(newNo, Qt::CaseInsensitive) == 0)
            c.Messages << QStringLiteral("Existing Item cannot be same as the Replace Item...");
        if (oldNo.isEmpty() || newNo.isEmpty())
            c.Messages << QStringLiteral("Existing / Replace Name cannot be Blank...");
        if (!newNo.isEmpty()
            && db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_LoomsBeamEntry WHERE BeamNo = ?"), newNo)
                    .ToInt()
                > 0)
            c.Messages << QStringLiteral("This Beam No. Already Exists In Beam Entry...");
        break;
    }
    }
    return c;
}

QString Question(const QString& existingName, const QString& replaceName, const QString& separator)
{
    return QStringLiteral("Please note that all the DATAS of ") + existingName
        + QStringLiteral(" will be MERGED into ") + replaceName + QStringLiteral(".") + separator
        + QStringLiteral("Are you sure..?");
}

void Merge(const Database& db, Kind kind, const Choice& existing, const Choice& replace)
{
    Transaction tx(db, Transaction::Kind::Immediate);
    const Check check = Validate(db, kind, existing, replace);
    if (!check.Messages.isEmpty())
        throw DbError(0, check.Messages.join(QStringLiteral("\r\n\n")));
    const Value ex = CodeValue(kind, existing), rep = CodeValue(kind, replace);
    const QString master = MasterTableOf(kind);
    if (!master.isEmpty()) {
        // Another workstation may have deleted either record meanwhile.
        for (const Value& code : { ex, rep })
            if (db.Scalar(
                      QStringLiteral("SELECT count(*) FROM ") + master + QStringLiteral(" WHERE Code = ?"),
                      code)
                    .ToInt()
                == 0)
                throw RecordChangedError();
    }

    // Rows a table keeps once per key: the replace record's stays.
    if (kind == Kind::Accounts) {
        Run(db,
            QStringLiteral("DELETE FROM tbl_AccItemRateMaster WHERE AccCode = ?1 AND ItemCode IN "
                           "(SELECT ItemCode FROM tbl_AccItemRateMaster WHERE AccCode = ?2)"),
            ex, rep);
        JoinOpeningBills(db, ex, rep);
        Run(db, QStringLiteral("DELETE FROM tbl_TrnMan WHERE AccCode = ? AND Type = 'ZZZ'"), ex);
    } else if (kind == Kind::Items) {
        Run(db,
            QStringLiteral("DELETE FROM tbl_AccItemRateMaster WHERE ItemCode = ?1 AND AccCode IN "
                           "(SELECT AccCode FROM tbl_AccItemRateMaster WHERE ItemCode = ?2)"),
            ex, rep);
        Run(db,
            QStringLiteral("DELETE FROM tbl_DygIIFmt1ItemStyleMaster WHERE ItemCode = ?1 AND StyleCode IN "
                           "(SELECT StyleCode FROM tbl_DygIIFmt1ItemStyleMaster WHERE ItemCode = ?2)"),
            ex, rep);
        Run(db, QStringLiteral("DELETE FROM tbl_PurTrn WHERE ItemCode = ? AND Type = 'ZZZ'"), ex);
        Run(db, QStringLiteral("DELETE FROM tbl_SalTrn WHERE ItemCode = ? AND Type = 'ZZZ'"), ex);
    }
    for (const Reference& r : References(kind))
        Run(db,
            QStringLiteral("UPDATE ") + r.Table + QStringLiteral(" SET ") + r.Column
                + QStringLiteral(" = ? WHERE ") + r.Column + QStringLiteral(" = ?"),
            rep, ex);
    // The existing record's openings join the replace record's: the trial balance and the stock
    // keep them.
    if (kind == Kind::Accounts)
        Run(db,
            QStringLiteral(
                "UPDATE tbl_AccountMaster SET OpBal = coalesce(OpBal, 0) + (SELECT coalesce(OpBal, 0) FROM "
                "tbl_AccountMaster WHERE Code = ?1) WHERE Code = ?2"),
            ex, rep);
    else if (kind == Kind::Items)
        Run(db,
            QStringLiteral("UPDATE tbl_ItemMaster SET "
                           "OpQuantity = coalesce(OpQuantity, 0) + (SELECT coalesce(OpQuantity, 0) FROM "
                           "tbl_ItemMaster WHERE Code = ?1), "
                           "OpPics = coalesce(OpPics, 0) + (SELECT coalesce(OpPics, 0) FROM tbl_ItemMaster "
                           "WHERE Code = ?1), "
                           "OpItmWt = coalesce(OpItmWt, 0) + (SELECT coalesce(OpItmWt, 0) FROM "
                           "tbl_ItemMaster WHERE Code = ?1) "
                           "WHERE Code = ?2"),
            ex, rep);
    if (!master.isEmpty())
        Run(db, QStringLiteral("DELETE FROM ") + master + QStringLiteral(" WHERE Code = ?"), ex);
    tx.Commit();
}

} // namespace MergeMasters
