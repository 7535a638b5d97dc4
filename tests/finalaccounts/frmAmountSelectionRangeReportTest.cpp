/*
 * Drives the report of ledger entries whose amount lies in a chosen range, over three seeded
 * entries of two parties. The tests type into the amount boxes key by key, since the checks under
 * test act while typing and on leaving a box, then choose parties, columns and options and click
 * the report button. What was printed is read from the one open preview, which is closed by the
 * reading; what was refused is read from the recorded messages.
 */
#include "finalaccounts/frmAmountSelectionRangeReport.h"

#include "Previews.h"
#include "SelectionAnswer.h"
#include "ShownChild.h"
#include "TabWalk.h"
#include "TestFixtures.h"
#include "common/FormHelpers.h"
#include "common/frmMultipleSelection.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

class AmountRangeWindow : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Previews::CloseAll();
        // Amounts are stored in ten-thousandths: 1500000 is 150.00, 900000 is 90.00 and 9000000 is
        // 900.00. The ranges typed in the tests are picked around these three. The doubled quote
        // is SQL's escape for one apostrophe, so a party name with an apostrophe is among the
        // data.
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (20, 'D''SOUZA TRADERS', 'SDR'), "
            "(21, 'RAJ MILLS', 'SDR');"
            "INSERT INTO tbl_TrnMan (SrNo, Type, Date, AccCode, RefAccCode, Damt, Camt, Discr, BVNo) VALUES "
            "(1, 'SAL', '2026-04-05', 20, 2, 1500000, 0, 'BILL 12', '12'), "
            "(2, 'REC', '2026-04-06', 21, 1, 0, 900000, 'CASH RECD', ''), "
            "(3, 'SAL', '2026-04-07', 21, 2, 9000000, 0, 'BILL 13', '13');"));
    }
    void TearDown() override
    {
        Previews::CloseAll();
        CompanyTest::TearDown();
    }
    frmAmountSelectionRangeReport& Open()
    {
        // Starts from the default choices, as Get would return a window that is still loaded.
        Forms::Unload<frmAmountSelectionRangeReport>();
        auto& f = Forms::Get<frmAmountSelectionRangeReport>();
        EXPECT_TRUE(ShowChildActive(&f));
        return f;
    }
    // Typed as its user does, once the window has the keys again (after a preview or a list).
    static void Type(QLineEdit* box, const QString& text)
    {
        EXPECT_TRUE(Wait::ActiveAgain(box));
        box->setFocus();
        box->selectAll();
        // Empties the box by a key of its own, because keyClicks with an empty text presses
        // nothing and would leave the old figure standing.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    static void Choose(QPushButton* button, const QStringList& names)
    {
        // The focus matters here: the button unticks "All Parties" when it receives it, before the
        // list is answered.
        button->setFocus();
        ChooseInSelection(button, names);
    }
    // The detail lines of the one preview open, which it then closes.
    static QStringList Details() { return Previews::TakeDetails(true); }
};

TEST_F(AmountRangeWindow, OpensWithTheYearAndBothColumnsWithDetailsAndReference)
{
    auto& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Balance Selection Range Report"));
    EXPECT_EQ(f.dtFrom->Value(), QDate(2026, 4, 1));
    EXPECT_EQ(f.dtTo->Value(), QDate(2027, 3, 31));
    EXPECT_TRUE(f.optBothColumn->isChecked());
    EXPECT_EQ(f.ColumnWord, QStringLiteral("Both"));
    EXPECT_TRUE(f.optDetailsYes->isChecked());
    EXPECT_TRUE(f.optRefYes->isChecked());
    EXPECT_FALSE(f.optAllParty->isChecked());
    EXPECT_FALSE(f.cmdOnline->isEnabled());
    f.optCreditColumn->click();
    EXPECT_EQ(f.ColumnWord, QStringLiteral("Credit"));
    // The lone "All Parties" stays ticked when clicked again; the selection's button unticks it.
    f.optAllParty->click();
    f.optAllParty->click();
    EXPECT_TRUE(f.optAllParty->isChecked());
    f.cmdSelectiveParty->setFocus();
    EXPECT_FALSE(f.optAllParty->isChecked());
}

TEST_F(AmountRangeWindow, AmountBoxesTakePositiveNumbersAndShowTwoPlaces)
{
    auto& f = Open();
    // WhileTyping is the text right after the keys, Left the text once the focus has moved on. So
    // "7x" loses its letter at the key press, while "12.5" gets its second decimal only on
    // leaving.
    struct Case {
        const char* Typed;
        const char* WhileTyping;
        const char* Left;
    } cases[] = { { "-50", "-50", "-50.00" }, // refused once left
        { "12.5", "12.5", "12.50" }, { "7x", "7", "7.00" }, { "", "", "0.00" } };
    for (const Case& c : cases) {
        Type(f.txtAmountSelectionFrom, QString::fromLatin1(c.Typed));
        EXPECT_EQ(f.txtAmountSelectionFrom->text().toStdString(), c.WhileTyping) << c.Typed;
        f.txtAmountSelectionTo->setFocus();
        // Lets whatever the focus change has queued run before the text is compared.
        QApplication::processEvents();
        EXPECT_EQ(f.txtAmountSelectionFrom->text().toStdString(), c.Left) << c.Typed;
    }
    // One message over all four cases: only -50 is refused, and an empty box quietly becomes 0.00.
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("From Amount Range Cannot Be Negative...") });
    // Entering a box that reads 0 empties it for typing.
    f.txtAmountSelectionFrom->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.txtAmountSelectionFrom->text(), QString());
}

TEST_F(AmountRangeWindow, RulesGatherTheirMessages)
{
    // Three rules are broken at once: 1 April 2027 is a day past the year's end, 500 is more than
    // 100, and a new window has no party ticked. The click must answer with a single message that
    // joins the three in this order.
    auto& f = Open();
    Type(f.txtAmountSelectionFrom, QStringLiteral("500"));
    Type(f.txtAmountSelectionTo, QStringLiteral("100"));
    f.dtTo->SetValue(QDate(2027, 4, 1));
    f.cmdReport->click();
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Date (To) Out Of Range...\r\n\r(To Amount Range) cannot be Lesser than (From Amount "
                       "Range)...\r\n\rNo Parties Selected...\r\n\r"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
    EXPECT_EQ(Previews::One(), nullptr);

    // Valid choices over no entry of the range.
    f.dtTo->SetValue(QDate(2027, 3, 31));
    // The range 1000 to 2000 lies above the largest seeded entry, 900.00, so the choices pass the
    // rules and the search itself comes back empty.
    f.optAllParty->setChecked(true);
    Type(f.txtAmountSelectionFrom, QStringLiteral("1000"));
    Type(f.txtAmountSelectionTo, QStringLiteral("2000"));
    dialogs->Clear();
    f.cmdReport->click();
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("No Records Found...\r\n\r"));
    EXPECT_EQ(Previews::One(), nullptr);

    // A figure below 0 left in either box is refused by Reports too, naming its box.
    f.txtAmountSelectionFrom->setText(QStringLiteral("-5"));
    // setText presses no key and moves no focus, so the check on leaving a box does not step in
    // and the figures reach the report click. As -1 is not less than -5, the rule on the order of
    // the two amounts stays out of the message.
    f.txtAmountSelectionTo->setText(QStringLiteral("-1"));
    dialogs->Clear();
    f.cmdReport->click();
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("From Amount Range Cannot Be Negative...\r\n\rTo Amount Range Cannot Be "
                       "Negative...\r\n\r"));
    EXPECT_EQ(Previews::One(), nullptr);
}

TEST_F(AmountRangeWindow, PrintsTheEntriesInRangeInTheChosenFile)
{
    auto& f = Open();
    Type(f.txtAmountSelectionFrom, QStringLiteral("0"));
    Type(f.txtAmountSelectionTo, QStringLiteral("150"));
    f.optAllParty->setChecked(true);
    f.cmdReport->click();
    ASSERT_NE(Previews::One(), nullptr) << dialogs->LastMessage().Text.toStdString();
    EXPECT_TRUE(Previews::One()->windowTitle().endsWith(QStringLiteral("16.rpt )")))
        << Previews::One()->windowTitle().toStdString();
    QStringList rows = Details();
    // The bounds are inclusive: 150.00 is printed with To at 150. The 90.00 is a credit and counts
    // by its size, as both columns are chosen; 900.00 is beyond the range.
    ASSERT_EQ(rows.size(), 2) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows[0].contains(QStringLiteral("BILL 12"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].contains(QStringLiteral("CASH RECD"))) << rows[1].toStdString();

    // Debit only, without details or reference, for a chosen party.
    Choose(f.cmdSelectiveParty, { "RAJ MILLS" });
    EXPECT_FALSE(f.optAllParty->isChecked());
    f.optDebitColumn->click();
    f.optDetailsNo->click();
    f.optRefNo->click();
    // Wide enough for the 900.00 bill, so that the party and the column do the filtering: the
    // 90.00 of the same party is a credit, and the 150.00 belongs to the other party.
    Type(f.txtAmountSelectionTo, QStringLiteral("1000"));
    f.cmdReport->click();
    ASSERT_NE(Previews::One(), nullptr) << dialogs->LastMessage().Text.toStdString();
    // Another report file than the 16.rpt above, as the options for column, details and reference
    // decide which one is printed.
    EXPECT_TRUE(Previews::One()->windowTitle().endsWith(QStringLiteral("21.rpt )")));
    rows = Details();
    ASSERT_EQ(rows.size(), 1) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows[0].contains(QStringLiteral("900.00"))) << rows[0].toStdString();
    // The chosen parties are dropped from the shared program state after printing, so they cannot
    // leak into another window's selection.
    EXPECT_EQ(State().Selection.SelectedItemCount, 0);
}

TEST_F(AmountRangeWindow, AllPartiesTickedAfterAChoicePrintsEveryParty)
{
    auto& f = Open();
    Type(f.txtAmountSelectionTo, QStringLiteral("1000"));
    Choose(f.cmdSelectiveParty, { "RAJ MILLS" });
    // Ticked after the list was answered, so the earlier choice of one party must give way: all
    // three entries are printed, where RAJ MILLS alone has two.
    f.optAllParty->setChecked(true);
    f.cmdReport->click();
    const QStringList rows = Details();
    EXPECT_EQ(rows.size(), 3) << rows.join(u'\n').toStdString();
}

// Tab from the From date walks the dates, the amounts and the options frame by frame to Exit.
TEST_F(AmountRangeWindow, TabWalksTheChoicesInOrderToTheButtons)
{
    auto& f = Open();
    f.dtFrom->Editor()->setFocus();
    // A group of option buttons is a single stop, reported under the name of its frame; the
    // buttons inside it do not appear one by one.
    EXPECT_EQ(TabWalk(QStringLiteral("cmdExit")),
        ("dtFrom dtTo txtAmountSelectionFrom txtAmountSelectionTo FrameParty cmdSelectiveParty FrameColumns "
         "FrameDetails FrameReference cmdReport cmdExit"));
}

} // namespace
