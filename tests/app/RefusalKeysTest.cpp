// After a refusal that names a box, the keys are on that box, in every master and entry window,
// not on the Save the refusal came from.
#include "AppTestSupport.h"

#include "app/MenuDispatch.h"
#include "app/MenuTable.h"
#include "app/RegisterWindows.h"
#include "app/mdimain.h"
#include "bills/frmSaleEntry.h"
#include "common/FormHelpers.h"
#include "common/MasterFormProtocol.h"
#include "jobwork/frmJobworkSendEntry.h"
#include "platform/FlexGrid.h"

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
// where the box is filled by a pick), or on the cell of the line the message names.
TEST_F(RefusalKeysTest, TheKeysGoToTheBoxOrCellTheRefusalNames)
{
    mdimain& main = Main();
    SetCompany(QStringLiteral("LOTREGISTER"), QStringLiteral("Administrator"));
    main.ApplyCompanyMenus();
    struct Case {
        const char* Menu;
        std::function<void()> Typing; // what the clerk typed before Save
        const char* Message; // the start of the first message
        std::function<QWidget*()> Keys;
        int Row = -1, Column = -1; // the line cell named
    };
    frmSaleEntry* bill = nullptr;
    frmJobworkSendEntry* send = nullptr;
    const Case cases[] = {
        // A job bill with its number typed and no party: the party's "...", Enter picks one.
        { "mnuCreditSalesEntry",
            [&] {
                bill = &Forms::Get<frmSaleEntry>();
                bill->txtBillNo->setFocus();
                QTest::keyClicks(bill->txtBillNo, QStringLiteral("J-1"));
            },
            "Party Not Entered...", [&] { return static_cast<QWidget*>(bill->cmdGetPartyName); } },
        // A challan whose first line has no pieces: the box over that line's pieces.
        { "mnuJobworkSendEntry", [&] { send = &Forms::Get<frmJobworkSendEntry>(); },
            "Pics Not Entered...  Row No. = 1", [&] { return static_cast<QWidget*>(send->txtGridTextBox); },
            1, frmJobworkSendEntry::ColPics },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Menu);
        ASSERT_TRUE(main.Choose(QString::fromLatin1(c.Menu)));
        c.Typing();
        dialogs->Clear();
        Press(Qt::Key_S, Qt::AltModifier);
        ASSERT_FALSE(dialogs->Texts().isEmpty());
        EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(QString::fromLatin1(c.Message)))
            << dialogs->LastMessage().Text.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), c.Keys());
        if (c.Row >= 0) {
            EXPECT_EQ(send->MSHFlexGrid1->Row(), c.Row);
            EXPECT_EQ(send->MSHFlexGrid1->Col(), c.Column);
        }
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
        SetCompany(QString::fromLatin1(type), QStringLiteral("Administrator"));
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
