#include "common/WindowParts.h"

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace {

TEST(WindowPartsTest, TheReportButtonsStandRightInTheirRowAndEnterPressesThem)
{
    QWidget form;
    QPushButton *report = nullptr, *exit = nullptr;
    QHBoxLayout* row = ReportButtons(&form, report, exit);
    form.setLayout(row);
    EXPECT_EQ(report, form.findChild<QPushButton*>("cmdReport"));
    EXPECT_EQ(exit, form.findChild<QPushButton*>("cmdExit"));
    EXPECT_EQ(report->text(), "&Reports");
    EXPECT_EQ(exit->text(), "E&xit");
    EXPECT_TRUE(report->autoDefault() && exit->autoDefault());
    ASSERT_EQ(row->count(), 3);
    EXPECT_NE(row->itemAt(0)->spacerItem(), nullptr);
    EXPECT_EQ(row->itemAt(1)->widget(), report);
    EXPECT_EQ(row->itemAt(2)->widget(), exit);
}

TEST(WindowPartsTest, AChoiceFrameInColumnsFillsItsRowsInTheOrderGivenAndTabFollowsTheChain)
{
    QWidget form;
    QRadioButton *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr;
    QGroupBox* frame = ChoiceFrame(&form, QStringLiteral("Sorting On"), "FrameSort",
        { { a, QStringLiteral("&Party"), "optA" }, { b, QStringLiteral("&Date"), "optB" },
            { c, QStringLiteral("&Challan"), "optC" }, { d, QStringLiteral("&Lot"), "optD" },
            { e, QStringLiteral("&Item"), "optE" } },
        2);
    EXPECT_EQ(frame->objectName(), "FrameSort");
    EXPECT_EQ(frame->title(), "Sorting On");
    auto* grid = qobject_cast<QGridLayout*>(frame->layout());
    ASSERT_NE(grid, nullptr);
    struct Place {
        QRadioButton* Button;
        const char* Name;
        int Row, Column;
    } places[] = { { a, "optA", 0, 0 }, { b, "optB", 0, 1 }, { c, "optC", 1, 0 }, { d, "optD", 1, 1 },
        { e, "optE", 2, 0 } };
    for (const Place& p : places) {
        ASSERT_NE(p.Button, nullptr);
        EXPECT_EQ(p.Button->objectName(), p.Name);
        int row = -1, column = -1, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(p.Button), &row, &column, &rows, &columns);
        EXPECT_EQ(row, p.Row) << p.Name;
        EXPECT_EQ(column, p.Column) << p.Name;
    }
    // One choice at a time.
    b->setChecked(true);
    d->setChecked(true);
    EXPECT_FALSE(b->isChecked());

    SetTabChain({ d, a, c });
    EXPECT_EQ(d->nextInFocusChain(), a);
    EXPECT_EQ(a->nextInFocusChain(), c);
}

} // namespace
