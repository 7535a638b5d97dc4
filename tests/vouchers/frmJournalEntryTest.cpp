#include "vouchers/frmJournalEntry.h"

#include "LookupRecorder.h"
#include "MainWindowArea.h"
#include "common/DrillDown.h"
#include "common/FormHelpers.h"
#include "common/GridEntryEditor.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Twips.h"

#include "InjectedFaults.h"
#include "JournalTestSupport.h"
#include "KeyRefusalSpy.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

using P = MasterFormProtocol;

class JournalWindowTest : public JournalTest {
protected:
    void SetUp() override
    {
        JournalTest::SetUp();
        Lookup::Reset();
        RecordLookups(opened);
    }
    void TearDown() override
    {
        owned_.reset();
        Lookup::Reset();
        JournalTest::TearDown();
    }
    frmJournalEntry* Open()
    {
        owned_.reset();
        auto* f = new frmJournalEntry();
        owned_.reset(f);
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    static void Enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
    static void Type(QWidget* w, const char* text) { QTest::keyClicks(w, QString::fromLatin1(text)); }
    static void Click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    static void ClickCell(frmJournalEntry* f, int r, int c, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(f->MSHFlexGrid1->viewport(), button, {}, f->MSHFlexGrid1->CellRect(r, c).center());
    }
    static QString Cell(frmJournalEntry* f, int r, int c) { return f->MSHFlexGrid1->TextMatrix(r, c); }
    static QWidget* Focused() { return QApplication::focusWidget(); }
    void Save(JournalVoucher v) { v.SaveNew(Db()); }
    // Three saved vouchers of 100, 200 and 300 rupees, Shah debited against Mehta.
    void ThreeVouchers()
    {
        for (const char* amount : { "100", "200", "300" })
            Save(V(Shah, amount, "0", { L(Mehta, "0", amount) }));
    }
    QString Title() const { return dialogs->LastMessage().Title; }

    QStringList opened;
    std::unique_ptr<QWidget> owned_;
};

// "Voucher No." is not cut at its designed 1100 twips; the grid keeps its width.
TEST_F(JournalWindowTest, HeadingsAreNotCut)
{
    frmJournalEntry* f = Open();
    const FlexGrid* g = f->MSHFlexGrid1;
    int total = 0;
    for (int c = 0; c < g->Cols(); ++c) {
        total += g->ColWidth(c);
        if (g->ColWidth(c) > 0) {
            EXPECT_GE(g->ColWidth(c), g->ColWidthNeeded(c)) << g->TextMatrix(0, c).toStdString();
        }
    }
    EXPECT_NEAR(total, 285 + 675 + 2600 + 1100 + 3300 + 1800 + 1200, 7 * 15); // a pixel each
}

// The main account's balance shows whole, the largest an amount can be too.
TEST_F(JournalWindowTest, ALargeBalanceShowsWhole)
{
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_TrnMan (Type, AccCode, Damt, Camt) VALUES ('JOU', 101, 0, ?)"),
        Money::Rupees(92233720368547));
    auto* f = Open();
    f->DTPicker1->Editor()->setFocus();
    Enter(f->DTPicker1->Editor());
    ASSERT_TRUE(f->cmdGetPartyName->hasFocus());
    Enter(f->cmdGetPartyName);
    Lookup::Deliver(opened.last(), { QStringLiteral("101"), QStringLiteral("SHAH"), {} });
    EXPECT_EQ(f->txtCurBal->text(), QStringLiteral("92233720368547.00"));
    EXPECT_EQ(f->lblStatus->text(), QStringLiteral("Credit"));
    EXPECT_TRUE(ShowsWholeText(f->txtCurBal));
}

// From the date through the main account, its amount and two lines to Save, by the keyboard.
TEST_F(JournalWindowTest, AVoucherFromTheKeyboard)
{
    auto* f = Open();
    P& p = f->Protocol();
    ASSERT_TRUE(p.IsAddState()); // no voucher stored yet
    EXPECT_EQ(f->txtType->text(), QStringLiteral("JOU"));
    EXPECT_EQ(State().MessageSeparator, QStringLiteral("\r\n"));
    f->DTPicker1->Editor()->setFocus();
    Enter(f->DTPicker1->Editor());
    ASSERT_TRUE(f->cmdGetPartyName->hasFocus());
    Enter(f->cmdGetPartyName);
    ASSERT_EQ(opened, QStringList { QStringLiteral("JournalEntryMainName") });
    Lookup::Deliver(opened.last(), { QStringLiteral("101"), QStringLiteral("SHAH"), {} });
    EXPECT_EQ(f->txtMainCode->text(), QStringLiteral("101"));
    EXPECT_EQ(f->txtCurBal->text(), QStringLiteral("0.00"));
    EXPECT_EQ(f->lblStatus->text(), QStringLiteral("Nill"));
    ASSERT_TRUE(f->txtDebitMainAmt->hasFocus());
    f->txtDebitMainAmt->selectAll();
    Type(f->txtDebitMainAmt, "1x000"); // only the keys of a number
    EXPECT_EQ(f->txtDebitMainAmt->text(), QStringLiteral("1000"));
    // Delete is no typed character: it deletes.
    QTest::keyClick(f->txtDebitMainAmt, Qt::Key_Home);
    QTest::keyClick(f->txtDebitMainAmt, Qt::Key_Delete);
    EXPECT_EQ(f->txtDebitMainAmt->text(), QStringLiteral("000"));
    Type(f->txtDebitMainAmt, "1");
    Enter(f->txtDebitMainAmt);
    EXPECT_EQ(f->txtDebitMainAmt->text(), QStringLiteral("1000.00"));
    EXPECT_EQ(f->txtCreditMainAmt->text(), QStringLiteral("0"));
    ASSERT_TRUE(f->txtGridTextBox->hasFocus());
    EXPECT_EQ(f->MSHFlexGrid1->Col(), 2);

    // A name is only chosen: what is typed is where the list starts.
    Type(f->txtGridTextBox, "m");
    EXPECT_EQ(f->txtGridTextBox->text(), QStringLiteral("m"));
    Enter(f->txtGridTextBox);
    ASSERT_EQ(opened.last(), QStringLiteral("JournalEntryRefName"));
    EXPECT_EQ(Lookup::OpeningFilter(), QStringLiteral("m"));
    Lookup::Deliver(opened.last(), { QStringLiteral("102"), QStringLiteral("MEHTA"), {} });
    EXPECT_EQ(Cell(f, 1, 1), QStringLiteral("102"));
    EXPECT_EQ(Cell(f, 1, 2), QStringLiteral("MEHTA"));
    EXPECT_EQ(f->MSHFlexGrid1->Col(), 3);
    Type(f->txtGridTextBox, "V1");
    Enter(f->txtGridTextBox);
    Type(f->txtGridTextBox, "rent");
    Enter(f->txtGridTextBox);
    // The main account is debited: the lines take credits.
    EXPECT_EQ(f->MSHFlexGrid1->Col(), 6);
    Type(f->txtGridTextBox, "600");
    dialogs->Answer(MsgResult::Yes);
    Enter(f->txtGridTextBox);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Add Another Record...?"));
    EXPECT_EQ(f->txtCrTotal->text(), QStringLiteral("600.00"));
    EXPECT_EQ(f->MSHFlexGrid1->Row(), 2);
    EXPECT_EQ(f->MSHFlexGrid1->Col(), 2);
    EXPECT_EQ(Cell(f, 2, 0), QStringLiteral("2"));
    Enter(f->txtGridTextBox);
    Lookup::Deliver(opened.last(), { QStringLiteral("103"), QStringLiteral("PATEL"), {} });
    Enter(f->txtGridTextBox); // no voucher number
    // An empty Description opens the narrations; the choice fills this line's Description.
    Enter(f->txtGridTextBox);
    ASSERT_EQ(opened.last(), QStringLiteral("NarrationJournalEntryVBNo"));
    EXPECT_EQ(f->MSHFlexGrid1->Col(), 6);
    Lookup::Deliver(opened.last(), { QStringLiteral("1"), QStringLiteral("BEING TRANSFER"), {} });
    EXPECT_EQ(Cell(f, 2, 4), QStringLiteral("BEING TRANSFER"));
    ASSERT_TRUE(f->txtGridTextBox->hasFocus());
    Type(f->txtGridTextBox, "400");
    dialogs->Answer(MsgResult::No);
    Enter(f->txtGridTextBox);
    EXPECT_EQ(f->txtDbTotal->text(), QStringLiteral("1000.00"));
    EXPECT_EQ(f->txtCrTotal->text(), QStringLiteral("1000.00"));
    EXPECT_FALSE(f->txtGridTextBox->isVisible());
    ASSERT_TRUE(p.cmd[P::Save]->hasFocus());
    Enter(p.cmd[P::Save]);

    EXPECT_EQ(dialogs->Texts(), (QStringList { "Add Another Record...?", "Add Another Record...?" }));
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    EXPECT_FALSE(p.IsAddState());
    EXPECT_TRUE(p.cmd[P::New]->hasFocus());
    const auto saved = JournalVoucher::Load(Db(), 1);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->MainCode, Shah);
    EXPECT_EQ(saved->DbAmts, Money::Rupees(1000));
    ASSERT_EQ(saved->Lines.size(), 2u);
    EXPECT_EQ(saved->Lines[0].BVNo, QStringLiteral("V1"));
    EXPECT_EQ(saved->Lines[1].Discr, QStringLiteral("BEING TRANSFER"));
    EXPECT_EQ(Count(QStringLiteral("tbl_TrnMan"), QStringLiteral("Type = 'JOU' AND SrNo = 1")), 4);
    // The main account's balance takes in the voucher saved.
    EXPECT_EQ(f->txtCurBal->text(), QStringLiteral("1000.00"));
    EXPECT_EQ(f->lblStatus->text(), QStringLiteral("Debit"));
}

// Pasted line breaks come in as the blanks the boxes show, in the description and in a line's
// cells, and that is what is stored; a description longer than its 255 characters is refused
// with a message, not cut short.
TEST_F(JournalWindowTest, PastedTextIsStoredAsShownAndATooLongOneIsRefused)
{
    auto* f = Open();
    auto paste = [](QLineEdit* box, const QString& text) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    };
    Lookup::Deliver(
        QStringLiteral("JournalEntryMainName"), { QStringLiteral("101"), QStringLiteral("SHAH"), {} });
    f->txtDebitMainAmt->setText(QStringLiteral("100"));
    f->Lines().BeginAt(1, 2);
    Enter(f->txtGridTextBox);
    Lookup::Deliver(opened.last(), { QStringLiteral("102"), QStringLiteral("MEHTA"), {} });
    paste(f->txtGridTextBox, QStringLiteral("V1\nV2"));
    EXPECT_EQ(f->txtGridTextBox->text(), QStringLiteral("V1 V2"));
    Enter(f->txtGridTextBox);
    paste(f->txtGridTextBox, QStringLiteral("rent\tpaid\r\n"));
    Enter(f->txtGridTextBox);
    EXPECT_EQ(Cell(f, 1, 3), QStringLiteral("V1 V2"));
    EXPECT_EQ(Cell(f, 1, 4), QStringLiteral("rent paid"));
    QTest::keyClicks(f->txtGridTextBox, QStringLiteral("100"));
    dialogs->Answer(MsgResult::No);
    Enter(f->txtGridTextBox);

    f->txtDiscr->setFocus();
    paste(f->txtDiscr, QString(300, u'x'));
    EXPECT_EQ(f->txtDiscr->text(), QString());
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Pasted Text Is Too Long. This Box Takes At Most 255 Characters..."));
    paste(f->txtDiscr, QStringLiteral("being\nrent"));
    EXPECT_EQ(f->txtDiscr->text(), QStringLiteral("being rent"));
    dialogs->Clear();
    Click(f->Protocol().cmd[P::Save]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("1")) << dialogs->Texts().join(u'|').toStdString();
    const auto saved = JournalVoucher::Load(Db(), 1);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Discr, QStringLiteral("being rent"));
    ASSERT_EQ(saved->Lines.size(), 1u);
    EXPECT_EQ(saved->Lines[0].BVNo, QStringLiteral("V1 V2"));
    EXPECT_EQ(saved->Lines[0].Discr, QStringLiteral("rent paid"));
}

// The validation box: every failed rule, each followed by CR LF, under "Journal Entry".
TEST_F(JournalWindowTest, ValidationNamesEveryFailedRule)
{
    auto* f = Open();
    P& p = f->Protocol();
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Credit and Debit Totals Zero ...\r\nTransactions Not Entered...\r\n"
                       "Main Account Not Entered...\r\n"));
    EXPECT_EQ(Title(), QStringLiteral("Journal Entry"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);

    // Amounts typed into both main boxes without Enter: refused, nothing written.
    f->txtMainCode->setText(QStringLiteral("101"));
    f->txtMainName->setText(QStringLiteral("SHAH"));
    f->txtDebitMainAmt->setText(QStringLiteral("100"));
    f->txtCreditMainAmt->setText(QStringLiteral("100"));
    f->MSHFlexGrid1->SetTextMatrix(1, 1, QStringLiteral("102"));
    f->MSHFlexGrid1->SetTextMatrix(1, 2, QStringLiteral("MEHTA"));
    Click(p.cmd[P::Save]);
    EXPECT_EQ(
        dialogs->LastMessage().Text, QStringLiteral("Main Account Cannot Have Both Debit And Credit...\r\n"));
    // 100.00 against 99.99.
    f->txtCreditMainAmt->setText(QStringLiteral("0"));
    f->MSHFlexGrid1->SetTextMatrix(1, 6, QStringLiteral("99.99"));
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Credit and Debit Totals do not Tally ...\r\n"));
    // A day past the year.
    f->MSHFlexGrid1->SetTextMatrix(1, 6, QStringLiteral("100.00"));
    f->DTPicker1->SetValue(QDate(2027, 4, 1));
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Date Out Of Range...\r\n"));
    EXPECT_TRUE(p.IsAddState());
    EXPECT_EQ(Count(QStringLiteral("tbl_JournalMan"), QStringLiteral("1")), 0);

    // An amount left in the column the main account's side closes: the posting refuses it.
    f->DTPicker1->SetValue(QDate(2026, 6, 1));
    f->MSHFlexGrid1->SetRows(4);
    const char* cells[][3] = { { "102", "0", "100" }, { "103", "50", "0" }, { "104", "0", "50" } };
    for (int r = 0; r < 3; ++r) {
        f->MSHFlexGrid1->SetTextMatrix(r + 1, 1, QString::fromLatin1(cells[r][0]));
        f->MSHFlexGrid1->SetTextMatrix(r + 1, 5, QString::fromLatin1(cells[r][1]));
        f->MSHFlexGrid1->SetTextMatrix(r + 1, 6, QString::fromLatin1(cells[r][2]));
    }
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("The ledger rows of JOU 1 do not balance: debits 150.00, credits 200.00."));
    EXPECT_TRUE(p.IsAddState());
    EXPECT_EQ(f->txtSrNo->text(), QString());
    EXPECT_EQ(Count(QStringLiteral("tbl_TrnMan"), QStringLiteral("Type = 'JOU'")), 0);
    EXPECT_EQ(Count(QStringLiteral("tbl_JournalMan"), QStringLiteral("1")), 0);
}

// An amount beyond the books is refused with its message and nothing is written: it was saved
// as 0 (a main amount of 10^15 against a line of 10^15 was a voucher of nothing).
TEST_F(JournalWindowTest, AnAmountBeyondTheBooksIsRefused)
{
    auto* f = Open();
    f->txtMainCode->setText(QStringLiteral("101"));
    f->txtMainName->setText(QStringLiteral("SHAH"));
    f->txtCreditMainAmt->setText(QStringLiteral("1000000000000000"));
    f->MSHFlexGrid1->SetTextMatrix(1, 1, QStringLiteral("102"));
    f->MSHFlexGrid1->SetTextMatrix(1, 2, QStringLiteral("MEHTA"));
    f->MSHFlexGrid1->SetTextMatrix(1, 5, QStringLiteral("1000000000000000"));
    Click(f->Protocol().cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text, MoneyRangeError().Message());
    EXPECT_EQ(Title(), QStringLiteral("Journal Entry"));
    EXPECT_TRUE(f->Protocol().IsAddState());
    EXPECT_EQ(Count(QStringLiteral("tbl_JournalMan"), QStringLiteral("1")), 0);
    EXPECT_EQ(Count(QStringLiteral("tbl_TrnMan"), QStringLiteral("Type = 'JOU'")), 0);
}

// An amount typed into a line that is, or takes its column's total, beyond the books is refused
// at the cell with the range message; the cell keeps what it held and the typing goes on there.
TEST_F(JournalWindowTest, ATypedLineAmountBeyondTheBooksIsRefusedAtTheCell)
{
    struct Case {
        const char* mainDebit;
        const char* mainCredit;
        int column; // the lines' side
        const char* first; // accepted on line 1, then a second line is asked for
        const char* typed; // refused on the next line
    };
    const Case cases[] = {
        { "1000", "0", 6, nullptr, "1000000000000000" },
        { "0", "1000", 5, nullptr, "1000000000000000" },
        // each line fits; the column's total would not
        { "90000000000000", "0", 6, "50000000000000", "50000000000000" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs->Clear();
        auto* f = Open();
        f->txtMainCode->setText(QStringLiteral("101"));
        f->txtMainName->setText(QStringLiteral("SHAH"));
        f->txtDebitMainAmt->setText(QString::fromLatin1(c.mainDebit));
        f->txtCreditMainAmt->setText(QString::fromLatin1(c.mainCredit));
        QLineEdit* main
            = f->txtDebitMainAmt->text() != QStringLiteral("0") ? f->txtDebitMainAmt : f->txtCreditMainAmt;
        main->setFocus();
        Enter(main);
        const auto line = [&](const char* amount) {
            ASSERT_TRUE(f->txtGridTextBox->hasFocus());
            Enter(f->txtGridTextBox);
            Lookup::Deliver(opened.last(), { QStringLiteral("102"), QStringLiteral("MEHTA"), {} });
            Enter(f->txtGridTextBox); // no voucher number
            Type(f->txtGridTextBox, "rent");
            Enter(f->txtGridTextBox);
            ASSERT_EQ(f->MSHFlexGrid1->Col(), c.column);
            Type(f->txtGridTextBox, amount);
        };
        int row = 1;
        if (c.first) {
            line(c.first);
            dialogs->Answer(MsgResult::Yes);
            Enter(f->txtGridTextBox);
            row = 2;
        }
        line(c.typed);
        Enter(f->txtGridTextBox);
        EXPECT_EQ(dialogs->LastMessage().Text, MoneyRangeError().Message());
        EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
        EXPECT_EQ(f->MSHFlexGrid1->Row(), row);
        EXPECT_EQ(f->MSHFlexGrid1->Col(), c.column);
        EXPECT_TRUE(f->txtGridTextBox->isVisible());
        EXPECT_EQ(f->txtGridTextBox->text(), QString());
        EXPECT_NE(Cell(f, row, c.column), QString::fromLatin1(c.typed) + QStringLiteral(".00"));
        // The totals stand as before the refused amount; a fitting amount then goes in.
        EXPECT_EQ((c.column == 6 ? f->txtCrTotal : f->txtDbTotal)->text(),
            c.first ? QStringLiteral("50000000000000.00") : QStringLiteral("0.00"));
        Type(f->txtGridTextBox, "10");
        dialogs->Answer(MsgResult::No);
        Enter(f->txtGridTextBox);
        EXPECT_EQ(Cell(f, row, c.column), QStringLiteral("10.00"));
        EXPECT_EQ(Count(QStringLiteral("tbl_JournalMan"), QStringLiteral("1")), 0);
    }
}

// A main amount beyond the books is refused in its box, told once: the box the message takes
// the focus from does not tell it again as it is left. The lines do not start.
TEST_F(JournalWindowTest, ATypedMainAmountBeyondTheBooksIsRefusedInItsBox)
{
    dialogs->TakeTheFocus([](const std::function<void()>& send) { GuardUi(QString(), send); });
    for (const bool debit : { true, false }) {
        auto* f = Open();
        QLineEdit* box = debit ? f->txtDebitMainAmt : f->txtCreditMainAmt;
        dialogs->Clear();
        box->setFocus();
        box->selectAll();
        Type(box, "12345678901234567890");
        Enter(box);
        EXPECT_EQ(dialogs->Texts(), QStringList { MoneyRangeError().Message() }) << debit;
        EXPECT_TRUE(box->hasFocus());
        EXPECT_FALSE(f->txtGridTextBox->isVisible());
        Type(box, "500");
        Enter(box);
        EXPECT_EQ(box->text(), QStringLiteral("500.00"));
        EXPECT_TRUE(f->txtGridTextBox->hasFocus()) << debit;
    }
}

// The empty line "Add Another Record...?" left is dropped at Save.
TEST_F(JournalWindowTest, TrailingEmptyLineDroppedAtSave)
{
    auto* f = Open();
    f->txtMainCode->setText(QStringLiteral("101"));
    f->txtCreditMainAmt->setText(QStringLiteral("250.50"));
    f->MSHFlexGrid1->SetRows(3);
    f->MSHFlexGrid1->SetTextMatrix(1, 1, QStringLiteral("102"));
    f->MSHFlexGrid1->SetTextMatrix(1, 5, QStringLiteral("250.50"));
    Click(f->Protocol().cmd[P::Save]);
    EXPECT_EQ(dialogs->Texts(), QStringList());
    EXPECT_EQ(f->MSHFlexGrid1->Rows(), 2);
    const auto v = JournalVoucher::Load(Db(), 1);
    ASSERT_TRUE(v);
    ASSERT_EQ(v->Lines.size(), 1u);
    const auto rows = LedgerRows::ReadDocument(Db(), 1, LedgerRows::Types::Journal);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Damt, Rs("250.50"));
    EXPECT_EQ(rows[1].Camt, Rs("250.50"));
}

// Browsing, searching, updating and deleting saved vouchers.
TEST_F(JournalWindowTest, BrowseSearchUpdateDelete)
{
    ThreeVouchers();
    auto* f = Open();
    P& p = f->Protocol();
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    EXPECT_FALSE(p.cmd[P::Save]->isEnabled());
    EXPECT_EQ(Cell(f, 1, 2), QStringLiteral("MEHTA"));
    EXPECT_EQ(Cell(f, 1, 6), QStringLiteral("100.00"));
    EXPECT_EQ(Cell(f, 1, 0), QString());
    EXPECT_EQ(f->txtDbTotal->text(), QStringLiteral("100.00"));
    Click(p.cmd[P::Previous]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This is first record..."));
    EXPECT_EQ(Title(), QString());
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    Click(p.cmd[P::Last]);
    Click(p.cmd[P::Next]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This is Last record..."));
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("3"));

    dialogs->AnswerInput(QStringLiteral("2"));
    Click(p.cmd[P::Search]);
    EXPECT_EQ(dialogs->History().back().Prompt, QStringLiteral("Enter Serial Number :"));
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));
    dialogs->AnswerInput(QStringLiteral("9"));
    Click(p.cmd[P::Search]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This Serial Does Not Exists..."));
    EXPECT_EQ(Title(), QStringLiteral("Search Entry"));
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("2"));

    // The update asks first; its remarks are kept and shown again.
    f->txtDiscr->setText(QStringLiteral("corrected"));
    f->MSHFlexGrid1->SetTextMatrix(1, 1, QStringLiteral("103"));
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->History().back().Message.Text, QStringLiteral("Are You Sure..?"));
    EXPECT_EQ(Title(), QStringLiteral("Update Current Record"));
    EXPECT_EQ(
        Count(QStringLiteral("tbl_TrnMan"), QStringLiteral("Type = 'JOU' AND SrNo = 2 AND AccCode = 103")),
        1);
    Click(p.cmd[P::Next]);
    Click(p.cmd[P::Previous]);
    EXPECT_EQ(f->txtDiscr->text(), QStringLiteral("corrected"));
    EXPECT_EQ(Cell(f, 1, 2), QStringLiteral("PATEL"));

    // A delete ends in a new voucher.
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(Title(), QStringLiteral("Delete Current Record"));
    EXPECT_TRUE(p.IsAddState());
    EXPECT_EQ(f->txtSrNo->text(), QString());
    EXPECT_EQ(JournalVoucher::Serials(Db()), (std::vector<int64_t> { 1, 3 }));
    EXPECT_EQ(Count(QStringLiteral("tbl_TrnMan"), QStringLiteral("Type = 'JOU' AND SrNo = 2")), 0);
    // Leaving the new voucher with something typed asks; No keeps the window.
    QTest::keyClicks(f->txtDiscr, QStringLiteral("typed"));
    dialogs->Answer(MsgResult::No);
    EXPECT_FALSE(f->close());
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("This Entry Has Not Been Saved. Want To Continue Without Saving...?"));
    EXPECT_EQ(Title(), QStringLiteral("Save Current Record"));
}

// Another workstation holding the company (a long commit): New is refused with the voucher shown
// as it was, not half cleared, and told once; once the database is free New works.
TEST_F(JournalWindowTest, NewRefusedOnABusyDatabaseLeavesTheVoucherShown)
{
    ThreeVouchers();
    auto* f = Open();
    P& p = f->Protocol();
    Click(p.cmd[P::Last]);
    ASSERT_EQ(f->txtSrNo->text(), QStringLiteral("3"));
    {
        HeldDatabase elsewhere(State().DatabasePath);
        const CountedWaits waits(Db());
        dialogs->Clear();
        Click(p.cmd[P::New]);
        EXPECT_EQ(
            dialogs->Texts(), QStringList { QStringLiteral("Company Database Is Busy. Please Retry...") });
        EXPECT_EQ(waits.Count(), 1);
    }
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("3"));
    EXPECT_EQ(f->txtDbTotal->text(), QStringLiteral("300.00"));
    EXPECT_EQ(Cell(f, 1, 2), QStringLiteral("MEHTA"));
    EXPECT_FALSE(p.IsAddState());
    EXPECT_TRUE(p.cmd[P::Update]->isEnabled());
    Click(p.cmd[P::New]);
    EXPECT_TRUE(p.IsAddState());
    EXPECT_EQ(f->txtSrNo->text(), QString());
}

// What a line's cell shows when Update is clicked is what is stored, however the cell was left:
// an amount typed and left by a click, a description left by Tab; the lines' amount is worked
// into the totals at once. It was the text from before that was stored (the line showed 7.00 and
// 0.01 stayed).
TEST_F(JournalWindowTest, AnUpdateStoresWhatTheLinesShow)
{
    Save(V(Shah, "0", "100", { L(Mehta, "99.99", "0", "", "first"), L(Patel, "0.01", "0") }));
    auto* f = Open();
    P& p = f->Protocol();
    ClickCell(f, 1, 5);
    ASSERT_TRUE(f->txtGridTextBox->hasFocus());
    Type(f->txtGridTextBox, "93");
    ClickCell(f, 2, 5);
    EXPECT_EQ(Cell(f, 1, 5), QStringLiteral("93.00"));
    Type(f->txtGridTextBox, "7");
    ClickCell(f, 1, 4);
    EXPECT_EQ(Cell(f, 2, 5), QStringLiteral("7.00"));
    EXPECT_EQ(f->txtDbTotal->text(), QStringLiteral("100.00"));
    f->txtGridTextBox->selectAll();
    Type(f->txtGridTextBox, "rent");
    QTest::keyClick(f->txtGridTextBox, Qt::Key_Tab);
    EXPECT_EQ(Cell(f, 1, 4), QStringLiteral("rent"));
    EXPECT_TRUE(dialogs->History().empty());
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are You Sure..?") });
    const auto stored = JournalVoucher::Load(Db(), 1);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->Lines.size(), 2u);
    EXPECT_EQ(stored->Lines[0].Damt, Rs("93"));
    EXPECT_EQ(stored->Lines[0].Discr, QStringLiteral("rent"));
    EXPECT_EQ(stored->Lines[1].Damt, Rs("7"));

    // An amount the cell refuses stops the update with its message; the cell's own amount is
    // shown again.
    dialogs->Clear();
    ClickCell(f, 2, 5);
    Type(f->txtGridTextBox, "7..");
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Please Enter A Numeric Value...") });
    EXPECT_EQ(f->txtGridTextBox->text(), QStringLiteral("7.00"));
    EXPECT_EQ(Cell(f, 2, 5), QStringLiteral("7.00"));
}

// A line whose account was merged away is shown by its code and kept by an update.
TEST_F(JournalWindowTest, MissingAccountsLineKeptByAnUpdate)
{
    Save(V(Shah, "1000", "0", { L(Mehta, "0", "600"), L(Desai, "0", "400") }));
    Db().Execute(QStringLiteral("DELETE FROM tbl_AccountMaster WHERE Code = ?"), Desai);
    auto* f = Open();
    EXPECT_EQ(f->MSHFlexGrid1->Rows(), 3);
    EXPECT_EQ(Cell(f, 2, 1), QStringLiteral("104"));
    EXPECT_EQ(Cell(f, 2, 2), QString());
    EXPECT_EQ(f->txtCrTotal->text(), QStringLiteral("1000.00"));
    dialogs->Answer(MsgResult::Yes);
    Click(f->Protocol().cmd[P::Update]);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are You Sure..?") });
    EXPECT_EQ(Count(QStringLiteral("tbl_TrnMan"), QStringLiteral("Type = 'JOU' AND AccCode = 104")), 1);
    EXPECT_EQ(Count(QStringLiteral("tbl_JournalTrn"), QStringLiteral("AccCode = 104")), 1);
}

// The lines' amount column follows the main account's side; clicks on the closed one, and any
// click while both main amounts are there, open no editor.
TEST_F(JournalWindowTest, LockedColumnAndLineDeletes)
{
    Save(V(Shah, "0", "300", { L(Mehta, "100", "0"), L(Patel, "200", "0"), L(Desai, "0", "0") }));
    auto* f = Open();
    ClickCell(f, 1, 6); // the main account is credited: the credit column is closed
    EXPECT_FALSE(f->txtGridTextBox->isVisible());
    ClickCell(f, 1, 5);
    EXPECT_TRUE(f->txtGridTextBox->isVisible());
    EXPECT_EQ(f->txtGridTextBox->text(), QStringLiteral("100.00"));
    ClickCell(f, 1, 1);
    EXPECT_FALSE(f->txtGridTextBox->isVisible());
    // Enter on the debit column ends the line with its credit 0.
    ClickCell(f, 2, 5);
    f->txtGridTextBox->setText(QStringLiteral("250"));
    Enter(f->txtGridTextBox);
    EXPECT_EQ(Cell(f, 2, 5), QStringLiteral("250.00"));
    EXPECT_EQ(Cell(f, 2, 6), QStringLiteral("0"));
    EXPECT_EQ(f->txtDbTotal->text(), QStringLiteral("350.00"));
    EXPECT_EQ(f->MSHFlexGrid1->Row(), 3);
    EXPECT_EQ(f->MSHFlexGrid1->Col(), 2);

    // The right click asks; Delete on the code column does not.
    dialogs->Answer(MsgResult::Yes);
    ClickCell(f, 2, 4, Qt::RightButton);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Delete Entire Row No. = 2 ?"));
    EXPECT_EQ(Title(), QStringLiteral("Delete Current Row"));
    EXPECT_EQ(f->MSHFlexGrid1->Rows(), 3);
    EXPECT_EQ(Cell(f, 2, 2), QStringLiteral("DESAI"));
    EXPECT_EQ(f->txtDbTotal->text(), QStringLiteral("100.00"));
    dialogs->Clear();
    f->MSHFlexGrid1->setFocus();
    f->MSHFlexGrid1->SetCurrentCell(2, 1);
    QTest::keyClick(f->MSHFlexGrid1, Qt::Key_Delete);
    EXPECT_EQ(dialogs->Texts(), QStringList());
    EXPECT_EQ(f->MSHFlexGrid1->Rows(), 2);
    EXPECT_EQ(Cell(f, 1, 0), QStringLiteral("1"));

    ClickCell(f, 1, 4);
    EXPECT_TRUE(f->txtGridTextBox->hasFocus());
    EXPECT_EQ(f->MSHFlexGrid1->Col(), 4);
    f->txtDebitMainAmt->setText(QStringLiteral("5"));
    ClickCell(f, 1, 3);
    EXPECT_EQ(f->MSHFlexGrid1->Col(), 4);
}

// The column of the main account's side is closed to the lines however it is reached: by the
// arrows from the grid as by a click, no box stands there, and Enter and the figures typed on it
// are refused with the sign, nothing typed into a box whose figure would never be taken.
TEST_F(JournalWindowTest, TheClosedColumnTakesNoTypingFromTheKeys)
{
    const struct {
        const char* Name;
        const char* Debit;
        const char* Credit;
        int Open, Closed;
    } cases[] = {
        { "main account debited", "100", "0", 6, 5 },
        { "main account credited", "0", "100", 5, 6 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* f = Open();
        f->DTPicker1->Editor()->setFocus();
        Enter(f->DTPicker1->Editor());
        Enter(f->cmdGetPartyName);
        Lookup::Deliver(opened.last(), { QStringLiteral("101"), QStringLiteral("SHAH"), {} });
        f->txtDebitMainAmt->selectAll();
        Type(f->txtDebitMainAmt, c.Debit);
        Enter(f->txtDebitMainAmt);
        if (f->txtCreditMainAmt->hasFocus()) {
            f->txtCreditMainAmt->selectAll();
            Type(f->txtCreditMainAmt, c.Credit);
            Enter(f->txtCreditMainAmt);
        }
        ASSERT_TRUE(f->txtGridTextBox->hasFocus());
        Enter(f->txtGridTextBox);
        Lookup::Deliver(opened.last(), { QStringLiteral("102"), QStringLiteral("MEHTA"), {} });
        Enter(f->txtGridTextBox);
        Type(f->txtGridTextBox, "rent");
        Enter(f->txtGridTextBox);
        ASSERT_EQ(f->MSHFlexGrid1->Col(), c.Open);
        ASSERT_TRUE(f->txtGridTextBox->hasFocus());
        // The arrows of the grid onto the closed column: no box there, the keys on the grid.
        QTest::keyClick(f->txtGridTextBox, Qt::Key_Escape);
        ASSERT_TRUE(f->MSHFlexGrid1->hasFocus());
        QTest::keyClick(f->MSHFlexGrid1, c.Closed < c.Open ? Qt::Key_Left : Qt::Key_Right);
        ASSERT_EQ(f->MSHFlexGrid1->Col(), c.Closed);
        QApplication::processEvents();
        EXPECT_FALSE(f->txtGridTextBox->isVisible());
        EXPECT_TRUE(f->MSHFlexGrid1->hasFocus());
        const KeyRefusalSpy refusals;
        dialogs->Clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("555"));
        QApplication::processEvents();
        EXPECT_EQ(refusals.Count(), 4);
        EXPECT_EQ(dialogs->Texts(), QStringList());
        EXPECT_EQ(Cell(f, 1, c.Closed), QString());
        EXPECT_FALSE(f->txtGridTextBox->isVisible());
        EXPECT_EQ(f->MSHFlexGrid1->Row(), 1);
        // Back on the open column the box takes the figure.
        QTest::keyClick(f->MSHFlexGrid1, c.Open > c.Closed ? Qt::Key_Right : Qt::Key_Left);
        ASSERT_EQ(f->MSHFlexGrid1->Col(), c.Open);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
        EXPECT_TRUE(f->txtGridTextBox->hasFocus());
        EXPECT_EQ(f->txtGridTextBox->text(), QStringLiteral("555"));
    }
}

// With "Read" access every write is refused.
TEST_F(JournalWindowTest, ReadAccessRefusesWrites)
{
    ThreeVouchers();
    State().Company.AccessRight = CompanyRights::Level::Read;
    auto* f = Open();
    P& p = f->Protocol();
    for (int button : { P::Update, P::Delete }) {
        dialogs->Clear();
        Click(p.cmd[size_t(button)]);
        EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Not Allowed With Read Only Access...") });
    }
    Click(p.cmd[P::New]);
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Not Allowed With Read Only Access..."));
    EXPECT_EQ(JournalVoucher::Serials(Db()).size(), 3u);
}

// Opened from the on-line ledger on serial 3: that voucher, the flag emptied, and closing gives
// the focus back to the ledger's grid; from the search panel with a serial deleted meanwhile, told
// and no other voucher. Such a window refuses writes with "Read" access like any other.
TEST_F(JournalWindowTest, DrillDownOpensTheSerial)
{
    ThreeVouchers();
    Save(V(Patel, "0", "400", { L(Desai, "400", "0") }));
    // The main window's area, where the ledger and the journal are children.
    MainWindowArea main(QSize(1100, 800), MainWindowArea::Shortcuts::None);
    struct Restore {
        ~Restore()
        {
            Forms::Reset();
            SetMainArea(nullptr);
            Forms::ClearFactories();
        }
    } restore;
    Forms::RegisterFactory(QStringLiteral("frmJournalEntry"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmJournalEntry>()); });
    auto& ledger = Forms::Get<VoucherStandIns::frmOnlineReport>();
    ShowChild(&ledger);
    QApplication::setActiveWindow(main.Main());
    auto* f = static_cast<frmJournalEntry*>(DrillDown::Open(
        DrillDown::Opener::OnLineReport, &ledger, QStringLiteral("JOU"), QStringLiteral("3")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("3"));
    EXPECT_EQ(f->txtDebitMainAmt->text(), QStringLiteral("300.00"));
    EXPECT_EQ(State().Params.OpenedFromOnLineReport, QString());
    Click(f->Protocol().cmd[P::Next]);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("4"));
    Click(f->Protocol().cmdExit);
    QApplication::processEvents();
    EXPECT_TRUE(ledger.MSHFlexGrid1->hasFocus());

    JournalVoucher::Delete(Db(), 2);
    State().Company.AccessRight = CompanyRights::Level::Read;
    auto& panel = Forms::Get<VoucherStandIns::frmSearchPanel>();
    dialogs->Clear();
    EXPECT_EQ(
        DrillDown::Open(DrillDown::Opener::SearchPanel, &panel, QStringLiteral("JOU"), QStringLiteral("2")),
        nullptr);
    EXPECT_FALSE(Forms::IsLoaded<frmJournalEntry>());
    EXPECT_EQ(dialogs->Texts(), QStringList { MasterFormProtocol::NotStored });
    f = static_cast<frmJournalEntry*>(
        DrillDown::Open(DrillDown::Opener::SearchPanel, &panel, QStringLiteral("JOU"), QStringLiteral("1")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("1"));
    dialogs->Clear();
    Click(f->Protocol().cmd[P::Delete]);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Not Allowed With Read Only Access...") });
    EXPECT_EQ(JournalVoucher::Serials(Db()), (std::vector<int64_t> { 1, 3, 4 }));
}

} // namespace
