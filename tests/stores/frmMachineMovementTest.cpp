#include "stores/frmItemIssueMachine.h"
#include "stores/frmItemReturnMachine.h"

#include "StoresWindowTest.h"
#include "TabWalk.h"
#include "common/MasterFormProtocol.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace {

using namespace StoresTestData;
using P = MasterFormProtocol;
using MachineMovementKind = MachineMovement::Kind;

const QString MachineMovementSep = QStringLiteral("\r\n\n");

// What tells the two windows apart.
struct Twin {
    const char* Window;
    const char* Caption;
    const char* DateLabel;
    const char* Table;
    const char* OtherTable;
    const char* LookupKind;
    MachineMovementKind Direction;
};

const Twin Twins[] = {
    { "frmItemIssueMachine", "Item Issue to Machine", "Date :", "tbl_ItemIssueMachine",
        "tbl_ItemReturnMachine", "ItemIssueMachineItem", MachineMovementKind::Issue },
    { "frmItemReturnMachine", "Item Return From Machine", "Return Date :", "tbl_ItemReturnMachine",
        "tbl_ItemIssueMachine", "ItemReturnMachineItem", MachineMovementKind::Return },
};

class MachineMovementWindowTest : public StoresWindowTest, public ::testing::WithParamInterface<Twin> {
protected:
    static const Twin& T() { return GetParam(); }
    MachineMovementEntryForm& Open()
    {
        auto* w = qobject_cast<MachineMovementEntryForm*>(Forms::GetByName(QString::fromLatin1(T().Window)));
        EXPECT_NE(w, nullptr);
        ShowChild(w);
        CentreInMainWindow(w);
        QApplication::processEvents();
        return *w;
    }
    static void Type(QWidget* box, const char* text) { QTest::keyClicks(box, QString::fromLatin1(text)); }
    // Item, pieces and quantity as the lookup and the boxes leave them.
    static void Fill(MachineMovementEntryForm& f, const char* pcs = "4", const char* qty = "1.500")
    {
        f.txtItmCode->setText(QString::number(Yarn));
        f.txtItmName->setText(QStringLiteral("YARN"));
        f.txtPcs->setText(QString::fromLatin1(pcs));
        f.txtQty->setText(QString::fromLatin1(qty));
    }
    void Store(int n)
    {
        for (int i = 1; i <= n; ++i) {
            MachineMovement m(T().Direction);
            m.Date = QDate(2026, 5, i);
            m.MachineNo = QStringLiteral("M-%1").arg(i);
            m.ItemCode = QString::number(Yarn);
            m.ItemName = QStringLiteral("YARN");
            m.Pcs = QString::number(i);
            m.Qty = QStringLiteral("1");
            m.SaveNew(Db());
        }
    }
    QString Rows(const char* table) const
    {
        QString out;
        Statement st
            = Db().Query(QStringLiteral("SELECT SrNo, MachineNo, Date, ItemCode, Remarks, Pcs, Qty FROM ")
                + QString::fromLatin1(table) + QStringLiteral(" ORDER BY SrNo"));
        while (st.Step())
            for (int i = 0; i < st.ColumnCount(); ++i)
                out += st.Column(i).ToText() + (i + 1 < st.ColumnCount() ? u'|' : u'\n');
        return out;
    }
    QString Rows() const { return Rows(T().Table); }
    // From the new record the window opens on to the stored ones.
    void Browse(MachineMovementEntryForm& f)
    {
        dialogs->Answer(MsgResult::Yes);
        Click(f.Protocol().cmd[P::Refresh]);
    }
};

// A record from the keyboard: date, machine, the item's list, pieces, quantity, remarks, Save.
TEST_P(MachineMovementWindowTest, ARecordFromTheKeyboardGoesToItsOwnTable)
{
    MachineMovementEntryForm& f = Open();
    P& p = f.Protocol();
    EXPECT_EQ(f.windowTitle(), QString::fromLatin1(T().Caption));
    QStringList labels;
    for (QLabel* l : f.findChildren<QLabel*>())
        labels << l->text();
    EXPECT_TRUE(labels.contains(QString::fromLatin1(T().DateLabel))) << labels.join(u',').toStdString();
    ASSERT_TRUE(p.IsAddState());
    EXPECT_EQ(f.dtDate->Value(), QDate(2026, 6, 15));
    EXPECT_FALSE(f.cmdInvoice->isEnabled());
    for (int i = 0; i < P::Extra; ++i)
        EXPECT_EQ(p.cmd[size_t(i)]->isEnabled(), i == P::Save || i == P::Refresh) << i;
    EXPECT_EQ(State().MessageSeparator, MachineMovementSep);

    // Nothing entered: the three rules in their order, under the window's title.
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Item Name Not Entered...") + MachineMovementSep + QStringLiteral("Pic Not Entered...")
            + MachineMovementSep + QStringLiteral("Qty Not Entered...") + MachineMovementSep);
    EXPECT_EQ(dialogs->LastMessage().Title, QString::fromLatin1(T().Caption));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);

    Click(p.cmd[P::Refresh]); // the unsaved question, answered No: the entry stays
    f.dtDate->Editor()->setFocus();
    Enter(f.dtDate->Editor());
    ASSERT_EQ(Focused(), f.txtMachine);
    Type(f.txtMachine, " M-3 ");
    Enter(f.txtMachine);
    ASSERT_EQ(Focused(), f.cmdGetItemName);
    Enter(f.cmdGetItemName);
    ASSERT_EQ(opened, QStringList { QString::fromLatin1(T().LookupKind) });
    Lookup::Deliver(QString::fromLatin1(T().LookupKind), { QStringLiteral(" 2"), QStringLiteral("DYE"), {} });
    EXPECT_EQ(f.txtItmCode->text(), QStringLiteral("2"));
    EXPECT_EQ(f.txtItmName->text(), QStringLiteral("DYE"));
    ASSERT_EQ(Focused(), f.txtPcs);
    Type(f.txtPcs, "3."); // whole pieces: the point is refused
    Enter(f.txtPcs);
    EXPECT_EQ(f.txtPcs->text(), QStringLiteral("3"));
    ASSERT_EQ(Focused(), f.txtQty);
    Type(f.txtQty, "2.5");
    Enter(f.txtQty);
    EXPECT_EQ(f.txtQty->text(), QStringLiteral("2.500"));
    ASSERT_EQ(Focused(), f.txtRemarks);
    Type(f.txtRemarks, "spare");
    Enter(f.txtRemarks);
    ASSERT_EQ(Focused(), p.cmd[P::Save]);
    Enter(p.cmd[P::Save]);

    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("1"));
    EXPECT_FALSE(p.IsAddState());
    EXPECT_EQ(Focused(), p.cmd[P::New]);
    EXPECT_FALSE(f.cmdInvoice->isEnabled()); // no action, so never offered
    EXPECT_FALSE(p.cmd[P::Search]->isEnabled());
    EXPECT_EQ(Rows(), QStringLiteral("1|M-3|2026-06-15|2|spare|3|2.5\n"));
    EXPECT_EQ(Rows(T().OtherTable), QString());

    // New: a fresh record dated today, the focus on the date.
    Click(p.cmd[P::New]);
    EXPECT_TRUE(p.IsAddState());
    EXPECT_EQ(f.txtSrNo->text(), QString());
    EXPECT_EQ(f.txtItmName->text(), QString());
    EXPECT_EQ(Focused(), f.dtDate->Editor());
}

// The pieces and quantity boxes: what leaves them, what the rules make of it, and a typed 0.
TEST_P(MachineMovementWindowTest, PiecesAndQuantityBoxes)
{
    MachineMovementEntryForm& f = Open();
    P& p = f.Protocol();
    Fill(f, "", "");
    f.txtPcs->setFocus();
    Type(f.txtPcs, "1+2"); // a sign inside a number is refused as it is typed
    EXPECT_EQ(f.txtPcs->text(), QStringLiteral("12"));
    f.txtPcs->selectAll();
    Type(f.txtPcs, "-"); // no number: emptied when left
    f.txtQty->setFocus();
    EXPECT_EQ(f.txtPcs->text(), QString());
    Type(f.txtQty, "0");
    f.txtRemarks->setFocus();
    EXPECT_EQ(f.txtQty->text(), QStringLiteral("0.000"));
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Pic Not Entered...") + MachineMovementSep);
    EXPECT_EQ(Rows(), QString());

    // A typed 0 is an entry: stored 0, and emptied for typing when the box is entered again.
    f.txtPcs->setFocus();
    Type(f.txtPcs, "0");
    f.txtRemarks->setFocus();
    EXPECT_EQ(f.txtPcs->text(), QStringLiteral("0"));
    dialogs->Clear();
    Click(p.cmd[P::Save]);
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u',').toStdString();
    EXPECT_EQ(Rows(), QStringLiteral("1||2026-06-15|1||0|0\n"));
    f.txtPcs->setFocus();
    EXPECT_EQ(f.txtPcs->text(), QString());
    f.txtQty->setFocus();
    EXPECT_EQ(f.txtQty->text(), QString());
}

// Pieces and quantity are never below 0: typed with a minus they are refused when left, naming
// the box, and by the rules, in one box with the others, and nothing is stored.
TEST_P(MachineMovementWindowTest, NegativePiecesOrQuantityAreRefused)
{
    MachineMovementEntryForm& f = Open();
    P& p = f.Protocol();
    Fill(f, "", "");
    f.txtPcs->setFocus();
    Type(f.txtPcs, "-5");
    f.txtQty->setFocus();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Pic Cannot Be Negative...") });
    EXPECT_TRUE(f.txtPcs->hasFocus());
    EXPECT_EQ(f.txtPcs->text(), QStringLiteral("-5"));
    f.txtQty->setText(QStringLiteral("-2.500"));
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Pic Cannot Be Negative...") + MachineMovementSep
            + QStringLiteral("Qty Cannot Be Negative...") + MachineMovementSep);
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(Rows(), QString());
    f.txtQty->setText(QStringLiteral("2.500"));
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Pic Cannot Be Negative...") + MachineMovementSep);
    f.txtPcs->setText(QStringLiteral("5"));
    dialogs->Clear();
    Click(p.cmd[P::Save]);
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u',').toStdString();
    EXPECT_EQ(Rows(), QStringLiteral("1||2026-06-15|1||5|2.5\n"));
}

// Neither the machine number nor the financial year is a rule: such a record is saved.
TEST_P(MachineMovementWindowTest, NoMachineNumberAndADateOutsideTheYearAreSaved)
{
    MachineMovementEntryForm& f = Open();
    P& p = f.Protocol();
    Fill(f);
    f.dtDate->SetValue(QDate(2025, 12, 31));
    Click(p.cmd[P::Save]);
    Click(p.cmd[P::New]);
    Fill(f, "2", "0.250");
    f.dtDate->SetValue(QDate(2027, 4, 1));
    f.txtMachine->setText(QStringLiteral("   "));
    Click(p.cmd[P::Save]);
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u',').toStdString();
    EXPECT_EQ(Rows(), QStringLiteral("1||2025-12-31|1||4|1.5\n2||2027-04-01|1||2|0.25\n"));
}

// Moves re-read the serials and say so at either end; a delete shows the record before, or a new
// record when the first went; Update asks and writes the record again under its serial.
TEST_P(MachineMovementWindowTest, MovesUpdatesAndDeletesWalkTheSerials)
{
    Store(3);
    MachineMovementEntryForm& f = Open();
    P& p = f.Protocol();
    Browse(f);
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("1"));
    EXPECT_EQ(f.txtMachine->text(), QStringLiteral("M-1"));
    EXPECT_EQ(f.txtItmName->text(), QStringLiteral("YARN"));
    EXPECT_EQ(f.txtPcs->text(), QStringLiteral("1"));
    EXPECT_EQ(f.txtQty->text(), QStringLiteral("1.000"));
    EXPECT_FALSE(f.cmdInvoice->isEnabled());
    Click(p.cmd[P::Previous]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This is first record..."));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    Click(p.cmd[P::Last]);
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("3"));
    Click(p.cmd[P::Next]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This is Last record..."));
    Click(p.cmd[P::Previous]);
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("2"));

    // Update: No leaves the row; Yes writes it again under serial 2.
    f.txtRemarks->setText(QStringLiteral("checked"));
    dialogs->Answer(MsgResult::No);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Are you sure..?"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Update Current Record"));
    EXPECT_EQ(dialogs->LastMessage().DefaultButton, 2);
    EXPECT_FALSE(Rows().contains(QStringLiteral("checked")));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(Rows(),
        QStringLiteral("1|M-1|2026-05-01|1||1|1\n2|M-2|2026-05-02|1|checked|2|1\n3|M-3|2026-05-03|1||3|1\n"));

    Click(p.cmd[P::Last]);
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Are you sure..?"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Delete Current Record"));
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("2"));
    Click(p.cmd[P::First]);
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_TRUE(p.IsAddState());
    EXPECT_EQ(f.txtSrNo->text(), QString());
    EXPECT_EQ(Focused(), f.dtDate->Editor());
    EXPECT_EQ(MachineMovement::Serials(Db(), T().Direction), std::vector<int64_t> { 2 });
}

// An empty table: moves do nothing, Refresh of a record typed into asks and starts a new record,
// closing a new record typed into asks too.
TEST_P(MachineMovementWindowTest, AnEmptyTableKeepsANewRecord)
{
    MachineMovementEntryForm& f = Open();
    P& p = f.Protocol();
    p.MoveFirst();
    p.MoveLast();
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    EXPECT_TRUE(p.IsAddState());
    QTest::keyClicks(f.txtRemarks, QStringLiteral("R"));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Refresh]);
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("This Entry Has Not Been Saved. Want To Continue Without Saving...?") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Save Current Record"));
    EXPECT_TRUE(p.IsAddState());
    QTest::keyClicks(f.txtRemarks, QStringLiteral("R"));
    dialogs->Answer(MsgResult::No);
    FrameOf(&f)->close();
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Save Current Record"));
    EXPECT_TRUE(f.isVisible());
}

// A record whose item left the master shows its code without a name: Update asks for an item and
// the stored row stays as it was.
TEST_P(MachineMovementWindowTest, UpdateAsksForAnItemThatLeftTheMaster)
{
    Store(1);
    Db().Execute(QStringLiteral("DELETE FROM tbl_ItemMaster WHERE Code = ?"), Yarn);
    const QString before = Rows();
    MachineMovementEntryForm& f = Open();
    Browse(f);
    EXPECT_EQ(f.txtItmCode->text(), QStringLiteral("1"));
    EXPECT_EQ(f.txtItmName->text(), QString());
    dialogs->Clear();
    Click(f.Protocol().cmd[P::Update]);
    EXPECT_EQ(
        dialogs->Texts(), QStringList { QStringLiteral("Item Name Not Entered...") + MachineMovementSep });
    EXPECT_EQ(Rows(), before);
}

// "Read" access: nothing is written.
TEST_P(MachineMovementWindowTest, ReadAccessRefusesEveryWrite)
{
    Store(1);
    MachineMovementEntryForm& f = Open();
    P& p = f.Protocol();
    Browse(f);
    const QString before = Rows();
    State().Company.AccessRight = CompanyRights::Level::Read;
    for (int button : { P::Update, P::Delete }) {
        dialogs->Clear();
        Click(p.cmd[size_t(button)]);
        EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Not Allowed With Read Only Access...") })
            << button;
        EXPECT_EQ(dialogs->LastMessage().Title, QString::fromLatin1(T().Caption));
    }
    Click(p.cmd[P::New]);
    Fill(f);
    dialogs->Clear();
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Not Allowed With Read Only Access...") });
    EXPECT_EQ(Rows(), before);
}

INSTANTIATE_TEST_SUITE_P(Twins, MachineMovementWindowTest, ::testing::ValuesIn(Twins),
    [](const ::testing::TestParamInfo<Twin>& i) { return std::string(i.param.Window); });

// Tab from the date walks the head boxes down to the remarks and on, never back to the date.
TEST_P(MachineMovementWindowTest, TabWalksTheHeadBoxesInOrder)
{
    MachineMovementEntryForm& f = Open();
    f.dtDate->Editor()->setFocus();
    EXPECT_EQ(
        TabWalk(QStringLiteral("txtRemarks")), "dtDate txtMachine cmdGetItemName txtPcs txtQty txtRemarks");
    QTest::keyClick(f.txtRemarks, Qt::Key_Tab);
    EXPECT_FALSE(f.dtDate->isAncestorOf(QApplication::focusWidget()));
}

} // namespace
