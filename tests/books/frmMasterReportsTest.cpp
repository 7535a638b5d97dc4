/*
 * Checks the master reports window kind by kind: the options a kind enables, the report file,
 * sub-header, sorting and selection that a combination of options leads to, and the combinations
 * it refuses. A test loads the window through OpenKind, makes choices with Enter and Choose, and
 * then calls Report, which returns what was previewed as a Run, or ExpectRefused. Choices stay in
 * the window and partly in the shared State, so within a test the later prints depend on what the
 * earlier ones used up or left standing.
 */
#include "books/frmMasterReports.h"
#include "common/frmMultipleSelection.h"

#include "ReportWindowFixture.h"
#include "SelectionAnswer.h"

#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

class MasterReportsWindow : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        // The doubled quotes are SQL escapes, so the stored names are D'Souza & Co and D'SOUZA
        // BRANCH; they make the window quote a name again in its selection formula. Each of the
        // three accounts has a group of its own, so the chosen groups tell exactly which of them
        // must print.
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_GroupMaster (Code, Name, Category) VALUES ('SD', 'SUNDRY DEBTORS', 1003), "
            "('DS', 'D''Souza & Co', 1003), ('SC', 'SUNDRY CREDITORS', 1003);"
            "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (101, 'AMBICA MILLS', 'SD'), "
            "(102, 'D''SOUZA BRANCH', 'DS'), (103, 'RAJ DYES', 'SC');"
            "INSERT INTO tbl_ItemGroupMaster (Code, Name) VALUES (1, 'CLOTH'), (2, 'COLOURS');"
            "INSERT INTO tbl_ItemMaster (Code, Name, ItemGroupCode) VALUES (1, 'WHITE CAMBRIC', 1), "
            "(2, 'DYE RED 5B', 2);"));
    }
    frmMasterReports& OpenKind(const char* kind)
    {
        // Unloading first makes the window load again under the new kind instead of being handed
        // back as it stands. A reference from an earlier call must not be used after this.
        Forms::Unload<frmMasterReports>();
        return Open<frmMasterReports>(QString::fromLatin1(kind));
    }
    // Enters a control as a click does (the option rules run), then chooses it.
    static void Enter(QWidget* control)
    {
        // The event is sent straight to the control, so the option rules run even when the window
        // is not active or the control already has the focus. The option is checked only
        // afterwards, so those rules still see the previous choice.
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(control, &in);
        // A push button such as cmdSelective gets the focus event only.
        if (auto* option = qobject_cast<QRadioButton*>(control))
            option->setChecked(true);
    }
    // "&Selective": the dialog opens, ticks the names and closes with the mode.
    static void Choose(frmMasterReports& f, const QStringList& names, bool selected = true)
    {
        // The button is entered before the dialog is opened, in the order a real click has, so its
        // focus rules have run by the time names are ticked.
        Enter(f.cmdSelective);
        ChooseInSelection(f.cmdSelective, names, selected);
    }
    // A Run with an empty File means that no preview came up.
    struct Run {
        QString File, SubHeader, Selection;
        QStringList Sort, Details;
    };
    // Presses "&Reports"; what the preview shows, and closes it.
    static Run Report(frmMasterReports& f)
    {
        f.cmdReport->click();
        Run r;
        if (!Previews::One())
            return r;
        r.File = QFileInfo(f.Runner.Control.ReportFileName).fileName();
        // The sub-header is read as the whole assignment, SubHeader='...', so the expected texts
        // include the name and the quotes.
        r.SubHeader = f.Runner.Control.Formula(1);
        r.Selection = f.Runner.Control.SelectionFormula;
        // Unset sort fields are left out, so the size of Sort is the number of fields in use: one
        // for a list by code, two for groups by category.
        for (int i = 0; i < 2; ++i)
            if (!f.Runner.Control.SortField(i).isEmpty())
                r.Sort << f.Runner.Control.SortField(i);
        r.Details << Previews::TakeDetails();
        return r;
    }
    void ExpectRefused(frmMasterReports& f)
    {
        // Earlier boxes are dropped first, so the check on the last message cannot pass on an old
        // refusal.
        dialogs->Clear();
        f.cmdReport->click();
        EXPECT_EQ(Previews::One(), nullptr);
        // A failed assertion returns from this helper only; the calling test goes on.
        ASSERT_FALSE(dialogs->History().empty());
        EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Options Not Properly Selected...\r\n\r"));
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
        EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
        Previews::CloseAll();
    }
};

TEST_F(MasterReportsWindow, EachKindLoadsWithItsCaptionAndOptions)
{
    struct Case {
        const char* Kind;
        const char* Caption;
        const char* Third;
        // A pointer to member is used because the window does not exist yet when the table is
        // built; it is applied to the window once OpenKind has returned one.
        QRadioButton* frmMasterReports::*Sorting;
        bool BalanceOn, SelectiveOn, DetailsOn, ListOn;
    };
    // Third is the caption of the third sorting option, which reads as groups for accounts and
    // items and as categories for the other kinds here. The sorting set at the start is by code
    // for groups and by name for the rest.
    const Case cases[] = {
        { "GroupMaster", "Group Master Reports", "C&ategory Wise", &frmMasterReports::optCodeWise, true, false,
            false, true },
        { "AccountMaster", "Account Master Reports", "&Group Wise (All)", &frmMasterReports::optNameWise, true,
            true, true, true },
        { "ItemMaster", "Item Master Reports", "&Group Wise (All)", &frmMasterReports::optNameWise, true, true,
            false, true },
        { "NarrationMaster", "Narration Master Reports", "C&ategory Wise", &frmMasterReports::optNameWise,
            false, false, false, false },
        { "EmployeeTypeMaster", "Employee Type Master Reports", "C&ategory Wise",
            &frmMasterReports::optNameWise, false, false, false, true },
        { "DygIIFmt1StyleMaster", "Form2", "C&ategory Wise", &frmMasterReports::optNameWise, false, false,
            false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        auto& f = OpenKind(c.Kind);
        EXPECT_EQ(f.windowTitle(), QString::fromLatin1(c.Caption));
        EXPECT_EQ(f.lblTitle->text(), QString::fromLatin1(c.Caption));
        EXPECT_EQ(f.optCategoryWise->text(), QString::fromLatin1(c.Third));
        // "List" is checked for every kind in the table, including the two where it is disabled.
        EXPECT_TRUE(f.optList->isChecked());
        EXPECT_TRUE((f.*c.Sorting)->isChecked());
        EXPECT_EQ(f.optList->isEnabled(), c.ListOn);
        EXPECT_EQ(f.optBalance->isEnabled(), c.BalanceOn);
        EXPECT_EQ(f.cmdSelective->isEnabled(), c.SelectiveOn);
        EXPECT_EQ(f.optSimple->isEnabled(), c.DetailsOn);
        // The detail options are checked exactly where they are enabled, so a kind without them
        // has no stale choice of detail.
        EXPECT_EQ(f.optSimple->isChecked(), c.DetailsOn);
        EXPECT_FALSE(f.cmdOnline->isEnabled());
        EXPECT_EQ(f.cmdOnline->text(), QStringLiteral("&Editing Entry"));
    }
}

TEST_F(MasterReportsWindow, ListsPrintWithTheirFileSubHeaderAndOrder)
{
    auto& accounts = OpenKind("AccountMaster");
    // Sorting by code and "Detailed" together pick 6.rpt; changing only the detail to "Simple"
    // picks 8.rpt below.
    Enter(accounts.optCodeWise);
    accounts.optDetailed->setChecked(true);
    Run r = Report(accounts);
    EXPECT_EQ(r.File, QStringLiteral("6.rpt"));
    EXPECT_EQ(r.SubHeader, QStringLiteral("SubHeader='List (Code-Wise Detailed)'"));
    // The plus sign in front of a sort field means ascending order.
    EXPECT_EQ(r.Sort, QStringList { QStringLiteral("+{tbl_AccountMaster.Code}") });
    // The count is a lower bound because the company has accounts besides those of SetUp: the
    // first line is account 1, CASH, which SetUp does not insert.
    ASSERT_GE(r.Details.size(), 2);
    EXPECT_TRUE(r.Details.front().startsWith(QStringLiteral("1 | CASH"))) << r.Details.front().toStdString();
    accounts.optSimple->setChecked(true);
    r = Report(accounts);
    EXPECT_EQ(r.File, QStringLiteral("8.rpt"));
    EXPECT_EQ(r.SubHeader, QStringLiteral("SubHeader='List (Code-Wise Simple)'"));
    // Balances leave the detail out.
    Enter(accounts.optBalance);
    // One expectation covers both conditions: the option must be neither enabled nor checked.
    EXPECT_FALSE(accounts.optSimple->isEnabled() || accounts.optSimple->isChecked());
    r = Report(accounts);
    EXPECT_EQ(r.File, QStringLiteral("1.rpt"));
    // The sorting by code survives the switch to balances, but the field now comes from the trial
    // balance query.
    EXPECT_EQ(r.Sort, QStringList { QStringLiteral("+{qry_TrialBalanceWithGroupReport.Account Code}") });

    // Groups: "Balance" clears "Category Wise"; with no sorting left nothing prints.
    auto& groups = OpenKind("GroupMaster");
    Enter(groups.optCategoryWise);
    r = Report(groups);
    EXPECT_EQ(r.File, QStringLiteral("49.rpt"));
    EXPECT_EQ(r.Sort.size(), 2);
    Enter(groups.optBalance);
    EXPECT_FALSE(groups.optCategoryWise->isEnabled() || groups.optCategoryWise->isChecked());
    ExpectRefused(groups);
    // Choosing a sorting is enough to recover from the refusal, since "Balance" is still chosen.
    Enter(groups.optNameWise);
    r = Report(groups);
    EXPECT_EQ(r.File, QStringLiteral("48.rpt"));
    EXPECT_EQ(r.SubHeader, QStringLiteral("SubHeader='Balance (Name-Wise)'"));
}

TEST_F(MasterReportsWindow, ChosenGroupsPrintTheirOwnList)
{
    auto& f = OpenKind("AccountMaster");
    // The names are given with the debtors first, while the formula below lists them
    // alphabetically, so the order of ticking does not matter.
    Choose(f, { QStringLiteral("SUNDRY DEBTORS"), QStringLiteral("D'Souza & Co") });
    EXPECT_EQ(f.SelectiveFlag, QStringLiteral("YES"));
    // Choosing groups takes away the sorting and the detail, because the selective list has a file
    // of its own.
    EXPECT_FALSE(f.optNameWise->isChecked() || f.optSimple->isEnabled());
    Run r = Report(f);
    EXPECT_EQ(r.File, QStringLiteral("7.rpt"));
    EXPECT_EQ(r.SubHeader, QStringLiteral("SubHeader='List (Selective Group)'"));
    // The apostrophe is doubled inside the formula's quotes; left single, it would end the name
    // after the D. The two spaces before the operator count as well, as the text is compared
    // exactly.
    EXPECT_EQ(r.Selection,
        QStringLiteral("{qry_AccountMasterGroupReport.Group Name}  = 'D''Souza & Co' or "
                       "{qry_AccountMasterGroupReport.Group Name}  = 'SUNDRY DEBTORS'"));
    // Two lines, for accounts 101 and 102, the ones in the chosen groups.
    EXPECT_EQ(r.Details.size(), 2);
    // Printing uses the choice up: both the flag of the window and the shared count are empty
    // afterwards.
    EXPECT_EQ(f.SelectiveFlag, QString());
    EXPECT_EQ(State().Selection.SelectedItemCount, 0);
    // A second print asks for a new choice.
    ExpectRefused(f);

    // All but the chosen ones; a sorting chosen after the choice gives way to it.
    Enter(f.optBalance);
    // Leaving groups out turns the operator into <> and the joining word into "and". With "or" the
    // condition would hold for every name, since SUNDRY DEBTORS differs from SUNDRY CREDITORS and
    // the other way round.
    Choose(f, { QStringLiteral("SUNDRY DEBTORS"), QStringLiteral("SUNDRY CREDITORS") }, false);
    Enter(f.optNameWise);
    r = Report(f);
    EXPECT_EQ(r.File, QStringLiteral("2.rpt"));
    EXPECT_EQ(r.SubHeader, QStringLiteral("SubHeader='Balance (Selective Group)'"));
    EXPECT_EQ(r.Selection,
        QStringLiteral("{qry_TrialBalanceWithGroupReport.Group Name}  <> 'SUNDRY CREDITORS' and "
                       "{qry_TrialBalanceWithGroupReport.Group Name}  <> 'SUNDRY DEBTORS'"));
    // Only the absence of the excluded accounts is checked, as other groups may print here.
    for (const QString& d : r.Details)
        EXPECT_FALSE(d.contains(QStringLiteral("AMBICA")) || d.contains(QStringLiteral("RAJ DYES")))
            << d.toStdString();

    // The dialog closed without a choice leaves no sorting and no group.
    Enter(f.optList);
    Choose(f, {});
    ExpectRefused(f);
}

TEST_F(MasterReportsWindow, ItemListsByProfileAndChoice)
{
    auto& f = OpenKind("ItemMaster");
    // Nothing is chosen before this print, so it shows what the kind's starting options lead to.
    Run r = Report(f);
    EXPECT_EQ(r.File, QStringLiteral("74.rpt"));
    // Outside the profile set below, the list prints without asking a question.
    EXPECT_TRUE(dialogs->History().empty());
    EXPECT_EQ(r.Details.size(), 2);

    State().Company.CurrentProfileType = QStringLiteral("DornvalePrints");
    for (const auto& [answer, file] : { std::pair { MsgResult::Yes, "itemmasterlistonlyadjpurdornvale.rpt" },
             std::pair { MsgResult::No, "itemmasterlistbothpurratedornvale.rpt" } }) {
        dialogs->Clear();
        // The answer is queued before the print, because the question comes up while the button's
        // click is still running.
        dialogs->Answer(answer);
        r = Report(f);
        EXPECT_EQ(r.File, QString::fromLatin1(file));
        // Exactly one question per print; the history was cleared at the top of the loop.
        ASSERT_EQ(dialogs->History().size(), 1u);
        EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Only Adjusted Purchase Rate?"));
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Item Master Report"));
        EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Question);
    }
    // The profile is put back so that the prints below do not ask again.
    State().Company.CurrentProfileType = QStringLiteral("(NONE)");

    // The group-wise list of an IMS company; the chosen item groups.
    State().Company.CurrentCompanyType = QStringLiteral("IMS");
    Enter(f.optCategoryWise);
    // The company type changes only the file: ims75.rpt here, and 75.rpt once the type is cleared.
    EXPECT_EQ(Report(f).File, QStringLiteral("ims75.rpt"));
    State().Company.CurrentCompanyType.clear();
    Choose(f, { QStringLiteral("COLOURS") });
    r = Report(f);
    EXPECT_EQ(r.File, QStringLiteral("75.rpt"));
    EXPECT_EQ(r.Selection, QStringLiteral("{qry_ItemMasterGroupReport.ItemGroupName}  = 'COLOURS'"));
    // COLOURS is item group 2, which holds a single item, DYE RED 5B.
    ASSERT_EQ(r.Details.size(), 1);
    EXPECT_TRUE(r.Details[0].contains(QStringLiteral("DYE RED 5B")));
    // No sorting and no group: nothing to print.
    ExpectRefused(f);
}

TEST_F(MasterReportsWindow, KindsWithoutListsAnswerPlainly)
{
    // Registered under its name, as the masters' Reports buttons reach it.
    State().Params.ReportKind = QStringLiteral("SalePurTaxMaster");
    // The window takes its kind from the shared state while loading, so the kind is set before the
    // lookup by name creates it.
    QWidget* byName = Forms::GetByName(QStringLiteral("frmMasterReports"));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->windowTitle(), QStringLiteral("Sale / Pur Tax Master Reports"));

    for (const char* kind : { "DygIIFmt1StyleMaster", "DygIIFmt1ItemStyleMaster" }) {
        SCOPED_TRACE(kind);
        auto& f = OpenKind(kind);
        // The refusal comes straight after loading, with the options untouched.
        ExpectRefused(f);
    }
    // Narrations keep "List" though it is disabled, and print by code.
    auto& f = OpenKind("NarrationMaster");
    // A sorting is chosen before printing, and the sub-header then names both it and the list.
    Enter(f.optCodeWise);
    const Run r = Report(f);
    EXPECT_EQ(r.File, QStringLiteral("83.rpt"));
    EXPECT_EQ(r.SubHeader, QStringLiteral("SubHeader='List (Code-Wise)'"));
}

} // namespace
