// A figure below 0 typed into a master's rate, percent, opening stock or opening balance box is
// refused when the box is left, and by Save and Update when it is not: Alt+S or Alt+U pressed in
// the box stores nothing, and the one message names the box, whose text stays for correcting.
#include "masters/frmAccountMaster.h"
#include "masters/frmItemMaster.h"
#include "masters/frmSalePurchaseTaxMaster.h"
#include "masters/frmStyleMaster.h"

#include "ShownWindowTest.h"

#include <QLineEdit>
#include <functional>

namespace {

using P = MasterFormProtocol;

// Supplies a row with code 1 and no negative figures for items and for job types. The tax and
// account tables get no row here, so they must already hold a code 1 for the update half of the
// test.
class MasterNegativeFiguresTest : public ShownWindowTest<> {
protected:
    void SetUp() override
    {
        ShownWindowTest::SetUp();
        Db().Execute(QStringLiteral("INSERT INTO tbl_ItemGroupMaster (Code, Name) VALUES (1, 'GREY')"));
        Db().Execute(QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name, ItemGroupCode, Units, SaleRate, "
                                    "PurchaseRate, OpQuantity, OpPics, OpItmWt) "
                                    "VALUES (1, 'CLOTH', 1, 'Pics', 10, 9, 5, 5, 5)"));
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_DygIIFmt1StyleMaster (Code, JobRate, EmployeeRate, Name) "
                           "VALUES (1, 10, 2, 'DYEING')"));
    }
    int Count(const QString& sql) const { return int(Db().Scalar(sql).ToInt()); }
    // An access key presses its button with a short delay, so the wait is needed before a test
    // looks at the outcome.
    static void Press(QWidget* box, Qt::Key key)
    {
        QTest::keyClick(box, key, Qt::AltModifier);
        WaitForAccessKeyClicks();
    }
};

TEST_F(MasterNegativeFiguresTest, SaveAndUpdateRefuseAFigureBelowZeroLeftInItsBox)
{
    // One row describes one box. The window does not exist while the table is built, so the row
    // holds functions that open it and find the box later, not pointers to widgets.
    struct Case {
        const char* Figure;
        std::function<TableMasterForm*()> Open;
        std::function<QLineEdit*(TableMasterForm*)> Box;
        std::function<void(TableMasterForm*)> FillNew; // the boxes a new entry needs
        // Kept without line ends: leaving the box shows exactly this text, while Save and Update
        // add their own ending to it.
        const char* Refusal;
        const char* Table;
        const char* Column;
    };
    // Turns a pointer to a member into a function that finds this box in whichever window is
    // passed. The inner lambda copies the pointer, as the parameter is gone by the time it runs.
    const auto item = [](QLineEdit* frmItemMaster::*box) {
        return [box](TableMasterForm* f) { return static_cast<frmItemMaster*>(f)->*box; };
    };
    // A missing name or group would add its own line to Save's message, and the exact comparison
    // with the one refusal would fail.
    const auto fillItem = [](TableMasterForm* f) {
        auto* i = static_cast<frmItemMaster*>(f);
        i->txtName->setText(QStringLiteral("YARN"));
        i->GroupChosen(QStringLiteral("1"));
    };
    // The cast is unchecked, so this filler fits only windows derived from CodeNameMasterForm.
    const auto fillName = [](TableMasterForm* f) {
        static_cast<CodeNameMasterForm*>(f)->txtName->setText(QStringLiteral("NEW ONE"));
    };
    const auto openItem = [this] { return static_cast<TableMasterForm*>(Show<frmItemMaster>()); };
    const auto openStyle = [this] { return static_cast<TableMasterForm*>(Show<frmStyleMaster>()); };
    const auto openTax = [this] { return static_cast<TableMasterForm*>(Show<frmSalePurchaseTaxMaster>()); };
    const auto openAccount = [this] { return static_cast<TableMasterForm*>(Show<frmAccountMaster>()); };
    const auto account = [](QLineEdit* frmAccountMaster::*box) {
        return [box](TableMasterForm* f) { return static_cast<frmAccountMaster*>(f)->*box; };
    };
    const auto fillAccount = [](TableMasterForm* f) {
        auto* a = static_cast<frmAccountMaster*>(f);
        a->txtName->setText(QStringLiteral("SHAH"));
        a->txtGrpCode->setText(QStringLiteral("CASH"));
        a->txtSalePurTaxCode->setText(QStringLiteral("1"));
    };
    const Case cases[] = {
        { "item sale rate", openItem, item(&frmItemMaster::txtSalRate), fillItem,
            "Sales Rate Cannot Be Negative...", "tbl_ItemMaster", "SaleRate" },
        { "item purchase rate", openItem, item(&frmItemMaster::txtPurRate), fillItem,
            "Purchase Rate Cannot Be Negative...", "tbl_ItemMaster", "PurchaseRate" },
        { "item opening quantity", openItem, item(&frmItemMaster::txtOpQty), fillItem,
            "Opening Quantity Cannot Be Negative...", "tbl_ItemMaster", "OpQuantity" },
        { "item opening pieces", openItem, item(&frmItemMaster::txtOpPics), fillItem,
            "Opening Pics Cannot Be Negative...", "tbl_ItemMaster", "OpPics" },
        { "job type rate", openStyle,
            [](TableMasterForm* f) { return static_cast<frmStyleMaster*>(f)->txtJobRate; }, fillName,
            "Jobwork Rate Cannot Be Negative...", "tbl_DygIIFmt1StyleMaster", "JobRate" },
        { "employee rate", openStyle,
            [](TableMasterForm* f) { return static_cast<frmStyleMaster*>(f)->txtEmployeeRate; }, fillName,
            "Employee Rate Cannot Be Negative...", "tbl_DygIIFmt1StyleMaster", "EmployeeRate" },
        { "sales tax percent", openTax,
            [](TableMasterForm* f) { return static_cast<frmSalePurchaseTaxMaster*>(f)->txtSalPer; }, fillName,
            "Sales % Cannot Be Negative...", "tbl_SalePurchaseTaxMaster", "SalePer" },
        { "purchase tax percent", openTax,
            [](TableMasterForm* f) { return static_cast<frmSalePurchaseTaxMaster*>(f)->txtPurPer; }, fillName,
            "Purchase % Cannot Be Negative...", "tbl_SalePurchaseTaxMaster", "PurchasePer" },
        // The side is the options': -250 on the debit side is no credit of 250.
        { "opening balance", openAccount, account(&frmAccountMaster::txtOpAmt), fillAccount,
            "Opening Balance Cannot Be Negative...", "tbl_AccountMaster", "OpBal" },
        { "interest rate", openAccount, account(&frmAccountMaster::txtInterestRate), fillAccount,
            "Interest Rate Cannot Be Negative...", "tbl_AccountMaster", "InterestRate" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Figure);
        const QString table = QString::fromLatin1(c.Table);
        const QString rows = QStringLiteral("SELECT count(*) FROM ") + table;
        // For the first row this becomes SELECT count(*) FROM tbl_ItemMaster WHERE SaleRate < 0.
        const QString below = rows + QStringLiteral(" WHERE %1 < 0").arg(QLatin1String(c.Column));
        // Save and Update gather their refusals into one text and end each with this sequence. A
        // second refused box would make the text longer and fail the comparison.
        const QString refusal = QString::fromLatin1(c.Refusal) + QStringLiteral("\r\n\n");
        const int before = Count(rows);
        TableMasterForm* f = c.Open();
        P& p = f->Protocol();
        QLineEdit* box = c.Box(f);
        // Selecting everything first lets -5 replace the old figure; otherwise 10.00 could become
        // 10.00-5. The messages are cleared last, so whatever moving the focus or filling other
        // boxes raised is not counted.
        const auto typeBelowZero = [&] {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("-5"));
            dialogs->Clear();
        };

        // Update of a stored row.
        f->FindRecord(QStringLiteral("1"));
        // Were row 1 missing, the window could be in the add state and Alt+U would prove nothing
        // about Update.
        ASSERT_FALSE(p.IsAddState());
        typeBelowZero();
        // The access key leaves the focus where it is, so the check made on leaving the box does
        // not run and Update's own check has to catch the figure.
        Press(box, Qt::Key_U);
        EXPECT_EQ(dialogs->Texts(), QStringList { refusal });
        // An update does not alter the number of rows, so the column itself is searched for a
        // figure below 0.
        EXPECT_EQ(Count(below), 0);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(box->text(), QStringLiteral("-5"));

        // Save of a new entry.
        QTest::mouseClick(p.cmd[P::New], Qt::LeftButton);
        c.FillNew(f);
        typeBelowZero();
        Press(box, Qt::Key_S);
        EXPECT_EQ(dialogs->Texts(), QStringList { refusal });
        // Here the row count is enough, because a stored entry would add one row.
        EXPECT_EQ(Count(rows), before);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(box->text(), QStringLiteral("-5"));
        // Left, the box says so as well.
        dialogs->Clear();
        // Tab does leave the box, so this reaches the other check. It shows the bare text and
        // brings the focus back.
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(dialogs->Texts(), QStringList { QString::fromLatin1(c.Refusal) });
        EXPECT_TRUE(box->hasFocus());
        // Ends the window before the next row opens another. It comes last because f, p and box
        // all point into it.
        owned_.reset();
    }
}

} // namespace
