/*
 * Checks the lookup list dialog and the multiple-selection dialog against a real company database.
 * A lookup case adds rows, registers a return or skip callback, opens a kind with Lookup::Show,
 * then types in the filter box or presses keys and compares the grid with what reached the
 * callback. A selection case sets the report kind before it builds the dialog, since the names are
 * read during construction, then ticks names and reads the outcome from State().Selection. Both
 * share the company's State, while the callbacks and form factories are kept outside the test
 * object and so have to be cleared between cases.
 */
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/LookupKinds.h"
#include "common/frmHelp.h"
#include "common/frmMultipleSelection.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"

#include "InjectedFaults.h"
#include "MainWindowArea.h"
#include "TestFixtures.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// Fixture for the lookup cases. Callbacks registered by a case capture its local variables by
// reference, so one left registered would write to dead variables; that is why the registrations
// are cleared before and after each case.
class LookupTest : public CompanyTest {
protected:
    void SetUp() override
    {
        // The base comes first because the helpers below work through its Db() and State().
        // TearDown runs the other way round: the registrations go while the company is still
        // there, and the base is taken down last.
        CompanyTest::SetUp();
        Lookup::Reset();
        // Lookup::Show is given a kind and no dialog. Installing frmHelp as the presenter is what
        // lets Open fetch the shown list from Forms afterwards.
        frmHelp::InstallAsPresenter();
        Forms::ClearFactories();
    }
    void TearDown() override
    {
        Lookup::Reset();
        Forms::ClearFactories();
        CompanyTest::TearDown();
    }
    // Shows the list for a kind and returns the instance held by Forms, not a new one of its own.
    // The reference is good only while the dialog stays loaded: after a choice closes it and the
    // deferred deletes have run, it must not be used.
    frmHelp& Open(const QString& kind)
    {
        Lookup::Show(kind);
        frmHelp& h = Forms::Get<frmHelp>();
        // The window is made active because the cases send keys and ask hasFocus(), and a widget
        // in an inactive window does not report the focus.
        QApplication::setActiveWindow(&h);
        return h;
    }
    // Reads the names from row 1 on, row 0 being the headings. A list without matches still has
    // one blank row, so the result is then a single empty string and not an empty list; cases that
    // expect no match ask LookupListRecordset.RecordCount() instead.
    QStringList Column0(frmHelp& h)
    {
        QStringList names;
        for (int r = 1; r < h.MSHFlexGrid1->Rows(); ++r)
            names << h.MSHFlexGrid1->TextMatrix(r, 0);
        return names;
    }
    void Accounts()
    {
        // Two parties are placed under DEB and two under CASH, so that group lists and
        // whole-account lists give different answers. The names carry an ampersand, an apostrophe
        // (doubled for SQL) and a percent sign to exercise the filter. Account 101 opens with
        // 1250000 and gets a debit of 50000, which the balance check relies on.
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode) VALUES ('DEB', 'SUNDRY "
            "DEBTORS', 1003, '6500');"
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, Add1, OpBal) VALUES "
            "(101, 'SHAH TEXTILES', 'DEB', 'RING ROAD', 1250000), (102, 'PATEL & SONS', 'DEB', NULL, 0), "
            "(103, 'D''SOUZA 100% COTTON', 'CASH', NULL, 0), (104, 'AASHA MILLS', 'CASH', NULL, 0);"
            "INSERT INTO tbl_TrnMan (Type, AccCode, Damt, Camt) VALUES ('ZZZ', 101, 0, 0), ('SAL', 101, "
            "50000, 0);"));
    }
};

// Runs the opening and the filter statement of each registered kind on a company without added
// rows, so a misspelt table or column shows up here and not when a user opens that list. It also
// holds the column order which the finding of a chosen row depends on.
TEST_F(LookupTest, EveryKindsListAndFilterRunOnAFreshCompany)
{
    const auto& kinds = LookupKinds::All();
    EXPECT_GE(kinds.size(), 97u + 5u);
    QStringList seen;
    for (const LookupKindDef& k : kinds) {
        // Kinds are looked up by their name, so two definitions under one name would leave one of
        // them out of reach.
        EXPECT_FALSE(seen.contains(k.Kind)) << k.Kind.toStdString();
        seen << k.Kind;
        // Kinds that list companies read the company list, which has its own connection; the
        // others read the open company.
        const Database& db
            = k.Source_ == LookupKindDef::Source::CompanyList ? State().CompanyListConnection : Db();
        for (const QString& sql : { k.ListSql, k.FilterSql }) {
            try {
                Recordset rs = Recordset::OpenNamed(db, sql,
                    { { QStringLiteral(":filter"), QStringLiteral("%") }, { QStringLiteral(":party"), 0 } });
                const QStringList cols = rs.ColumnNames();
                // A kind found by name has to give Name first and Code second. The grid takes its
                // choice from the first column, so a statement with the two swapped would list
                // codes where names are expected.
                if (k.Find == LookupKindDef::Finding::ByName) {
                    EXPECT_EQ(cols.value(0), QStringLiteral("Name")) << k.Kind.toStdString();
                    EXPECT_EQ(cols.value(1), QStringLiteral("Code")) << k.Kind.toStdString();
                }
                if (k.Layout_ == LookupKindDef::Layout::Account) {
                    EXPECT_EQ(cols, (QStringList { "Name", "Code", "Add", "CuBal" })) << k.Kind.toStdString();
                }
                if (k.Find == LookupKindDef::Finding::Company) {
                    EXPECT_EQ(cols.value(1), QStringLiteral("FolderName"));
                }
                // Requires a column for each configured width, up to four: a kind with two widths
                // needs at least two columns, one with six widths needs at least four.
                EXPECT_GE(cols.size(), int(std::min<size_t>(k.WidthsTwips.size(), 4)))
                    << k.Kind.toStdString();
            } catch (const DbError& e) {
                // The error is caught inside the loop and reported with the kind's name, so one
                // broken statement does not hide the result of the kinds after it.
                ADD_FAILURE() << k.Kind.toStdString() << ": " << e.Message().toStdString();
            }
        }
    }
    for (const char* listless :
        { "LoomsFirmMaster", "ItemDeptWiseOpBalReportOnLine", "NarrationChallanEntryDescription",
            "NarrationChallanEntryTransporter", "FnshFromJobworkGridFnshItem" })
        EXPECT_NE(LookupKinds::Find(QString::fromLatin1(listless)), nullptr) << listless;
    // A kind nobody lists opens an empty dialog without failing.
    frmHelp& h = Open(QStringLiteral("NoSuchKind"));
    EXPECT_EQ(h.windowTitle(), QStringLiteral("Select For......."));
    EXPECT_EQ(h.LookupListRecordset.RecordCount(), 0);
}

TEST_F(LookupTest, AccountListsFilterByContainsAndAsTyped)
{
    Accounts();
    frmHelp& h = Open(QStringLiteral("CashEntry"));
    EXPECT_EQ(h.windowTitle(), QStringLiteral("Select Account Name....."));
    // The opening list shows codes above 0 only, by name, with the balance formatted.
    EXPECT_EQ(Column0(h).first(), QStringLiteral("AASHA MILLS"));
    EXPECT_FALSE(Column0(h).contains(QStringLiteral("JOURNAL ENTRY")));
    // The index in Column0 is one less than the grid row because of the heading row. A name that
    // is not listed gives -1, hence row 0, and the comparisons below then fail against the
    // headings.
    const int shah = int(Column0(h).indexOf(QStringLiteral("SHAH TEXTILES"))) + 1;
    // Opening balance 1250000 plus debit 50000 makes 1300000, shown as 130.00: the stored amounts
    // count ten-thousandths.
    EXPECT_EQ(h.MSHFlexGrid1->TextMatrix(shah, 3), QStringLiteral("130.00"));
    EXPECT_EQ(h.MSHFlexGrid1->TextMatrix(shah, 2), QStringLiteral("RING ROAD"));

    QTest::keyClicks(h.txt1, QStringLiteral("TEX"));
    const QStringList listed = Column0(h);
    EXPECT_TRUE(listed.contains(QStringLiteral("SHAH TEXTILES")));
    EXPECT_FALSE(listed.contains(QStringLiteral("PATEL & SONS")));
    EXPECT_EQ(listed.filter(QStringLiteral("SH")), listed);
    h.txt1->setText(QStringLiteral("100%")); // matched as typed, not as a wildcard
    EXPECT_EQ(Column0(h), QStringList { QStringLiteral("D'SOUZA 100% COTTON") });
    h.txt1->setText(QStringLiteral("'anything")); // a leading apostrophe leaves the list alone
    EXPECT_EQ(Column0(h), QStringList { QStringLiteral("D'SOUZA 100% COTTON") });
    h.txt1->setText(QStringLiteral("nothing like it"));
    // No match leaves two rows, the headings and one blank row. The heading texts stay in place,
    // and the blank row is what Enter meets on an empty list.
    EXPECT_EQ(h.MSHFlexGrid1->Rows(), 2);
    EXPECT_EQ(h.MSHFlexGrid1->TextMatrix(0, 3), QStringLiteral("CuBal"));
    EXPECT_EQ(h.MSHFlexGrid1->TextMatrix(1, 0), QString());
}

// A list opened with what the caller's cell held typed (a lot number begun) stands filtered on it,
// the text in its box as if typed there, the keys after it; the next list opened without a filter
// shows every row.
TEST_F(LookupTest, AListOpenedOnATypedTextStandsFilteredOnIt)
{
    Accounts();
    Lookup::Show(QStringLiteral("CashEntry"), QStringLiteral("SH"));
    frmHelp& h = Forms::Get<frmHelp>();
    EXPECT_EQ(h.txt1->text(), QStringLiteral("SH"));
    // Position 2 is just behind "SH", so a next key "A" would make "SHA" and not replace or
    // precede the text.
    EXPECT_EQ(h.txt1->cursorPosition(), 2);
    const QStringList listed = Column0(h);
    EXPECT_TRUE(listed.contains(QStringLiteral("SHAH TEXTILES")));
    EXPECT_FALSE(listed.contains(QStringLiteral("PATEL & SONS")));
    // Filtering the names once more by "SH" must change nothing, which means that each listed name
    // holds the text. AASHA MILLS qualifies as well, since the match is not tied to the start of
    // the name.
    EXPECT_EQ(listed.filter(QStringLiteral("SH")), listed);
    frmHelp& all = Open(QStringLiteral("CashEntry"));
    EXPECT_EQ(all.txt1->text(), QString());
    EXPECT_GT(Column0(all).size(), 1);
}

TEST_F(LookupTest, AMainGroupsListAndTheLotPartiesTypedOverEveryAccount)
{
    Accounts();
    frmHelp& sale = Open(QStringLiteral("SaleEntryPartyName"));
    // The opening list holds just the two parties under DEB, the group with main group code 6500.
    // The two accounts under CASH are left out.
    EXPECT_EQ(Column0(sale), (QStringList { "PATEL & SONS", "SHAH TEXTILES" }));
    sale.txt1->setText(QStringLiteral("TEX")); // prefix: no name begins so
    EXPECT_EQ(sale.LookupListRecordset.RecordCount(), 0);
    sale.txt1->setText(QStringLiteral("SH"));
    EXPECT_EQ(Column0(sale), QStringList { QStringLiteral("SHAH TEXTILES") });
    // The lot and job-work parties open on their group; typed into, they list every account
    // holding the text (a processor kept under another group is still reached), the group's
    // own first: typing "OM" never puts an income account on the first row over a processor.
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_GroupMaster (Code, Name, Category, MainGroupCode) VALUES ('JOB', 'JOB WORKERS', "
        "1003, '6000');"
        "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (105, 'OM PROCESSORS', 'JOB'), "
        "(106, 'COMMISSION INCOME', 'CASH'), (107, 'SOMNATH DYERS', 'DEB');"));
    struct Case {
        const char* Kind;
        QStringList Opening, Om;
    };
    // "OM" is found in OM PROCESSORS, COMMISSION INCOME and SOMNATH DYERS. The group's own account
    // leads and the rest follow by name: for the receiving party SOMNATH DYERS is in the DEB group
    // and comes first, then COMMISSION INCOME before OM PROCESSORS, although only the last begins
    // with the text.
    const Case cases[] = {
        { "LotIssueEntryPartyName", { "OM PROCESSORS" },
            { "OM PROCESSORS", "COMMISSION INCOME", "SOMNATH DYERS" } },
        { "FnshFromJobworkJobworkName", { "OM PROCESSORS" },
            { "OM PROCESSORS", "COMMISSION INCOME", "SOMNATH DYERS" } },
        { "LotReceiveEntryPartyName", { "PATEL & SONS", "SHAH TEXTILES", "SOMNATH DYERS" },
            { "SOMNATH DYERS", "COMMISSION INCOME", "OM PROCESSORS" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        frmHelp& h = Open(QString::fromLatin1(c.Kind));
        EXPECT_EQ(Column0(h), c.Opening);
        // The one account holding "MILL" is kept under CASH, outside the group of each of these
        // kinds, so finding it shows that typing widens the search beyond the opening list.
        h.txt1->setText(QStringLiteral("MILL"));
        EXPECT_EQ(Column0(h), QStringList { QStringLiteral("AASHA MILLS") });
        h.txt1->setText(QStringLiteral("OM"));
        EXPECT_EQ(Column0(h), c.Om);
    }
}

// A bill's or a voucher's book list opens on the books, every other account after them (a party
// before them in the alphabet never stands first), and typed into it keeps the books first.
TEST_F(LookupTest, TheBillsBookListsOpenOnTheirBooks)
{
    Accounts();
    // Gives the sales group a second book, the bank list an account under 2500, and DEB a party
    // whose name holds SALES and sorts before the sales books. That party would stand first if the
    // order were by name alone.
    Db().Execute(QStringLiteral(
        "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (7, 'JOB WORK SALES', 'SALE'), "
        "(8, 'ARJUN SALES AGENCY', 'DEB'), (9, 'UNION BANK', '2500')"));
    struct Case {
        const char* Kind;
        QStringList Opening, Sales;
    };
    // Typing SALES puts the two sales books before ARJUN SALES AGENCY in the sale list only. The
    // purchase, cash and bank books do not hold the text, so in those lists no book matches and
    // the three names come in plain alphabetical order.
    const Case cases[] = {
        { "SaleEntryBookName", { "JOB WORK SALES", "SALES A/C", "AASHA MILLS" },
            { "JOB WORK SALES", "SALES A/C", "ARJUN SALES AGENCY" } },
        { "PurchaseEntryBookName", { "PURCHASE A/C", "AASHA MILLS", "ARJUN SALES AGENCY" },
            { "ARJUN SALES AGENCY", "JOB WORK SALES", "SALES A/C" } },
        // The cash group holds two parties of this company besides the cash account.
        { "CashEntryCashBookName", { "AASHA MILLS", "CASH", "D'SOUZA 100% COTTON", "ARJUN SALES AGENCY" },
            { "ARJUN SALES AGENCY", "JOB WORK SALES", "SALES A/C" } },
        { "CashEntryBankName", { "UNION BANK", "AASHA MILLS", "ARJUN SALES AGENCY" },
            { "ARJUN SALES AGENCY", "JOB WORK SALES", "SALES A/C" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        frmHelp& h = Open(QString::fromLatin1(c.Kind));
        EXPECT_EQ(h.windowTitle(), QStringLiteral("Select Account Name....."));
        // Just the leading rows are compared, because the remaining accounts of the company follow
        // them. After typing, the whole list is compared.
        EXPECT_EQ(Column0(h).mid(0, c.Opening.size()), c.Opening);
        h.txt1->setText(QStringLiteral("SALES"));
        EXPECT_EQ(Column0(h), c.Sales);
    }
}

// The kinds no written list gives a match to: every name holding the text, those that begin
// with it first.
TEST_F(LookupTest, KindsWithoutAWrittenMatchListNamesBeginningWithTheTextFirst)
{
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_DeptMaster (Code, Name) VALUES (1, 'ALPHA DYEING'), (2, 'DYEING'), (3, 'PACKING');"
        "INSERT INTO tbl_FirmMaster (Code, Name, FirmCode) VALUES (1, 'OM SAI PRINTS', 'OS'), "
        "(2, 'SHREE OM TEXTILES', 'SO');"
        "INSERT INTO tbl_NarrationMaster (Code, Name) VALUES (1, 'BY ROAD'), (2, 'ROADWAYS');"));
    struct Case {
        const char* Kind;
        const char* Typed;
        QStringList Names;
    };
    // Alphabetical order would put ALPHA DYEING before DYEING and BY ROAD before ROADWAYS, so
    // these two cases prove that names beginning with the text are ranked first. PACKING holds no
    // "DY" and must drop out.
    const Case cases[] = {
        { "DeptMaster", "DY", { "DYEING", "ALPHA DYEING" } },
        { "LoomsFirmMaster", "OM", { "OM SAI PRINTS", "SHREE OM TEXTILES" } },
        { "NarrationChallanEntryTransporter", "ROAD", { "ROADWAYS", "BY ROAD" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        frmHelp& h = Open(QString::fromLatin1(c.Kind));
        QTest::keyClicks(h.txt1, QString::fromLatin1(c.Typed));
        EXPECT_EQ(Column0(h), c.Names);
    }
}

// Enter on an empty list keeps the dialog open with the keys back in the filter box; the group
// list matches the start of the name, as its written list says.
TEST_F(LookupTest, EnterOnAnEmptyListKeepsTheDialog)
{
    Accounts();
    Lookup::Choice got;
    Lookup::RegisterReturn(QStringLiteral("AccountMasterGroup"), [&](const Lookup::Choice& c) { got = c; });
    frmHelp& h = Open(QStringLiteral("AccountMasterGroup"));
    // DEB is the code of SUNDRY DEBTORS and also stands inside its name, but the name does not
    // begin with it, so nothing is listed. "SUN" further down does begin the name.
    QTest::keyClicks(h.txt1, QStringLiteral("DEB"));
    EXPECT_EQ(h.LookupListRecordset.RecordCount(), 0);
    // Down moves the keys from the filter box to the grid, and Return there takes the current row.
    // Here that is the blank row of an empty list, which must not reach the callback.
    QTest::keyClick(h.txt1, Qt::Key_Down);
    QTest::keyClick(h.MSHFlexGrid1, Qt::Key_Return);
    QApplication::processEvents();
    // A dialog that closes is removed by a deferred delete, which processEvents() alone does not
    // carry out here. Sending those events gives a wrongly closed dialog the chance to vanish, so
    // that the check below means something. It is an ASSERT because h would otherwise refer to a
    // deleted dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(Forms::IsLoaded<frmHelp>());
    EXPECT_TRUE(h.txt1->hasFocus());
    h.txt1->clear();
    QTest::keyClicks(h.txt1, QStringLiteral("SUN"));
    QTest::keyClick(h.txt1, Qt::Key_Down);
    QTest::keyClick(h.MSHFlexGrid1, Qt::Key_Return);
    EXPECT_EQ(got.Name, QStringLiteral("SUNDRY DEBTORS"));
}

// A lookup asked for while another workstation holds the company: told once, and no empty list
// that would stay empty; asked again once the company is free, it lists. A filter that cannot be
// read keeps the rows listed.
TEST_F(LookupTest, ALookupUnderALockIsRefusedAndListsOnceFree)
{
    Accounts();
    {
        // The company is held only until the end of this block; the destructor releases it, and
        // the second attempt below then succeeds.
        HeldDatabase elsewhere(State().DatabasePath);
        const CountedWaits waits(Db());
        // Called directly and not through Open: Forms::Get creates a form that is not loaded yet,
        // so Open would itself bring up the dialog whose absence is checked below.
        Lookup::Show(QStringLiteral("JournalEntryMainName"));
        EXPECT_EQ(
            dialogs->Texts(), QStringList { QStringLiteral("Company Database Is Busy. Please Retry...") });
        // One wait means that the refusal came from a single try. A second statement run against
        // the held company would make the user wait twice.
        EXPECT_EQ(waits.Count(), 1);
    }
    EXPECT_FALSE(Forms::IsLoaded<frmHelp>());
    // A refused lookup must not leave its kind behind, or State would name a list that was never
    // shown.
    EXPECT_EQ(State().Params.LookupKind, QString());
    frmHelp& h = Open(QStringLiteral("JournalEntryMainName"));
    const QStringList listed = Column0(h);
    EXPECT_TRUE(listed.contains(QStringLiteral("SHAH TEXTILES")));
    {
        HeldDatabase elsewhere(State().DatabasePath);
        const CountedWaits waits(Db());
        // A single letter, so that the count below stands for one run of the filter. The failed
        // read leaves the earlier rows in the grid instead of clearing them.
        QTest::keyClicks(h.txt1, QStringLiteral("S"));
        EXPECT_EQ(waits.Count(), 1);
    }
    EXPECT_EQ(Column0(h), listed);
}

TEST_F(LookupTest, TheChoiceReachesTheCallerAndTheDialogCloses)
{
    Accounts();
    Lookup::Choice got;
    QString kindSeen;
    // The kind is copied inside the callback to show that it is still set at that moment; a caller
    // that serves several kinds can tell from it which list has answered.
    Lookup::RegisterReturn(QStringLiteral("JournalEntryMainName"), [&](const Lookup::Choice& c) {
        got = c;
        kindSeen = State().Params.LookupKind;
    });
    frmHelp& h = Open(QStringLiteral("JournalEntryMainName"));
    QTest::keyClicks(h.txt1, QStringLiteral("SHAH"));
    QTest::keyClick(h.txt1, Qt::Key_Down);
    ASSERT_TRUE(h.MSHFlexGrid1->hasFocus());
    QTest::keyClick(h.MSHFlexGrid1, Qt::Key_Return);
    EXPECT_EQ(got.Code, QStringLiteral("101"));
    EXPECT_EQ(got.Name, QStringLiteral("SHAH TEXTILES"));
    // The choice carries the other columns of the row too, under the names the statement gives
    // them, so the caller need not read the account again.
    EXPECT_EQ(got.Columns.value(QStringLiteral("Add")).ToText(), QStringLiteral("RING ROAD"));
    EXPECT_EQ(kindSeen, QStringLiteral("JournalEntryMainName"));
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Forms::IsLoaded<frmHelp>());
}

TEST_F(LookupTest, OnlyTheFirstColumnTakesARowAndAMissingNameIsTold)
{
    Accounts();
    int calls = 0;
    Lookup::RegisterReturn(QStringLiteral("CashEntry"), [&](const Lookup::Choice&) { ++calls; });
    frmHelp& h = Open(QStringLiteral("CashEntry"));
    // Column 2 is the address. A row is taken by the text of its first column, so a current cell
    // elsewhere yields no choice and no message.
    h.MSHFlexGrid1->SetCurrentCell(1, 2);
    h.GetNameFromGrid();
    EXPECT_EQ(calls, 0);
    h.MSHFlexGrid1->SetCurrentCell(1, 0);
    // Overwriting the cell stands for an account renamed or removed after the list was filled. The
    // name is no longer found, so the user is told and the callback is not run.
    h.MSHFlexGrid1->SetTextMatrix(1, 0, QStringLiteral("GONE MEANWHILE"));
    h.GetNameFromGrid();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Record not found...") });
    EXPECT_EQ(dialogs->LastMessage().Title, QString());
}

// The kinds whose choices come back to a window: those registered with it or one of its children
// as owner, under the names they were registered by; a window gone takes its kinds along.
TEST_F(LookupTest, AWindowsKindsAreThoseRegisteredWithIt)
{
    auto* window = new QWidget;
    auto* box = new QLineEdit(window);
    QWidget other;
    // The four registrations cover an owner that is the window itself, one that is its child, one
    // that is an unrelated window, and none at all. The first two alone count as returning to the
    // window.
    Lookup::RegisterReturn(
        QStringLiteral("SaleEntryItem"), [](const Lookup::Choice&) {}, window);
    Lookup::RegisterReturn(
        QStringLiteral("NarrationSaleEntryChNo"), [](const Lookup::Choice&) {}, box);
    Lookup::RegisterReturn(
        QStringLiteral("JournalEntryMainName"), [](const Lookup::Choice&) {}, &other);
    Lookup::RegisterReturn(QStringLiteral("CashEntry"), [](const Lookup::Choice&) {});
    QStringList kinds = Lookup::KindsReturningTo(window);
    // Sorted before comparing, so the case does not depend on the order in which the registrations
    // are kept.
    kinds.sort();
    EXPECT_EQ(
        kinds, (QStringList { QStringLiteral("NarrationSaleEntryChNo"), QStringLiteral("SaleEntryItem") }));
    // Deleting the window deletes its child box too, so both of its owners go at once. The
    // registration owned by the other window has to survive that.
    delete window;
    EXPECT_EQ(Lookup::KindsReturningTo(&other), QStringList { QStringLiteral("JournalEntryMainName") });
}

TEST_F(LookupTest, EnterOnAnEmptyFilterRunsTheSkipStep)
{
    int skipped = 0;
    // A skip step is registered apart from a return callback and works without one, as no return
    // is registered for this kind here.
    Lookup::RegisterSkip(QStringLiteral("AccountMasterRefBy"), [&] { ++skipped; });
    frmHelp& h = Open(QStringLiteral("AccountMasterRefBy"));
    QTest::keyClicks(h.txt1, QStringLiteral("LOC"));
    QTest::keyClick(h.txt1, Qt::Key_Return); // text in the box: nothing
    EXPECT_EQ(skipped, 0);
    h.txt1->clear();
    QTest::keyClick(h.txt1, Qt::Key_Return);
    EXPECT_EQ(skipped, 1);
}

TEST_F(LookupTest, NewIsGatedByAccessAndKind)
{
    // Two things decide together whether New is enabled. CashEntry allows it even at Read,
    // AccountMasterGroup refuses Read but allows Administrator, and kinds such as CompanyMaster
    // stay disabled even for an Administrator.
    struct Case {
        const char* kind;
        CompanyRights::Level access;
        bool enabled;
    } cases[] = {
        { "CashEntry", CompanyRights::Level::Read, true },
        { "CashEntry", CompanyRights::Level::Write, true },
        { "AccountMasterGroup", CompanyRights::Level::Read, false },
        { "AccountMasterGroup", CompanyRights::Level::Administrator, true },
        { "CompanyMaster", CompanyRights::Level::Administrator, false },
        { "PrgCardMasterSearch", CompanyRights::Level::Write, false },
        { "FnshFromJobworkJobworkLotNo", CompanyRights::Level::Administrator, false },
        { "SaleEntryItem", CompanyRights::Level::Read, false },
    };
    for (const Case& c : cases) {
        // Set before Open, so that the list comes up under the right being tested.
        State().Company.AccessRight = c.access;
        frmHelp& h = Open(QString::fromLatin1(c.kind));
        EXPECT_EQ(h.cmdNew->isEnabled(), c.enabled)
            << c.kind << " at " << CompanyRights::Name(c.access).toStdString();
    }
}

// A master with rows: New in the lookup opens it and presses its New.
class frmGroupMasterStandIn : public QWidget {
public:
    QPushButton* newButton = new QPushButton(QStringLiteral("&New"), this);
    int pressed = 0;
    frmGroupMasterStandIn()
    {
        // The lookup has no knowledge of this class, so the button must be recognisable by its
        // object name and its ControlIndex property. If either changes here, the press no longer
        // arrives and the counter stays at 0.
        newButton->setObjectName(QStringLiteral("cmd"));
        newButton->setProperty("ControlIndex", 0);
        connect(newButton, &QPushButton::clicked, this, [this] { ++pressed; });
    }
};

TEST_F(LookupTest, NewOpensTheOwningMasterAndStartsANewEntry)
{
    // The factory ties the form's name to the instance held by Forms, so that the checks below
    // look at the same object which New has opened and pressed.
    Forms::RegisterFactory(
        QStringLiteral("frmGroupMaster"), [] { return &Forms::Get<frmGroupMasterStandIn>(); });
    frmHelp& h = Open(QStringLiteral("AccountMasterGroup"));
    QTest::mouseClick(h.cmdNew, Qt::LeftButton);
    ASSERT_TRUE(Forms::IsLoaded<frmGroupMasterStandIn>());
    EXPECT_EQ(Forms::Get<frmGroupMasterStandIn>().pressed, 1); // the template ships groups
    // The kind outlasts the press of New, so it is still known which list the master was opened
    // from.
    EXPECT_EQ(State().Params.LookupKind, QStringLiteral("AccountMasterGroup"));
    // A kind without a master: New does nothing and the dialog stays.
    frmHelp& g = Open(QStringLiteral("GroupMaster"));
    QTest::mouseClick(g.cmdNew, Qt::LeftButton);
    EXPECT_TRUE(g.isVisible());
}

TEST_F(LookupTest, CompanyKindsListTheCompanyListAndFindByFolder)
{
    Lookup::Choice got;
    Lookup::RegisterReturn(QStringLiteral("CompanyMaster"), [&](const Lookup::Choice& c) { got = c; });
    MakeAndOpenCompany(QStringLiteral("OLDYEAR"), QStringLiteral("ALPHA"), QDate(2025, 4, 1));
    frmHelp& h = Open(QStringLiteral("CompanyMaster"));
    // TEST COMPANY begins in April 2026 and ALPHA in April 2025, so ALPHA stands in row 2, the row
    // chosen below.
    EXPECT_EQ(Column0(h), (QStringList { "TEST COMPANY", "ALPHA" })); // newest year first
    EXPECT_EQ(h.MSHFlexGrid1->TextMatrix(2, 2), QStringLiteral("01/04/2025"));
    h.MSHFlexGrid1->SetCurrentCell(2, 0);
    h.GetNameFromGrid();
    // For companies the code handed back is the folder name, which also tells apart two years kept
    // under the same company name.
    EXPECT_EQ(got.Code, QStringLiteral("OLDYEAR"));
    EXPECT_EQ(h.Tag, QStringLiteral("OLDYEAR"));
}

TEST_F(LookupTest, LotListsShowPendingRoundsOfTheCallersParty)
{
    // A round is matched with its dispatches by lot number and LotPaltiNo. L10 has 50 less 20, so
    // 30 remain; L11 has 20 less 20, so nothing remains.
    Db().ExecScript(QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name) VALUES (1, 'GREY');"
                                   "INSERT INTO tbl_DygIIFmt1LotRegInMan (SrNo, ChallanNo, PartyCode) VALUES "
                                   "(1, 'C1', 101), (2, 'C2', 102);"
                                   "INSERT INTO tbl_DygIIFmt1LotRegInTrn (SrNo, RowNo, ItemCode, LotNo, "
                                   "Mtrs, Rate, LotPaltiNo, DesignNo) VALUES "
                                   "(1, 1, 1, 'L10', 50, 12.5, 1, 'D7'), (1, 2, 1, 'L11', 20, 0, 1, NULL), "
                                   "(2, 1, 1, 'L20', 30, 0, 1, NULL);"
                                   "INSERT INTO tbl_DygIIFmt1InvoiceTrn (SrNo, LotNo, LotPaltiNo, GreyMtrs) "
                                   "VALUES (1, 'L10', 1, 20), (2, 'L11', 1, 20);"));
    // The caller's party box gives the party.
    struct frmDygIIFmt1InvoiceEntryStandIn : QWidget {
        QLineEdit* txtPartyCode = new QLineEdit(this);
        frmDygIIFmt1InvoiceEntryStandIn() { txtPartyCode->setObjectName(QStringLiteral("txtPartyCode")); }
    };
    // The list reaches the calling form by its name and reads the party from the box named
    // txtPartyCode. The text has to be there before Open, because the party is a parameter of the
    // statement that fills the list.
    Forms::RegisterFactory(QStringLiteral("frmDygIIFmt1InvoiceEntry"),
        [] { return &Forms::Get<frmDygIIFmt1InvoiceEntryStandIn>(); });
    Forms::Get<frmDygIIFmt1InvoiceEntryStandIn>().txtPartyCode->setText(QStringLiteral("101"));
    frmHelp& h = Open(QStringLiteral("DygIIFmt1InvoiceEntryLotNo"));
    // L10 partly dispatched (30 left), L11 fully dispatched (gone), L20 another party's.
    ASSERT_EQ(Column0(h), QStringList { QStringLiteral("L10") });
    // Columns are found by their name in the recordset, whose order the grid follows, so the case
    // keeps working if a column is added between them.
    const QStringList cols = h.LookupListRecordset.ColumnNames();
    EXPECT_EQ(
        h.MSHFlexGrid1->TextMatrix(1, int(cols.indexOf(QStringLiteral("BalPics")))), QStringLiteral("30"));
    EXPECT_EQ(
        h.MSHFlexGrid1->TextMatrix(1, int(cols.indexOf(QStringLiteral("Rate")))), QStringLiteral("12.50"));
    EXPECT_EQ(
        h.MSHFlexGrid1->TextMatrix(1, int(cols.indexOf(QStringLiteral("DesignNo")))), QStringLiteral("D7"));
    // Every party's untouched rounds for the lot issue.
    frmHelp& all = Open(QStringLiteral("LotIssueJbwkLotNo"));
    // No party narrows this list, so L20 appears. L10 stays although 20 of its 50 are dispatched,
    // while L11, fully dispatched, is left out here too.
    EXPECT_EQ(Column0(all), (QStringList { "L10", "L20" }));
}

// A lot list hands a round's figures on as stored and shows them whole and uncut: 1234.5678
// pieces at 0.875 are listed "1234.5678" and chosen as 1234.5678 and 0.875, where the list showed
// and handed "1234.57" and "0.88".
TEST_F(LookupTest, ALotListHandsAndShowsItsFiguresWhole)
{
    Db().ExecScript(QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name) VALUES (1, 'GREY');"
                                   "INSERT INTO tbl_DygIIFmt1LotRegInMan (SrNo, ChallanNo, PartyCode) VALUES "
                                   "(1, 'C1', 101);"
                                   "INSERT INTO tbl_DygIIFmt1LotRegInTrn (SrNo, RowNo, ItemCode, LotNo, "
                                   "Mtrs, Rate, LotPaltiNo) VALUES (1, 1, 1, 'L10', 1234.5678, 0.875, 1);"));
    struct frmDygIIFmt1InvoiceEntryStandIn : QWidget {
        QLineEdit* txtPartyCode = new QLineEdit(this);
        frmDygIIFmt1InvoiceEntryStandIn() { txtPartyCode->setObjectName(QStringLiteral("txtPartyCode")); }
    };
    Forms::RegisterFactory(QStringLiteral("frmDygIIFmt1InvoiceEntry"),
        [] { return &Forms::Get<frmDygIIFmt1InvoiceEntryStandIn>(); });
    Forms::Get<frmDygIIFmt1InvoiceEntryStandIn>().txtPartyCode->setText(QStringLiteral("101"));
    Lookup::Choice got;
    Lookup::RegisterReturn(QStringLiteral("DygIIFmt1InvoiceEntryLotNo"), [&](const Lookup::Choice& c) { got = c; });
    frmHelp& h = Open(QStringLiteral("DygIIFmt1InvoiceEntryLotNo"));
    ASSERT_EQ(Column0(h), QStringList { QStringLiteral("L10") });
    const int pics = int(h.LookupListRecordset.ColumnNames().indexOf(QStringLiteral("InPics")));
    EXPECT_EQ(h.MSHFlexGrid1->TextMatrix(1, pics), QStringLiteral("1234.5678"));
    // The column must be at least as wide as its longest text needs, or the digits at the end
    // would be cut off on screen although the cell holds them.
    EXPECT_GE(h.MSHFlexGrid1->ColWidth(pics), h.MSHFlexGrid1->ColWidthNeeded(pics));
    h.MSHFlexGrid1->SetCurrentCell(1, 0);
    h.GetNameFromGrid();
    // The 2 asked for does not round a longer figure: 1234.5678 keeps its four decimals and 0.875
    // its three.
    EXPECT_EQ(got.Figure(QStringLiteral("InPics"), 2), QStringLiteral("1234.5678"));
    EXPECT_EQ(got.Figure(QStringLiteral("Rate"), 2), QStringLiteral("0.875"));
    EXPECT_EQ(got.Text(QStringLiteral("Rate")), QStringLiteral("0.875"));
}

// The program-card search hands back the program number itself (one column, no code).
TEST_F(LookupTest, ProgramCardSearchReturnsTheProgramNumber)
{
    Db().ExecScript(QStringLiteral("INSERT INTO tbl_ProgramCardMaster (SrNo, DesignNo) VALUES "
                                   "(1, 'P-100'), (2, 'P-200'), (3, 'X-9');"));
    Lookup::Choice got;
    Lookup::RegisterReturn(QStringLiteral("PrgCardMasterSearch"), [&](const Lookup::Choice& c) { got = c; });
    frmHelp& h = Open(QStringLiteral("PrgCardMasterSearch"));
    EXPECT_EQ(h.windowTitle(), QStringLiteral("Select Program No....."));
    QTest::keyClicks(h.txt1, QStringLiteral("P-"));
    EXPECT_EQ(Column0(h), (QStringList { "P-100", "P-200" }));
    // The first Down moves from the filter box to the grid on P-100, the second goes on to P-200,
    // and Return takes that row. X-9 was filtered out by "P-".
    QTest::keyClick(h.txt1, Qt::Key_Down);
    QTest::keyClick(h.MSHFlexGrid1, Qt::Key_Down);
    QTest::keyClick(h.MSHFlexGrid1, Qt::Key_Return);
    EXPECT_EQ(got.Code, QStringLiteral("P-200"));
    EXPECT_EQ(got.Name, QStringLiteral("P-200"));
    EXPECT_EQ(h.Tag, QStringLiteral("P-200"));
}

// In the main window the lists open at the top-left corner of the client area, the lot lists
// at the dialog's design place.
TEST_F(LookupTest, LotListsOpenAtTheirDesignPlace)
{
    MainWindowArea main(QSize(1200, 800), MainWindowArea::Shortcuts::None);
    for (const char* kind : { "LotIssueJbwkLotNo", "DygIIFmt1InvoiceEntryLotNo", "LotReceiveEntryLotNo",
             "JournalEntryMainName", "PrgCardMasterSearch" }) {
        frmHelp& h = Open(QString::fromLatin1(kind));
        // The expected place follows from the kind's name: the three that contain "LotNo" belong
        // at the design position, the other two at the corner.
        const bool lot = QByteArray(kind).contains("LotNo");
        EXPECT_EQ(FrameOf(&h)->pos(), lot ? frmHelp::DesignPosition() : QPoint(0, 0)) << kind;
        // If the design position were the corner itself, the check above could not tell the two
        // placements apart.
        EXPECT_NE(frmHelp::DesignPosition(), QPoint(0, 0));
    }
    // The list lives inside the local main window area, so it is unloaded before that area is
    // destroyed at the end of the case.
    Forms::Unload<frmHelp>();
}

// Fixture for the multiple-selection dialog. It adds four parties with known names to the accounts
// a new company already has, two of them beginning with AB for the filter case.
class SelectionTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_AccountMaster (Code, Name) VALUES (101, 'ABBAS'), (102, 'ABDUL'), "
            "(103, 'BHARAT'), (104, 'CHIRAG');"));
    }
    // Selects the item with the given name and leaves the others as they are. Only names currently
    // listed can be found: one that is filtered out, or misspelt, is passed over silently and
    // shows up later as a wrong result.
    void Tick(frmMultipleSelection& d, const QString& name)
    {
        for (int i = 0; i < d.List1->count(); ++i)
            if (d.List1->item(i)->text() == name)
                d.List1->item(i)->setSelected(true);
    }
};

TEST_F(SelectionTest, ReturnsTheTickedNamesAndTheMode)
{
    // The report kind decides which names are listed and under which title. It must be set before
    // the dialog is constructed, because the constructor fills the list.
    State().Params.ReportKind = QStringLiteral("SaleBookReport");
    frmMultipleSelection d;
    EXPECT_EQ(d.lblTitle->text(), QStringLiteral("Account List"));
    EXPECT_EQ(d.List1->count(), 10); // the six shipped accounts and four parties
    Tick(d, QStringLiteral("CHIRAG"));
    Tick(d, QStringLiteral("ABDUL"));
    Tick(d, QStringLiteral("BHARAT"));
    d.optNotSelected->setChecked(true);
    d.ExitWithSelection();
    const SelectionResults& s = State().Selection;
    EXPECT_EQ(s.SelectedItemCount, 3);
    // The names begin at index 1, with an empty entry at index 0, so three ticks give four entries
    // and a count of 3. They were ticked as CHIRAG, ABDUL, BHARAT but come back in the order of
    // the list.
    EXPECT_EQ(s.SelectedItems, (QStringList { "", "ABDUL", "BHARAT", "CHIRAG" })); // in list order
    EXPECT_EQ(s.SelectionMode, QStringLiteral("NotSelected"));
}

TEST_F(SelectionTest, NothingTickedAndSelectedGivesACountOfZero)
{
    State().Params.ReportKind = QStringLiteral("DateWiseBalance");
    frmMultipleSelection d;
    d.ExitWithSelection();
    EXPECT_EQ(State().Selection.SelectedItemCount, 0);
    EXPECT_EQ(State().Selection.SelectionMode, QStringLiteral("Selected"));
}

TEST_F(SelectionTest, TypingKeepsTheTicksAlreadyMade)
{
    State().Params.ReportKind = QStringLiteral("SaleBookReport");
    frmMultipleSelection d;
    Tick(d, QStringLiteral("CHIRAG"));
    // The filter leaves ABBAS and ABDUL and takes the ticked CHIRAG off the list. Its tick has to
    // be remembered apart from the visible items to be there again once the box is cleared.
    d.txt1->setText(QStringLiteral("AB"));
    EXPECT_EQ(d.List1->count(), 2);
    Tick(d, QStringLiteral("ABBAS"));
    d.txt1->clear();
    d.ExitWithSelection();
    EXPECT_EQ(State().Selection.SelectedItems, (QStringList { "", "ABBAS", "CHIRAG" }));
}

TEST_F(SelectionTest, TheSecondSetLeavesTheFirstAlone)
{
    // Stands for a first selection made earlier by the same report. The kind set below sends its
    // names to SelectedItems2, so the first set and its count must come through unchanged.
    State().Selection.SelectedItems = { "", "ABBAS" };
    State().Selection.SelectedItemCount = 1;
    Db().Execute(QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name) VALUES (1, 'GREY'), (2, 'WHITE')"));
    State().Params.ReportKind = QStringLiteral("SaleSummaryWithItemReportSelItem");
    frmMultipleSelection d;
    EXPECT_EQ(d.lblTitle->text(), QStringLiteral("Item List"));
    Tick(d, QStringLiteral("WHITE"));
    d.ExitWithSelection();
    EXPECT_EQ(State().Selection.SelectedItems2, (QStringList { "", "WHITE" }));
    EXPECT_EQ(State().Selection.SelectedItemCount, 1);
    EXPECT_EQ(State().Selection.SelectedItems, (QStringList { "", "ABBAS" }));
}

// The names cannot be read while another workstation holds the company: told once, and the
// dialog is not shown (an empty list to tick would stay empty); nothing is returned.
TEST_F(SelectionTest, NamesUnreadUnderALockAreToldAndTheDialogIsNotShown)
{
    State().Params.ReportKind = QStringLiteral("SaleBookReport");
    // A count that no selection in this case would give, so finding 7 at the end proves that
    // nothing was written.
    State().Selection.SelectedItemCount = 7;
    HeldDatabase elsewhere(State().DatabasePath);
    const CountedWaits waits(Db());
    frmMultipleSelection d;
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Company Database Is Busy. Please Retry...") });
    // A dialog that were shown would wait for a key: closed at once, it would answer Rejected too.
    QTimer::singleShot(0, &d, [&d] { d.done(QDialog::Accepted); });
    EXPECT_EQ(d.exec(), int(QDialog::Rejected));
    // The one wait was spent in the constructor; exec() must not try the held company again.
    EXPECT_EQ(waits.Count(), 1);
    EXPECT_EQ(State().Selection.SelectedItemCount, 7);
}

TEST_F(SelectionTest, EscReturnsNothing)
{
    State().Params.ReportKind = QStringLiteral("SaleBookReport");
    State().Selection.SelectedItemCount = 7;
    frmMultipleSelection d;
    // The dialog has to be visible and active for the Esc key to act as it does for a user, so the
    // case stops here if that cannot be had.
    ASSERT_TRUE(ShowActive(&d));
    Tick(d, QStringLiteral("ABBAS"));
    QTest::keyClick(d.txt1, Qt::Key_Escape);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(State().Selection.SelectedItemCount, 7);
}

} // namespace

namespace {

TEST_F(LookupTest, TheCompanyPickerShowsWholeYearsUnderReadableTitles)
{
    // One firm, two years: only the dates tell them apart.
    State().CompanyListConnection.Execute(QStringLiteral(
        "INSERT INTO tbl_CompanyMaster (CompanyName, FolderName, FromDate, ToDate, FolderExists) "
        "VALUES ('TEST COMPANY', 'TEST25', '2025-04-01', '2026-03-31', 'YES')"));
    // Inside the main window's client area, as the program shows it.
    MainWindowArea main(QSize(1200, 800), MainWindowArea::Shortcuts::None);
    frmHelp& h = Open(QStringLiteral("Companysetting"));
    FlexGrid* grid = h.MSHFlexGrid1;
    // The dialog must sit in a frame of the main window's area. As a window of its own it could
    // have another size, and the width check at the end would say nothing about the real picker.
    ASSERT_NE(FrameOf(&h), &h);
    QStringList titles;
    for (int c = 0; c < 4; ++c)
        titles << grid->TextMatrix(0, c);
    // Just the headings are made readable. The recordset keeps its own column names, so finding
    // the company still works with FolderName.
    EXPECT_EQ(titles, (QStringList { "Company Name", "Folder Name", "From Date", "To Date" }));
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("01/04/2026"));
    EXPECT_EQ(grid->TextMatrix(2, 2), QStringLiteral("01/04/2025"));
    // Each column is as wide as its widest text, and the grid shows them all.
    int total = 0;
    for (int c = 0; c < 4; ++c) {
        int widest = 0;
        for (int r = 0; r < grid->Rows(); ++r)
            widest = std::max(widest, grid->fontMetrics().horizontalAdvance(grid->TextMatrix(r, c)) + 8);
        // Column widths are kept in twips, 15 to a pixel, while the font measures in pixels. A
        // text 100 pixels wide plus the margin of 8 needs 108 pixels, so a width of at least 1620.
        // The headings count too, as the rows are read from 0.
        EXPECT_GE(grid->ColWidth(c) / 15, widest) << c;
        total += grid->ColWidth(c) / 15;
    }
    // The four columns together must fit the visible part of the grid, so that the dates at the
    // right end, which tell the years apart, can be read without scrolling.
    EXPECT_LE(total, grid->viewport()->width());
    // Choosing still returns the folder.
    EXPECT_EQ(h.LookupListRecordset.ColumnNames().value(1), QStringLiteral("FolderName"));
}

} // namespace
