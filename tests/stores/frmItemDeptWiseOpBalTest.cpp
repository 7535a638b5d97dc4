#include "stores/frmItemDeptWiseOpBal.h"

#include "ScriptedDialogs.h"
#include "StoresWindowTest.h"
#include "common/ItemDetailsPanel.h"
#include "common/MasterFormProtocol.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"

#include <QDateEdit>
#include <QLineEdit>
#include <functional>

namespace {

using namespace StoresTestData;
using P = MasterFormProtocol;

const QString Title = QStringLiteral("Item Department-Wise Opening Balance");
const QString ItemDeptWiseOpBalSep = QStringLiteral("\r\n\n");
const QString ItemDeptWiseOpBalDateTaken = QStringLiteral(
    "This Date Already Entered... (In case of Updation, Delete this Entry and Re-enter it.)");

// Scripted answers that can also act while a box is up (another workstation writing meanwhile).
class HookedDialogs : public ScriptedDialogs {
public:
    std::function<void(const MessageRequest&)> OnMessage;
    MsgResult Message(const MessageRequest& request) override
    {
        if (OnMessage)
            OnMessage(request);
        return ScriptedDialogs::Message(request);
    }
};

class ItemDeptWiseOpBalWindowTest : public StoresWindowTest {
protected:
    void SetUp() override
    {
        StoresWindowTest::SetUp();
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_DeptMaster (Code, Name) VALUES (1, 'WEAVING'), (2, 'DYEING')"));
    }
    frmItemDeptWiseOpBal& Open() { return Show<frmItemDeptWiseOpBal>(); }
    static void Choose(const char* kind, int64_t code, const char* name)
    {
        Lookup::Deliver(QString::fromLatin1(kind), { QString::number(code), QString::fromLatin1(name), {} });
    }
    // Item and department as their lookups leave them.
    static void Header(int64_t item = Yarn, int64_t dept = 1)
    {
        Choose("ItemDeptWiseOpBalItem", item, item == Yarn ? "YARN" : "DYE");
        Choose("ItemDeptWiseOpBalDept", dept, dept == 1 ? "WEAVING" : "DYEING");
    }
    // One line through the panel; `another` answers "Add Another Item?".
    void AddLine(frmItemDeptWiseOpBal& f, const QDate& date, const char* qty, const char* remarks = "",
        MsgResult another = MsgResult::Yes)
    {
        if (f.Lines->cmdTrnNew->isEnabled())
            Click(f.Lines->cmdTrnNew);
        f.dtOpDt->SetValue(date);
        f.txtOpQty->setText(QString::fromLatin1(qty));
        f.txtRemarks->setText(QString::fromLatin1(remarks));
        dialogs->Answer(another);
        Click(f.Lines->cmdTrnSave);
    }
    // A click on a line of the grid.
    static void Select(frmItemDeptWiseOpBal& f, int row)
    {
        f.MSHFlexGrid1->setCurrentIndex({});
        f.MSHFlexGrid1->SetCurrentCell(row, 1);
    }
    // The grid's lines, one text a line: mark|RowNo|date|qty|remarks.
    static QStringList Grid(const frmItemDeptWiseOpBal& f)
    {
        QStringList out;
        for (int r = 1; r < f.MSHFlexGrid1->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < 5; ++c)
                cells << f.MSHFlexGrid1->TextMatrix(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
    QString Rows() const
    {
        QString out;
        for (const char* sql :
            { "SELECT SrNo, ItemCode, DeptCode FROM tbl_ItemDeptWiseOpBalMan ORDER BY SrNo",
                "SELECT SrNo, RowNo, OpDt, OpQty, Remarks FROM tbl_ItemDeptWiseOpBalTrn ORDER BY SrNo, "
                "rowid" }) {
            Statement st = Db().Query(QString::fromLatin1(sql));
            while (st.Step())
                for (int i = 0; i < st.ColumnCount(); ++i)
                    out += st.Column(i).ToText() + (i + 1 < st.ColumnCount() ? u'|' : u'\n');
        }
        return out;
    }
    // Entries stored as the window stores them: one line each.
    void Store(std::initializer_list<std::pair<int64_t, int64_t>> pairs)
    {
        for (const auto& [item, dept] : pairs) {
            ItemDeptOpeningStock e;
            e.ItemCode = QString::number(item);
            e.ItemName = QStringLiteral("X");
            e.DeptCode = QString::number(dept);
            e.DeptName = QStringLiteral("X");
            e.Lines = { { QStringLiteral("1"), QDate(2026, 4, 1), QStringLiteral("5.000"), QString() } };
            e.SaveNew(Db());
        }
    }
};

// An entry from the keyboard: the item's and the department's lists, then a dated quantity,
// Save Transaction, No to another line, Save.
TEST_F(ItemDeptWiseOpBalWindowTest, AnEntryFromTheKeyboard)
{
    frmItemDeptWiseOpBal& f = Open();
    P& p = f.Protocol();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Departmen Wise Item Opening Balance"));
    ASSERT_TRUE(p.IsAddState());
    for (int i = 0; i < P::Extra; ++i)
        EXPECT_EQ(p.cmd[size_t(i)]->isEnabled(), i == P::Save || i == P::Refresh) << i;
    EXPECT_EQ(f.txtOpQty->text(), QStringLiteral("0"));
    EXPECT_EQ(f.dtOpDt->Value(), QDate(2026, 6, 15));
    EXPECT_EQ(Grid(f), QStringList { QStringLiteral("||||") });
    EXPECT_EQ(f.MSHFlexGrid1->TextMatrix(0, 3), QStringLiteral("Op. Qty"));
    EXPECT_FALSE(f.Lines->cmdTrnNew->isEnabled());
    EXPECT_TRUE(f.Lines->cmdTrnSave->isEnabled());

    f.cmdGetItemName->setFocus();
    Enter(f.cmdGetItemName);
    Choose("ItemDeptWiseOpBalItem", Dye, "DYE");
    EXPECT_EQ(Focused(), f.cmdGetDeptName);
    Enter(f.cmdGetDeptName);
    EXPECT_EQ(opened, (QStringList { "ItemDeptWiseOpBalItem", "ItemDeptWiseOpBalDept" }));
    Choose("ItemDeptWiseOpBalDept", 2, "DYEING");
    EXPECT_EQ(f.txtItemCode->text(), QStringLiteral("2"));
    EXPECT_EQ(f.txtDeptName->text(), QStringLiteral("DYEING"));
    EXPECT_EQ(Focused(), f.dtOpDt->Editor());
    Enter(f.dtOpDt->Editor());
    EXPECT_EQ(Focused(), f.txtOpQty);
    // The quantity: emptied for typing while 0, three places on leaving.
    EXPECT_EQ(f.txtOpQty->text(), QString());
    QTest::keyClicks(f.txtOpQty, QStringLiteral("12.5"));
    Enter(f.txtOpQty);
    EXPECT_EQ(Focused(), f.Lines->cmdTrnSave);
    EXPECT_EQ(f.txtOpQty->text(), QStringLiteral("12.500"));
    dialogs->Answer(MsgResult::No);
    Enter(f.Lines->cmdTrnSave);
    const MessageRequest& ask = dialogs->LastMessage();
    EXPECT_EQ(ask.Text, QStringLiteral("Add Another Item?"));
    EXPECT_EQ(ask.Title, QStringLiteral("Save Transaction"));
    EXPECT_EQ(ask.DefaultButton, 2);
    EXPECT_EQ(Focused(), p.cmd[P::Save]);
    EXPECT_EQ(Grid(f), QStringList { QStringLiteral("|1|15/06/2026|12.500|") });
    Enter(p.cmd[P::Save]);
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("1"));
    EXPECT_EQ(Rows(), QStringLiteral("1|2|2\n1|1|2026-06-15|12.5|\n"));
    EXPECT_FALSE(p.IsAddState());
}

// Every failing rule in one box in order; the pair of another entry refused, the entry's own not.
TEST_F(ItemDeptWiseOpBalWindowTest, RulesInOneBoxAndThePairOfAnotherEntry)
{
    Store({ { Yarn, 1 } });
    frmItemDeptWiseOpBal& f = Open();
    P& p = f.Protocol();
    Choose("ItemDeptWiseOpBalDept", 1, "WEAVING");
    f.txtItemCode->setText(QString::number(Yarn));
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Item Not Entered...") + ItemDeptWiseOpBalSep
            + QStringLiteral("This Combination Of (Item and Department) Already Exists...")
            + ItemDeptWiseOpBalSep + QStringLiteral("Opening Balance Not Entered...") + ItemDeptWiseOpBalSep);
    EXPECT_EQ(dialogs->LastMessage().Title, Title);
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);

    Header(Yarn, 1);
    AddLine(f, QDate(2026, 4, 2), "3", "", MsgResult::No);
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("This Combination Of (Item and Department) Already Exists...") + ItemDeptWiseOpBalSep);
    Header(Yarn, 2);
    Click(p.cmd[P::Save]);
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("2"));
    // Updating the stored entry: no collision with itself.
    AddLine(f, QDate(2026, 4, 3), "4");
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Are you sure..?"));
    EXPECT_EQ(
        Rows(), QStringLiteral("1|1|1\n2|1|2\n1|1|2026-04-01|5|\n2|1|2026-04-02|3|\n2|2|2026-04-03|4|\n"));
}

// An opening date is one of the company's year: typed after it, the date box refuses it as it is
// left, naming it; Save Transaction refuses a line of it, and an entry holding one (loaded from an
// old file) is not stored.
TEST_F(ItemDeptWiseOpBalWindowTest, AnOpeningDateOutsideTheYearIsRefused)
{
    frmItemDeptWiseOpBal& f = Open();
    P& p = f.Protocol();
    Header(Yarn, 1);
    f.dtOpDt->setFocus();
    QTest::keyClicks(f.dtOpDt->Editor(), QStringLiteral("01052027"));
    QTest::keyClick(f.dtOpDt->Editor(), Qt::Key_Return);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Opening Date Out Of Range...") });
    EXPECT_TRUE(f.dtOpDt->Editor()->hasFocus());
    dialogs->Clear();
    f.txtOpQty->setText(QStringLiteral("5"));
    dialogs->Answer(MsgResult::No);
    Click(f.Lines->cmdTrnSave);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Opening Date Out Of Range...") + ItemDeptWiseOpBalSep);
    EXPECT_EQ(Grid(f), QStringList { "||||" });
    // A line that holds one whatever its road: the entry's rules refuse it, nothing is stored.
    AddLine(f, QDate(2026, 5, 1), "5", "", MsgResult::No);
    f.MSHFlexGrid1->SetTextMatrix(1, 2, QStringLiteral("01/05/2027"));
    dialogs->Clear();
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Opening Date Out Of Range...") + ItemDeptWiseOpBalSep);
    EXPECT_EQ(Rows(), QString());
}

// An opening quantity is never below 0: the panel refuses such a line, Save Transaction and
// Update Transaction alike, and an entry holding one (loaded from an old file) is not stored.
TEST_F(ItemDeptWiseOpBalWindowTest, ANegativeOpeningQuantityIsRefused)
{
    frmItemDeptWiseOpBal& f = Open();
    P& p = f.Protocol();
    Header(Yarn, 1);
    AddLine(f, QDate(2026, 4, 2), "-3.001", "", MsgResult::No);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Opening Qty Cannot Be Negative...") + ItemDeptWiseOpBalSep);
    EXPECT_EQ(dialogs->LastMessage().Title, Title);
    EXPECT_EQ(Grid(f), QStringList { "||||" });
    dialogs->Clear();
    AddLine(f, QDate(2026, 4, 2), "3.001", "", MsgResult::No);
    EXPECT_EQ(Grid(f), QStringList { "|1|02/04/2026|3.001|" });
    Select(f, 1);
    f.txtOpQty->setText(QStringLiteral("-3.001"));
    f.dtOpDt->SetValue(QDate(2026, 4, 5));
    Click(f.Lines->cmdTrnUpdate);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Opening Qty Cannot Be Negative...") + ItemDeptWiseOpBalSep);
    EXPECT_EQ(Grid(f), QStringList { "***|1|02/04/2026|3.001|" }); // the chosen line, unchanged
    // A line that holds one whatever its road is refused with the entry's rules.
    f.MSHFlexGrid1->SetTextMatrix(1, 3, QStringLiteral("-3.001"));
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Opening Qty Cannot Be Negative...") + ItemDeptWiseOpBalSep);
    EXPECT_EQ(Rows(), QString());
}

// Another workstation stores the same pair while the update's question is up: the rules are
// asked again under the write lock and the update is refused whole.
TEST_F(ItemDeptWiseOpBalWindowTest, APairStoredElsewhereMeanwhileIsRefused)
{
    auto hooked = std::make_unique<HookedDialogs>();
    HookedDialogs* d = hooked.get();
    SetDialogs(std::move(hooked));
    dialogs = d;
    Store({ { Yarn, 1 } });
    frmItemDeptWiseOpBal& f = Open();
    P& p = f.Protocol();
    d->Answer(MsgResult::Yes);
    Click(p.cmd[P::Refresh]);
    ASSERT_EQ(f.txtSrNo->text(), QStringLiteral("1"));
    Header(Dye, 2);
    d->OnMessage = [&](const MessageRequest& m) {
        if (m.Text != QStringLiteral("Are you sure..?"))
            return;
        const Database other = Database::Open(State().DatabasePath);
        other.Execute(QStringLiteral(
                          "INSERT INTO tbl_ItemDeptWiseOpBalMan (SrNo, ItemCode, DeptCode) VALUES (7, ?, 2)"),
            Dye);
    };
    d->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    d->OnMessage = nullptr;
    EXPECT_EQ(d->LastMessage().Text,
        QStringLiteral("This Combination Of (Item and Department) Already Exists...") + ItemDeptWiseOpBalSep);
    // The entry as it was, beside the other workstation's.
    EXPECT_EQ(Rows(), QStringLiteral("1|1|1\n7|2|2\n1|1|2026-04-01|5|\n"));
}

// The line panel: a date already in the grid refused (also on Update Transaction with the date
// unchanged), the mark following the selected line, deletes renumbering and leaving one empty
// line.
TEST_F(ItemDeptWiseOpBalWindowTest, LinePanel)
{
    frmItemDeptWiseOpBal& f = Open();
    Header();
    AddLine(f, QDate(2026, 4, 1), "1", "first");
    EXPECT_EQ(Focused(), f.dtOpDt->Editor());
    AddLine(f, QDate(2026, 4, 2), "2.25");
    AddLine(f, QDate(2026, 4, 3), "3");
    dialogs->Clear();
    AddLine(f, QDate(2026, 4, 2), "9");
    EXPECT_EQ(dialogs->Texts(), QStringList { ItemDeptWiseOpBalDateTaken + ItemDeptWiseOpBalSep });
    EXPECT_EQ(dialogs->LastMessage().Title, Title);
    EXPECT_EQ(f.MSHFlexGrid1->Rows(), 4);
    // While a new line is being made a selected line stays unmarked.
    Select(f, 2);
    EXPECT_EQ(f.MSHFlexGrid1->TextMatrix(2, 0), QString());
    // The refused line's figures are still typed: Refresh asks before it drops them.
    dialogs->Answer(MsgResult::Yes);
    Click(f.Lines->cmdTrnRefresh);
    EXPECT_EQ(dialogs->PendingAnswers(), 0u);

    Select(f, 2);
    EXPECT_EQ(Grid(f),
        (QStringList { "|1|01/04/2026|1.000|first", "***|2|02/04/2026|2.250|", "|3|03/04/2026|3.000|" }))
        << Grid(f).join(u',').toStdString() << " row " << f.MSHFlexGrid1->Row();
    EXPECT_EQ(f.dtOpDt->Value(), QDate(2026, 4, 2));
    EXPECT_EQ(f.txtOpQty->text(), QStringLiteral("2.250"));
    // Kept as the message asks: a line updated with its date unchanged is its own duplicate.
    f.txtOpQty->setText(QStringLiteral("7"));
    Click(f.Lines->cmdTrnUpdate);
    EXPECT_EQ(dialogs->LastMessage().Text, ItemDeptWiseOpBalDateTaken + ItemDeptWiseOpBalSep);
    f.dtOpDt->SetValue(QDate(2026, 4, 20));
    Click(f.Lines->cmdTrnUpdate);
    EXPECT_EQ(f.MSHFlexGrid1->TextMatrix(2, 2), QStringLiteral("20/04/2026"));
    EXPECT_EQ(f.MSHFlexGrid1->TextMatrix(2, 3), QStringLiteral("7.000"));
    EXPECT_EQ(f.MSHFlexGrid1->TextMatrix(2, 0), QString());

    // The middle line goes: the rest renumbered 1 to n, the boxes emptied, the picker today.
    Select(f, 2);
    Click(f.Lines->cmdTrnDelete);
    EXPECT_EQ(Grid(f), (QStringList { "|1|01/04/2026|1.000|first", "|2|03/04/2026|3.000|" }));
    EXPECT_EQ(f.dtOpDt->Value(), QDate(2026, 6, 15));
    EXPECT_EQ(f.txtOpQty->text(), QString());
    Select(f, 1);
    Click(f.Lines->cmdTrnDelete);
    Select(f, 1);
    Click(f.Lines->cmdTrnDelete);
    EXPECT_EQ(Grid(f), QStringList { QStringLiteral("||||") });
    EXPECT_EQ(f.MSHFlexGrid1->TextMatrix(0, 1), QStringLiteral("RowNo"));

    // New Transaction keeps the picker's date and clears the mark; the date changed over the
    // chosen line goes only after a question.
    AddLine(f, QDate(2026, 5, 1), "1");
    Select(f, 1);
    EXPECT_EQ(f.MSHFlexGrid1->TextMatrix(1, 0), QStringLiteral("***"));
    f.dtOpDt->SetValue(QDate(2026, 5, 9));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(f.Lines->cmdTrnNew);
    EXPECT_EQ(dialogs->Texts(), QStringList { ItemDetailsPanel::DropTypedQuestion() });
    EXPECT_EQ(f.MSHFlexGrid1->TextMatrix(1, 0), QString());
    EXPECT_EQ(f.dtOpDt->Value(), QDate(2026, 5, 9));
    EXPECT_EQ(f.txtOpQty->text(), QStringLiteral("0"));
}

// Today outside the company's year is never proposed: a new entry, and the panel's picker after
// its line is deleted, take the nearer end of the year.
TEST_F(ItemDeptWiseOpBalWindowTest, TheProposedDateStaysInTheYear)
{
    const std::pair<QDate, QDate> cases[] = {
        { QDate(2027, 6, 15), QDate(2027, 3, 31) },
        { QDate(2026, 2, 10), QDate(2026, 4, 1) },
        { QDate(2026, 6, 15), QDate(2026, 6, 15) },
    };
    for (const auto& [today, proposed] : cases) {
        Clock::SetFixed(QDateTime(today, QTime(10, 0)));
        frmItemDeptWiseOpBal& f = Open();
        EXPECT_EQ(f.dtOpDt->Value(), proposed) << today.toString().toStdString();
        Header();
        AddLine(f, QDate(2026, 4, 2), "2");
        Select(f, 1);
        Click(f.Lines->cmdTrnDelete);
        EXPECT_EQ(f.dtOpDt->Value(), proposed) << today.toString().toStdString();
        Forms::Reset();
    }
}

// The empty first row of a new entry is no line to choose: Update stays off, and the figures go
// in by Save Transaction as line 1, not 0.
TEST_F(ItemDeptWiseOpBalWindowTest, AnUpdatedLineTakesItsNumber)
{
    frmItemDeptWiseOpBal& f = Open();
    Header();
    Click(f.Lines->cmdTrnRefresh);
    Select(f, 1);
    f.dtOpDt->SetValue(QDate(2026, 4, 5));
    f.txtOpQty->setText(QStringLiteral("4"));
    ASSERT_FALSE(f.Lines->cmdTrnUpdate->isEnabled());
    dialogs->Answer(MsgResult::No);
    Click(f.Lines->cmdTrnSave);
    EXPECT_EQ(Grid(f), QStringList { QStringLiteral("|1|05/04/2026|4.000|") });
    Click(f.Protocol().cmd[P::Save]);
    EXPECT_EQ(Rows(), QStringLiteral("1|1|1\n1|1|2026-04-05|4|\n"));
}

// Browsing stored entries: lines by date, the ends of the list, deletes and the unsaved question.
TEST_F(ItemDeptWiseOpBalWindowTest, EntriesBrowseAndDelete)
{
    Store({ { Yarn, 1 }, { Yarn, 2 }, { Dye, 1 } });
    Db().Execute(QStringLiteral("INSERT INTO tbl_ItemDeptWiseOpBalTrn (SrNo, RowNo, OpDt, OpQty, Remarks) "
                                "VALUES (1, 2, '2026-03-01', 2, 'EARLIER')"));
    frmItemDeptWiseOpBal& f = Open();
    P& p = f.Protocol();
    // Closing a new entry with a remark typed asks; No keeps the window.
    QTest::keyClicks(f.txtRemarks, QStringLiteral("R"));
    dialogs->Answer(MsgResult::No);
    FrameOf(&f)->close();
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("This Entry Has Not Been Saved. Want To Continue Without Saving...?"));
    EXPECT_TRUE(f.isVisible());

    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Refresh]);
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("1"));
    EXPECT_EQ(f.txtItemName->text(), QStringLiteral("YARN"));
    EXPECT_EQ(f.txtDeptName->text(), QStringLiteral("WEAVING"));
    EXPECT_EQ(Grid(f), (QStringList { "|2|01/03/2026|2.000|EARLIER", "|1|01/04/2026|5.000|" }));
    Click(p.cmd[P::Previous]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This is first record..."));
    Click(p.cmd[P::Last]);
    Click(p.cmd[P::Next]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This is Last record..."));

    // A later entry deleted: the one before it; the first deleted: a new entry.
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Delete Current Record"));
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("2"));
    Click(p.cmd[P::First]);
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_TRUE(p.IsAddState());
    EXPECT_EQ(f.txtSrNo->text(), QString());
    EXPECT_EQ(Rows(), QStringLiteral("2|1|2\n2|1|2026-04-01|5|\n"));
    // The next entry takes the highest serial + 1.
    Header(Dye, 2);
    AddLine(f, QDate(2026, 4, 1), "1", "", MsgResult::No);
    Click(p.cmd[P::Save]);
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("3"));
}

// The report's editing entry opens the chosen entry; one deleted meanwhile is told.
TEST_F(ItemDeptWiseOpBalWindowTest, OpenedAtAnEntryFromTheReport)
{
    Store({ { Yarn, 1 }, { Dye, 2 } });
    frmItemDeptWiseOpBal& f = Open();
    f.FindRecordFromOnLine(QStringLiteral("2"));
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("2"));
    EXPECT_EQ(f.txtItemName->text(), QStringLiteral("DYE"));
    f.FindRecordFromOnLine(QStringLiteral("9"));
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This SrNo. Does Not Exists..."));
    EXPECT_EQ(f.txtSrNo->text(), QStringLiteral("2"));
}

// "Read" access: Save, Update and Delete write nothing.
TEST_F(ItemDeptWiseOpBalWindowTest, ReadAccessWritesNothing)
{
    Store({ { Yarn, 1 } });
    const QString before = Rows();
    frmItemDeptWiseOpBal& f = Open();
    P& p = f.Protocol();
    State().Company.AccessRight = CompanyRights::Level::Read;
    Header(Dye, 2);
    AddLine(f, QDate(2026, 4, 1), "1", "", MsgResult::No);
    dialogs->Clear();
    Click(p.cmd[P::Save]);
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Refresh]);
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(Rows(), before);
    EXPECT_TRUE(dialogs->Texts().contains(QStringLiteral("Not Allowed With Read Only Access...")))
        << dialogs->Texts().join(u',').toStdString();
}

} // namespace
