#pragma once

#include "BillTestData.h"
#include "TypedTexts.h"
#include "common/BoxKeys.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <map>
#include <vector>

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
    // The table of typed texts typed key by key into an emptied percent box of the second tab, then
    // Enter: what the box shows after, or the message that refused the figure. A key that would
    // make the text no number is refused as it is typed; without `sign` a figure below 0 is
    // refused once the box is left, the box named as the bill's rules name it.
    void ExpectPercentBoxTakesTypedTexts(QLineEdit* box, bool sign)
    {
        const QString digits = WholeRangeError().Message();
        const QString range = MoneyRangeError().Message();
        const std::map<QString, QString> shown = {
            { "12.5 kg", "12.50" }, { "1,000", "1000.00" }, { " 7 ", "7.00" },
            { "-3", sign ? QStringLiteral("-3.00") : NegativeBoxRefusal(box) }, { "", "0.00" },
            { "abc", "0.00" }, { "12345678901234567890", digits }, { "2.5", "2.50" },
            { "92233720368548", range }, // the per cent of the sub-total
        };
        for (const TypedTexts::Row& row : TypedTexts::Rows()) {
            dialogs->Clear();
            box->clear(); // the earlier figure deleted
            Type(box, row.Text);
            Enter(box);
            const QString outcome = dialogs->Texts().isEmpty() ? box->text() : dialogs->Texts().join(u'|');
            const auto expected = shown.find(row.Text);
            ASSERT_NE(expected, shown.end()) << qPrintable(row.Text);
            EXPECT_EQ(outcome, expected->second)
                << qPrintable(box->objectName()) << " \"" << qPrintable(row.Text) << '"';
        }
    }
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
    // Of bills 1 to 4 of the window's kind (`serials` lists them), 1 with payments against it and
    // against the other type's bill 1, bill 1 shown: Delete asks twice, the second question, about
    // the payments, defaulting to No, which keeps the bill; Yes takes it with its own payments and
    // shows the next; a middle bill without payments asks once and gives way to the one before.
    void ExpectDeletesMoveOn(Window& f, const QString& payments, const QString& otherType,
        const std::function<std::vector<int64_t>()>& serials)
    {
        using P = MasterFormProtocol;
        ASSERT_EQ(f.txtSrNo->text(), QStringLiteral("1"));
        dialogs->Answer(MsgResult::Yes); // then the default No to the payments
        Click(f, P::Delete);
        EXPECT_EQ(dialogs->Texts(), (QStringList { QStringLiteral("Are You Sure..?"), payments }));
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Delete Current Record"));
        EXPECT_EQ(dialogs->LastMessage().DefaultButton, 2);
        EXPECT_EQ(serials(), (std::vector<int64_t> { 1, 2, 3, 4 }));

        dialogs->Answer(MsgResult::Yes);
        dialogs->Answer(MsgResult::Yes);
        Click(f, P::Delete);
        EXPECT_EQ(serials(), (std::vector<int64_t> { 2, 3, 4 }));
        EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("2")); // the first went: the next
        EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT group_concat(SalPurType) FROM tbl_OutStandingRecPay"))
                      .ToText(),
            otherType);
        EXPECT_EQ(LedgerRows::ReadDocument(Db(), 1, otherType).size(), 2u);

        Click(f, P::Next); // 3, a middle bill without payments: one question
        dialogs->Clear();
        dialogs->Answer(MsgResult::Yes);
        Click(f, P::Delete);
        EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are You Sure..?") });
        EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("2")); // the one before
        EXPECT_EQ(serials(), (std::vector<int64_t> { 2, 4 }));
    }
    // Deleting the only bill of its type (with its payments) leaves a new bill in the window and
    // none of the type's ledger rows.
    void ExpectDeletingTheOnlyBillStartsANewOne(Window& f, const QString& type)
    {
        dialogs->Answer(MsgResult::Yes);
        dialogs->Answer(MsgResult::Yes);
        Click(f, MasterFormProtocol::Delete);
        EXPECT_TRUE(f.Protocol().IsAddState());
        EXPECT_EQ(f.txtSrNo->text(), QString());
        EXPECT_EQ(f.MSHFlexGrid1->TextMatrix(1, 2), QString());
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_OutStandingRecPay")), 0);
        EXPECT_EQ(
            Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE Type = ?"), type).ToInt(), 0);
    }
    // Update of the bill shown asks first; the default No writes nothing (the newly chosen party's
    // balance stays nil); Yes rewrites it under its serial `srNo`.
    void UpdateAfterAsking(Window& f, int64_t newParty, const QString& srNo)
    {
        Click(f, MasterFormProtocol::Update); // default No
        EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Are You Sure..?"));
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Update Current Record"));
        EXPECT_EQ(LedgerRows::CurrentBalance(Db(), newParty).Amount, Money());
        dialogs->Answer(MsgResult::Yes);
        Click(f, MasterFormProtocol::Update);
        EXPECT_EQ(f.txtSrNo->text(), srNo);
    }
    // Search takes the number trimmed and in any case: " a-12 " finds bill 1, "A-12" (then
    // `found` checks more); the number of another type's bill is not found and bill 1 stays.
    void ExpectSearchStaysWithinTheType(
        Window& f, const QString& othersNumber, const std::function<void()>& found = nullptr)
    {
        dialogs->AnswerInput(QStringLiteral(" a-12 "));
        Click(f, MasterFormProtocol::Search);
        EXPECT_EQ(dialogs->History().back().Prompt, QStringLiteral("Enter Bill Number :"));
        EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("1"));
        EXPECT_EQ(f.txtBillNo->text(), QStringLiteral("A-12"));
        if (found)
            found();
        dialogs->Clear();
        dialogs->AnswerInput(othersNumber);
        Click(f, MasterFormProtocol::Search);
        EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("This Bill Number Does Not Exists...") });
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Search Entry"));
        EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::None);
        EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("1"));
    }
    // Another workstation holding the company: Save says it is busy (and writes nothing).
    void ExpectSaveRefusedWhileBusy(Window& f)
    {
        Database other = Database::Open(State().DatabasePath);
        Transaction holding(other, Transaction::Kind::Immediate);
        State().CompanyConnection.SetBusyTimeout(10);
        dialogs->Clear();
        Click(f, MasterFormProtocol::Save);
        EXPECT_EQ(
            dialogs->Texts(), QStringList { QStringLiteral("Company Database Is Busy. Please Retry...") });
        holding.Rollback();
    }
    // Exit of a window a drill-down opened unloads it and gives the focus back to the opener's grid.
    static void ExpectExitGivesTheFocusBackTo(Window& f, QWidget* grid)
    {
        f.Protocol().cmdExit->click();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(Forms::IsLoaded<Window>());
        EXPECT_TRUE(grid->hasFocus());
    }
    // With "Read" access Save, Update and Delete are each refused; Refresh between them asks
    // first about the entry being typed (answered Yes).
    void ExpectWritesRefusedWithReadAccess(Window& f)
    {
        using P = MasterFormProtocol;
        State().Company.AccessRight = CompanyRights::Level::Read;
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

    // An amount a bill works out from a percent and the factor of its base that is typed apart
    // (a box, or the bill's second line), with the figures a hand works out.
    struct PercentCase {
        const char* Name;
        QLineEdit* Window::*Percent;
        const char* PercentText;
        QLineEdit* Window::*Factor; // nullptr: the bill's second line
        const char* Before; // the factor saved first, then changed
        const char* After;
        QLineEdit* Window::*Amount;
        const char* Column; // the amount's column in the bill's table; nullptr: not stored
        int64_t Rupees; // the amount
        const char* Total;
        std::function<void(Window&)> Account = {}; // the case's own account chosen
    };
    // How a bill of the window is typed.
    struct PercentRoads {
        std::function<void(Window&, const char* number)> NewBill; // the party, number and first line
        std::function<void(Window&)> Accounts; // chosen for every case
        std::function<void(Window&, const char* amount)> AddSecondLine;
        QLineEdit* Window::*LineAmount; // the line's amount box
        std::vector<QLineEdit * Window::*> Percents; // the percents of the bill before, left at 0
        std::function<QWidget*(Window&)> Away; // where the focus goes after a typed figure
        std::function<void(Window&)> Save;
        const char* Table;
    };
    // Each percent's amount typed in every order of its factors (the percent first, the factor
    // first, the factor changed after Save) is stored as one figure, the one worked by hand, with
    // the bill's total, and shown so.
    void ExpectEachPercentInEveryOrder(
        Window& f, const PercentRoads& roads, const std::vector<PercentCase>& cases)
    {
        using P = MasterFormProtocol;
        const auto secondLine = [&](const char* amount) {
            f.SSTab1->setCurrentIndex(0);
            if (f.MSHFlexGrid1->TextMatrix(2, 1).isEmpty()) {
                roads.AddSecondLine(f, amount);
            } else {
                f.MSHFlexGrid1->SetCurrentCell(2, 2);
                Type(f.txtRate, QString::fromLatin1(amount));
                (f.*roads.LineAmount)->setFocus();
                f.Lines->cmdTrnUpdate->click();
            }
            f.SSTab1->setCurrentIndex(1);
        };
        enum class Order { PercentFirst, FactorFirst, FactorChangedAfterSave };
        int bill = 0;
        for (const PercentCase& c : cases)
            for (Order order : { Order::PercentFirst, Order::FactorFirst, Order::FactorChangedAfterSave }) {
                const QString number = QString::number(++bill);
                SCOPED_TRACE(std::string(c.Name) + " order " + std::to_string(int(order)));
                Click(f, P::New);
                roads.NewBill(f, number.toLatin1().constData());
                f.SSTab1->setCurrentIndex(1);
                if (roads.Accounts)
                    roads.Accounts(f);
                if (c.Account)
                    c.Account(f);
                for (QLineEdit* Window::*percent : roads.Percents) {
                    Type(f.*percent, QStringLiteral("0"));
                    roads.Away(f)->setFocus();
                }
                const auto typePercent = [&] {
                    Type(f.*c.Percent, QString::fromLatin1(c.PercentText));
                    roads.Away(f)->setFocus();
                };
                const auto typeFactor = [&](const char* figure) {
                    if (!c.Factor)
                        return secondLine(figure);
                    Type(f.*c.Factor, QString::fromLatin1(figure));
                    roads.Away(f)->setFocus();
                };
                if (order == Order::FactorFirst) {
                    typeFactor(c.After);
                    typePercent();
                } else {
                    typePercent();
                    typeFactor(order == Order::PercentFirst ? c.After : c.Before);
                }
                roads.Save(f);
                ASSERT_EQ(f.txtBillNo->text(), number);
                if (order == Order::FactorChangedAfterSave) {
                    f.SSTab1->setCurrentIndex(1);
                    typeFactor(c.After);
                    dialogs->Answer(MsgResult::Yes);
                    Click(f, P::Update);
                }
                const auto stored = [&](const char* column) {
                    return Db()
                        .Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE BVNo = ?")
                                    .arg(QLatin1String(column), QLatin1String(roads.Table)),
                            number)
                        .ToInt();
                };
                if (c.Column) {
                    EXPECT_EQ(stored(c.Column), Money::Rupees(c.Rupees).Units());
                }
                EXPECT_EQ(stored("InvoiceAmt"), Money::FromTextOrZero(QString::fromLatin1(c.Total)).Units());
                EXPECT_EQ((f.*c.Amount)->text(), Money::Rupees(c.Rupees).Format(2));
            }
    }
};
