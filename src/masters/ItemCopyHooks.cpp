/*
 * Copies one stored item or item group into other companies. Each copy first reads its row from
 * the open company, then hands CopyMasterToSameYearCompanies::Run a function that is given a
 * company's database and writes the row there. That function answers false when the name is
 * already present and true after an insert, and throws CompanyRefused when the company cannot take
 * the item. The two ToAllCompany functions wrap these copies in RunAndShow under the window's
 * title.
 */
#include "masters/ItemCopyHooks.h"

#include "masters/ItemMaster.h"

namespace ItemCopyHooks {
namespace {

// The table name is joined into the text because SQL cannot bind one; only the name looked for is
// a parameter.
bool ItemCopyHooksNameThere(const Database& db, const QString& table, const QString& name)
{
    return db.Query(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE Name = ?"), name)
        .Step();
}

int64_t NextCode(const Database& db, const QString& table)
{
    // With a highest code of 41 this gives 42; in an empty table max is NULL, coalesce makes it 0
    // and the first code is 1.
    return db.Scalar(QStringLiteral("SELECT coalesce(max(Code), 0) + 1 FROM ") + table).ToInt();
}

} // namespace

CopyMasterToSameYearCompanies::Outcome CopyItem(
    const CopyMasterToSameYearCompanies::Origin& origin, const Value& itemCode)
{
    const Database& open = origin.Open;
    Statement st = open.Query(QStringLiteral("SELECT Name, ItemGroupCode, Units, SaleRate, ImagePath "
                                             "FROM tbl_ItemMaster WHERE Code = ?"),
        itemCode);
    // No such item in the open company: an empty outcome, before Run is called at all.
    if (!st.Step())
        return {};
    const QString name = st.GetText(QStringLiteral("Name"));
    const QString units = st.GetText(QStringLiteral("Units")).trimmed();
    const double saleRate = st.GetDouble(QStringLiteral("SaleRate"));
    const QString imagePath = st.GetText(QStringLiteral("ImagePath")).trimmed();
    const QString groupName = ItemMaster::GroupName(open, st.Column(QStringLiteral("ItemGroupCode")));
    // Ends the read on the open company before the copying starts; all that is needed from the row
    // is in the locals above.
    st = Statement();
    const QString items = QStringLiteral("tbl_ItemMaster");
    // The open company is among them and passed over by its own name.
    return CopyMasterToSameYearCompanies::Run(
        origin, CopyMasterToSameYearCompanies::OpenCompany::Kept, [&](const Database& db) {
            if (ItemCopyHooksNameThere(db, items, name))
                return false;
            // Group codes are each company's own: the group of the same name there.
            const Value group = groupName.isEmpty()
                ? Value()
                : db.Scalar(
                    QStringLiteral("SELECT min(Code) FROM tbl_ItemGroupMaster WHERE Name = ?"), groupName);
            // min(Code) answers a row even when no group matches, then holding NULL, so a missing
            // group and an item without a group name both end here.
            if (group.IsNull())
                throw CompanyRefused(QStringLiteral("It has no item group named %1.").arg(groupName));
            const int64_t code = NextCode(db, items);
            // The purchase rate and the opening quantity are not carried over; both start at 0 in
            // the receiving company.
            db.Execute(
                QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name, ItemGroupCode, Units, SaleRate, "
                               "PurchaseRate, OpQuantity, ImagePath) VALUES (?, ?, ?, ?, ?, 0, 0, ?)"),
                code, name.trimmed(), group, units, saleRate, imagePath);
            // As the item master writes them, so that the stock lists there show the item.
            ItemMaster::WritePlaceholderRows(db, code);
            return true;
        });
}

CopyMasterToSameYearCompanies::Outcome CopyItemGroup(
    const CopyMasterToSameYearCompanies::Origin& origin, const Value& groupCode)
{
    const QString name
        = origin.Open.Scalar(QStringLiteral("SELECT Name FROM tbl_ItemGroupMaster WHERE Code = ?"), groupCode)
              .ToText();
    // Covers both a missing group and one stored with a blank name.
    if (name.trimmed().isEmpty())
        return {};
    const QString groups = QStringLiteral("tbl_ItemGroupMaster");
    // The open company is left out from the start, since the group was read from there.
    return CopyMasterToSameYearCompanies::Run(
        origin, CopyMasterToSameYearCompanies::OpenCompany::LeftOut, [&](const Database& db) {
            if (ItemCopyHooksNameThere(db, groups, name))
                return false;
            db.Execute(QStringLiteral("INSERT INTO tbl_ItemGroupMaster (Code, Name) VALUES (?, ?)"),
                NextCode(db, groups), name.trimmed());
            return true;
        });
}

void CopyItemNameToAllCompany(const CopyMasterToSameYearCompanies::Origin& origin, const Value& itemCode)
{
    // The function passed holds references to the arguments, so it has to run before this call
    // returns.
    CopyMasterToSameYearCompanies::RunAndShow(origin, QStringLiteral("Item Master"),
        CopyMasterToSameYearCompanies::NotCopied, [&] { return CopyItem(origin, itemCode); });
}

void CopyItemGroupToAllCompany(const CopyMasterToSameYearCompanies::Origin& origin, const Value& groupCode)
{
    CopyMasterToSameYearCompanies::RunAndShow(origin, QStringLiteral("Item Group Master"),
        CopyMasterToSameYearCompanies::NotCopied, [&] { return CopyItemGroup(origin, groupCode); });
}

} // namespace ItemCopyHooks
