/*
 * Drives the one window that serves the ledger, cash book, bank book and journal reports, and
 * checks its layout, account selection, keyboard paths, messages and printed text. Open puts the
 * kind into State().Params before it fetches the window, and the window then keeps that kind. A
 * click on Reports either ends in messages or in a preview, whose text is compared with the seeded
 * vouchers. Flag and LedgerLines watch the shared temporary ledger table throughout: after a run
 * its claim must stand as it did before, and the reports read straight from the ledger must leave
 * it empty.
 */
#include "books/frmDataEntryReports.h"

#include "books/RegisterBooksWindows.h"
#include "common/FormHelpers.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"
#include "platform/Twips.h"

#include "InjectedFaults.h"
#include "WindowAreaTest.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <optional>

namespace {

class frmDataEntryReportsTest : public WindowAreaTest<> {
protected:
    frmDataEntryReportsTest()
        : WindowAreaTest(QSize(1400, 900))
    {
    }
    // Each CIR and CEP voucher is a pair of mirrored lines, the debit on one account and the same
    // credit on the other, each naming its counterpart in RefAccCode. Amounts are in
    // ten-thousandths, so 10000000 prints as 1000.00. The apostrophe in D'SOUZA is there to
    // exercise the quoting in filters and conditions. The ZZZ lines have neither date nor amount
    // and print as no transaction.
    void SetUp() override
    {
        WindowAreaTest::SetUp();
        RegisterBooksWindows();
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode) VALUES ('9001', 'SUNDRY "
            "DEBTORS', "
            "1002, '6000');"
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES"
            " (101, 'AMBICA MILLS', '9001', 5000000), (103, 'D''SOUZA TEXTILES', '9001', 0),"
            " (105, 'SHAH FABRICS', 'CASH', 0);"
            "INSERT INTO tbl_TrnMan (Type, Date, AccCode, Damt, Camt) VALUES"
            " ('ZZZ', NULL, 101, 0, 0), ('ZZZ', NULL, 103, 0, 0), ('ZZZ', NULL, 105, 0, 0);"
            "INSERT INTO tbl_TrnMan (Type, SrNo, Date, AccCode, RefAccCode, Damt, Camt) VALUES"
            " ('CIR', 1, '2026-04-05', 1, 103, 10000000, 0), ('CIR', 1, '2026-04-05', 103, 1, 0, 10000000),"
            " ('CEP', 2, '2026-04-06', 105, 1, 500000, 0), ('CEP', 2, '2026-04-06', 1, 105, 0, 500000);"
            "INSERT INTO tbl_JournalMan (SrNo, Date, MainCode, DbAmts, CrAmts) VALUES (1, '2026-04-09', 103, "
            "1000000, 0);"
            "INSERT INTO tbl_JournalTrn (SrNo, RowNo, AccCode, Damt, Camt) VALUES (1, 1, 105, 0, 1000000);"));
        State().CompanyName = QStringLiteral("SHAH TEXTILES");
    }
    // The kind must be set before the window is fetched, since a later change of it no longer
    // affects an open window. Pending events are run before returning so that the focus has
    // settled when a test asks for it.
    frmDataEntryReports& Open(const QString& kind)
    {
        State().Params.ReportKind = kind;
        frmDataEntryReports& f = Forms::Get<frmDataEntryReports>();
        ShowChild(&f);
        QApplication::processEvents();
        return f;
    }
    // Ticks by keyboard, so the item must be current and the list must have the focus before Space
    // is sent. The ASSERT leaves only this helper when the name is not listed; the calling test
    // goes on with the tick missing.
    static void Tick(frmDataEntryReports& f, const QString& name)
    {
        const auto found = f.List1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        f.List1->setCurrentItem(found.front());
        f.List1->setFocus();
        QTest::keyClick(f.List1, Qt::Key_Space);
    }
    // Reads the claim on the temporary ledger table, YES while someone holds it and NO when it is
    // free. It comes from the database and not from the window, so it also shows a claim set over
    // another connection.
    QString Flag() const
    {
        return Db().Scalar(QStringLiteral("SELECT TempLedgerInUse FROM tbl_TempTablesInUse")).ToText();
    }
    // Zero means that no ledger lines were left in the temporary table, which is how the tests
    // tell a report read straight from the ledger.
    int LedgerLines() const
    {
        return int(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempLedger")).ToInt());
    }
};

TEST_F(frmDataEntryReportsTest, EachKindSetsItsCaptionFramesAndWidth)
{
    // The ledger's WidthTwips of 0 is not a width: a kind with the account list takes the other
    // branch below and must be wider than 7000 twips.
    struct Case {
        const char* Kind;
        const char* Caption;
        bool List, Sorting, PageWise, Days;
        int WidthTwips;
    };
    const Case cases[] = {
        { "LedgerReport", "Ledger Reports", true, true, true, true, 0 },
        { "CashEntry", "Cash Book Reports", false, false, true, true, 7000 },
        { "BankEntry", "Bank Book Reports", false, true, true, true, 6775 },
        { "JournalReport", "Journal Reports", false, false, false, false, 6775 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        frmDataEntryReports& f = Open(QString::fromLatin1(c.Kind));
        EXPECT_EQ(f.windowTitle(), QString::fromLatin1(c.Caption));
        EXPECT_EQ(f.lblTitle->text(), QString::fromLatin1(c.Caption));
        // isVisibleTo asks whether the frame would show within its window, so the answer does not
        // depend on the window itself being on screen.
        EXPECT_EQ(f.FrameList->isVisibleTo(&f), c.List);
        EXPECT_EQ(f.FrameList->isEnabled(), c.List);
        EXPECT_EQ(f.optAllParty->isEnabled(), c.List);
        EXPECT_EQ(f.FrameSorting->isEnabled(), c.Sorting);
        EXPECT_EQ(f.FramePageWise->isEnabled(), c.PageWise);
        EXPECT_TRUE(f.optNewAccNewPageNo->isChecked());
        EXPECT_EQ(f.FrameWeek->isEnabled(), c.Days);
        // With the days frame disabled neither of its options may be checked; with it enabled Yes
        // is the one preset. No is therefore unchecked for all four kinds.
        EXPECT_EQ(f.optWeekYes->isChecked(), c.Days);
        EXPECT_FALSE(f.optWeekNo->isChecked());
        EXPECT_EQ(f.dtFrom->Value(), QDate(2026, 4, 1));
        EXPECT_EQ(f.dtTo->Value(), QDate(2027, 3, 31));
        EXPECT_TRUE(f.dbcCombo1->List().contains(QStringLiteral("SUNDRY DEBTORS")));
        if (c.List)
            EXPECT_GT(f.width(), Twips(7000));
        else
            EXPECT_GE(f.width(), Twips(c.WidthTwips));
        // The next round needs a new window, as the kind is taken on opening. Closing only posts
        // the deletion, and processEvents need not carry out a deferred delete, so it is sent
        // explicitly before the check that the window is gone.
        FrameOf(&f)->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(Forms::IsLoaded<frmDataEntryReports>());
    }
}

// The ledger's account list read while another workstation holds the company: told once under
// the window's title after the usual wait, and no window opens (none half-empty); asked for again
// once the company is free, it opens with its lists.
TEST_F(frmDataEntryReportsTest, AWindowWhoseListsCannotBeReadDoesNotOpen)
{
    // Held by pointer so that the hold on the database can be let go in the middle of the test,
    // with the second opening running against a free company.
    auto elsewhere = std::make_unique<HeldDatabase>(State().DatabasePath);
    std::optional<CountedWaits> waits(std::in_place, Db());
    State().Params.ReportKind = QStringLiteral("LedgerReport");
    // GuardUi is given the title Ledger, yet the message must say Ledger Reports: the title comes
    // from the window that failed to open, not from the caller.
    GuardUi(QStringLiteral("Ledger"), [] { ShowChildByName(QStringLiteral("frmDataEntryReports")); });
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Company Database Is Busy. Please Retry...") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Ledger Reports"));
    EXPECT_EQ(waits->Count(), 1);
    // The counter is taken off before the second opening, and the last line of the test checks
    // that the connection has its normal busy timeout again.
    waits.reset();
    EXPECT_FALSE(Forms::IsLoaded<frmDataEntryReports>());
    EXPECT_TRUE(Area()->subWindowList().isEmpty());

    elsewhere.reset();
    frmDataEntryReports& f = Open(QStringLiteral("LedgerReport"));
    EXPECT_EQ(f.ListedAccounts().size(), 9);
    EXPECT_TRUE(f.dbcCombo1->count() > 0);
    // Still the one message from the failed attempt: the successful opening must add none.
    EXPECT_EQ(dialogs->Texts().size(), 1);
    EXPECT_EQ(Db().BusyTimeout(), Database::BusyTimeoutMs);
}

TEST_F(frmDataEntryReportsTest, FilterGroupAndTicksChooseTheAccounts)
{
    frmDataEntryReports& f = Open(QStringLiteral("LedgerReport"));
    EXPECT_EQ(QApplication::focusWidget(), f.txt1);
    EXPECT_EQ(f.ListedAccounts().size(), 9); // the system accounts and the three parties
    // The filter ignores case, as a small d finds D'SOUZA, and the apostrophe has to be taken as
    // an ordinary character. No other listed name contains these two characters in a row.
    QTest::keyClicks(f.txt1, QStringLiteral("d'"));
    EXPECT_EQ(f.ListedAccounts(), QStringList({ "D'SOUZA TEXTILES" }));
    f.txt1->clear();
    // A group chosen narrows the list; a text that is no group is refused when the box is left.
    f.dbcCombo1->SetText(QStringLiteral("sundry debtors"));
    // SHAH FABRICS is in group CASH, so two of the three parties remain. The group's name was
    // given in small letters and is still recognised.
    EXPECT_EQ(f.ListedAccounts(), QStringList({ "AMBICA MILLS", "D'SOUZA TEXTILES" }));
    f.dbcCombo1->setFocus();
    // SUNDRY is only the beginning of a group's name, and a beginning is not accepted as a group.
    f.dbcCombo1->SetText(QStringLiteral("SUNDRY"));
    f.txt1->setFocus();
    ASSERT_FALSE(dialogs->History().empty());
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Invalid Entry..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
    // The refusal also takes the focus back into the box, so the user cannot go on to the filter
    // with a wrong group standing.
    EXPECT_TRUE(f.dbcCombo1->isAncestorOf(QApplication::focusWidget()));
    // A valid group is put back first; otherwise the next focus change would be refused again and
    // the keys below would not reach the filter.
    f.dbcCombo1->SetText(QStringLiteral("SUNDRY DEBTORS"));

    // Down from the filter goes into the list, Space ticks.
    f.txt1->setFocus();
    QTest::keyClick(f.txt1, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), f.List1);
    // Going down lands on the first row, AMBICA MILLS, so this Space ticks that account without
    // naming it.
    QTest::keyClick(f.List1, Qt::Key_Space);
    Tick(f, QStringLiteral("D'SOUZA TEXTILES"));
    // A reference, not a copy: the checks further down read the selection as it stands after each
    // later click.
    const SelectionResults& s = State().Selection;
    // Ticked names start at index 1 behind an empty entry, so two ticks give three entries and a
    // count of 2.
    EXPECT_EQ(s.SelectedItems, QStringList({ "", "AMBICA MILLS", "D'SOUZA TEXTILES" }));
    EXPECT_EQ(s.SelectedItemCount, 2);
    // The click is aimed 8 pixels from the left edge, on the button's mark, because a radio button
    // does not respond over the empty part of a wide widget.
    QTest::mouseClick(f.optNotSelected, Qt::LeftButton, {}, QPoint(8, f.optNotSelected->height() / 2));
    EXPECT_EQ(s.SelectionMode, QStringLiteral("NotSelected"));
    EXPECT_EQ(f.GetSelectiveData().Names(), QStringList({ "AMBICA MILLS", "D'SOUZA TEXTILES" }));
    // For NotSelected the parts must be joined with "and", so that a name differs from all ticked
    // ones; joined with "or", every account would pass. The apostrophe is doubled because the name
    // stands inside a quoted SQL text.
    EXPECT_EQ(f.PartyCondition,
        QStringLiteral(
            "tbl_AccountMaster.Name  <> 'AMBICA MILLS' and tbl_AccountMaster.Name  <> 'D''SOUZA TEXTILES'"));

    // "All Parties" empties the group and lists every account again, forgetting the ticks.
    QTest::mouseClick(f.optAllParty, Qt::LeftButton, {}, QPoint(8, f.optAllParty->height() / 2));
    EXPECT_EQ(f.dbcCombo1->Text(), QString());
    EXPECT_EQ(f.ListedAccounts().size(), 9);
    // Read through the same reference: the count falls from 2 to 0 although the ticks were not
    // taken off one by one.
    EXPECT_EQ(s.SelectedItemCount, 0);

    // Esc in the filter closes the window.
    f.txt1->setFocus();
    QTest::keyClick(f.txt1, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Forms::IsLoaded<frmDataEntryReports>());
}

// Tab walks every choice once, frame by frame, down the left of the window and then the account
// list on its right, to Reports and Exit.
TEST_F(frmDataEntryReportsTest, TabWalksTheChoicesInOrderToTheButtons)
{
    frmDataEntryReports& f = Open(QStringLiteral("LedgerReport"));
    ASSERT_EQ(QApplication::focusWidget(), f.txt1);
    f.dbcCombo1->setFocus();
    QStringList walked;
    // The limit of 40 steps ends the loop if Tab never reaches Exit; the comparison below then
    // fails and shows the path walked.
    for (int i = 0; i < 40 && !walked.contains(QStringLiteral("cmdExit")); ++i) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        // An option stands for its frame; a date box for its picker.
        const QString name
            = qobject_cast<QRadioButton*>(w) ? w->parentWidget()->objectName() : w->objectName();
        // Neighbouring stops with the same name are folded into one, so two options of a frame
        // count once. A frame reached again later would still appear twice and fail the test.
        if (walked.isEmpty() || walked.back() != name)
            walked << name;
        QTest::keyClick(w, Qt::Key_Tab);
    }
    EXPECT_EQ(walked.join(u' '),
        QStringLiteral(
            "dbcCombo1 FrameSorting dtFrom dtTo FrameDetail FrameWeek FramePageWise FrameNewPage txt1 "
            "List1 FrameReportOn cmdReport cmdExit"));
}

// Without the account list (cash book, journal), Enter goes from the group to the dates and on
// to Reports.
TEST_F(frmDataEntryReportsTest, EnterPassesOverTheListTheKindDoesNotOffer)
{
    frmDataEntryReports& f = Open(QStringLiteral("CashEntry"));
    f.dbcCombo1->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The focus sits in the picker's inner editor and not in the picker itself, so the editor is
    // what has to be compared.
    EXPECT_EQ(QApplication::focusWidget(), f.dtFrom->Editor());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The first of these two Enters goes from the From date to the To date, the second from there
    // to Reports, passing over the frames between.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.cmdReport);
}

TEST_F(frmDataEntryReportsTest, NoTickedNameIsToldAndNothingPrints)
{
    frmDataEntryReports& f = Open(QStringLiteral("LedgerReport"));
    f.cmdReport->click();
    EXPECT_EQ(dialogs->Texts(), QStringList({ "No Parties Selected..." }));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
    EXPECT_EQ(Previews::One(), nullptr);
    // A refused report must not leave the temporary table claimed, or other workstations would be
    // told that it is in use.
    EXPECT_EQ(Flag(), QStringLiteral("NO"));
    EXPECT_EQ(LedgerLines(), 0);
}

TEST_F(frmDataEntryReportsTest, DateMessagesComeInOrderWithTheSeparatorLastSet)
{
    // The window sets none: the separator another window set last stands after the dates'
    // messages, none after the names' one.
    State().MessageSeparator = QStringLiteral("\r\n\n");
    frmDataEntryReports& f = Open(QStringLiteral("LedgerReport"));
    // The year runs from 01/04/2026 to 31/03/2027. From lies one day after its end and To one day
    // before its start, so each is out of range and To is also before From: three date messages,
    // followed by the one about the names.
    f.dtFrom->SetValue(QDate(2027, 4, 1));
    f.dtTo->SetValue(QDate(2026, 3, 31));
    f.cmdReport->click();
    EXPECT_EQ(dialogs->Texts(),
        QStringList({ "Date (From) Out Of Range...\r\n\nDate (To) Out Of Range...\r\n\n(To Date) cannot be "
                      "Lesser than (From Date)...\r\n\nNo Parties Selected..." }));
    EXPECT_EQ(Previews::One(), nullptr);
    EXPECT_EQ(Flag(), QStringLiteral("NO"));
}

TEST_F(frmDataEntryReportsTest, TickedAccountsPrintUnderTheGroupTitleAndTheNewPageChoices)
{
    frmDataEntryReports& f = Open(QStringLiteral("LedgerReport"));
    f.dbcCombo1->SetText(QStringLiteral("SUNDRY DEBTORS"));
    Tick(f, QStringLiteral("AMBICA MILLS"));
    Tick(f, QStringLiteral("D'SOUZA TEXTILES"));
    f.cmdReport->click();
    ASSERT_NE(Previews::One(), nullptr) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(Previews::One()->windowTitle().startsWith(QStringLiteral("Ledger Reports ( ")));
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/80.rpt")));
    const QString text = Previews::Text();
    // The company heads the page, the chosen group under it; the balance brought forward stands
    // under Balance, with its side.
    EXPECT_TRUE(
        text.contains(QStringLiteral("report header: SHAH TEXTILES\nreport header: SUNDRY DEBTORS\n"
                                     "report header: Ledger Reports | From 01/04/2026 to 31/03/2027")))
        << text.toStdString();
    // The opening balance of 5000000 prints as 500.00 Dr. AMBICA MILLS has no dated voucher of its
    // own, so the same balance stands again on the line saying there are no transactions.
    EXPECT_TRUE(text.contains(
        QStringLiteral("group header Account: AMBICA MILLS | Balance Brought Forward... | 500.00 Dr\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("detail: ...NO TRANSACTIONS... | 500.00 Dr")));
    // D'SOUZA TEXTILES opens at nil, so the credit of 1000.00 leaves 1000.00 Cr. The Particulars
    // column names the counterpart account, here CASH, and not the account itself.
    EXPECT_TRUE(
        text.contains(QStringLiteral("detail: 05/04/2026, Sunday | CASH | CIR 1 | 1000.00 | 1000.00 Cr")));
    EXPECT_FALSE(text.contains(QStringLiteral("SHAH FABRICS")));
    EXPECT_EQ(Flag(), QStringLiteral("NO"));
    Previews::CloseAll();

    // A page per account, then a page per date as well: the page per date wins.
    struct Case {
        QRadioButton* PageWise;
        QRadioButton* DateWise;
        const char* File;
    };
    // With neither choice made, file 80 was printed above. A page per account gives 81, and a page
    // per date gives 82 whatever the account choice is.
    const Case cases[] = { { f.optNewAccNewPageYes, f.optNewPageNo, "81.rpt" },
        { f.optNewAccNewPageYes, f.optNewPageYes, "82.rpt" },
        { f.optNewAccNewPageNo, f.optNewPageYes, "82.rpt" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        c.PageWise->setChecked(true);
        c.DateWise->setChecked(true);
        // The accounts ticked at the start still count: a printed ledger does not use up its
        // selection, so each round prints without ticking again.
        f.cmdReport->click();
        EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QString::fromLatin1(c.File)));
        EXPECT_NE(Previews::One(), nullptr);
        Previews::CloseAll();
    }
}

// "All Parties" chosen by keys prints every account's ledger, the lines of no account and of a
// code the master lacks first; "Date Wise New Page" chosen by keys prints it a page a date. Both
// read their lines straight from the ledger as they are laid out: the table is not built.
TEST_F(frmDataEntryReportsTest, AllPartiesAndAPageADatePrintStraightFromTheLedger)
{
    // One line has no account at all and the other has code 777, which is not in the account
    // master. Each moves 200.00 against AMBICA MILLS, the first as a debit and the second as a
    // credit.
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_TrnMan (Type, SrNo, Date, AccCode, RefAccCode, Damt, Camt) VALUES"
        " ('JOU', 5, '2026-04-07', NULL, 101, 2000000, 0), ('JOU', 5, '2026-04-07', 777, 101, 0, 2000000)"));
    frmDataEntryReports& f = Open(QStringLiteral("LedgerReport"));
    // Tab on to the Report On choice, after the account list.
    for (int i = 0; i < 20 && QApplication::focusWidget() != f.Option1; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.Option1);
    // An arrow key within a group of radio buttons moves the focus and checks the button it lands
    // on, so no click is needed.
    QTest::keyClick(f.Option1, Qt::Key_Down);
    ASSERT_TRUE(f.optAllParty->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    // An access key presses the button down and releases it a moment later by timer, so the click
    // has not happened yet when keyClick returns.
    WaitForAccessKeyClicks();
    ASSERT_NE(Previews::One(), nullptr) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/80.rpt")));
    const QString text = Previews::Text();
    // No account's line, then that of the code the master lacks, then every named account's.
    const qsizetype none = text.indexOf(
        QStringLiteral("group header Account: Balance Brought Forward... | 0.00 Dr\n"
                       "detail: 07/04/2026, Tuesday | AMBICA MILLS | JOU 5 | 200.00 | 200.00 Dr\n"));
    const qsizetype gone = text.indexOf(QStringLiteral("JOU 5 | 200.00 | 200.00 Cr"));
    const qsizetype named = text.indexOf(QStringLiteral("group header Account: AMBICA MILLS"));
    // indexOf gives -1 for a missing text, so the chain from none >= 0 upwards proves both that
    // all three are there and that they come in this order.
    EXPECT_TRUE(none >= 0 && none < gone && gone < named) << text.toStdString();
    for (const char* account : { "CASH", "D'SOUZA TEXTILES", "SHAH FABRICS" })
        EXPECT_TRUE(text.contains(QStringLiteral("group header Account: ") + QString::fromUtf8(account)))
            << account;
    EXPECT_EQ(LedgerLines(), 0);
    EXPECT_EQ(Flag(), QStringLiteral("NO"));
    Previews::CloseAll();

    // Shift+Tab back from Reports, past the account list, to the New Page choice.
    f.cmdReport->setFocus();
    for (int i = 0; i < 20 && QApplication::focusWidget() != f.optNewPageNo; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), f.optNewPageNo);
    QTest::keyClick(f.optNewPageNo, Qt::Key_Up);
    ASSERT_TRUE(f.optNewPageYes->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    WaitForAccessKeyClicks();
    ASSERT_NE(Previews::One(), nullptr) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/82.rpt")));
    // Each date of each account on a page of its own.
    const QString days = Previews::Text();
    // The seven pages are one for the line without account, one for code 777, one for AMBICA MILLS
    // without transactions, two for CASH on 5 and 6 April, and one each for D'SOUZA TEXTILES and
    // SHAH FABRICS. The second day of CASH is therefore page 5.
    EXPECT_TRUE(days.contains(QStringLiteral("=== Page 1 of 7 ===")));
    EXPECT_TRUE(days.contains(
        QStringLiteral("=== Page 5 of 7 ===\npage header: Date | Particulars | Vou. No. | Debit | Credit | "
                       "Balance\ngroup header Day: 06/04/2026, Monday | CASH\n")))
        << days.toStdString();
    EXPECT_EQ(LedgerLines(), 0);
    EXPECT_EQ(Flag(), QStringLiteral("NO"));
}

TEST_F(frmDataEntryReportsTest, DateWiseNewPageDecidesWhetherDaysPrint)
{
    frmDataEntryReports& f = Open(QStringLiteral("CashEntry"));
    // Giving the option the focus is enough to choose it, without a click. Without a page per date
    // the days frame is switched off and both its options are cleared, so PrintDays is false.
    f.optNewPageNo->setFocus();
    EXPECT_FALSE(f.FrameWeek->isEnabled());
    EXPECT_FALSE(f.optWeekYes->isChecked());
    EXPECT_FALSE(f.optWeekNo->isChecked());
    EXPECT_FALSE(f.BuildOptions().PrintDays);
    f.optNewPageYes->setFocus();
    EXPECT_TRUE(f.FrameWeek->isEnabled());
    // Coming back to a page per date presets Yes again; the cleared state does not stay behind.
    EXPECT_TRUE(f.optWeekYes->isChecked());
    EXPECT_TRUE(f.BuildOptions().PrintDays);
}

TEST_F(frmDataEntryReportsTest, CashBookPrintsTheCashAccountAlsoWithReadAccess)
{
    // Set before the window opens, so that opening and printing both run with read access alone.
    State().Company.AccessRight = CompanyRights::Level::Read;
    frmDataEntryReports& f = Open(QStringLiteral("CashEntry"));
    f.cmdReport->click();
    ASSERT_NE(Previews::One(), nullptr) << dialogs->Texts().join(u'|').toStdString();
    const QString text = Previews::Text();
    EXPECT_TRUE(text.contains(QStringLiteral(
        "report header: SHAH TEXTILES\nreport header: Cash Book | CASH IN HAND From 01/04/2026 "
        "to 31/03/2027")))
        << text.toStdString();
    // The cash account's lines, read straight from the ledger: the table is not built for them.
    EXPECT_TRUE(text.contains(QStringLiteral("group header Account: CASH | Balance Brought Forward")))
        << text.toStdString();
    EXPECT_EQ(LedgerLines(), 0);
    EXPECT_EQ(Flag(), QStringLiteral("NO"));
}

TEST_F(frmDataEntryReportsTest, ATableInUseElsewhereIsToldAndNothingIsBuilt)
{
    const Database other = CompanyFiles::OpenCompanyDatabase(State().DatabasePath);
    // Claims the table over a second connection, as another workstation would, so the window can
    // learn of it only from the database.
    other.Execute(QStringLiteral("UPDATE tbl_TempTablesInUse SET TempLedgerInUse = 'YES'"));
    frmDataEntryReports& f = Open(QStringLiteral("CashEntry"));
    // False means that the table is not free. The cash book is refused as well, although it reads
    // straight from the ledger and would not fill the table.
    EXPECT_FALSE(f.VerifyTempTableInUse());
    f.cmdReport->click();
    EXPECT_EQ(dialogs->Texts(), QStringList({ "Report In Use. Please Retry..." }));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
    EXPECT_EQ(Previews::One(), nullptr);
    EXPECT_EQ(LedgerLines(), 0);
    // The other workstation's claim stays.
    EXPECT_EQ(Flag(), QStringLiteral("YES"));
}

TEST_F(frmDataEntryReportsTest, JournalPrintsThePeriodsVouchersWithoutBuildingAndKeepsItsKind)
{
    frmDataEntryReports& f = Open(QStringLiteral("JournalReport"));
    // Another window changing the kind meanwhile does not change what this one prints.
    State().Params.ReportKind = QStringLiteral("LedgerReport");
    f.dtTo->SetValue(QDate(2026, 4, 30));
    f.cmdReport->click();
    ASSERT_NE(Previews::One(), nullptr) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/77.rpt")));
    // The condition covers the window's own dates, both ends included, with month and day padded
    // to two digits. Journal voucher 1 of 9 April falls within it, and its credit line on account
    // 105 is the SHAH FABRICS line checked below.
    EXPECT_EQ(f.Runner.Control.SelectionFormula,
        QStringLiteral("{qry_JournalReport.Date} in Date (2026,04,01) to Date (2026,04,30)"));
    EXPECT_TRUE(Previews::Text().contains(
        QStringLiteral("report header: Journal Reports | From 01/04/2026 to 30/04/2026")));
    EXPECT_TRUE(Previews::Text().contains(QStringLiteral("detail: SHAH FABRICS")));
    EXPECT_EQ(LedgerLines(), 0);
    EXPECT_EQ(Flag(), QStringLiteral("NO"));
    Previews::CloseAll();
    // The first run printed file 77 without touching this choice, so detail is what the window
    // starts with, and No switches to file 76.
    f.optDetailNo->setChecked(true);
    f.cmdReport->click();
    EXPECT_TRUE(f.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/76.rpt")));
}

} // namespace
