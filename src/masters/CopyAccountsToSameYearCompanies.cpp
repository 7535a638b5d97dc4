/*
 * Copies one account into the other companies of the same year, or rewrites it there. AddToAll and
 * UpdateToAll each hand a step to CopyMasterToSameYearCompanies::Run, which calls it once per
 * company inside that company's transaction. The step finds the account by name, lets ValuesFor
 * work out the shared columns against that company's own groups and taxes, and then calls Insert
 * or Update. A step that returns false counts the company as needing nothing, while one that
 * throws leaves it unchanged and listed as a failure. The two functions at the end add the access
 * check and the closing box.
 */
#include "masters/CopyAccountsToSameYearCompanies.h"

#include "db/LedgerRows.h"

namespace AccountCopies {
namespace {

// A group code the system never makes: the account waits there for its group.
const QString NoGroup = QStringLiteral("90000");

// These names are used both to read the source account and, spliced into the SQL, as columns of
// tbl_AccountMaster. A name added here is written by the add and by the update alike, so it must
// exist in that table.
const char* const TextColumns[] = { "Add1", "Add2", "Add3", "Pin", "Phone", "Email", "ContactPerson", "PANNo",
    "TDSNo", "LSTNo", "CSTNo", "ExciseNo", "Remarks" };
const char* const DateColumns[] = { "LSTDate", "CSTDate", "ExciseDate" };

// The columns both copies write, with that company's group and tax codes.
FieldValues ValuesFor(const Database& db, const Source& source)
{
    const FieldValues& a = source.Account;
    FieldValues v;
    for (const char* c : TextColumns) {
        const QString column = QString::fromLatin1(c);
        v.insert(column, a.value(column).ToText().trimmed());
    }
    for (const char* c : DateColumns) {
        const QString column = QString::fromLatin1(c);
        const QDate date = a.value(column).ToDate();
        // A blank or unreadable date is written as an empty Value, so on an update it clears the
        // date held there.
        v.insert(column, date.isValid() ? Value(date) : Value());
    }
    v.insert(QStringLiteral("InterestRate"), a.value(QStringLiteral("InterestRate")).ToDouble());
    // This and the next value are fixed, not read from the source account, and an update writes
    // them too.
    v.insert(QStringLiteral("QbyPartyCode"), -1);
    v.insert(QStringLiteral("InvSupplierTypeCode"), 1);

    // The group of the same name there, when there is exactly one.
    Statement st = db.Query(
        QStringLiteral("SELECT Code FROM tbl_GroupMaster WHERE Name = ? LIMIT 2"), source.GroupName);
    // The query stops at two rows because that is enough to tell one match from several. No match
    // or two matches leave 90000; a single match gives its own code.
    QString group = NoGroup;
    if (st.Step()) {
        // Read before the second Step, which moves the statement off this row.
        const QString found = st.GetText(QStringLiteral("Code"));
        if (!st.Step())
            group = found;
    }
    v.insert(QStringLiteral("GrpCode"), group);

    // The tax type only when that company's tax master has it.
    const Value tax = a.value(QStringLiteral("SalePurchaseTaxCode"));
    // A blank code is settled without a query. For example, code 5 is kept when that company has a
    // tax type 5, and becomes 1 when it has none.
    const bool known = !tax.ToText().trimmed().isEmpty()
        && db.Scalar(
                 QStringLiteral("SELECT count(*) FROM tbl_SalePurchaseTaxMaster WHERE Code = ?"), tax.ToInt())
                .ToInt()
            == 1;
    v.insert(QStringLiteral("SalePurchaseTaxCode"), known ? tax.ToInt() : int64_t(1));
    return v;
}

// Builds the statement from whatever the map holds. Column names and values come from two passes
// over the same unchanged map, so the nth value meets the nth mark: three entries give three names
// and "?,?,?".
void Insert(const Database& db, const FieldValues& values)
{
    QStringList columns, marks;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << it.key();
        marks << QStringLiteral("?");
    }
    Statement st = db.Prepare(QStringLiteral("INSERT INTO tbl_AccountMaster (") + columns.join(u',')
        + QStringLiteral(") VALUES (") + marks.join(u',') + u')');
    // Parameters are numbered from 1, hence the increment before each bind.
    int i = 0;
    for (const Value& v : values)
        st.Bind(++i, v);
    st.Exec();
}

// Writes only the columns in the map, so anything left out, such as the opening balance, keeps
// that company's value.
void Update(const Database& db, int64_t code, const FieldValues& values)
{
    QStringList sets;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        sets << it.key() + QStringLiteral(" = ?");
    Statement st = db.Prepare(QStringLiteral("UPDATE tbl_AccountMaster SET ") + sets.join(u',')
        + QStringLiteral(" WHERE Code = ?"));
    int i = 0;
    for (const Value& v : values)
        st.Bind(++i, v);
    // The WHERE mark follows all the SET marks: with 20 columns the code is parameter 21.
    st.Bind(++i, code);
    st.Exec();
}

} // namespace

// Skips companies that already have an account of the remembered name, and adds it to the others.
CopyMasterToSameYearCompanies::Outcome AddToAll(const Source& source)
{
    // Without a remembered name there is nothing to look for. The empty outcome holds no failures,
    // so no closing box appears.
    if (source.OriginalName.trimmed().isEmpty())
        return {};
    return CopyMasterToSameYearCompanies::Run(
        source.From, CopyMasterToSameYearCompanies::OpenCompany::LeftOut, [&](const Database& db) {
            if (db.Query(
                      QStringLiteral("SELECT 1 FROM tbl_AccountMaster WHERE Name = ?"), source.OriginalName)
                    .Step())
                return false;
            // The system codes form a floor. With a last system code of 100, a highest code of 57
            // gives 101 and one of 140 gives 141. The transaction already holds the write lock, so
            // no other writer can take the code before the insert.
            const int64_t code
                = std::max(db.Scalar(QStringLiteral("SELECT max(Code) FROM tbl_AccountMaster")).ToInt(),
                      AccountMaster::LastSystemCode)
                + 1;
            FieldValues values = ValuesFor(db, source);
            values.insert(QStringLiteral("Code"), code);
            values.insert(QStringLiteral("Name"), source.OriginalName.trimmed());
            Insert(db, values);
            // Done after the insert and in the same transaction, so the account and its ledger row
            // are stored together or not at all.
            LedgerRows::AddPlaceholder(db, code);
            return true;
        });
}

// Searches by the name the account was loaded or last saved under but writes the name now shown,
// so a rename is carried to the other companies.
CopyMasterToSameYearCompanies::Outcome UpdateToAll(const Source& source)
{
    const QString name = source.Account.value(QStringLiteral("Name")).ToText().trimmed();
    if (source.OriginalName.trimmed().isEmpty() || name.isEmpty())
        return {};
    return CopyMasterToSameYearCompanies::Run(
        source.From, CopyMasterToSameYearCompanies::OpenCompany::LeftOut, [&](const Database& db) {
            Statement st
                = db.Query(QStringLiteral("SELECT Code FROM tbl_AccountMaster WHERE Name = ? LIMIT 2"),
                    source.OriginalName);
            if (!st.Step())
                return false;
            const int64_t code = st.GetInt(QStringLiteral("Code"));
            if (st.Step())
                return false; // not one account of that name: none is the one meant
            // Lets go of the finished lookup before the same connection goes on to the name check
            // and the update. The check leaves out the account's own code, so an unchanged name
            // does not collide with itself.
            st = Statement();
            // Account names are unique within a company.
            if (db.Query(QStringLiteral("SELECT 1 FROM tbl_AccountMaster WHERE Name = ? AND Code <> ?"), name,
                      code)
                    .Step())
                throw CompanyRefused(QStringLiteral("Another account is already named %1 there.").arg(name));
            FieldValues values = ValuesFor(db, source);
            // Code is not put into the map, so the account keeps its code there and rows that
            // refer to it still match.
            values.insert(QStringLiteral("Name"), name);
            Update(db, code, values);
            return true;
        });
}

// The lambda runs only after the access check in RunAndShow, so with "Read" access no company is
// opened.
void CopyAccountNameToAllCompany(const Source& source)
{
    CopyMasterToSameYearCompanies::RunAndShow(source.From, AccountMaster::Title,
        CopyMasterToSameYearCompanies::NotCopied, [&] { return AddToAll(source); });
}

void UpdateAccountNameToAllCompany(const Source& source)
{
    CopyMasterToSameYearCompanies::RunAndShow(source.From, AccountMaster::Title,
        CopyMasterToSameYearCompanies::NotUpdated, [&] { return UpdateToAll(source); });
}

} // namespace AccountCopies
