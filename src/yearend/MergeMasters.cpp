/*
 * Folds one master record into another by rewriting the columns declared for its kind and then
 * deleting its master row. Merge drives the work inside one write transaction: Validate repeats
 * the guards, CodeValue turns the two choices into values to bind, colliding rows are removed or
 * joined, the columns listed by References are updated, and openings are added up before the old
 * row goes. The order matters, since the deletes and the bill join must still see the two codes
 * apart. A beam number takes the same path without a master table.
 */
#include "yearend/MergeMasters.h"
#include "common/NumberText.h"

#include "books/BankBookReports.h"
#include "db/References.h"
#include "platform/Recordset.h"

#include <functional>

namespace MergeMasters {

namespace {

std::function<void(const QString&)>& Hook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

// The master each kind merges; its declared columns are the ones rewritten.
References::Master MasterOf(Kind kind)
{
    switch (kind) {
    case Kind::Accounts:
        return References::Master::Account;
    case Kind::ItemsGroups:
        return References::Master::ItemGroup;
    case Kind::Items:
        return References::Master::Item;
    case Kind::Groups:
        return References::Master::Group;
    case Kind::SalePurchaseTax:
        return References::Master::TaxType;
    case Kind::LoomsBeamNo:
        break;
    }
    return References::Master::BeamNo;
}

// Comes back empty for a kind without a master table, which Merge takes as the sign to skip the
// existence check and the final delete.
QString MasterTableOf(Kind kind)
{
    return References::Of(MasterOf(kind)).Table;
}

bool TextCodes(Kind kind)
{
    return kind == Kind::Groups || kind == Kind::LoomsBeamNo;
}

// Builds the value that is both searched for and written in the reference columns. A beam number
// is identified by its Name, so its case comes before the general text case, which would take the
// Code.
Value CodeValue(Kind kind, const Choice& c)
{
    if (kind == Kind::LoomsBeamNo)
        return Value(c.Name.trimmed());
    if (TextCodes(kind))
        return Value(c.Code.trimmed());
    return Value(int64_t(CodeNumber(c.Code)));
}

// Table and column names in every statement come from the declaration, never from input.
int Run(const Database& db, const QString& sql, const Value& a = {}, const Value& b = {})
{
    // The hook runs before the statement is prepared, so an exception from it leaves the statement
    // unexecuted and unwinds Merge before its Commit.
    if (Hook())
        Hook()(sql);
    Statement st = db.Prepare(sql);
    // A numbered parameter counts once however often it appears: the item openings statement uses
    // ?1 three times and ?2 once, and still binds two values. A statement with one parameter
    // ignores b.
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
    // Pairs each document of the existing party with the replace party's document of the same
    // Type; a book in which the replace party has none yields no pair and is left alone here. The
    // replace code is bound first because its placeholder stands in the join.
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
    // The pairs are collected and the query let go before the loop changes the tables it read.
    both = Statement();
    for (const Pair& p : pairs) {
        // The highest row number in the receiving document is the offset for the incoming lines.
        // If it holds rows 1 to 3, incoming rows 1 and 2 become 4 and 5; a document without lines
        // gives 0 and the numbers stay.
        const int64_t last
            = db.Scalar(QStringLiteral("SELECT coalesce(max(RowNo), 0) FROM "
                                       "tbl_OpSalPurBillWisePendingTrn WHERE SrNo = ? AND Type = ?"),
                    p.Into, p.Type)
                  .ToInt();
        db.Execute(QStringLiteral("UPDATE tbl_OpSalPurBillWisePendingTrn SET SrNo = ?, RowNo = RowNo + ? "
                                  "WHERE SrNo = ? AND Type = ?"),
            p.Into, last, p.From, p.Type);
        // What the vouchers received or paid against its bills follows them: the serial let go
        // is drawn again by the next opening bill document.
        References::Move(db, QStringLiteral("tbl_OpSalPurBillWisePendingMan"), p.Type.ToText(),
            p.From.ToInt(), p.Into.ToInt());
        db.Execute(QStringLiteral("DELETE FROM tbl_OpSalPurBillWisePendingMan WHERE SrNo = ? AND Type = ?"),
            p.From, p.Type);
        // Both totals are summed afresh from the joined lines rather than added together, so the
        // header agrees with its lines even if an old total did not.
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
    // The name before :: is looked up among namespaces and types only, so this reaches the
    // namespace although the function has the same name.
    for (const References::Column& c : References::Of(MasterOf(kind)).HeldBy)
        refs.push_back({ c.Table, c.Name });
    return refs;
}

// Collects refusals without changing anything; an empty Messages list is what lets Merge go on.
// The guards on reserved accounts and groups look at the existing choice alone, so such a record
// may still receive another one.
Check Validate(const Database& db, Kind kind, const Choice& existing, const Choice& replace)
{
    Check c;
    const QString ex = existing.Code.trimmed(), rep = replace.Code.trimmed();
    switch (kind) {
    case Kind::Accounts:
        // Account codes up to and including 100 cannot be merged away: 100 is refused, 101 passes.
        if (CodeNumber(ex) <= 100) {
            c.Messages << QStringLiteral("Cannot select this Account...  ") + existing.Name;
            c.ClearExisting = true;
        }
        // Assigns instead of appending, so choosing account 50 on both sides reports just this
        // message, while ClearExisting stays set from the check above.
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
        // Beam numbers are compared without case, so changing ab1 to AB1 is refused as the same
        // number. Two blanks give both this message and the one about blanks.
        const QString oldNo = existing.Name.trimmed(), newNo = replace.Name.trimmed();
        if (oldNo.compare(newNo, Qt::CaseInsensitive) == 0)
            c.Messages << QStringLiteral("Existing Item cannot be same as the Replace Item...");
        if (oldNo.isEmpty() || newNo.isEmpty())
            c.Messages << QStringLiteral("Existing / Replace Name cannot be Blank...");
        // The new number must be absent from the beam entries, which makes this a renumbering and
        // not a joining of two beams.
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
    // Taking the write lock before validating keeps other connections from changing the checked
    // rows until the commit.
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
        // If the existing account has rates for items 5 and 6 and the replace account has one for
        // 6, the existing row for 6 is deleted and the one for 5 stays to be recoded. Recoding
        // both would give one account two rates for item 6.
        Run(db,
            QStringLiteral("DELETE FROM tbl_AccItemRateMaster WHERE AccCode = ?1 AND ItemCode IN "
                           "(SELECT ItemCode FROM tbl_AccItemRateMaster WHERE AccCode = ?2)"),
            ex, rep);
        JoinOpeningBills(db, ex, rep);
        // Deleted while these rows still carry the existing code; once recoded they could not be
        // told from the replace account's own.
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
    // Each declared column gets its own statement, so a table with two such columns is updated
    // twice. The new code is bound first, since SET comes before WHERE.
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
    // The master row goes last because the opening updates above read it by subquery. An opening
    // of 500 joined to one of -200 has by now left the replace account at 300.
    if (!master.isEmpty())
        Run(db, QStringLiteral("DELETE FROM ") + master + QStringLiteral(" WHERE Code = ?"), ex);
    tx.Commit();
}

} // namespace MergeMasters
