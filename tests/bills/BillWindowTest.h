#pragma once

#include "BillTestData.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

// A bill window driven as its user drives it: typed boxes, Enter, lookup choices and the
// protocol's buttons, with item rates from the item master.
template <class Window> class BillWindowTest : public BillTest {
protected:
    void SetUp() override
    {
        BillTest::SetUp();
        Lookup::Reset();
        State().Company.CompanyRateFrom = QStringLiteral("ItemMaster");
    }
    void TearDown() override
    {
        Forms::Reset();
        Forms::ClearFactories();
        Lookup::Reset();
        BillTest::TearDown();
    }
    // The window (loaded when it is not), shown and active.
    static Window& Show()
    {
        Window& f = Forms::Get<Window>();
        f.show();
        QApplication::setActiveWindow(&f);
        return f;
    }
    static void Close(Window& f)
    {
        Forms::Unload(&f);
        QApplication::processEvents();
    }
    static void Type(QWidget* box, const QString& text)
    {
        box->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(box))
            e->selectAll();
        QTest::keyClicks(box, text);
    }
    static void Enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
    static QWidget* Focused() { return QApplication::focusWidget(); }
    static void Choose(const char* kind, int64_t code)
    {
        Lookup::Choice c;
        c.Code = QString::number(code);
        ASSERT_TRUE(Lookup::Deliver(QString::fromLatin1(kind), c));
    }
    static void Click(Window& f, int button) { f.Protocol().cmd[size_t(button)]->click(); }
    // Deletes the line of that row with the line grid's Delete button.
    static void DeleteLine(Window& f, int row)
    {
        f.MSHFlexGrid1->SetCurrentCell(row, 2);
        f.Lines->cmdTrnDelete->click();
    }
    // Next on the last bill says so under the window's title and the bill stays.
    void ExpectNextStaysOnTheLast(Window& f, const QString& title, const QString& srNo)
    {
        dialogs->Clear();
        Click(f, MasterFormProtocol::Next);
        EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("This is Last record...") });
        EXPECT_EQ(dialogs->LastMessage().Title, title);
        EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
        EXPECT_EQ(f.txtSrNo->text(), srNo);
    }
    // Delete of a bill with payments against it asks twice; the second question, about the
    // payments, defaults to No, which keeps the bill.
    void ExpectDeleteAsksAboutPayments(Window& f, const QString& payments)
    {
        dialogs->Answer(MsgResult::Yes); // then the default No to the payments
        Click(f, MasterFormProtocol::Delete);
        EXPECT_EQ(dialogs->Texts(), (QStringList { QStringLiteral("Are You Sure..?"), payments }));
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Delete Current Record"));
        EXPECT_EQ(dialogs->LastMessage().DefaultButton, 2);
    }
    // With "Read" access Save, Update and Delete are each refused; Refresh between them asks
    // first about the entry being typed (answered Yes).
    void ExpectWritesRefusedWithReadAccess(Window& f)
    {
        using P = MasterFormProtocol;
        State().Company.AccessRight = QStringLiteral("Read");
        dialogs->Clear();
        Click(f, P::Save);
        dialogs->Answer(MsgResult::Yes);
        Click(f, P::Refresh);
        Click(f, P::Update);
        Click(f, P::Delete);
        EXPECT_EQ(dialogs->Texts(),
            (QStringList { QStringLiteral("Not Allowed With Read Only Access..."),
                QStringLiteral("This Entry Has Not Been Saved. Want To Continue Without Saving...?"),
                QStringLiteral("Not Allowed With Read Only Access..."),
                QStringLiteral("Not Allowed With Read Only Access...") }));
    }
};
