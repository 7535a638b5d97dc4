#include "books/LedgerChoices.h"

#include "db/ProgramState.h"

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace {

TEST(LedgerChoicesTest, TheListAndThePrintChoicesAreMadeNamedAndLaidOutTwoARow)
{
    QWidget form;
    QRadioButton *selected = nullptr, *notSelected = nullptr;
    const LedgerChoices::AccountList a = LedgerChoices::MakeAccountList(&form, selected, notSelected);
    EXPECT_EQ(a.Frame->title(), "Select List");
    EXPECT_EQ(a.Filter, form.findChild<QLineEdit*>("txt1"));
    EXPECT_EQ(a.List, form.findChild<QListWidget*>("List1"));
    EXPECT_EQ(a.ReportOn, form.findChild<QGroupBox*>("FrameReportOn"));
    EXPECT_EQ(selected, form.findChild<QRadioButton*>("optSelected"));
    EXPECT_EQ(notSelected->text(), "&Not Selected");

    QGroupBox *detail, *week, *pageWise, *newPage;
    QRadioButton *detailYes, *detailNo, *weekYes, *weekNo, *accYes, *accNo, *pageYes, *pageNo;
    auto* grid = new QGridLayout;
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
        c.No->setChecked(true);
        EXPECT_FALSE(c.Yes->isChecked());
    }
    EXPECT_EQ(pageYes->objectName(), "optNewPageYes");
    EXPECT_EQ(accNo->objectName(), "optNewAccNewPageNo");
    delete grid;
}

TEST(LedgerChoicesTest, TheTicksGoBackInListOrderAndARefillForgetsThem)
{
    QListWidget list;
    LedgerChoices::FillList(&list, { "CASH", "BANK", "SALES" });
    list.item(2)->setCheckState(Qt::Checked);
    list.item(0)->setCheckState(Qt::Checked);
    LedgerChoices::ReturnSelectedItems(&list);
    EXPECT_EQ(State().Selection.SelectedItems, QStringList({ "", "CASH", "SALES" }));
    EXPECT_EQ(State().Selection.SelectedItemCount, 2);

    LedgerChoices::FillList(&list, { "BANK" });
    EXPECT_EQ(State().Selection.SelectedItemCount, 0);
    EXPECT_EQ(list.item(0)->checkState(), Qt::Unchecked);
}

} // namespace
