#include "common/WindowParts.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QPushButton>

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

} // namespace
