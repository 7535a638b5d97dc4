// An entry by keys: what was typed or chosen is asked about before any way out drops it, an entry
// nothing was typed into goes without a question, and New starts on the entry's first box.
#include "AppTestSupport.h"
#include "BoxesAnsweredByKeys.h"
#include "LookupRecorder.h"
#include "MainWindowArea.h"
#include "Previews.h"
#include "Waits.h"

#include "app/MenuDispatch.h"
#include "app/MenuTable.h"
#include "app/RegisterWindows.h"
#include "app/mdimain.h"
#include "bills/PurchaseBill.h"
#include "bills/PurchaseChallan.h"
#include "bills/SaleBill.h"
#include "bills/frmSaleEntry.h"
#include "common/FormHelpers.h"
#include "common/GridEntryEditor.h"
#include "common/MasterFormProtocol.h"
#include "common/TypedChanges.h"
#include "db/ProgramState.h"
#include "lotregister/Dispatch.h"
#include "lotregister/frmDygIIFmt1InvoiceEntry.h"
#include "masters/frmAccountMaster.h"
#include "masters/frmItemGroupMaster.h"
#include "payroll/frmAttenEntryNew.h"
#include "platform/FlexGrid.h"
#include "platform/Recordset.h"
#include "vouchers/CashBankVoucher.h"
#include "vouchers/JournalVoucher.h"
#include "vouchers/frmCashBankEntry.h"
#include "vouchers/frmJournalEntry.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <set>

namespace {

using P = MasterFormProtocol;

const QDate On(2026, 6, 10);
constexpr int64_t Party = 201, Book = 301;

class EntryByKeysTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        RegisterWindows();
    }
    // The window open in the main window's area whose class is `name`, if any.
    static QWidget* Open(const char* name)
    {
        for (QMdiSubWindow* sub : MainArea()->subWindowList())
            if (sub->widget() && sub->widget()->inherits(name))
                return sub->widget();
        return nullptr;
    }
    struct Opened {
        QString Opener; // a menu item, else the window's name
        QWidget* Form;
        std::function<QWidget*()> Open; // opens it again the same way
    };
    // Every window of the program once: as each menu item opens it (the variants of a window:
    // receipts and payments, credit and cash), for both kinds of company, then each registered
    // window not yet seen as it opens alone. The windows are unloaded after each visit.
    void ForEachWindow(const std::function<void(const Opened&)>& visit)
    {
        mdimain& main = Main();
        std::set<QString> openers, seen;
        auto once = [&](const QString& opener, const std::function<QWidget*()>& open, bool byMenu) {
            QWidget* form = open();
            QApplication::processEvents();
            const QString window = form ? QString::fromLatin1(form->metaObject()->className()) : QString();
            if (form && !form->inherits("frmCompanyMaster")
                && (byMenu ? openers.insert(opener).second : seen.count(window) == 0)) {
                seen.insert(window);
                SCOPED_TRACE(opener.toStdString());
                visit({ opener, form, open });
            }
            Forms::UnloadAllForms();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        for (const char* type : { "", "LOTREGISTER" }) {
            SetCompany(QString::fromLatin1(type), CompanyRights::Level::Administrator);
            main.ApplyCompanyMenus();
            for (const MenuItemDef& item : MenuTable()) {
                if (item.Action != MenuActionKind::OpenWindow || item.StoredUnavailable
                    || (item.LotRegisterOnly && !*type))
                    continue;
                once(
                    item.Control,
                    [&item] {
                        QWidget* form = nullptr;
                        GuardUi(item.Control, [&] { form = MenuDispatch::Run(item, DispatchOrigin::Menu); });
                        return form;
                    },
                    true);
            }
        }
        for (const QString& name : Forms::FactoryNames())
            once(
                name,
                [name] {
                    QWidget* form = nullptr;
                    GuardUi(name, [&] {
                        form = Forms::GetByName(name);
                        if (form)
                            ShowChild(form);
                    });
                    return form;
                },
                false);
    }
    // The boxes of a window a user types into, in a fixed order: one-line boxes (also a list's)
    // and text areas; a date's box takes Esc for dropping what was typed into it.
    static QList<QWidget*> TypingBoxes(QWidget* form)
    {
        QList<QWidget*> boxes;
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (auto* box = qobject_cast<QLineEdit*>(w)) {
                if (!box->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
                    boxes << w;
            } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
                if (!plain->isReadOnly())
                    boxes << w;
            }
        }
        return boxes;
    }
    // Shows the tab a control is on; whether it can then take the keys.
    static bool Reveal(QWidget* control, QWidget* form)
    {
        for (QWidget* w = control; w && w != form; w = w->parentWidget()) {
            QWidget* pages = w->parentWidget();
            auto* tabs = pages ? qobject_cast<QTabWidget*>(pages->parentWidget()) : nullptr;
            if (tabs && tabs->indexOf(w) >= 0)
                tabs->setCurrentWidget(w);
        }
        QApplication::processEvents();
        return control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus;
    }
    static void Keys(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        if (modifiers & Qt::AltModifier)
            WaitForAccessKeyClicks();
        QApplication::processEvents();
    }
    // A lot register company with one stored entry of each kind the tests walk: an item group, a
    // job bill, a purchase bill and challan (each with `lines` lines of one item), a journal
    // voucher, a cash receipt and a cash payment.
    mdimain& OneOfEach(int lines = 0)
    {
        mdimain& main = Main();
        SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Administrator);
        main.ApplyCompanyMenus();
        for (const auto& [code, name] : { std::pair { Party, "SHAH TEXTILES" }, std::pair { Book, "BANK" } })
            Db().Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, Add1, OpBal) "
                                        "VALUES (?, ?, 'SUNDRY DEBTORS', '', 0)"),
                code, QString::fromLatin1(name));
        Db().Execute(QStringLiteral("INSERT INTO tbl_ItemGroupMaster (Code, Name) VALUES (1, 'GREY')"));
        if (lines > 0)
            Db().Execute(QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name) VALUES (1, 'GREY')"));
        Transaction tx(Db(), Transaction::Kind::Immediate);
        SaleBill b;
        b.Date = On;
        b.BVNo = QStringLiteral("S-1");
        b.AccCode = Party;
        b.BookCode = SaleBill::SalesBook;
        PurchaseBill pb;
        pb.Date = On;
        pb.BVNo = QStringLiteral("P-1");
        pb.AccCode = Party;
        pb.BookCode = Book;
        PurchaseChallan pc = PurchaseChallan::New(On);
        pc.BVNo = QStringLiteral("C-1");
        pc.AccCode = Party;
        for (int i = 1; i <= lines; ++i) {
            b.Lines.push_back(
                { 1, QStringLiteral("GREY"), {}, {}, 2, 0, 0, 10.5, 3, Money::FromDouble(31.5), i, {} });
            pb.Lines.push_back({ 1, QStringLiteral("GREY"), {}, 2, 0, 10.5, 3, Money::FromDouble(31.5), i });
            pc.Lines.push_back(pb.Lines.back());
        }
        b.SaveNew(Db());
        pb.SaveNew(Db());
        pc.SaveNew(Db());
        JournalVoucher j;
        j.Date = On;
        j.MainCode = Book;
        j.DbAmts = Money::Rupees(10);
        j.Lines.push_back({ Party, {}, QStringLiteral("J1"), {}, Money(), Money::Rupees(10) });
        j.SaveNew(Db());
        for (const CashBankBook* book : { &CashBankBook::CashReceipts(), &CashBankBook::CashPayments() }) {
            CashBankVoucher v(*book);
            v.Date = On;
            v.FirstCode = Party;
            v.SecondCode = Book;
            v.Amount = Money::Rupees(10);
            v.SaveNew(Db());
        }
        tx.Commit();
        return main;
    }
};

// Every way a window closes, as a keyboard clerk or the main window closes it.
struct Road {
    const char* Name;
    std::function<void(QWidget* form)> Close;
};

const Road Roads[] = {
    { "Exit",
        [](QWidget*) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
            WaitForAccessKeyClicks();
        } },
    { "Esc", [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); } },
    { "close box", [](QWidget* form) { FrameOf(form)->close(); } },
    { "close button", [](QWidget* form) { ClickCloseButton(form); } },
    { "Ctrl+F4",
        [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier); } },
    { "Ctrl+W",
        [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier); } },
    { "main window's area", [](QWidget*) { MainArea()->closeAllSubWindows(); } },
};

// A stored entry shown, a box typed into: each way out asks the window's unsaved-entry question;
// No keeps the window with what was typed, Yes closes it and stores nothing.
TEST_F(EntryByKeysTest, EveryWayOutAsksBeforeDroppingWhatWasTypedIntoAStoredEntry)
{
    mdimain& main = OneOfEach();
    struct Window {
        const char* Opener; // a menu item, else the window's name
        const char* Class;
        std::function<void(QWidget*)> Show; // the stored entry shown
        std::function<QLineEdit*(QWidget*)> Box; // where the clerk types
        const char* Typed;
    } windows[] = {
        { "mnuAccountMaster", "frmAccountMaster", [](QWidget*) {},
            [](QWidget* w) { return static_cast<frmAccountMaster*>(w)->txtAdd1; }, "RING ROAD" },
        { "mnuCreditSalesEntry", "frmSaleEntry", [](QWidget*) {},
            [](QWidget* w) {
                auto* f = static_cast<frmSaleEntry*>(w);
                f->SSTab1->setCurrentWidget(f->txtChlNo->parentWidget());
                return f->txtChlNo;
            },
            "CH1" },
        { "frmItemGroupMaster", "frmItemGroupMaster", [](QWidget*) {},
            [](QWidget* w) { return static_cast<frmItemGroupMaster*>(w)->txtName; }, " YARN" },
        { "mnuJournalEntry", "frmJournalEntry",
            [](QWidget* w) { static_cast<frmJournalEntry*>(w)->Protocol().cmd[P::Last]->click(); },
            [](QWidget* w) { return static_cast<frmJournalEntry*>(w)->txtDiscr; }, "PAID" },
        { "mnuCashReceipts", "frmCashBankEntry",
            [](QWidget* w) { static_cast<frmCashBankEntry*>(w)->Protocol().cmd[P::Last]->click(); },
            [](QWidget* w) { return static_cast<frmCashBankEntry*>(w)->txtVBNo; }, "R-7" },
    };
    for (const Window& win : windows) {
        for (const Road& road : Roads) {
            SCOPED_TRACE(std::string(win.Opener) + " by " + road.Name);
            const QString opener = QString::fromLatin1(win.Opener);
            if (opener.startsWith(QStringLiteral("mnu")))
                ASSERT_TRUE(main.Choose(opener));
            else
                ShowChild(Forms::GetByName(opener));
            QPointer<QWidget> form = Open(win.Class);
            ASSERT_TRUE(form);
            win.Show(form);
            auto* protocol = form->findChild<MasterFormProtocol*>();
            ASSERT_TRUE(protocol);
            ASSERT_FALSE(protocol->IsNewEntry());
            QLineEdit* box = win.Box(form);
            box->setFocus();
            box->end(false);
            const QString typed = box->text() + QString::fromLatin1(win.Typed);
            QTest::keyClicks(box, QString::fromLatin1(win.Typed));
            dialogs->Clear();
            road.Close(form);
            QApplication::processEvents();
            EXPECT_EQ(dialogs->Texts(), QStringList { protocol->Texts().Unsaved });
            EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Save Current Record"));
            ASSERT_TRUE(form);
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(box->text(), typed);

            dialogs->Answer(MsgResult::Yes);
            road.Close(form);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(form && form->isVisible());
            Forms::UnloadAllForms();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster WHERE Add1 = 'RING ROAD'"))
                  .ToInt(),
        0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_SalMan WHERE ChlNo = 'CH1'")).ToInt(), 0);
}

// The attendance sheet holds a month of typed days: each way it is typed into, and each way out
// (the closes and Refresh), asks the unsaved-entry question; No keeps the window with the days,
// Yes drops them. A sheet loaded, or updated, and left as it is goes without a question.
TEST_F(EntryByKeysTest, TheAttendanceSheetAsksBeforeAnyWayOutDropsTypedDays)
{
    mdimain& main = Main();
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Administrator);
    main.ApplyCompanyMenus();
    Db().Execute(QStringLiteral("INSERT INTO tbl_EmployeeTypeMaster (Code, Name) VALUES (1, 'WEAVER')"));
    Db().Execute(QStringLiteral("INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, EmployeeTypeCode, "
                                "SalaryPerDay, JoiningDate) VALUES (1, 'RAMU', 1, 300, '2025-01-01'), "
                                "(2, 'SITA', 1, 350, '2025-01-01')"));
    constexpr int Day3 = frmAttenEntryNew::FirstDayColumn + 2;
    // The menu key on RAMU's day 3, then the popup's item by keys.
    auto popup = [](frmAttenEntryNew* f, int item) {
        f->MSHFlexGrid1->setFocus();
        f->MSHFlexGrid1->SetCurrentCell(1, Day3);
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0), QPoint(0, 0));
        QApplication::sendEvent(f->MSHFlexGrid1, &menuKey);
        for (int i = 0; i < item; ++i)
            QTest::keyClick(f->mnuAtten, Qt::Key_Down);
        QTest::keyClick(f->mnuAtten, Qt::Key_Return);
        // The popup gone, the main window is active again, as the window system makes it.
        f->window()->activateWindow();
        QApplication::processEvents();
    };
    struct Typing {
        const char* Name;
        std::function<void(frmAttenEntryNew*)> Type;
        bool BoxOpen; // the day is still in the cell's box: Esc there drops the box alone
    } typings[] = {
        { "a day typed",
            [](frmAttenEntryNew* f) {
                f->MSHFlexGrid1->setFocus();
                f->MSHFlexGrid1->SetCurrentCell(1, Day3);
                QTest::keyClicks(f->MSHFlexGrid1, QStringLiteral("1"));
                QTest::keyClick(f->txtDay, Qt::Key_Return);
            },
            false },
        { "a day in the cell's box",
            [](frmAttenEntryNew* f) {
                f->MSHFlexGrid1->setFocus();
                f->MSHFlexGrid1->SetCurrentCell(1, Day3);
                QTest::keyClicks(f->MSHFlexGrid1, QStringLiteral("0"));
                QTest::keyClicks(f->txtDay, QStringLiteral(".5"));
            },
            true },
        { "Value = 1", [&](frmAttenEntryNew* f) { popup(f, 0); }, false },
        { "a rate changed",
            [&](frmAttenEntryNew* f) {
                dialogs->AnswerInput(QStringLiteral("400"));
                popup(f, 3);
            },
            false },
    };
    std::vector<Road> roads(std::begin(Roads), std::end(Roads));
    roads.push_back({ "Refresh", [](QWidget*) { Keys(Qt::Key_H, Qt::AltModifier); } });
    for (const Typing& typing : typings) {
        for (const Road& road : roads) {
            if (typing.BoxOpen && std::string(road.Name) == "Esc")
                continue;
            SCOPED_TRACE(std::string(typing.Name) + " then " + road.Name);
            ASSERT_TRUE(main.Choose(QStringLiteral("mnuAttendanceEntry")));
            QPointer<frmAttenEntryNew> form = static_cast<frmAttenEntryNew*>(Open("frmAttenEntryNew"));
            ASSERT_TRUE(form);
            ASSERT_EQ(form->MSHFlexGrid1->TextMatrix(1, 2), QStringLiteral("RAMU"));
            dialogs->Clear();
            typing.Type(form);
            // The day as typed: in the cell's box while it is open, else in the cell (leaving the
            // box takes what it holds into the cell).
            auto day = [&] {
                return (form->txtDay->isVisible() ? form->txtDay->text()
                                                  : form->MSHFlexGrid1->TextMatrix(1, Day3))
                    .toDouble();
            };
            const double typed = day();
            const QString rate = form->MSHFlexGrid1->TextMatrix(1, 5);
            dialogs->Clear();
            road.Close(form);
            QApplication::processEvents();
            EXPECT_EQ(dialogs->Texts(), QStringList { P::Options().Unsaved });
            EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Save Current Record"));
            ASSERT_TRUE(form);
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(day(), typed);
            EXPECT_EQ(form->MSHFlexGrid1->TextMatrix(1, 5), rate);

            dialogs->Answer(MsgResult::Yes);
            road.Close(form);
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (std::string(road.Name) == "Refresh") {
                // The month is loaded again as stored, and leaves without a question.
                ASSERT_TRUE(form && form->isVisible());
                EXPECT_EQ(form->MSHFlexGrid1->TextMatrix(1, Day3), QString());
                EXPECT_EQ(form->MSHFlexGrid1->TextMatrix(1, 5), QStringLiteral("300.00"));
                dialogs->Clear();
                form->cmdExit->click();
                EXPECT_EQ(dialogs->Texts(), QStringList());
            }
            EXPECT_FALSE(form && form->isVisible());
            Forms::UnloadAllForms();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_AttendanceTrn")).ToInt(), 0);

    // Loaded and left as it is, a day typed and blanked again, or the days updated: no question.
    struct Untouched {
        const char* Name;
        std::function<void(frmAttenEntryNew*)> Do;
    } untouched[] = {
        { "loaded", [](frmAttenEntryNew*) {} },
        { "another month chosen",
            [](frmAttenEntryNew* f) {
                f->cboMonth->setFocus();
                f->cboMonth->lineEdit()->selectAll();
                QTest::keyClicks(f->cboMonth, QStringLiteral("05"));
            } },
        { "a day typed and blanked",
            [](frmAttenEntryNew* f) {
                f->MSHFlexGrid1->setFocus();
                f->MSHFlexGrid1->SetCurrentCell(1, Day3);
                QTest::keyClicks(f->MSHFlexGrid1, QStringLiteral("1"));
                QTest::keyClick(f->txtDay, Qt::Key_Return);
                f->MSHFlexGrid1->SetCurrentCell(1, Day3);
                QTest::keyClick(f->MSHFlexGrid1, Qt::Key_Delete);
            } },
        { "updated",
            [this](frmAttenEntryNew* f) {
                f->MSHFlexGrid1->setFocus();
                f->MSHFlexGrid1->SetCurrentCell(2, Day3);
                QTest::keyClicks(f->MSHFlexGrid1, QStringLiteral("1"));
                QTest::keyClick(f->txtDay, Qt::Key_Return);
                dialogs->Answer(MsgResult::Yes);
                Keys(Qt::Key_U, Qt::AltModifier);
            } },
    };
    for (const Untouched& u : untouched) {
        SCOPED_TRACE(u.Name);
        ASSERT_TRUE(main.Choose(QStringLiteral("mnuAttendanceEntry")));
        QPointer<frmAttenEntryNew> form = static_cast<frmAttenEntryNew*>(Open("frmAttenEntryNew"));
        ASSERT_TRUE(form);
        u.Do(form);
        dialogs->Clear();
        form->MSHFlexGrid1->setFocus();
        Keys(Qt::Key_X, Qt::AltModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(dialogs->Texts(), QStringList());
        EXPECT_FALSE(form && form->isVisible());
        Forms::UnloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_AttendanceTrn WHERE EmployeeCode = 2")).ToInt(),
        1);
}

// Every master and entry window, as the menus open it and else as it opens alone, on a new entry
// nothing was typed into: Refresh and Exit go without a question, whatever the window proposed
// (dates, numbers, books).
TEST_F(EntryByKeysTest, ABlankNewEntryGoesWithoutAQuestion)
{
    size_t windows = 0;
    ForEachWindow([&](const Opened& opened) {
        QPointer<QWidget> form = opened.Form;
        auto* protocol = form->findChild<MasterFormProtocol*>();
        if (!protocol)
            return;
        ++windows;
        dialogs->Clear();
        if (protocol->cmd[P::New] && protocol->cmd[P::New]->isEnabled()) {
            protocol->cmd[P::New]->setFocus();
            Keys(Qt::Key_Return);
        }
        // A window that always shows a stored row (the opening balances of the accounts).
        if (!protocol->IsAddState())
            return;
        if (protocol->cmd[P::Refresh] && protocol->cmd[P::Refresh]->isEnabled()) {
            protocol->cmd[P::Refresh]->setFocus();
            Keys(Qt::Key_Return);
            if (protocol->cmd[P::New] && protocol->cmd[P::New]->isEnabled()) {
                protocol->cmd[P::New]->setFocus();
                Keys(Qt::Key_Return);
            }
        }
        if (form && form->isVisible()) {
            protocol->cmdExit->setFocus();
            Keys(Qt::Key_X, Qt::AltModifier);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(dialogs->Texts(), QStringList());
        EXPECT_FALSE(form && form->isVisible());
    });
    EXPECT_GT(windows, 30U);
}

// Every box of every window that asks before dropping what was typed, holding a figure its
// window refuses (-5): Esc, Ctrl+F4, Ctrl+W and the title bar's close button there reach the
// window's way out, which asks its unsaved question, No the default, and nothing else (or
// closes, where the box is no part of the entry); No keeps the window with the text. No box's own key
// handling takes the keys, and no check of a box left stands in the way of the close.
TEST_F(EntryByKeysTest, EveryBoxLetsEveryWayOutReachItsWindow)
{
    size_t boxes = 0;
    auto textOf = [](const QWidget* box) {
        if (const auto* line = qobject_cast<const QLineEdit*>(box))
            return line->text();
        return static_cast<const QPlainTextEdit*>(box)->toPlainText();
    };
    ForEachWindow([&](const Opened& opened) {
        QPointer<QWidget> form = opened.Form;
        if (!form->findChild<TypedChanges*>())
            return;
        const QString window = QString::fromLatin1(form->metaObject()->className());
        for (const Road& road : Roads) {
            const std::string way = road.Name;
            if (way != "Esc" && way != "Ctrl+F4" && way != "Ctrl+W" && way != "close button")
                continue;
            // Boxes by their place among the window's, to be found again in a window opened anew.
            for (qsizetype i = 0;; ++i) {
                if (!form || !form->isVisible())
                    form = opened.Open();
                ASSERT_TRUE(form);
                const QList<QWidget*> all = TypingBoxes(form);
                if (i >= all.size())
                    break;
                QPointer<QWidget> box = all[i];
                if (!Reveal(box, form))
                    continue;
                box->setFocus(Qt::TabFocusReason);
                if (QApplication::focusWidget() != box)
                    continue;
                SCOPED_TRACE(
                    way + " from " + box->objectName().toStdString() + " of " + window.toStdString());
                ++boxes;
                if (auto* line = qobject_cast<QLineEdit*>(box))
                    line->selectAll();
                QTest::keyClicks(box, QStringLiteral("-5"));
                QApplication::processEvents();
                // A list the typing opened closes first, as its own Esc does.
                while (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
                const QString typed = textOf(box);
                dialogs->Clear();
                road.Close(form);
                QApplication::processEvents();
                QStringList titles;
                for (const auto& shown : dialogs->History()) {
                    titles << shown.Message.Title;
                    EXPECT_EQ(shown.Message.DefaultButton, 2) << shown.Message.Text.toStdString();
                }
                const bool asked = !titles.isEmpty();
                EXPECT_EQ(titles.filter(TypedChanges::QuestionTitle()), titles);
                EXPECT_TRUE(asked || !form || !form->isVisible());
                if (asked && form && form->isVisible() && box) {
                    EXPECT_EQ(textOf(box), typed);
                }
            }
        }
    });
    EXPECT_GT(boxes, 500U);
}

// Every window that asks before dropping what was typed, a box and a line's cell typed into: No to
// the question, asked by each way out, gives the keys back to that box as it stood (Exit pressed
// by its key or a click takes them on its way), its text as the user left it (not in the form the
// box gives a figure once left), so the next key typed goes on after what was typed there and
// never presses Exit again.
TEST_F(EntryByKeysTest, NoToTheQuestionGivesTheKeysBackToTheBoxTheyCameFrom)
{
    // Each question's box takes the keys from the window while it is up, as a real one does.
    dialogs->TakeTheFocus([](const std::function<void()>& send) { GuardUi(QString(), send); });
    auto textOf = [](const QWidget* box) {
        if (const auto* line = qobject_cast<const QLineEdit*>(box))
            return line->text();
        return static_cast<const QPlainTextEdit*>(box)->toPlainText();
    };
    // The way out of a window that its own button gives, by the button's key or a click.
    auto exitOf = [](QWidget* form) {
        for (const char* name : { "cmdExit", "cmdClose" })
            if (auto* b = form->findChild<QPushButton*>(QString::fromLatin1(name)); b && b->isVisible())
                return b;
        return static_cast<QPushButton*>(nullptr);
    };
    std::vector<Road> roads;
    for (const Road& road : Roads)
        if (std::string(road.Name) != "Exit")
            roads.push_back(road);
    roads.push_back({ "Exit by its key", [&](QWidget* form) {
                         if (QPushButton* exit = exitOf(form))
                             Keys(exit->shortcut()[0].key(), Qt::AltModifier);
                     } });
    roads.push_back({ "Exit clicked", [&](QWidget* form) {
                         if (QPushButton* exit = exitOf(form))
                             QTest::mouseClick(exit, Qt::LeftButton);
                     } });
    // Where the clerk types: the window's first box, and a typed cell of its line grid.
    struct Place {
        const char* Name;
        std::function<QWidget*(QWidget* form)> Type; // the box typed into, or none
        bool KeepsTyped; // what was typed stays in the box as it is left (a cell's takes the cell's rules)
    };
    const Place places[] = {
        { "box",
            [](QWidget* form) -> QWidget* {
                for (QWidget* box : TypingBoxes(form)) {
                    if (!Reveal(box, form))
                        continue;
                    box->setFocus(Qt::TabFocusReason);
                    QApplication::processEvents();
                    if (QApplication::focusWidget() != box)
                        continue;
                    if (auto* line = qobject_cast<QLineEdit*>(box))
                        line->selectAll();
                    QTest::keyClicks(box, QStringLiteral("5"));
                    return box;
                }
                return nullptr;
            },
            true },
        { "cell",
            [](QWidget* form) -> QWidget* {
                auto* lines = form->findChild<GridEntryEditor*>();
                if (!lines || !Reveal(lines->Grid(), form) || lines->Grid()->Rows() < 2)
                    return nullptr;
                const auto& columns = lines->Columns();
                for (int c = lines->FirstTypedColumn(); c < int(columns.size()); ++c) {
                    const auto kind = columns[size_t(c)].Type;
                    if (columns[size_t(c)].WidthTwips <= 0
                        || (kind != GridEntryEditor::Column::Kind::Text
                            && kind != GridEntryEditor::Column::Kind::Numeric))
                        continue;
                    lines->BeginAt(1, c);
                    QApplication::processEvents();
                    if (QApplication::focusWidget() != lines->Box())
                        return nullptr;
                    lines->Box()->selectAll();
                    QTest::keyClicks(lines->Box(), QStringLiteral("5"));
                    return lines->Box();
                }
                return nullptr;
            },
            false },
    };
    size_t given = 0;
    ForEachWindow([&](const Opened& opened) {
        QPointer<QWidget> form = opened.Form;
        if (!form->findChild<TypedChanges*>())
            return;
        const QString window = QString::fromLatin1(form->metaObject()->className());
        for (const Place& place : places) {
            for (const Road& road : roads) {
                if (!form || !form->isVisible())
                    form = opened.Open();
                ASSERT_TRUE(form);
                QApplication::processEvents();
                QPointer<QWidget> box = place.Type(form);
                if (!box)
                    break;
                // What the box holds as the user leaves it.
                const QString typed = textOf(box);
                SCOPED_TRACE(std::string(road.Name) + " from the " + place.Name + " "
                    + box->objectName().toStdString() + " of " + window.toStdString());
                QApplication::processEvents();
                // A list the typing opened closes first, as its own Esc does.
                while (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
                dialogs->Clear();
                road.Close(form);
                QApplication::processEvents();
                QStringList titles;
                for (const auto& shown : dialogs->History())
                    titles << shown.Message.Title;
                // The box is no part of the entry, or the window went without asking.
                if (!titles.contains(TypedChanges::QuestionTitle()) || !form || !form->isVisible())
                    continue;
                ++given;
                QWidget* keys = QApplication::focusWidget();
                ASSERT_TRUE(box);
                EXPECT_EQ(keys, box.data()) << (keys ? keys->objectName().toStdString() : "none");
                // A box refused as it was left stands selected for mending: what is typed goes
                // there too, in place of it.
                if (keys != box || titles.size() > 1)
                    continue;
                const QString before = textOf(box);
                if (place.KeepsTyped) {
                    EXPECT_EQ(before.toStdString(), typed.toStdString());
                }
                QTest::keyClicks(box, QStringLiteral("7"));
                EXPECT_EQ(textOf(box).toStdString(), QString(before + u'7').toStdString());
            }
        }
        // What was typed is dropped, so that the window goes and leaves the area to the next.
        dialogs->AgreeToEverything(true);
        Forms::UnloadAllForms();
        dialogs->AgreeToEverything(false);
    });
    EXPECT_GT(given, 300U);
}

// A figure typed into an amount box, the cursor put back between its digits, then a way out that
// takes the keys from the box (Exit by its key, Ctrl+F4, Ctrl+W): No to the question leaves the box
// as the user left it, its text not formatted and the cursor where it stood, so the next digit goes
// there, as after Esc.
TEST_F(EntryByKeysTest, NoToTheQuestionLeavesAFigureAsTypedWithTheCursorWhereItStood)
{
    dialogs->TakeTheFocus([](const std::function<void()>& send) { GuardUi(QString(), send); });
    Main();
    const struct {
        const char* Item;
        const char* Box;
    } boxes[] = { { "mnuCashReceipts", "txtAmount" }, { "mnuJournalEntry", "txtDebitMainAmt" } };
    const struct {
        const char* Name;
        int Key;
    } roads[] = { { "Alt+X", Qt::Key_X }, { "Ctrl+F4", Qt::Key_F4 }, { "Ctrl+W", Qt::Key_W } };
    for (const auto& b : boxes)
        for (const auto& road : roads) {
            SCOPED_TRACE(std::string(b.Item) + " " + road.Name);
            const MenuItemDef* item = FindMenuItem(QString::fromLatin1(b.Item));
            ASSERT_TRUE(item);
            QPointer<QWidget> form;
            GuardUi(item->Control, [&] { form = MenuDispatch::Run(*item, DispatchOrigin::Menu); });
            QApplication::processEvents();
            ASSERT_TRUE(form);
            auto* box = form->findChild<QLineEdit*>(QString::fromLatin1(b.Box));
            ASSERT_TRUE(box && Reveal(box, form));
            box->setFocus(Qt::TabFocusReason);
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("55"));
            QTest::keyClick(box, Qt::Key_Left);
            dialogs->Clear();
            dialogs->Answer(MsgResult::No);
            Keys(road.Key, road.Key == Qt::Key_X ? Qt::AltModifier : Qt::ControlModifier);
            EXPECT_EQ(dialogs->Texts(), QStringList { TypedChanges::Question() });
            ASSERT_TRUE(form && form->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(box->text(), QStringLiteral("55"));
            EXPECT_EQ(box->cursorPosition(), 1);
            QTest::keyClicks(box, QStringLiteral("0"));
            EXPECT_EQ(box->text(), QStringLiteral("505"));
            dialogs->AgreeToEverything(true);
            Forms::UnloadAllForms();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            dialogs->AgreeToEverything(false);
        }
}

// A figure typed in one window, the cursor put back between its digits, and a text typed in another:
// each way out of the company asks both windows; one answered Yes and the other No keeps every
// window, and the keys come back to the figure as the user left it, its window in front, whichever
// of the two said No and whichever was asked first, so the next digit goes there.
TEST_F(EntryByKeysTest, AfterYesInOneWindowAndNoInAnotherTheKeysAreBackInTheBoxTypedIn)
{
    dialogs->TakeTheFocus([](const std::function<void()>& send) { GuardUi(QString(), send); });
    mdimain& main = OneOfEach();
    const struct {
        const char* Name;
        std::function<void(mdimain&)> Take;
    } ways[] = {
        { "Change Companys", [](mdimain& m) { EXPECT_TRUE(m.Choose(QStringLiteral("mnuSelectCompany"))); } },
        { "Exit", [](mdimain& m) { EXPECT_TRUE(m.Choose(QStringLiteral("mnuExit"))); } },
        { "the main window's close", [](mdimain& m) { EXPECT_FALSE(m.close()); } },
    };
    auto open = [](const char* item) {
        const MenuItemDef* def = FindMenuItem(QString::fromLatin1(item));
        QWidget* form = nullptr;
        GuardUi(def->Control, [&] { form = MenuDispatch::Run(*def, DispatchOrigin::Menu); });
        QApplication::processEvents();
        return form;
    };
    for (const auto& way : ways)
        for (const bool typedFirst : { true, false })
            for (const bool typedSaysNo : { true, false }) {
                SCOPED_TRACE(std::string(way.Name)
                    + (typedFirst ? ", the typed window asked first" : ", asked second")
                    + (typedSaysNo ? ", it says No" : ", the other says No"));
                // The window loaded first is asked first.
                QPointer<QWidget> typed, other;
                if (typedFirst) {
                    typed = open("mnuCashReceipts");
                    other = open("mnuJournalEntry");
                } else {
                    other = open("mnuJournalEntry");
                    typed = open("mnuCashReceipts");
                }
                ASSERT_TRUE(typed && other);
                auto* discr = other->findChild<QLineEdit*>(QStringLiteral("txtDiscr"));
                ASSERT_TRUE(discr && Reveal(discr, other));
                MainArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FrameOf(other)));
                discr->setFocus(Qt::TabFocusReason);
                QTest::keyClicks(discr, QStringLiteral("PAID"));
                auto* box = typed->findChild<QLineEdit*>(QStringLiteral("txtAmount"));
                ASSERT_TRUE(box && Reveal(box, typed));
                MainArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FrameOf(typed)));
                box->setFocus(Qt::TabFocusReason);
                box->selectAll();
                QTest::keyClicks(box, QStringLiteral("55"));
                QTest::keyClick(box, Qt::Key_Left);
                dialogs->Clear();
                dialogs->Answer(MsgResult::Yes); // the way out's own question
                const bool firstSaysNo = typedFirst == typedSaysNo;
                if (firstSaysNo) {
                    dialogs->Answer(MsgResult::No);
                } else {
                    dialogs->Answer(MsgResult::Yes);
                    dialogs->Answer(MsgResult::No);
                }
                way.Take(main);
                QApplication::processEvents();
                ASSERT_TRUE(typed && typed->isVisible() && other && other->isVisible());
                EXPECT_EQ(MainArea()->activeSubWindow(), FrameOf(typed));
                EXPECT_TRUE(Wait::KeysIn(box, 500))
                    << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                    : "nowhere");
                EXPECT_EQ(box->text(), QStringLiteral("55"));
                EXPECT_EQ(box->cursorPosition(), 1);
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
                EXPECT_EQ(box->text(), QStringLiteral("505"));
                EXPECT_EQ(discr->text(), QStringLiteral("PAID"));
                dialogs->AgreeToEverything(true);
                Forms::UnloadAllForms();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                dialogs->AgreeToEverything(false);
            }
}

// Every entry window, after each of its steps that asks or tells in a box (Save, Update, Delete,
// Refresh, pressed by their keys) and the box answered by keys: the buttons are lit as the entry
// now shown has them, and the first access key pressed acts (Exit closes the window).
TEST_F(EntryByKeysTest, AfterEachStepTheFirstAccessKeyActs)
{
    mdimain& main = OneOfEach();
    const BoxesAnsweredByKeys boxes;
    // The step's button pressed by its key; false when the window has no such step to take.
    // A key goes where the desktop has the keys, once the program has followed them back from a
    // box: with no window active, nowhere.
    QString wentTo; // where the last key went
    auto typed = [&wentTo](int key, Qt::KeyboardModifiers modifiers) {
        (void)Wait::KeysSomewhere();
        QWidget* keys
            = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        wentTo = keys ? keys->objectName() + QStringLiteral(" of ")
                + QString::fromLatin1(keys->window()->metaObject()->className())
                      : QStringLiteral("nowhere");
        if (keys)
            QTest::keyClick(keys, Qt::Key(key), modifiers);
        WaitForAccessKeyClicks();
        QApplication::processEvents();
    };
    auto press = [&](QPushButton* b) {
        if (!b || !b->isVisible() || !b->isEnabled() || b->shortcut().isEmpty())
            return false;
        typed(b->shortcut()[0].key(), Qt::AltModifier);
        return true;
    };
    const struct {
        const char* Name;
        int Button;
        bool Stored; // taken on a stored entry
    } steps[] = {
        { "Refresh", P::Refresh, false },
        { "Save", P::Save, false },
        { "Update", P::Update, true },
        { "Delete", P::Delete, true },
    };
    size_t acted = 0;
    ForEachWindow([&](const Opened& opened) {
        if (!opened.Form->findChild<MasterFormProtocol*>())
            return;
        QPointer<QWidget> form = opened.Form;
        for (const auto& step : steps) {
            if (!form || !form->isVisible())
                form = opened.Open();
            ASSERT_TRUE(form);
            QApplication::processEvents();
            // The window the step is taken in holds the keys (the company list a walk opened
            // stays below every window, as it refuses to close without a company opened).
            MainArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FrameOf(form)));
            for (QWidget* w = form->nextInFocusChain();
                 !form->isAncestorOf(QApplication::focusWidget()) && w && w != form;
                 w = w->nextInFocusChain())
                if (form->isAncestorOf(w) && w->isVisible() && w->isEnabled()
                    && (w->focusPolicy() & Qt::TabFocus))
                    w->setFocus(Qt::TabFocusReason);
            auto* protocol = form->findChild<MasterFormProtocol*>();
            SCOPED_TRACE(std::string(step.Name) + " in " + form->metaObject()->className());
            // The entry the step is taken on: a stored one (the last), or a new one.
            QPushButton* to = protocol->cmd[step.Stored ? P::Last : P::New];
            if (step.Stored == protocol->IsAddState() && to && to->isEnabled())
                to->click();
            QApplication::processEvents();
            if (!press(protocol->cmd[size_t(step.Button)]))
                continue;
            Previews::CloseAll();
            if (!form || !form->isVisible())
                continue; // the step closed the window (a book emptied)
            // The keys go wherever the desktop has them now: no window active, they go nowhere.
            (void)Wait::Until([] { return QApplication::activeWindow() != nullptr; });
            EXPECT_EQ(QApplication::activeWindow(), &main);
            for (int i = 0; i < 12; ++i) {
                QPushButton* b = protocol->cmd[size_t(i)];
                if (b && b->isVisible() && !protocol->IsInert(i) && (i == P::New || i == P::Save)) {
                    EXPECT_EQ(b->isEnabled(), (i == P::Save) == protocol->IsAddState())
                        << b->text().toStdString();
                }
            }
            typed(protocol->cmdExit->shortcut()[0].key(), Qt::AltModifier);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(form && form->isVisible()) << "Exit's key went to " << wentTo.toStdString();
            ++acted;
            if (form)
                Forms::UnloadAllForms();
        }
    });
    EXPECT_GT(acted, 100U);
}

// Every window with pages that asks before dropping what was typed, on a stored entry (the last
// one, of one line): each page shown by its key, then Exit by its key, goes without a question.
// Showing a page puts its first control under the keys (a grid of one line chooses it) and
// changes nothing of the entry.
TEST_F(EntryByKeysTest, ShowingAPageOfAStoredEntryIsNoChange)
{
    // One line each: its grid taking the keys chooses the line.
    OneOfEach(1);
    auto typed = [](int key, Qt::KeyboardModifiers modifiers) {
        QWidget* keys
            = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        if (keys)
            QTest::keyClick(keys, Qt::Key(key), modifiers);
        WaitForAccessKeyClicks();
        QApplication::processEvents();
    };
    auto exitOf = [](QWidget* form) {
        for (const char* name : { "cmdExit", "cmdClose" })
            if (auto* b = form->findChild<QPushButton*>(QString::fromLatin1(name));
                b && b->isVisible() && !b->shortcut().isEmpty())
                return b;
        return static_cast<QPushButton*>(nullptr);
    };
    size_t pages = 0;
    ForEachWindow([&](const Opened& opened) {
        if (!opened.Form->findChild<TypedChanges*>() || !opened.Form->findChild<QTabWidget*>())
            return;
        QPointer<QWidget> form = opened.Form;
        for (int at = 0;; ++at) {
            if (!form || !form->isVisible())
                form = opened.Open();
            ASSERT_TRUE(form);
            MainArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FrameOf(form)));
            QApplication::processEvents();
            // The entry shown is a stored one: the one the window opened on, else the last.
            if (auto* protocol = form->findChild<MasterFormProtocol*>()) {
                if (protocol->IsNewEntry() && protocol->cmd[P::Last] && protocol->cmd[P::Last]->isEnabled())
                    protocol->cmd[P::Last]->click();
                QApplication::processEvents();
                if (protocol->IsNewEntry())
                    return;
            }
            // The pages of every tab control of the window, in one count.
            QTabWidget* tabs = nullptr;
            int index = at;
            for (QTabWidget* t : form->findChildren<QTabWidget*>()) {
                if (index < t->count()) {
                    tabs = t;
                    break;
                }
                index -= t->count();
            }
            if (!tabs)
                break;
            QPushButton* exit = exitOf(form);
            ASSERT_TRUE(exit);
            const QString caption = tabs->tabText(index);
            SCOPED_TRACE(caption.toStdString() + " of " + form->metaObject()->className());
            if (!tabs->isTabEnabled(index) || !tabs->isVisible())
                continue;
            // The page is first left, so that its key shows it afresh.
            tabs->setCurrentIndex(index == 0 && tabs->count() > 1 ? 1 : 0);
            QApplication::processEvents();
            dialogs->Clear();
            const qsizetype amp = caption.indexOf(u'&');
            if (amp >= 0 && amp + 1 < caption.size())
                typed(QKeySequence(caption.mid(amp + 1, 1))[0].key(), Qt::AltModifier);
            else
                QTest::mouseClick(
                    tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
            QApplication::processEvents();
            EXPECT_EQ(tabs->currentIndex(), index);
            ++pages;
            typed(exit->shortcut()[0].key(), Qt::AltModifier);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(dialogs->Texts().join(u'|').toStdString(), "");
            EXPECT_FALSE(form && form->isVisible());
            if (form && form->isVisible()) {
                dialogs->AgreeToEverything(true);
                Forms::UnloadAllForms();
                dialogs->AgreeToEverything(false);
            }
        }
    });
    EXPECT_GT(pages, 8U);
}

// Every line grid of every window, on each of its lookup cells: Enter, Backspace and Ctrl+A act
// from the grid as they do in the cell's box (Enter opens the cell's list, or the window says
// what it needs first), so a stored line's lookup cell is picked again wherever the keys are in
// the lines.
TEST_F(EntryByKeysTest, ALookupCellAnswersTheSameKeysFromTheGridAsFromItsBox)
{
    OneOfEach();
    QStringList opened;
    RecordLookups(opened);
    const struct {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    } keys[] = {
        { "Enter", Qt::Key_Return, Qt::NoModifier },
        { "Backspace", Qt::Key_Backspace, Qt::NoModifier },
        { "Ctrl+A", Qt::Key_A, Qt::ControlModifier },
    };
    size_t cells = 0;
    ForEachWindow([&](const Opened& o) {
        for (GridEntryEditor* lines : o.Form->findChildren<GridEntryEditor*>()) {
            FlexGrid* grid = lines->Grid();
            if (!Reveal(grid, o.Form) || grid->Rows() < 2)
                continue;
            const auto& columns = lines->Columns();
            for (int c = lines->FirstTypedColumn(); c < int(columns.size()); ++c) {
                if (columns[size_t(c)].Type != GridEntryEditor::Column::Kind::Lookup
                    || columns[size_t(c)].WidthTwips <= 0)
                    continue;
                for (const auto& k : keys) {
                    // What the key does in the cell's box, then from the grid over the same cell.
                    auto answer = [&](bool fromGrid) {
                        lines->BeginAt(1, c);
                        if (fromGrid)
                            grid->setFocus(Qt::OtherFocusReason);
                        QApplication::processEvents();
                        opened.clear();
                        dialogs->Clear();
                        QTest::keyClick(QApplication::focusWidget(), k.Key, k.Modifiers);
                        QApplication::processEvents();
                        return QString(opened.join(u'|') + u'/' + dialogs->Texts().join(u'|'));
                    };
                    const QString inBox = answer(false);
                    if (QApplication::focusWidget() == nullptr || !o.Form->isVisible())
                        break;
                    SCOPED_TRACE(std::string(k.Name) + " on column " + std::to_string(c) + " of "
                        + o.Form->metaObject()->className());
                    EXPECT_EQ(answer(true).toStdString(), inBox.toStdString());
                    ++cells;
                }
            }
        }
    });
    EXPECT_GT(cells, 20U);
}

// New on a stored voucher or bill: the keys start on the first box of its order, the voucher's
// date (not the cash receipts' search by bill number, where a date typed is looked up as a bill
// number) and the bill's book.
TEST_F(EntryByKeysTest, AfterNewTheKeysStartOnTheEntrysFirstBox)
{
    mdimain& main = OneOfEach();
    const struct {
        const char* Menu;
        const char* Class;
        const char* Keys; // the name of the control that takes them
    } cases[] = {
        { "mnuCashReceipts", "frmCashBankEntry", "DTPicker1" },
        { "mnuCashPayments", "frmCashBankEntry", "DTPicker1" },
        { "mnuJournalEntry", "frmJournalEntry", "DTPicker1" },
        { "mnuCreditSalesEntry", "frmSaleEntry", "cmdGetBookName" },
        { "mnuCreditPurchaseEntry", "frmPurchaseEntry", "cmdGetBookName" },
        { "mnuChallanEntry", "frmChallanEntry", "txtBillNo" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Menu);
        ASSERT_TRUE(main.Choose(QString::fromLatin1(c.Menu)));
        QWidget* form = Open(c.Class);
        ASSERT_TRUE(form);
        auto* protocol = form->findChild<MasterFormProtocol*>();
        protocol->cmd[P::Last]->click();
        ASSERT_FALSE(protocol->IsAddState());
        protocol->cmd[P::Last]->setFocus();
        Keys(Qt::Key_N, Qt::AltModifier);
        ASSERT_TRUE(protocol->IsAddState());
        QWidget* keys = QApplication::focusWidget();
        // A date takes the keys in its box, which stands for the picker.
        if (keys && keys->parentWidget() && keys->parentWidget()->objectName() == QLatin1String(c.Keys))
            keys = keys->parentWidget();
        EXPECT_EQ(keys ? keys->objectName() : QString(), QString::fromLatin1(c.Keys));
        Forms::UnloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
