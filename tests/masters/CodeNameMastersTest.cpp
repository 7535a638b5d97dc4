/*
 * Drives the code-and-name master windows (tax, narration, document type, supplier type,
 * department) as a user would, with clicks and key presses, and compares text boxes, message texts
 * and database rows with fixed expectations. Behaviour the family shares runs in a loop over a
 * table of members whose flags mark the differences; deletion guards, key-list movement, the
 * percent boxes and the lookup's New have tests of their own. Windows, SQL helpers and recorded
 * dialogs share the fixture's state, so rows are inserted before a window has to show them, and an
 * answer is prepared before the click that asks the question.
 */
#include "common/Lookup.h"
#include "common/frmHelp.h"
#include "db/ProgramState.h"
#include "masters/RegisterMastersWindows.h"
#include "masters/frmDeptMaster.h"
#include "masters/frmInvoiceDocumentTypeMaster.h"
#include "masters/frmInvoiceSupplierTypeMaster.h"
#include "masters/frmNarrationMaster.h"
#include "masters/frmSalePurchaseTaxMaster.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"

#include "ShownWindowTest.h"
#include "TestFixtures.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

using P = MasterFormProtocol;

class CodeNameMastersTest : public ShownWindowTest<> {
protected:
    // The table name is joined into the SQL as it stands, so pass a plain literal name.
    int Count(const QString& table)
    {
        return int(Db().Scalar(QStringLiteral("SELECT count(*) FROM ") + table).ToInt());
    }
};

// One member of the family: how to make its window, its table and its texts.
struct Member {
    const char* name;
    // Shows the window and returns it as the common base type. The first test calls it twice per
    // member, to see how the window opens before and after a row exists.
    std::function<CodeNameMasterForm*()> make;
    const char* table;
    // True for windows that open on an empty new entry even when rows exist; false for those that
    // open on their first row.
    bool keyList;
    const char* caption;
    // Message for saving without a name, held without the "\r\n\n" that the test appends.
    const char* emptyName;
};

class EveryMember : public CodeNameMastersTest {
protected:
    // The lambdas capture this fixture, so the returned list must not outlive the test that asks
    // for it.
    std::vector<Member> Members()
    {
        return {
            { "tax", [this] { return Show<frmSalePurchaseTaxMaster>(); }, "tbl_SalePurchaseTaxMaster", false,
                "Sale / Purchase Tax Master", "Tax / Form Name Not Entered..." },
            { "narration", [this] { return Show<frmNarrationMaster>(); }, "tbl_NarrationMaster", false,
                "Narration Master", "Narration Not Entered..." },
            { "document", [this] { return Show<frmInvoiceDocumentTypeMaster>(); },
                "tbl_InvoiceDocumentTypeMaster", true, "Invoice Document Type Master",
                "Name Not Entered..." },
            { "supplier", [this] { return Show<frmInvoiceSupplierTypeMaster>(); },
                "tbl_InvoiceSupplierTypeMaster", true, "Invoice Supplier Type Master",
                "Name Not Entered..." },
            { "department", [this] { return Show<frmDeptMaster>(); }, "tbl_DeptMaster", true,
                "Department Master", "Name Not Entered..." },
        };
    }
};

// Walks one window from empty table to first row: the empty name is refused, the trimmed name is
// saved under code 1, and a second opening shows how the two kinds of window differ.
TEST_F(EveryMember, OpensSavesTheFirstCodeAndRefusesAnEmptyName)
{
    for (const Member& m : Members()) {
        SCOPED_TRACE(m.name);
        const QString table = QString::fromLatin1(m.table);
        // Only a tax type 0 left: neither shown nor counted.
        Db().Execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE Code <> 0"));
        // The rows must be gone before this call: a window that opens on its first row would
        // otherwise not start in the add state.
        CodeNameMasterForm* f = m.make();
        EXPECT_EQ(f->windowTitle(), QString::fromLatin1(m.caption));
        EXPECT_TRUE(f->Protocol().IsAddState());
        dialogs->Clear();
        Click(f->cmd()[P::Save]);
        EXPECT_EQ(dialogs->LastMessage().Text, QString::fromLatin1(m.emptyName) + QStringLiteral("\r\n\n"));
        f->txtName->setFocus();
        // The blanks around the word are deliberate: the stored value compared below is FIRST
        // without them.
        QTest::keyClicks(f->txtName, QStringLiteral(" FIRST "));
        Click(f->cmd()[P::Save]);
        // With no code above 0 in the table the new row gets 1. A leftover tax type 0 gives the
        // same result.
        EXPECT_EQ(f->txtCode->text(), QStringLiteral("1"));
        EXPECT_EQ(
            Db().Scalar(QStringLiteral("SELECT Name FROM ") + table + QStringLiteral(" WHERE Code = 1")),
            Value(QStringLiteral("FIRST")));
        EXPECT_TRUE(f->cmd()[P::New]->hasFocus());
        // Key-list masters open empty even with rows; the others show their first row.
        CodeNameMasterForm* again = m.make();
        EXPECT_EQ(again->Protocol().IsAddState(), m.keyList);
        EXPECT_EQ(again->txtName->text(), m.keyList ? QString() : QStringLiteral("FIRST"));
        if (m.keyList) {
            // Refresh on an unsaved entry asks first, so the Yes has to be waiting before the
            // click.
            dialogs->Answer(MsgResult::Yes); // the empty entry may go
            Click(again->cmd()[P::Refresh]);
            EXPECT_EQ(again->txtCode->text(), QStringLiteral("1")); // the lowest code
            EXPECT_FALSE(again->Protocol().IsAddState());
        }
    }
}

// Row 7 holds a name with an apostrophe and a percent sign, characters that have a meaning in SQL
// text and in LIKE patterns. Entering it again in small letters must count as the same name,
// except in the narration master, which accepts duplicates.
TEST_F(EveryMember, DuplicateNamesAreRefusedOnceExceptNarrations)
{
    for (const Member& m : Members()) {
        SCOPED_TRACE(m.name);
        const QString table = QString::fromLatin1(m.table);
        Db().Execute(QStringLiteral("INSERT INTO ") + table
            + QStringLiteral(" (Code, Name) VALUES (7, 'O''BRIEN 5%')"));
        CodeNameMasterForm* f = m.make();
        // Windows that open on their first row need New, or Save would not be dealing with a new
        // entry.
        if (!f->Protocol().IsAddState())
            Click(f->cmd()[P::New]);
        dialogs->Clear();
        f->txtName->setText(QStringLiteral("o'brien 5%"));
        Click(f->cmd()[P::Save]);
        const bool narration = table == QStringLiteral("tbl_NarrationMaster");
        if (narration) {
            EXPECT_TRUE(dialogs->Texts().isEmpty());
            // The highest code present is 7, so the accepted duplicate becomes 8.
            EXPECT_EQ(f->txtCode->text(), QStringLiteral("8"));
        } else {
            // Comparing the whole list, not just the last text, proves that the refusal is shown
            // once and nothing else with it.
            EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("This Name Already Exists...\r\n\n") });
            // The tax master's duplicate message has a title without blanks around the slash,
            // unlike its window caption.
            EXPECT_EQ(dialogs->LastMessage().Title,
                table == QStringLiteral("tbl_SalePurchaseTaxMaster")
                    ? QStringLiteral("Sale/Purchase Tax Master")
                    : QString::fromLatin1(m.caption));
            // The row's own name is not a duplicate of itself.
            f->FindRecord(QStringLiteral("7"));
            f->txtName->setText(QStringLiteral("O'BRIEN 5% "));
            dialogs->Answer(MsgResult::Yes);
            Click(f->cmd()[P::Update]);
            // The question being the last message shows that no duplicate refusal came after the
            // Yes.
            EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Are you sure..?"));
        }
        // Narrations now have rows 7 and 8 with this name, so 2. Elsewhere row 7 was merely
        // rewritten with its own name, trailing blank removed, so 1.
        EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM ") + table
                          + QStringLiteral(" WHERE Name = 'O''BRIEN 5%'"))
                      .ToInt(),
            narration ? 2 : 1);
    }
}

// For each case a master row with code 5 is made, another table is made to refer to it, and Delete
// must then refuse with the exact text, title and icon and leave the row in place.
TEST_F(CodeNameMastersTest, GuardsRefuseWithTheirTextsAndLines)
{
    struct Case {
        const char* name;
        std::function<CodeNameMasterForm*()> make;
        const char* use; // a row naming code 5
        const char* table;
        const char* text;
        const char* title;
    };
    const QString denied = QStringLiteral("Deletion Denied...");
    const Case cases[] = {
        { "tax by account", [this] { return Show<frmSalePurchaseTaxMaster>(); },
            "INSERT INTO tbl_AccountMaster (Code, Name, SalePurchaseTaxCode) VALUES (101, 'X', 5)",
            "tbl_SalePurchaseTaxMaster", "Deletion Denied...\r\nExists In Account Master...\r\n",
            "Sale / Purchase Tax Master" },
        { "tax by sale bill", [this] { return Show<frmSalePurchaseTaxMaster>(); },
            "INSERT INTO tbl_SalMan (SrNo, Type, SalePurchaseTaxTypeCode) VALUES (1, 'SAL', 5)",
            "tbl_SalePurchaseTaxMaster", "Deletion Denied...\r\nExists In Sale Entry...\r\n",
            "Sale / Purchase Tax Master" },
        { "tax by purchase bill", [this] { return Show<frmSalePurchaseTaxMaster>(); },
            "INSERT INTO tbl_PurMan (SrNo, Type, SalePurchaseTaxTypeCode) VALUES (1, 'PUR', 5)",
            "tbl_SalePurchaseTaxMaster", "Deletion Denied...\r\nExists In Purchase Entry...\r\n",
            "Sale / Purchase Tax Master" },
        { "document type", [this] { return Show<frmInvoiceDocumentTypeMaster>(); },
            "INSERT INTO tbl_PurMan (SrNo, Type, InvDocumentTypeCode) VALUES (1, 'PUR', 5)",
            "tbl_InvoiceDocumentTypeMaster", "Deletion Denied...\r\nExists In Purchase Entry...\r\n",
            "Invoice Document Type Master" },
        { "supplier type", [this] { return Show<frmInvoiceSupplierTypeMaster>(); },
            "INSERT INTO tbl_AccountMaster (Code, Name, InvSupplierTypeCode) VALUES (101, 'X', 5)",
            "tbl_InvoiceSupplierTypeMaster", "Deletion Denied...\r\nExists In Account Master...\r\n",
            "Invoice Supplier Type Master" },
        { "department", [this] { return Show<frmDeptMaster>(); },
            "INSERT INTO tbl_ItemDeptWiseOpBalMan (SrNo, ItemCode, DeptCode) VALUES (1, 1, 5)",
            "tbl_DeptMaster", "Deletion Denied...\r\nExists In Item Department-Wise Opening Balance...\r\n",
            "Department Master" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString table = QString::fromLatin1(c.table);
        // The three tax cases are told apart by the table that uses code 5. A row left by an
        // earlier case could bring up that case's text instead. Accounts up to code 100 are kept.
        Db().ExecScript(
            QStringLiteral("DELETE FROM tbl_AccountMaster WHERE Code > 100; DELETE FROM tbl_SalMan; "
                           "DELETE FROM tbl_PurMan;"));
        // The tax cases share one master table and their deletions are refused, so from the second
        // one on row 5 already exists and a plain INSERT would collide with it.
        Db().Execute(QStringLiteral("INSERT OR IGNORE INTO ") + table
            + QStringLiteral(" (Code, Name) VALUES (5, 'USED')"));
        Db().Execute(QString::fromLatin1(c.use));
        CodeNameMasterForm* f = c.make();
        f->FindRecord(QStringLiteral("5"));
        // Stops here if row 5 was not loaded, because Delete would then be tried on something
        // else.
        ASSERT_EQ(f->txtName->text(), QStringLiteral("USED"));
        dialogs->Clear();
        // With Yes prepared, the surviving row cannot be explained by a declined question.
        dialogs->Answer(MsgResult::Yes);
        Click(f->cmd()[P::Delete]);
        EXPECT_EQ(dialogs->LastMessage().Text, QString::fromLatin1(c.text));
        EXPECT_EQ(dialogs->LastMessage().Title, QString::fromLatin1(c.title));
        EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
        EXPECT_EQ(
            Db().Scalar(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE Code = 5"))
                .ToInt(),
            1);
    }
    // A narration can always be deleted.
    Db().Execute(QStringLiteral("INSERT INTO tbl_NarrationMaster (Code, Name) VALUES (5, 'USED')"));
    // This window opens on its first row, which is the row 5 just inserted, so no FindRecord is
    // needed. Deleting it empties the table and the window falls back to a new entry.
    auto* n = Show<frmNarrationMaster>();
    dialogs->Answer(MsgResult::Yes);
    Click(n->cmd()[P::Delete]);
    EXPECT_EQ(Count(QStringLiteral("tbl_NarrationMaster")), 0);
    EXPECT_TRUE(n->Protocol().IsAddState());
}

// No answer is prepared for the question here, so it is not confirmed and the record has to stay
// on screen.
TEST_F(CodeNameMastersTest, NoToTheDeleteQuestion)
{
    Db().Execute(QStringLiteral("INSERT INTO tbl_NarrationMaster (Code, Name) VALUES (1, 'PAID')"));
    // The flag tells whether the window adds "Nothing To Delete.." after the unconfirmed question;
    // the tax master does not.
    const std::pair<std::function<CodeNameMasterForm*()>, bool> windows[] = {
        { [this] { return Show<frmSalePurchaseTaxMaster>(); }, false },
        { [this] { return Show<frmNarrationMaster>(); }, true },
        { [this] { return Show<frmInvoiceDocumentTypeMaster>(); }, true },
        { [this] { return Show<frmInvoiceSupplierTypeMaster>(); }, true },
    };
    for (const auto& [make, nothingToDelete] : windows) {
        CodeNameMasterForm* f = make();
        f->FindRecord(QStringLiteral("1"));
        dialogs->Clear();
        Click(f->cmd()[P::Delete]);
        QStringList expected { QStringLiteral("Are you sure..?") };
        if (nothingToDelete)
            expected << QStringLiteral("Nothing To Delete..");
        EXPECT_EQ(dialogs->Texts(), expected) << f->windowTitle().toStdString();
        EXPECT_EQ(dialogs->History()[0].Message.Title, QStringLiteral("Delete Current Record"));
        EXPECT_FALSE(f->txtCode->text().isEmpty());
    }
}

// The table holds codes 1, 2 and 3. Deleting 3 moves to 2, the next lower code; deleting 1 finds
// no lower code and starts a new entry, although row 2 still exists, which is why the final count
// is 1.
TEST_F(CodeNameMastersTest, KeyListDeletingTheLowestCodeStartsANewEntry)
{
    Db().Execute(QStringLiteral(
        "INSERT INTO tbl_InvoiceDocumentTypeMaster (Code, Name) VALUES (2, 'CHALLAN'), (3, 'NOTE')"));
    auto* f = Show<frmInvoiceDocumentTypeMaster>();
    Click(f->cmd()[P::Last]); // nothing while the window is empty
    EXPECT_TRUE(f->Protocol().IsAddState());
    f->FindRecord(QStringLiteral("3"));
    dialogs->Answer(MsgResult::Yes);
    Click(f->cmd()[P::Delete]);
    EXPECT_EQ(f->txtName->text(), QStringLiteral("CHALLAN")); // the code before it
    f->FindRecord(QStringLiteral("1"));
    dialogs->Answer(MsgResult::Yes);
    Click(f->cmd()[P::Delete]);
    EXPECT_TRUE(f->Protocol().IsAddState());
    EXPECT_EQ(Count(QStringLiteral("tbl_InvoiceDocumentTypeMaster")), 1);
    // The finder: an unknown code starts a new entry, an empty choice closes the window.
    f->FindRecord(QStringLiteral("99"));
    EXPECT_TRUE(f->Protocol().IsAddState());
    dialogs->Answer(MsgResult::Yes); // the unsaved entry may go
    f->FindRecord(QString());
    EXPECT_FALSE(f->isVisible());
}

TEST_F(CodeNameMastersTest, TheTaxMastersOwnFieldsAndButtons)
{
    auto* f = Show<frmSalePurchaseTaxMaster>();
    EXPECT_EQ(f->cmd()[P::Previous]->text(), QStringLiteral("&Prv."));
    EXPECT_EQ(f->txtName->text(), QStringLiteral("LOCAL")); // code 0 "NONE" is not shown
    Click(f->cmd()[P::Previous]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This is first record..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Sale / Purchase Tax Master"));
    Click(f->cmd()[P::New]);
    // New fills the percent with 0, and entering the box empties it, so typing does not have to
    // delete the 0 first.
    EXPECT_EQ(f->txtSalPer->text(), QStringLiteral("0"));
    EXPECT_TRUE(f->txtName->hasFocus());
    QTest::keyClicks(f->txtName, QStringLiteral("VAT"));
    QTest::keyClick(f->txtName, Qt::Key_Return);
    ASSERT_TRUE(f->txtSalPer->hasFocus());
    EXPECT_EQ(f->txtSalPer->text(), QString()); // a 0 is emptied for typing
    // A percent below 0 is refused once the box is left, and stays there for correcting.
    QTest::keyClicks(f->txtSalPer, QStringLiteral("-12.5"));
    QTest::keyClick(f->txtSalPer, Qt::Key_Return);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Sales % Cannot Be Negative..."));
    ASSERT_TRUE(f->txtSalPer->hasFocus());
    // The refused value has still been formatted to two decimals, from -12.5 to -12.50.
    EXPECT_EQ(f->txtSalPer->text(), QStringLiteral("-12.50"));
    // Selecting the refused text lets the next keys replace it instead of adding to it.
    f->txtSalPer->selectAll();
    QTest::keyClicks(f->txtSalPer, QStringLiteral("12.5"));
    QTest::keyClick(f->txtSalPer, Qt::Key_Return);
    EXPECT_EQ(f->txtSalPer->text(), QStringLiteral("12.50"));
    QTest::keyClick(f->txtPurPer, Qt::Key_Return);
    ASSERT_TRUE(f->cmd()[P::Save]->hasFocus());
    QTest::keyClick(f->cmd()[P::Save], Qt::Key_Return);
    EXPECT_EQ(f->txtCode->text(), QStringLiteral("2"));
    // Joining both columns checks them in one read. The percent is stored as the number 12.5, not
    // as the shown text 12.50, and the purchase box left blank is stored as 0.0.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT SalePer || '/' || PurchasePer FROM tbl_SalePurchaseTaxMaster "
                                   "WHERE Code = 2"))
            .ToText(),
        QStringLiteral("12.5/0.0"));

    // Reports opens the printed lists with the tax kind; the narration master's tree stays off.
    struct frmMasterReports : QWidget {
        frmMasterReports() { setObjectName(QStringLiteral("frmMasterReports")); }
    };
    // A bare widget is enough behind this name, since the check after the click reads ReportKind
    // from the shared state and nothing from the window.
    Forms::RegisterFactory(
        QStringLiteral("frmMasterReports"), [] { return &Forms::Get<frmMasterReports>(); });
    Click(f->cmd()[P::Reports]);
    EXPECT_EQ(State().Params.ReportKind, QStringLiteral("SalePurTaxMaster"));
    auto* n = Show<frmNarrationMaster>();
    ASSERT_NE(n->cmd()[P::Extra], nullptr);
    EXPECT_EQ(n->cmd()[P::Extra]->text(), QStringLiteral("Tr&ee"));
    EXPECT_FALSE(n->cmd()[P::Extra]->isEnabled());
    auto* d = Show<frmInvoiceSupplierTypeMaster>();
    // This window opens on an empty entry, so a record is loaded first; the button states checked
    // are then those of a loaded record.
    d->FindRecord(QStringLiteral("1"));
    EXPECT_FALSE(d->cmd()[P::Reports]->isEnabled());
    EXPECT_TRUE(d->cmd()[P::Search]->isEnabled());
}

// Through the lookup dialog's New a user adds a narration and a document type.
TEST_F(CodeNameMastersTest, TheLookupsNewOpensTheMaster)
{
    // The lookup dialog and the window factories have to be installed before Lookup::Show, because
    // New finds the master window by its name.
    frmHelp::InstallAsPresenter();
    RegisterMastersWindows();
    Db().Execute(QStringLiteral("INSERT INTO tbl_NarrationMaster (Code, Name) VALUES (1, 'CASH PAID')"));
    const std::pair<const char*, const char*> lists[]
        = { { "NarrationCashBankEntryDescription", "frmNarrationMaster" },
              { "InvDocTypePurEntry", "frmInvoiceDocumentTypeMaster" } };
    for (const auto& [kind, form] : lists) {
        SCOPED_TRACE(kind);
        Lookup::Show(QString::fromLatin1(kind));
        frmHelp& h = Forms::Get<frmHelp>();
        QTest::mouseClick(h.cmdNew, Qt::LeftButton);
        ASSERT_TRUE(Forms::HasFactory(QString::fromLatin1(form)));
        // The cast gives null when the window registered under the name is not of this family, and
        // the next check stops the test before it is used.
        auto* f = qobject_cast<CodeNameMasterForm*>(Forms::GetByName(QString::fromLatin1(form)));
        ASSERT_NE(f, nullptr);
        // Row 1 exists and a narration window normally opens on it; coming from the lookup it must
        // start a new entry instead.
        EXPECT_TRUE(f->Protocol().IsAddState());
        f->txtName->setText(QStringLiteral("FROM THE LOOKUP"));
        Click(f->cmd()[P::Save]);
        EXPECT_FALSE(f->Protocol().IsAddState());
        // Both windows are unloaded so that the second list starts without the first one's dialog
        // or master.
        Forms::Unload(f);
        Forms::Unload(&h);
    }
    // CASH PAID has code 1, so the name added through the lookup is stored as 2.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT Code FROM tbl_NarrationMaster WHERE Name = 'FROM THE LOOKUP'"))
            .ToInt(),
        2);
    EXPECT_EQ(
        Db().Scalar(QStringLiteral(
                        "SELECT Code FROM tbl_InvoiceDocumentTypeMaster WHERE Name = 'FROM THE LOOKUP'"))
            .ToInt(),
        2);
}

} // namespace
