// After a refusal that names a box, the keys are on that box, in every master and entry window,
// not on the Save the refusal came from.
#include "AppTestSupport.h"

#include "app/MenuDispatch.h"
#include "app/MenuTable.h"
#include "app/RegisterWindows.h"
#include "app/mdimain.h"
#include "bills/frmSaleEntry.h"
#include "common/FormHelpers.h"
#include "common/ItemDetailsPanel.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "db/ProgramState.h"
#include "jobwork/frmJobworkSendEntry.h"
#include "payroll/frmEmployeeUparEntry.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "yearend/frmOpSalPurBillWisePendingEntry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <set>

namespace {

using P = MasterFormProtocol;

class RefusalKeysTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        RegisterWindows();
    }
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        if (modifiers & Qt::AltModifier)
            WaitForAccessKeyClicks();
        QApplication::processEvents();
    }
};

// Refusals that name a header box or a line's cell: the keys are on that box (a lookup's "..."
// where the box is filled by a pick), or on the cell of the line the message names, never on the
// Save the refusal came from nor on a box of another page.
TEST_F(RefusalKeysTest, TheKeysGoToTheBoxOrCellTheRefusalNames)
{
    mdimain& main = Main();
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Administrator);
    main.ApplyCompanyMenus();
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (20, 'PARTY ONE', 'SUNDRY DEBTORS');"
        "INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, OpUpar) VALUES (1, 'RAMU', 0);"));
    // A pick from the list its "..." opens.
    auto pick = [](QPushButton* button, const char* kind, const char* code, const char* name) {
        if (button)
            button->click();
        Lookup::Choice c;
        c.Code = QString::fromLatin1(code);
        c.Name = QString::fromLatin1(name);
        ASSERT_TRUE(Lookup::Deliver(QString::fromLatin1(kind), c));
    };
    struct Case {
        const char* Menu;
        std::function<void()> Typing; // what the clerk typed before Save
        const char* Message; // the start of the first message
        std::function<QWidget*()> Keys;
        std::function<FlexGrid*()> Grid = {}; // the lines, where a line's cell is named
        int Row = -1, Column = -1;
    };
    frmSaleEntry* bill = nullptr;
    frmJobworkSendEntry* send = nullptr;
    frmOpSalPurBillWisePendingEntry* opening = nullptr;
    frmEmployeeUparEntry* advance = nullptr;
    const Case cases[] = {
        // A job bill with its number typed and no party: the party's "...", Enter picks one.
        { "mnuCreditSalesEntry",
            [&] {
                bill = &Forms::Get<frmSaleEntry>();
                bill->txtBillNo->setFocus();
                QTest::keyClicks(bill->txtBillNo, QStringLiteral("J-1"));
            },
            "Party Not Entered...", [&] { return static_cast<QWidget*>(bill->cmdGetPartyName); } },
        // Its party chosen and no line: the bill totals nothing because its first line's item is
        // missing, so the keys go to the item, not to the total on the other page.
        { "mnuCreditSalesEntry",
            [&] {
                bill = &Forms::Get<frmSaleEntry>();
                bill->txtBillNo->setFocus();
                QTest::keyClicks(bill->txtBillNo, QStringLiteral("J-1"));
                pick(bill->cmdGetPartyName, "SaleEntryPartyName", "20", "PARTY ONE");
                bill->txtBillNo->setFocus();
            },
            "Total Bill Amount is Zero",
            [&] { return static_cast<QWidget*>(bill->Lines->Plugged().ItemLookupButton); } },
        // A challan whose first line has no pieces: the box over that line's pieces.
        { "mnuJobworkSendEntry", [&] { send = &Forms::Get<frmJobworkSendEntry>(); },
            "Pics Not Entered...  Row No. = 1", [&] { return static_cast<QWidget*>(send->txtGridTextBox); },
            [&] { return send->MSHFlexGrid1; }, 1, frmJobworkSendEntry::ColPics },
        // An opening bill below 0 on its first line: that line's amount, not its remarks.
        { "mnuOpeningBalanceSaleBillWise",
            [&] {
                using F = frmOpSalPurBillWisePendingEntry;
                opening = &Forms::Get<F>();
                pick(opening->cmdGetPartyName, "OpSalPurBillWisePenPartyName", "20", "PARTY ONE");
                FlexGrid* g = opening->MSHFlexGrid1;
                g->SetTextMatrix(1, F::ColBillNo, QStringLiteral("S-1"));
                for (int c : { F::ColBillDate, F::ColDueDate })
                    g->SetTextMatrix(
                        1, c, State().Company.CompanyFromDate.toString(QStringLiteral("dd/MM/yyyy")));
                g->SetTextMatrix(1, F::ColBillAmt, QStringLiteral("-5.00"));
                opening->txtRemarks->setFocus();
            },
            "BillAmt Cannot Be Negative...  Row No. = 1",
            [&] { return static_cast<QWidget*>(opening->txtGridTextBox); },
            [&] { return opening->MSHFlexGrid1; }, 1, frmOpSalPurBillWisePendingEntry::ColBillAmt },
        // An advance paid below 0, Save pressed by its key from the amount: the amount.
        { "mnuUparEntry",
            [&] {
                advance = &Forms::Get<frmEmployeeUparEntry>();
                advance->dtUparDt->SetValue(State().Company.CompanyFromDate);
                pick(nullptr, "EmployeeUparEntryEmployeeName", "1", "RAMU");
                advance->txtPaidAmt->setFocus();
                QTest::keyClicks(advance->txtPaidAmt, QStringLiteral("-5"));
            },
            "Paid Amount Cannot Be Negative...", [&] { return static_cast<QWidget*>(advance->txtPaidAmt); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        ASSERT_TRUE(main.Choose(QString::fromLatin1(c.Menu)));
        c.Typing();
        dialogs->Clear();
        Press(Qt::Key_S, Qt::AltModifier);
        ASSERT_FALSE(dialogs->Texts().isEmpty());
        EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(QString::fromLatin1(c.Message)))
            << dialogs->LastMessage().Text.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), c.Keys());
        if (c.Grid) {
            EXPECT_EQ(c.Grid()->Row(), c.Row);
            EXPECT_EQ(c.Grid()->Col(), c.Column);
        }
        // The entry typed is dropped with its window.
        dialogs->AgreeToEverything(true);
        Forms::UnloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Every master and entry window the menus open, on a new entry: Save with nothing typed is
// refused, and the keys go to a box of the entry, not to Save or another button of the array.
TEST_F(RefusalKeysTest, EveryWindowsRefusedSaveLeavesTheKeysOnABox)
{
    mdimain& main = Main();
    std::set<QString> openers;
    QStringList onButtons;
    for (const char* type : { "", "LOTREGISTER" }) {
        SetCompany(QString::fromLatin1(type), CompanyRights::Level::Administrator);
        main.ApplyCompanyMenus();
        for (const MenuItemDef& item : MenuTable()) {
            if (item.Action != MenuActionKind::OpenWindow || item.StoredUnavailable
                || (item.LotRegisterOnly && !*type) || !openers.insert(item.Control).second)
                continue;
            QPointer<QWidget> form;
            GuardUi(item.Control, [&] { form = MenuDispatch::Run(item, DispatchOrigin::Menu); });
            QApplication::processEvents();
            auto* protocol = form ? form->findChild<MasterFormProtocol*>() : nullptr;
            if (protocol && !form->inherits("frmCompanyMaster")) {
                if (protocol->cmd[P::New] && protocol->cmd[P::New]->isEnabled())
                    protocol->cmd[P::New]->click();
                QPushButton* save = protocol->cmd[P::Save];
                if (protocol->IsAddState() && save && save->isEnabled()) {
                    dialogs->Clear();
                    dialogs->AgreeToEverything(false);
                    save->setFocus();
                    Press(Qt::Key_Return);
                    QWidget* keys = QApplication::focusWidget();
                    const bool onAButton = !keys || !form->isAncestorOf(keys) || keys == protocol->cmdExit
                        || std::find(protocol->cmd.begin(), protocol->cmd.end(), keys) != protocol->cmd.end();
                    if (!dialogs->Texts().isEmpty() && onAButton)
                        onButtons << item.Control + QStringLiteral(": ")
                                + dialogs->Texts().value(0).section(u'\r', 0, 0) + QStringLiteral(" -> ")
                                + (keys ? keys->objectName() : QStringLiteral("none"));
                }
            }
            dialogs->AgreeToEverything(true);
            Forms::UnloadAllForms();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    EXPECT_TRUE(onButtons.isEmpty()) << onButtons.join(u'\n').toStdString();
}

} // namespace
