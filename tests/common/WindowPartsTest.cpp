#include "common/WindowParts.h"

#include "common/MasterFormProtocol.h"

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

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

TEST(WindowPartsTest, TheLeftButtonOfAReportRowComesFirstInItsRowAndInTheTabOrder)
{
    QWidget form;
    auto* before = new QPushButton(&form);
    QPushButton *online = nullptr, *report = nullptr, *exit = nullptr;
    QHBoxLayout* row = ReportButtons(&form, QStringLiteral("&Editing Entry"), online, report, exit);
    form.setLayout(row);
    EXPECT_EQ(online, form.findChild<QPushButton*>("cmdOnline"));
    EXPECT_EQ(online->text(), "&Editing Entry");
    EXPECT_TRUE(online->autoDefault());
    EXPECT_EQ(report->text(), "&Reports");
    EXPECT_EQ(exit->text(), "E&xit");
    ASSERT_EQ(row->count(), 4);
    EXPECT_EQ(row->itemAt(0)->widget(), online);
    EXPECT_NE(row->itemAt(1)->spacerItem(), nullptr);
    EXPECT_EQ(row->itemAt(2)->widget(), report);
    EXPECT_EQ(row->itemAt(3)->widget(), exit);
    EXPECT_EQ(before->nextInFocusChain(), online);
    EXPECT_EQ(online->nextInFocusChain(), report);
}

TEST(WindowPartsTest, AFrameAtTheLeftOfAReportRowHasTheButtonsAtItsFoot)
{
    QWidget form;
    QPushButton *online = nullptr, *report = nullptr, *exit = nullptr;
    QGroupBox* frame = OnlineFrame(&form, online);
    QHBoxLayout* row = ReportButtons(&form, frame, report, exit);
    form.setLayout(row);
    EXPECT_EQ(report->text(), "&Reports");
    EXPECT_EQ(exit->text(), "E&xit");
    ASSERT_EQ(row->count(), 4);
    EXPECT_EQ(row->itemAt(0)->widget(), frame);
    EXPECT_NE(row->itemAt(1)->spacerItem(), nullptr);
    EXPECT_EQ(row->itemAt(2)->widget(), report);
    EXPECT_EQ(row->itemAt(3)->widget(), exit);
    EXPECT_EQ(row->itemAt(2)->alignment(), Qt::AlignBottom);
    EXPECT_EQ(row->itemAt(3)->alignment(), Qt::AlignBottom);
    EXPECT_EQ(online->nextInFocusChain(), report);
}

TEST(WindowPartsTest, FramedButtonsStandRightInTheirRowInTheOrderGiven)
{
    QWidget form;
    QPushButton *report = nullptr, *exit = nullptr;
    QGroupBox* reports = ButtonFrame(
        &form, QStringLiteral("Reports"), "FrameReports", report, QStringLiteral("&Reports"), "cmdReport");
    QGroupBox* exits
        = ButtonFrame(&form, QStringLiteral("Exit"), "FrameExit", exit, QStringLiteral("E&xit"), "cmdExit");
    QHBoxLayout* row = RightRow({ reports, exits });
    form.setLayout(row);
    EXPECT_EQ(reports, form.findChild<QGroupBox*>("FrameReports"));
    EXPECT_EQ(reports->title(), "Reports");
    EXPECT_EQ(report, reports->findChild<QPushButton*>("cmdReport"));
    EXPECT_EQ(report->text(), "&Reports");
    EXPECT_EQ(exit, exits->findChild<QPushButton*>("cmdExit"));
    EXPECT_TRUE(report->autoDefault() && exit->autoDefault());
    ASSERT_EQ(row->count(), 3);
    EXPECT_NE(row->itemAt(0)->spacerItem(), nullptr);
    EXPECT_EQ(row->itemAt(1)->widget(), reports);
    EXPECT_EQ(row->itemAt(2)->widget(), exits);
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

// A host that is never asked anything: only the buttons are laid out.
class NoRows : public MasterFormHost {
public:
    std::vector<Value> ReadKeys() override { return {}; }
    void ClearForNew() override { }
    void ShowRecord(const Value&) override { }
    QString KeyBoxText() const override { return {}; }
    void SetKeyBox(const Value&) override { }
    QStringList CheckRules() override { return {}; }
    Value WriteNew(const Database&) override { return {}; }
    void WriteUpdate(const Database&, const Value&) override { }
    void WriteDelete(const Database&, const Value&) override { }
    QWidget* FirstField() override { return nullptr; }
};

TEST(WindowPartsTest, EntryButtonsFillTheirRowsAndTheMovesStandInPreview)
{
    using P = MasterFormProtocol;
    for (int perRow : { 4, 5 }) {
        QWidget form;
        NoRows host;
        P protocol(&form, &host, P::Variant::KeyList, {});
        auto* buttons = new QWidget(&form);
        protocol.CreateButtons(buttons);
        QGridLayout* actions = EntryButtonGrid(buttons, protocol, perRow);
        int at = 0;
        for (int i : { P::New, P::Save, P::Update, P::Delete, P::Refresh, P::Reports, P::Search }) {
            int row = -1, col = -1, rows = 0, cols = 0;
            actions->getItemPosition(actions->indexOf(protocol.cmd[size_t(i)]), &row, &col, &rows, &cols);
            EXPECT_EQ(std::pair(row, col), std::pair(at / perRow, at % perRow)) << perRow << " " << i;
            ++at;
        }
        auto* preview = buttons->findChild<QGroupBox*>(QStringLiteral("fraPreview"));
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->title(), QStringLiteral("Preview"));
        for (int i : { P::First, P::Previous, P::Next, P::Last })
            EXPECT_EQ(protocol.cmd[size_t(i)]->parentWidget(), preview) << i;
    }
}

TEST(WindowPartsTest, EnterRunsTheControlsStepAndGoesNoFurther)
{
    QLineEdit box;
    int steps = 0, returns = 0;
    OnEnter(&box, [&] { ++steps; });
    QObject::connect(&box, &QLineEdit::returnPressed, [&] { ++returns; });
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(&box, Qt::Key_A);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(returns, 0);
    EXPECT_EQ(box.text(), QStringLiteral("a"));
}

} // namespace
