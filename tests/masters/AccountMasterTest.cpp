/*
 * Tests the rules for accounts: which may be deleted, which code a new one gets, which types are
 * proposed for it, and the settings for printing an envelope. Deletion is decided in two steps.
 * DeleteRefusal turns down system accounts by their code alone, while the table's guards look for
 * rows elsewhere that name the account. The tests for the guards add such rows inside transactions
 * that are never committed, so a row from one case does not hold the account in the next.
 */
#include "masters/AccountMaster.h"

#include "db/LedgerRows.h"

#include "TestFixtures.h"

namespace {

class AccountMasterTest : public CompanyTest {
protected:
    MasterTable Table() const { return MasterTable(Db(), AccountMaster::Definition()); }
    // Writes the account directly, together with its placeholder ledger row, so that the guards
    // meet an account that has one.
    void Account(int64_t code, const char* name)
    {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, SalePurchaseTaxCode) "
                           "VALUES (?, ?, 'CASH', 1)"),
            code, QString::fromLatin1(name));
        LedgerRows::AddPlaceholder(Db(), code);
    }
    // One row naming `code` in the column; the table's other required columns get a filler.
    void RowNaming(const QString& table, const QString& column, int64_t code, const QString& type = {})
    {
        // The three lists grow in step: position i in each belongs to the same column, with the
        // column under test first.
        QStringList names { u'"' + column + u'"' }, marks { QStringLiteral("?") };
        std::vector<Value> values { Value(code) };
        Statement info = Db().Query(
            QStringLiteral("SELECT name, \"notnull\", dflt_value, type FROM pragma_table_info(?)"), table);
        while (info.Step()) {
            const QString name = info.GetText(QStringLiteral("name"));
            // A Type column is singled out only when the caller passes a type; it is then filled
            // even if it could have been left out.
            const bool isType
                = name.compare(QStringLiteral("Type"), Qt::CaseInsensitive) == 0 && !type.isEmpty();
            // This column is in the list from the start and would otherwise be named twice in the
            // INSERT.
            if (name.compare(column, Qt::CaseInsensitive) == 0)
                continue;
            // A column that may be null or has a default can be left out of the INSERT.
            if (!isType
                && (info.GetInt(QStringLiteral("notnull")) == 0
                    || !info.IsNull(QStringLiteral("dflt_value"))))
                continue;
            names << u'"' + name + u'"';
            marks << QStringLiteral("?");
            // A passed type comes first; otherwise the filler goes by the declared type, "X" where
            // it contains TEXT and 1 for anything else.
            values.push_back(isType ? Value(type)
                    : info.GetText(QStringLiteral("type"))
                          .contains(QStringLiteral("TEXT"), Qt::CaseInsensitive)
                    ? Value(QStringLiteral("X"))
                    : Value(int64_t(1)));
        }
        // Table and column names have to be part of the SQL text, since placeholders can stand
        // only for values.
        Statement st = Db().Prepare(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (")
            + names.join(u',') + QStringLiteral(") VALUES (") + marks.join(u',') + u')');
        // SQLite counts parameters from 1, the vector from 0.
        for (size_t i = 0; i < values.size(); ++i)
            st.Bind(int(i) + 1, values[i]);
        st.Exec();
    }
};

// Rows that name an account without posting a ledger row for it keep it: an opening mill lot's
// mill and weaver, the book a job work receipt is to be billed to, the tax and TDS accounts a sale
// bill carries at zero tax. Codes are drawn again as the highest + 1, so a deleted one would be
// the next new account's. Its placeholder alone keeps none, whichever side names it.
TEST_F(AccountMasterTest, RowsNamingAnAccountWithoutPostingKeepIt)
{
    const struct {
        const char* Table;
        const char* Column;
        const char* Holder;
    } cases[] = {
        { "tbl_ClothTdgOpLotWMMstMan", "MillCode", "Opening Lots With Mill Master" },
        { "tbl_ClothTdgOpLotWMMstMan", "WeaverCode", "Opening Lots With Mill Master" },
        { "tbl_FnshFromJobworkMan", "BookCode", "Jobwork Received Entry" },
        { "tbl_SalMan", "STCode", "Sale Entry" },
        { "tbl_SalMan", "TDSCode", "Sale Entry" },
    };
    // 150 is the account that the rows name. 151 is the control, which has to stay free while 150
    // is held.
    Account(150, "USED");
    Account(151, "OTHER");
    EXPECT_TRUE(Table().FailedGuards(Value(int64_t(150))).isEmpty());
    for (const auto& c : cases) {
        const QString t = QString::fromLatin1(c.Table), col = QString::fromLatin1(c.Column);
        SCOPED_TRACE(QString(t + u'.' + col).toStdString());
        // Goes out of scope uncommitted at the end of each pass and takes the row with it. If the
        // rows stayed, the guards would report earlier holders too, and the comparison expects
        // exactly one.
        Transaction row(Db());
        RowNaming(t, col, 150, t == QStringLiteral("tbl_SalMan") ? QStringLiteral("SAL") : QString());
        EXPECT_EQ(Table().FailedGuards(Value(int64_t(150))),
            QStringList { QStringLiteral("Exists In ") + QLatin1String(c.Holder) + QStringLiteral("...") });
        EXPECT_TRUE(Table().FailedGuards(Value(int64_t(151))).isEmpty());
    }
    // Each pass names 151 on one side only, and the side is printed on failure, so it is clear
    // which column tripped a guard.
    for (const char* side : { "AccCode", "RefAccCode" }) {
        Transaction row(Db());
        RowNaming(QStringLiteral("tbl_TrnMan"), QString::fromLatin1(side), 151, QStringLiteral("ZZZ"));
        EXPECT_TRUE(Table().FailedGuards(Value(int64_t(151))).isEmpty()) << side;
    }
}

// DeleteRefusal gets just the code and no database, so it cannot depend on any rows. 100 is still
// refused and 101 is let through, which fixes the boundary; an empty text means no objection.
TEST_F(AccountMasterTest, SystemAccountsAreRefusedBeforeAnyGuard)
{
    EXPECT_EQ(AccountMaster::DeleteRefusal(Value(int64_t(100))),
        QStringLiteral("Sorry, Cannot Delete This Record..."));
    EXPECT_EQ(AccountMaster::DeleteRefusal(Value(int64_t(1))),
        QStringLiteral("Sorry, Cannot Delete This Record..."));
    EXPECT_EQ(AccountMaster::DeleteRefusal(Value(int64_t(101))), QString());
}

TEST_F(AccountMasterTest, NewCodesFollowTheHighestAboveTheSystemAccounts)
{
    // The template's system accounts (1 to 6) never raise the next code above 101.
    EXPECT_EQ(Table().DrawKey().ToInt(), 101);
    // With 250 taken the next code is 251: the highest plus one, without filling the gap from 101
    // to 249.
    Account(250, "HIGH");
    EXPECT_EQ(Table().DrawKey().ToInt(), 251);
}

TEST_F(AccountMasterTest, NewAccountsProposeTheTypesOfTheHighestCode)
{
    // Account 120 has the highest code and the types 5 and 2, while 101 has 1 and 1. Taking the
    // wrong account would show in both proposals.
    Db().ExecScript(
        QStringLiteral("INSERT INTO tbl_SalePurchaseTaxMaster (Code, Name) VALUES (5, 'VAT 5');"
                       "INSERT INTO tbl_InvoiceSupplierTypeMaster (Code, Name) VALUES (2, 'TRADER');"
                       "INSERT INTO tbl_AccountMaster (Code, Name, SalePurchaseTaxCode, InvSupplierTypeCode) "
                       "VALUES (101, 'A', 1, 1), (120, 'B', 5, 2);"));
    AccountMaster::TypeProposal p = AccountMaster::ProposeTypes(Db());
    EXPECT_EQ(p.Tax.Code, QStringLiteral("5"));
    EXPECT_EQ(p.Tax.Name, QStringLiteral("VAT 5"));
    EXPECT_EQ(p.SupplierType.Code, QStringLiteral("2"));
    EXPECT_EQ(p.SupplierType.Name, QStringLiteral("TRADER"));
    // A type whose row is gone is proposed as nothing, the other stays.
    Db().Execute(QStringLiteral("DELETE FROM tbl_SalePurchaseTaxMaster WHERE Code = 5"));
    p = AccountMaster::ProposeTypes(Db());
    // Account 120 still holds tax type 5, but with its row gone the code comes back empty as well,
    // not as a 5 without a name.
    EXPECT_EQ(p.Tax.Code, QString());
    EXPECT_EQ(p.Tax.Name, QString());
    EXPECT_EQ(p.SupplierType.Code, QStringLiteral("2"));
    // No accounts at all: nothing proposed.
    Db().Execute(QStringLiteral("DELETE FROM tbl_AccountMaster"));
    p = AccountMaster::ProposeTypes(Db());
    EXPECT_TRUE(p.Tax.Code.isEmpty() && p.SupplierType.Code.isEmpty());
}

TEST_F(AccountMasterTest, EnvelopeSettings)
{
    CompanyContext c;
    c.CurrentBusinessType = QStringLiteral("Processors");
    c.CurrentCompanyAdd1 = QStringLiteral("4 Market");
    c.CurrentCompanyAdd2 = QStringLiteral("Ring Road");
    c.CurrentCompanyCity = QStringLiteral("Surat");
    c.CurrentCompanyPhone = QStringLiteral("2611");
    // The party's name goes into Title and the other values come from the company context. The
    // list is compared in order, each value in single quotes.
    EXPECT_EQ(AccountMaster::EnvelopeFormulas(QStringLiteral("SHAH TEXTILES"), c),
        (QStringList { "Title='SHAH TEXTILES'", "CompanyBusinessType='Processors'", "CompanyAdd1='4 Market'",
            "CompanyAdd2='Ring Road'", "CompanyCity='Surat'", "CompanyBusinessType='Processors'",
            "CompanyPhone='2611'" }));
    // The code is compared as a number, so 205 stands without quotes.
    EXPECT_EQ(AccountMaster::EnvelopeSelection(205), QStringLiteral("{tbl_AccountMaster.Code} = 205"));
}

} // namespace
