/*
 * Builds the account list, the Yes/No print choices and the page layout on unshown widgets, then
 * reads the result back through Qt's own lookups. Object names, grid cells and layout items are
 * compared with the pointers the helpers hand out. Ticks are followed from the list widget into
 * State().Selection, which lives outside the test, so that test fills its list before it reads any
 * count.
 */
#include "books/LedgerChoices.h"

#include "db/ProgramState.h"

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

TEST(LedgerChoicesTest, TheListAndThePrintChoicesAreMadeNamedAndLaidOutTwoARow)
{
    QWidget form;
    QRadioButton *selected = nullptr, *notSelected = nullptr;
    const LedgerChoices::AccountList a = LedgerChoices::MakeAccountList(&form, selected, notSelected);
    EXPECT_EQ(a.Frame->title(), "Select List");
    // findChild needs both the type and the object name to match and searches only below form, so
    // this also proves that the widget was parented somewhere under it.
    EXPECT_EQ(a.Filter, form.findChild<QLineEdit*>("txt1"));
    EXPECT_EQ(a.List, form.findChild<QListWidget*>("List1"));
    EXPECT_EQ(a.ReportOn, form.findChild<QGroupBox*>("FrameReportOn"));
    EXPECT_EQ(selected, form.findChild<QRadioButton*>("optSelected"));
    EXPECT_EQ(notSelected->text(), "&Not Selected");

    QGroupBox *detail, *week, *pageWise, *newPage;
    QRadioButton *detailYes, *detailNo, *weekYes, *weekNo, *accYes, *accNo, *pageYes, *pageNo;
    auto* grid = new QGridLayout;
    // The 3 is the first grid row to use. The four frames then fill (3,0), (3,1), (4,0) and (4,1),
    // leaving rows 0 to 2 to the caller.
    LedgerChoices::AddBookChoices(&form, grid, 3,
        { detail, detailYes, detailNo, week, weekYes, weekNo, pageWise, accYes, accNo, newPage, pageYes,
            pageNo });
    const struct {
        QGroupBox* Frame;
        const char* Name;
        int Row, Column;
        QRadioButton *Yes, *No;
    } cases[] = { { detail, "FrameDetail", 3, 0, detailYes, detailNo },
        { week, "FrameWeek", 3, 1, weekYes, weekNo }, { pageWise, "FramePageWise", 4, 0, accYes, accNo },
        { newPage, "FrameNewPage", 4, 1, pageYes, pageNo } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Frame, form.findChild<QGroupBox*>(c.Name));
        EXPECT_EQ(grid->itemAtPosition(c.Row, c.Column)->widget(), c.Frame);
        EXPECT_EQ(c.Yes->text(), "Yes");
        EXPECT_EQ(c.No->text(), "No");
        c.Yes->setChecked(true);
        // Radio buttons exclude each other only within one parent or button group, so ticking No
        // clears Yes only if the pair was built together.
        c.No->setChecked(true);
        EXPECT_FALSE(c.Yes->isChecked());
    }
    EXPECT_EQ(pageYes->objectName(), "optNewPageYes");
    EXPECT_EQ(accNo->objectName(), "optNewAccNewPageNo");
    // Deleting a layout frees its items but not the widgets in them; the frames are children of
    // form and go with it.
    delete grid;
}

TEST(LedgerChoicesTest, TheTicksGoBackInListOrderAndARefillForgetsThem)
{
    QListWidget list;
    LedgerChoices::FillList(&list, { "CASH", "BANK", "SALES" });
    // Row 2 is ticked before row 0, so the expected CASH, SALES shows that the order comes from
    // the rows and not from the ticking.
    list.item(2)->setCheckState(Qt::Checked);
    list.item(0)->setCheckState(Qt::Checked);
    LedgerChoices::ReturnSelectedItems(&list);
    // Entry 0 is an empty string and the names start at 1, so two ticks give three entries but a
    // count of 2.
    EXPECT_EQ(State().Selection.SelectedItems, QStringList({ "", "CASH", "SALES" }));
    EXPECT_EQ(State().Selection.SelectedItemCount, 2);

    LedgerChoices::FillList(&list, { "BANK" });
    EXPECT_EQ(State().Selection.SelectedItemCount, 0);
    EXPECT_EQ(list.item(0)->checkState(), Qt::Unchecked);
}

TEST(LedgerChoicesTest, ThePageHasTheTitleOverTheChoicesAndTheListTakingTheWidthLeft)
{
    for (const bool pane : { false, true }) {
        SCOPED_TRACE(pane);
        QWidget form;
        QRadioButton *selected = nullptr, *notSelected = nullptr;
        auto* listPane = pane ? new QWidget(&form) : nullptr;
        const LedgerChoices::AccountList a
            = LedgerChoices::MakeAccountList(pane ? listPane : &form, selected, notSelected);
        auto* title = new QLabel(&form);
        auto* choice = new QGroupBox(&form);
        auto* report = new QPushButton(&form);
        auto* left = new QVBoxLayout;
        left->addWidget(choice);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(report);
        LedgerChoices::LayOutPage(&form, title, left, buttons, a, listPane);

        auto* page = qobject_cast<QVBoxLayout*>(form.layout());
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->count(), 2);
        EXPECT_EQ(page->itemAt(0)->widget(), title);
        EXPECT_EQ(page->stretch(1), 1);
        auto* columns = qobject_cast<QHBoxLayout*>(page->itemAt(1)->layout());
        ASSERT_NE(columns, nullptr);
        EXPECT_EQ(columns->itemAt(0)->layout(), left);
        EXPECT_EQ(columns->stretch(0), 0);
        EXPECT_EQ(columns->stretch(1), 1);
        // The choices, then what is left of the height, then the buttons.
        ASSERT_EQ(left->count(), 3);
        EXPECT_NE(left->itemAt(1)->spacerItem(), nullptr);
        EXPECT_EQ(left->itemAt(2)->layout(), buttons);
        // With a pane the right column is the pane's own layout; without one it is a layout nested
        // directly in columns.
        QLayout* right = pane ? listPane->layout() : columns->itemAt(1)->layout();
        // QLayoutItem::widget() is null for a nested layout, which equals the null listPane of the
        // first pass.
        EXPECT_EQ(columns->itemAt(1)->widget(), listPane); // none without a pane
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(right->itemAt(0)->widget(), a.Frame);
        EXPECT_EQ(right->itemAt(1)->widget(), a.ReportOn);
        EXPECT_EQ(static_cast<QVBoxLayout*>(right)->stretch(0), 1);
    }
}

} // namespace
