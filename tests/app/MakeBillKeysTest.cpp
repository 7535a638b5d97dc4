// The two Make Bills of the lot register out entry answer their own letters in the program's main
// window, wherever the keys are in the window: the daily one (the bill in the open company) M, the
// other company's one K.
#include "AppTestSupport.h"
#include "LotBenchCompany.h"
#include "Waits.h"

#include "app/RegisterWindows.h"
#include "app/mdimain.h"
#include "bills/frmSaleEntry.h"
#include "common/FormHelpers.h"
#include "common/GridEntryEditor.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "db/ProgramState.h"
#include "lotregister/Dispatch.h"
#include "lotregister/frmDygIIFmt1InvoiceEntry.h"
#include "platform/FlexGrid.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

using P = MasterFormProtocol;

// Gives each test a company with stored dispatches to bill. The tests share one path: choose the
// entry from the menu, show a dispatch, press a Make Bill, close the bill and look at where the
// keys are. What differs is how the bill is asked for and how it is left.
class MakeBillKeysTest : public AppTest {
protected:
    // The base set-up comes first, then the registration that lets a menu item find its window by
    // name. The rows are in the company's database before a test calls SetCompany, so Refresh has
    // a dispatch to show.
    void SetUp() override
    {
        AppTest::SetUp();
        RegisterWindows();
        LotBenchShape shape;
        shape.Parties = 2;
        shape.Items = 2;
        shape.Rounds = 20;
        AddLotBenchRows(Paths::CompanyDatabase(QString::fromLatin1(Folder)), shape);
    }
};

TEST_F(MakeBillKeysTest, EachMakeBillAnswersItsOwnLetterFromEveryControlOfTheDispatch)
{
    mdimain& main = Main();
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Administrator);
    // The menus follow the open company and its rights, so they are applied after SetCompany and
    // before Choose.
    main.ApplyCompanyMenus();
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuLotRegsterInvoiceDataEntries(200)")));
    QApplication::processEvents();
    auto& f = Forms::Get<frmDygIIFmt1InvoiceEntry>();
    // Refresh brings up a stored dispatch. The check after it stops the test if the window is
    // still adding, since there would be nothing to bill.
    f.Protocol().cmd[P::Refresh]->click();
    ASSERT_FALSE(f.Protocol().IsAddState());
    // Qt does not fire the shortcut of a disabled button, so a disabled one would make every
    // control below look like a miss.
    ASSERT_TRUE(f.cmdMakeBill->isEnabled() && f.cmdTransferUtilityToAnotherCmp->isEnabled());
    EXPECT_EQ(f.cmdMakeBill->shortcut(), QKeySequence(QStringLiteral("Alt+M")));
    EXPECT_EQ(f.cmdTransferUtilityToAnotherCmp->shortcut(), QKeySequence(QStringLiteral("Alt+K")));
    // Every control of the dispatch that takes the keys, in Tab order.
    std::vector<QPointer<QWidget>> controls;
    // Qt's focus chain is a ring that also runs through widgets outside this window, hence the
    // stop on coming back to the form and the isAncestorOf test. The TabFocus bit lets StrongFocus
    // through (11 & 1 is 1) and leaves out ClickFocus (2 & 1 is 0).
    for (QWidget* w = f.nextInFocusChain(); w && w != &f; w = w->nextInFocusChain())
        if (f.isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            controls.emplace_back(w);
    // Without this an empty walk would run no rounds and the test would pass having pressed
    // nothing.
    ASSERT_GT(controls.size(), 10U);
    // Misses are gathered rather than asserted one by one, so a single run names each control that
    // fails.
    QStringList missed;
    for (const QPointer<QWidget>& from : controls) {
        // Checked again at its turn: the rounds before may have destroyed, hidden or disabled a
        // control that was usable when the list was made. A QPointer reads as null once its widget
        // is gone.
        if (!from || !from->isVisible() || !from->isEnabled())
            continue;
        const QString name = from->objectName().isEmpty()
            ? QString::fromLatin1(from->metaObject()->className())
            : from->objectName();
        // The daily Make Bill: the job bill of the dispatch opens over it.
        main.Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FrameOf(&f)));
        // A control may hand its focus on, for instance to a focus proxy, so the key below goes to
        // the widget that really has the focus and not to `from`.
        from->setFocus(Qt::TabFocusReason);
        dialogs->Clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
        // Qt answers a button's shortcut with an animated click that ends a little after the key
        // event, so the result can't be read as soon as keyClick returns.
        WaitForAccessKeyClicks();
        QApplication::processEvents();
        // IsLoaded is asked first because Get would itself load the window, and the check would
        // then find a bill that the key had not opened.
        const bool billed = Forms::IsLoaded<frmSaleEntry>() && Forms::Get<frmSaleEntry>().isVisible();
        if (!billed)
            missed << QStringLiteral("Alt+M from ") + name;
        // Whatever the unsaved bill asks as it is unloaded gets a yes. This is switched off again
        // before Alt+K, whose message has to be met under the ordinary answers.
        dialogs->AgreeToEverything(true);
        // Unloaded even if it was loaded without being visible, because the Alt+K check below
        // takes a loaded bill as a failure.
        if (Forms::IsLoaded<frmSaleEntry>())
            Forms::Unload(&Forms::Get<frmSaleEntry>());
        // processEvents leaves deleteLater requests waiting when no event loop has returned, so
        // they are sent by hand. Otherwise the closed bill would live on into the next key.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        dialogs->AgreeToEverything(false);
        // The other company's: without a billing company chosen it says so, and makes nothing.
        main.Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FrameOf(&f)));
        // Opening and closing the bill may have destroyed the control, so the pointer is tested
        // again before it is used.
        if (from)
            from->setFocus(Qt::TabFocusReason);
        // Emptied so that the text looked for below can come from this Alt+K alone.
        dialogs->Clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier);
        WaitForAccessKeyClicks();
        QApplication::processEvents();
        // Both halves are needed: the message shows that the other company's button was pressed,
        // and the absence of a bill shows that K did not reach the daily one.
        if (!dialogs->Texts().contains(QStringLiteral("Transfer Path Not Defined..."))
            || Forms::IsLoaded<frmSaleEntry>())
            missed << QStringLiteral("Alt+K from ") + name;
    }
    EXPECT_TRUE(missed.isEmpty()) << missed.join(u'\n').toStdString();
}

// The bill Make Bill opened from every control of the dispatch by Alt+M, saved and closed by its
// Exit: the keys are back on the control that held them before Make Bill.
TEST_F(MakeBillKeysTest, AfterTheMadeBillIsSavedAndClosedTheKeysAreWhereTheyWere)
{
    mdimain& main = Main();
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Administrator);
    main.ApplyCompanyMenus();
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuLotRegsterInvoiceDataEntries(200)")));
    QApplication::processEvents();
    auto& f = Forms::Get<frmDygIIFmt1InvoiceEntry>();
    f.Protocol().cmd[P::Refresh]->click();
    ASSERT_FALSE(f.Protocol().IsAddState());
    std::vector<QPointer<QWidget>> controls;
    // The list is taken once, before the first bill, so each round starts from a control that
    // could take the keys at that time.
    for (QWidget* w = f.nextInFocusChain(); w && w != &f; w = w->nextInFocusChain())
        if (f.isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            controls.emplace_back(w);
    ASSERT_GT(controls.size(), 10U);
    QStringList lost;
    // Serves as the bill number too: the first bill is B1, the next B2, so no two bills of the run
    // share a number.
    int bills = 0;
    for (const QPointer<QWidget>& from : controls) {
        if (!from || !from->isVisible() || !from->isEnabled())
            continue;
        const QString name = from->objectName().isEmpty()
            ? QString::fromLatin1(from->metaObject()->className())
            : from->objectName();
        main.Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FrameOf(&f)));
        from->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // Read after the events have run, because focus may settle on another widget than `from`.
        // The keys are expected back on this one.
        QWidget* held = QApplication::focusWidget();
        dialogs->Clear();
        QTest::keyClick(held, Qt::Key_M, Qt::AltModifier);
        WaitForAccessKeyClicks();
        QApplication::processEvents();
        // A control from which no bill opens is passed over, as the test above reports it. The
        // count at the end keeps such skips from emptying this test.
        if (!Forms::IsLoaded<frmSaleEntry>())
            continue;
        frmSaleEntry& bill = Forms::Get<frmSaleEntry>();
        bill.txtBillNo->setText(QStringLiteral("B%1").arg(++bills));
        // Given before Save is clicked, since the print question comes up inside that click and
        // has to find its answer waiting.
        dialogs->Answer(MsgResult::No); // no print
        bill.Protocol().cmd[P::Save]->click();
        QApplication::processEvents();
        // Switched on after the save, so that No still goes to the print question and only the
        // questions of leaving are agreed to.
        dialogs->AgreeToEverything(true);
        // The bill is left by the keyboard, as a user would. Exit holds the keys at the moment the
        // bill closes, so they must be handed back across windows.
        bill.Protocol().cmdExit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(bill.Protocol().cmdExit, Qt::Key_Space);
        // The bill has to be really gone before the focus is judged, as destroying a window can
        // move the focus once more.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        dialogs->AgreeToEverything(false);
        // Waits for the keys within a limit instead of reading the focus at once, because
        // activation and focus can settle after the close.
        if (!Wait::KeysIn(held, 500))
            lost << name + QStringLiteral(": the keys went to ")
                    + (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                   : QStringLiteral("nowhere"));
        // The dispatch may be billed again.
        State().CompanyConnection.Execute(QStringLiteral("DELETE FROM tbl_SalTrn"));
        // Both sale tables are emptied whole, so the next round finds the same dispatch without a
        // bill.
        State().CompanyConnection.Execute(QStringLiteral("DELETE FROM tbl_SalMan"));
    }
    // At least six controls must have led to a bill; otherwise the skips above could leave `lost`
    // empty with nothing proved.
    EXPECT_GT(bills, 5);
    EXPECT_TRUE(lost.isEmpty()) << lost.join(u'\n').toStdString();
}

// Make Bill pressed on the button itself (Space, Enter or the mouse), the bill saved and closed by
// its Exit (Space on it, or Alt+X from its bill number): the keys are back on Make Bill, the control
// that held them, not in a cell of the dispatch's lines.
TEST_F(MakeBillKeysTest, MadeFromTheButtonItselfTheKeysComeBackToIt)
{
    mdimain& main = Main();
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Administrator);
    main.ApplyCompanyMenus();
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuLotRegsterInvoiceDataEntries(200)")));
    QApplication::processEvents();
    auto& f = Forms::Get<frmDygIIFmt1InvoiceEntry>();
    f.Protocol().cmd[P::Refresh]->click();
    ASSERT_FALSE(f.Protocol().IsAddState());
    enum class Press { Space, Enter, Mouse };
    enum class Close { ExitSpace, AltX };
    // Three ways to press times two ways to leave give the six roads that the count at the end
    // expects.
    const struct {
        const char* Name;
        Press How;
        Close Leave;
    } roads[] = {
        { "Space, Exit by Space", Press::Space, Close::ExitSpace },
        { "Enter, Exit by Space", Press::Enter, Close::ExitSpace },
        { "mouse, Exit by Space", Press::Mouse, Close::ExitSpace },
        { "Space, Alt+X", Press::Space, Close::AltX },
        { "Enter, Alt+X", Press::Enter, Close::AltX },
        { "mouse, Alt+X", Press::Mouse, Close::AltX },
    };
    QStringList lost;
    int bills = 0;
    for (const auto& road : roads) {
        main.Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FrameOf(&f)));
        // Kept as the widget the keys must come back to, whichever way it is pressed.
        QPushButton* button = f.cmdMakeBill;
        dialogs->Clear();
        // No focus is set beforehand on this road: the click itself has to bring the keys to the
        // button.
        if (road.How == Press::Mouse) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            button->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            // No wait for access keys is needed here, as the key goes to the button itself. Enter
            // is sent as Key_Return, the key of the main keyboard.
            QTest::keyClick(button, road.How == Press::Space ? Qt::Key_Space : Qt::Key_Return);
        }
        QApplication::processEvents();
        // The road is given up before the counter moves, so a bill that fails to open shows twice:
        // by name in `lost`, and as a count of 5 instead of 6.
        if (!Forms::IsLoaded<frmSaleEntry>()) {
            lost << QString::fromLatin1(road.Name) + QStringLiteral(": no bill opened");
            continue;
        }
        frmSaleEntry& bill = Forms::Get<frmSaleEntry>();
        bill.txtBillNo->setText(QStringLiteral("R%1").arg(++bills));
        dialogs->Answer(MsgResult::No); // no print
        bill.Protocol().cmd[P::Save]->click();
        QApplication::processEvents();
        dialogs->AgreeToEverything(true);
        if (road.Leave == Close::ExitSpace) {
            bill.Protocol().cmdExit->setFocus(Qt::TabFocusReason);
            QTest::keyClick(bill.Protocol().cmdExit, Qt::Key_Space);
        } else {
            // Alt+X is pressed from a text box, so the letter has to reach Exit as an access key
            // and not be taken as typing.
            bill.txtBillNo->setFocus(Qt::TabFocusReason);
            QTest::keyClick(bill.txtBillNo, Qt::Key_X, Qt::AltModifier);
            WaitForAccessKeyClicks();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        dialogs->AgreeToEverything(false);
        // Asked before the focus: with the bill still open the keys would naturally be in it, and
        // the second message would point at the wrong cause.
        if (Forms::IsLoaded<frmSaleEntry>() && Forms::Get<frmSaleEntry>().isVisible())
            lost << QString::fromLatin1(road.Name) + QStringLiteral(": the bill stayed open");
        else if (!Wait::KeysIn(button, 500))
            lost << QString::fromLatin1(road.Name) + QStringLiteral(": the keys went to ")
                    + (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                   : QStringLiteral("nowhere"));
        State().CompanyConnection.Execute(QStringLiteral("DELETE FROM tbl_SalTrn"));
        State().CompanyConnection.Execute(QStringLiteral("DELETE FROM tbl_SalMan"));
    }
    EXPECT_EQ(bills, 6);
    EXPECT_TRUE(lost.isEmpty()) << lost.join(u'\n').toStdString();
}

} // namespace
namespace {

// Every way a Make Bill is pressed (its key from New, Space on the button itself), on a stored
// dispatch and on one just typed and saved, the bill saved (No to its print) and closed by every
// way (its Exit's key, Space on Exit, Ctrl+F4): the dispatch comes back with the keys where they
// were, New or Make Bill, also when the desktop gives the window back its keys on its first control
// (the firm's button), having forgotten the one it had as it was left.
TEST_F(MakeBillKeysTest, TheKeysComeBackWhereTheyWereOnEveryDispatchAndEveryWayBack)
{
    mdimain& main = Main();
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Administrator);
    main.ApplyCompanyMenus();
    // justSaved picks firm 1, so that row must exist. OR IGNORE keeps a firm already stored under
    // the code instead of failing.
    State().CompanyConnection.Execute(QStringLiteral(
        "INSERT OR IGNORE INTO tbl_FirmMaster (Code, Name, Firmcode) VALUES (1, 'SHAH PROCESSORS', 'SP/')"));
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuLotRegsterInvoiceDataEntries(200)")));
    QApplication::processEvents();
    auto& f = Forms::Get<frmDygIIFmt1InvoiceEntry>();
    P& p = f.Protocol();
    p.cmd[P::Refresh]->click();
    ASSERT_FALSE(p.IsAddState());
    // The lines of the dispatch shown, typed again into a new one.
    std::vector<QStringList> lines;
    // Starts at 1 because row 0 holds the headings. Each cell is copied as text, so the rows can
    // be written back column for column.
    for (int r = 1; r < f.MSHFlexGrid1->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < f.MSHFlexGrid1->Cols(); ++c)
            cells << f.MSHFlexGrid1->TextMatrix(r, c);
        lines.push_back(cells);
    }
    // Read while the stored dispatch is on show; justSaved needs them after it has pressed New.
    const QString partyCode = f.txtPartyCode->text(), partyName = f.txtPartyName->text();
    int saved = 0;
    // Deletes the dispatch on show and enters it again as a new one. Each call thus replaces the
    // one before it, and ten fresh roads produce the challan numbers NEW-1 to NEW-10.
    auto justSaved = [&] {
        Dispatch::WriteDelete(State().CompanyConnection, f.txtSrNo->text().toLongLong());
        p.cmd[P::New]->click();
        // Hands over the firm as if it had been picked in the lookup, without opening that window.
        // The party is delivered the same way.
        Lookup::Deliver(QStringLiteral("DygIIFmt1InvoiceEntryFirm"), { "1", "SHAH PROCESSORS", {} });
        f.txtChallanNo->setText(QStringLiteral("NEW-%1").arg(++saved));
        Lookup::Deliver(QStringLiteral("DygIIFmt1InvoiceEntryPartyName"), { partyCode, partyName, {} });
        // The editing box is put away before the grid is filled by code beneath it.
        f.Lines().HideBox();
        // One row more than the lines, for the headings: three lines make four rows, with lines[0]
        // going to row 1.
        f.MSHFlexGrid1->SetRows(int(lines.size()) + 1);
        for (size_t r = 0; r < lines.size(); ++r)
            for (int c = 0; c < lines[r].size(); ++c)
                f.MSHFlexGrid1->SetTextMatrix(int(r) + 1, c, lines[r][c]);
        // Saved by its key rather than by a click, so the dispatch is left in the state a user's
        // own save gives.
        p.cmd[P::Save]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(p.cmd[P::Save], Qt::Key_S, Qt::AltModifier);
        WaitForAccessKeyClicks();
        QApplication::processEvents();
    };
    enum class Press { KeyFromNew, SpaceOnIt };
    enum class Back { AltX, ExitSpace, CtrlF4 };
    // Space on Make Bill with Exit by Space is not in this list, as the test above walks that pair
    // on a stored dispatch.
    const struct {
        const char* Name;
        Press How;
        Back Leave;
    } roads[] = {
        { "Alt+M from New, Alt+X", Press::KeyFromNew, Back::AltX },
        { "Alt+M from New, Exit by Space", Press::KeyFromNew, Back::ExitSpace },
        { "Alt+M from New, Ctrl+F4", Press::KeyFromNew, Back::CtrlF4 },
        { "Space on Make Bill, Alt+X", Press::SpaceOnIt, Back::AltX },
        { "Space on Make Bill, Ctrl+F4", Press::SpaceOnIt, Back::CtrlF4 },
    };
    QStringList lost;
    int bills = 0;
    // Two kinds of dispatch, with and without the forgotten control, times five roads make 20
    // bills. The stored rounds run first because justSaved deletes the dispatch it finds.
    for (const bool fresh : { false, true })
        for (const bool forgotten : { false, true })
            for (const auto& road : roads) {
                const QString at = QString::fromLatin1(fresh ? "just saved, " : "stored, ")
                    + QString::fromLatin1(forgotten ? "the control forgotten, " : "")
                    + QString::fromLatin1(road.Name);
                main.Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FrameOf(&f)));
                dialogs->Clear();
                if (fresh)
                    justSaved();
                else
                    p.cmd[P::Refresh]->click();
                // Still adding means that Refresh found nothing or the save was refused. The texts
                // shown since Clear are put in the report, as they tell why.
                if (p.IsAddState()) {
                    lost << at + QStringLiteral(": no dispatch shown (told ") + dialogs->Texts().join(u'|')
                            + u')';
                    continue;
                }
                // The widget that has the keys as Make Bill is pressed, and so the one expected to
                // have them at the end.
                QWidget* held
                    = road.How == Press::KeyFromNew ? static_cast<QWidget*>(p.cmd[P::New]) : f.cmdMakeBill;
                held->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                if (road.How == Press::KeyFromNew) {
                    QTest::keyClick(held, Qt::Key_M, Qt::AltModifier);
                    WaitForAccessKeyClicks();
                } else {
                    QTest::keyClick(held, Qt::Key_Space);
                }
                QApplication::processEvents();
                if (!Forms::IsLoaded<frmSaleEntry>()) {
                    lost << at + QStringLiteral(": no bill opened (told ") + dialogs->Texts().join(u'|')
                            + u')';
                    continue;
                }
                frmSaleEntry& bill = Forms::Get<frmSaleEntry>();
                bill.txtBillNo->setText(QStringLiteral("K%1").arg(++bills));
                dialogs->Answer(MsgResult::No); // no print
                // Sent to whichever control of the bill has the keys, so Alt+S must work from
                // where the bill opened.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
                WaitForAccessKeyClicks();
                QApplication::processEvents();
                dialogs->AgreeToEverything(true);
                // The desktop may give the dispatch back its keys on its first control, the one it
                // had forgotten as it was left.
                QMetaObject::Connection desktop;
                // Connected after the save and cut right after the close, so the handler acts on
                // the return from the bill and not on the activation that opens the next round.
                if (forgotten)
                    desktop = QObject::connect(
                        main.Area(), &QMdiArea::subWindowActivated, [&f](QMdiSubWindow* w) {
                            // Puts the focus on the firm's button each time the dispatch is
                            // activated. The window must still end with the keys on `held`.
                            if (w == FrameOf(&f))
                                f.cmdGetFirmName->setFocus(Qt::ActiveWindowFocusReason);
                        });
                switch (road.Leave) {
                case Back::AltX:
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
                    WaitForAccessKeyClicks();
                    break;
                case Back::ExitSpace:
                    bill.Protocol().cmdExit->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(bill.Protocol().cmdExit, Qt::Key_Space);
                    break;
                case Back::CtrlF4:
                    // Closes through the window's own close key, so the return may not depend on
                    // the Exit button having been pressed.
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
                    break;
                }
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QApplication::processEvents();
                // On the rounds that made no connection this is an empty handle, for which Qt's
                // disconnect does nothing and returns false.
                QObject::disconnect(desktop);
                dialogs->AgreeToEverything(false);
                if (Forms::IsLoaded<frmSaleEntry>() && Forms::Get<frmSaleEntry>().isVisible())
                    lost << at + QStringLiteral(": the bill stayed open");
                else if (!Wait::KeysIn(held, 500))
                    lost << at + QStringLiteral(": the keys went to ")
                            + (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                           : QStringLiteral("nowhere"));
                State().CompanyConnection.Execute(QStringLiteral("DELETE FROM tbl_SalTrn"));
                State().CompanyConnection.Execute(QStringLiteral("DELETE FROM tbl_SalMan"));
            }
    // Rounds left by `continue` before a bill opened are not counted, so 20 proves that every
    // combination got as far as its bill.
    EXPECT_EQ(bills, 20);
    EXPECT_TRUE(lost.isEmpty()) << lost.join(u'\n').toStdString();
}

} // namespace
