// A rate keeps the places the user typed, up to three, and the amount worked out from it is the
// other figure times that rate to the paisa: 0.875 x 1000 is 875.00, never 0.88 and 880.00. The
// rates are found by walking every window the program registers: each box named a rate that an
// amount follows, each grid column titled a rate that an amount follows, and the line a panel
// takes from such a box.
#include "AppTestSupport.h"

#include "app/RegisterWindows.h"
#include "app/mdimain.h"
#include "common/AmountRelation.h"
#include "common/GridEntryEditor.h"
#include "common/ItemDetailsPanel.h"
#include "common/NumberText.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QValidator>
#include <algorithm>
#include <cstdio>

namespace RatesKeepTheirPlaces {

// Types rates into live windows and compares what the boxes and grid cells then show with the
// figures in a shared table of cases. One walk hands each window to three passes: boxes that an
// AmountRelation lists as factors, with the panel lines fed from them, then other rate boxes, then
// the columns of line grids. Where an amount follows, it is first read at a rate of 1 and then
// scaled by the rate kept, so the test needs no formula of its own. The passes put places tried in
// one list and mismatches in another, and both are judged only after the walk.
class RatesKeepTheirPlacesTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        RegisterWindows();
    }
};

// Climbs from the widget to its window and turns each stacked widget on the way to the page
// holding it, so nested stacks are handled too. Without this a box on a back page would report
// itself not visible and be skipped.
void Reveal(QWidget* w)
{
    for (; w && w->parentWidget(); w = w->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
            stack->setCurrentWidget(w);
}

// A box that takes only figures: a letter is refused as it is typed.
bool TakesOnlyFigures(const QLineEdit* box)
{
    // validate() takes its text and cursor position by reference and may change them, so both have
    // to be variables. A box with no validator, or one that answers Intermediate to the letter,
    // does not count.
    QString letter = QStringLiteral("a");
    int at = 1;
    return box->validator() && box->validator()->validate(letter, at) == QValidator::Invalid;
}

// Matches the letters anywhere in a name or column title, in any case, so both "txtRate" and "RATE
// %" count.
bool NamedRate(const QString& name)
{
    return name.contains(QStringLiteral("rate"), Qt::CaseInsensitive);
}

// The rate typed, the other factors, and the rate kept; the amount is the amount at a rate of 1
// times the rate kept (0.875 x 1000 = 875.00, 12.345 x 10 = 123.45).
struct Case {
    // The figures are text because they are typed key by key and compared as decimals.
    const char* Rate;
    // Goes into every factor of the relation except the rate under test.
    const char* Other;
    const char* Kept;
};
const Case Cases[] = {
    { "0.875", "1000", "0.875" },
    { "12.345", "10", "12.345" },
    { "0.8756", "1000", "0.875" }, // a box, and a line grid's cell, refuse a fourth place as it is typed
    { "12.5", "2", "12.5" },
};

// Compares by value, so "875" and "875.00" are the same. The blank check makes an empty box or
// cell fail whatever figure is expected.
bool Same(const QString& shown, const QString& figure)
{
    return LeadingNumber(shown).Minus(LeadingNumber(figure)).IsZero() && !shown.trimmed().isEmpty();
}
bool Same(const QString& shown, const char* figure)
{
    return Same(shown, QString::fromLatin1(figure));
}
// The amount of the rate kept: the amount at a rate of 1 times that rate, to the paisa.
QString AmountAt(const QString& atOne, const char* kept)
{
    // With 1000.00 shown at a rate of 1, a kept rate of 0.875 gives 875.00. Had the window divided
    // by 100 and shown 10.00, the same rate would give 8.75, so a fixed divisor needs no special
    // handling.
    return LeadingNumber(atOne)
        .Times(LeadingNumber(QString::fromLatin1(kept)))
        .ToFixed(2, Rounding::Mode::HalfAwayFromZero);
}

TEST_F(RatesKeepTheirPlacesTest, EveryRateKeepsThreePlacesAndItsAmountFollowsThem)
{
    Main();
    // Mismatches are gathered rather than asserted on the spot, so one run reports every window
    // that fails.
    QStringList rates, wrong;
    ForEveryWindow(
        [&](const QString& name, QWidget* form, bool) {
            // The boxes.
            for (AmountRelation* relation : form->findChildren<AmountRelation*>()) {
                QLineEdit* amount = relation->Amount();
                // A relation with two rates has each tested in turn, the other then being filled
                // like any other factor.
                for (QLineEdit* rate : relation->Factors()) {
                    if (!NamedRate(rate->objectName()) && !NamedRate(rate->accessibleName()))
                        continue;
                    // Has to come before the visibility test below, which is false for a box on a
                    // page not shown.
                    Reveal(rate);
                    if (!rate->isVisible() || !rate->isEnabled() || rate->isReadOnly())
                        continue;
                    const QString where = name + u'/' + rate->objectName();
                    rates << where;
                    for (const Case& c : Cases) {
                        for (QLineEdit* other : relation->Factors())
                            if (other != rate)
                                other->setText(QString::fromLatin1(c.Other));
                        // The rate goes in by key clicks because setText skips the validator, and
                        // the refusal of a fourth place is part of what is tested.
                        auto type = [&](const char* figure) {
                            rate->setFocus(Qt::OtherFocusReason);
                            rate->selectAll();
                            QTest::keyClicks(rate, QString::fromLatin1(figure));
                            // A short-lived neighbour takes the focus so that the rate box is
                            // really left, as when a user clicks elsewhere. It must be shown
                            // first, since a hidden widget cannot hold the focus, and it is gone
                            // when the lambda returns.
                            QLineEdit elsewhere(rate->parentWidget());
                            elsewhere.show();
                            elsewhere.setFocus(Qt::MouseFocusReason);
                            QApplication::processEvents();
                        };
                        type("1");
                        // Read before the next figure is typed, which replaces this amount.
                        const QString atOne = amount->text();
                        type(c.Rate);
                        // For 0.8756 x 1000 the box must show 0.875, and an amount of 1000.00 at a
                        // rate of 1 must have become 875.00.
                        if (!Same(rate->text(), c.Kept) || !Same(amount->text(), AmountAt(atOne, c.Kept)))
                            wrong << where
                                    + QStringLiteral(" typed %1 x %2: shows %3, amount %4")
                                          .arg(c.Rate, c.Other, rate->text(), amount->text());
                        // The line the panel takes from the boxes keeps the rate as well.
                        for (ItemDetailsPanel* panel : form->findChildren<ItemDetailsPanel*>()) {
                            // Minus one means the panel takes no column from that box. Without a
                            // rate column the panel is passed over; without an amount column only
                            // the rate of its line is checked.
                            int rateColumn = -1, amountColumn = -1;
                            for (const ItemDetailsPanel::Detail& d : panel->Details()) {
                                if (d.Box == rate)
                                    rateColumn = d.Column;
                                if (d.Box == amount)
                                    amountColumn = d.Column;
                            }
                            if (rateColumn < 0 || !panel->cmdTrnSave->isEnabled())
                                continue;
                            // A line needs its item, employee or name; any text stands for it here.
                            panel->DocumentNew();
                            for (const ItemDetailsPanel::Detail& d : panel->Details())
                                if (auto* box = qobject_cast<QLineEdit*>(d.Box); box && box->text().isEmpty())
                                    box->setText(QStringLiteral("1"));
                            // Set again after the filling above, which may have put 1 into a
                            // factor that was blank.
                            for (QLineEdit* other : relation->Factors())
                                if (other != rate)
                                    other->setText(QString::fromLatin1(c.Other));
                            // The kept figure is used, not the typed one, because setText would
                            // let a fourth place through.
                            rate->setText(QString::fromLatin1(c.Kept));
                            panel->cmdTrnSave->click();
                            const FlexGrid* g = panel->Grid();
                            // The panel was emptied before, so exactly one line must stand, in row
                            // 1. Its amount is expected straight from the two figures: 12.345 x 10
                            // gives 123.45.
                            if (panel->LineCount() != 1 || !Same(g->TextMatrix(1, rateColumn), c.Kept)
                                || (amountColumn >= 0
                                    && !Same(g->TextMatrix(1, amountColumn),
                                        AmountAt(QString::fromLatin1(c.Other), c.Kept))))
                                wrong << where
                                        + QStringLiteral(" line of %1 x %2: rate %3, amount %4")
                                              .arg(c.Rate, c.Other, g->TextMatrix(1, rateColumn),
                                                  amountColumn >= 0 ? g->TextMatrix(1, amountColumn)
                                                                    : QString());
                            // Leaves no line behind for the next case or the next rate.
                            panel->DocumentNew();
                        }
                    }
                }
            }
            // Every other box named a rate that takes only figures (a master's rate) keeps its places.
            std::vector<QLineEdit*> factors, gridBoxes;
            // Factor boxes were tested above with their amounts, and a grid's editing box is
            // tested through its columns below, so both are collected here to be left out.
            for (AmountRelation* relation : form->findChildren<AmountRelation*>())
                factors.insert(factors.end(), relation->Factors().begin(), relation->Factors().end());
            for (GridEntryEditor* lines : form->findChildren<GridEntryEditor*>())
                gridBoxes.push_back(lines->Box());
            // The list is taken before the loop starts, so the temporary boxes made inside never
            // enter it.
            for (QLineEdit* rate : form->findChildren<QLineEdit*>()) {
                if ((!NamedRate(rate->objectName()) && !NamedRate(rate->accessibleName()))
                    || std::find(factors.begin(), factors.end(), rate) != factors.end()
                    || std::find(gridBoxes.begin(), gridBoxes.end(), rate) != gridBoxes.end()
                    || !TakesOnlyFigures(rate))
                    continue;
                Reveal(rate);
                if (!rate->isVisible() || !rate->isEnabled() || rate->isReadOnly())
                    continue;
                const QString where = name + u'/' + rate->objectName();
                rates << where;
                // No amount is compared here. For 0.8756 the box may show 0.875 or 0.8756, but
                // 0.88 fails.
                for (const Case& c : Cases) {
                    rate->setFocus(Qt::OtherFocusReason);
                    rate->selectAll();
                    QTest::keyClicks(rate, QString::fromLatin1(c.Rate));
                    QLineEdit elsewhere(rate->parentWidget());
                    elsewhere.show();
                    elsewhere.setFocus(Qt::MouseFocusReason);
                    QApplication::processEvents();
                    // A rate kept with every place typed (a percent a year) loses nothing either.
                    if (!Same(rate->text(), c.Kept) && !Same(rate->text(), c.Rate))
                        wrong << where + QStringLiteral(" typed %1: shows %2").arg(c.Rate, rate->text());
                }
            }
            // The grids.
            for (GridEntryEditor* lines : form->findChildren<GridEntryEditor*>()) {
                FlexGrid* g = lines->Grid();
                // Row 0 holds the titles, so a grid without lines is given a row 1 to type in.
                if (g->Rows() < 2)
                    g->SetRows(2);
                // A numeric column titled a rate that no amount follows keeps its places too.
                using K = GridEntryEditor::Column::Kind;
                for (int rate = 0; rate < int(lines->Columns().size()); ++rate) {
                    const GridEntryEditor::Column& column = lines->Columns()[size_t(rate)];
                    if (column.Type != K::Numeric || !NamedRate(g->TextMatrix(0, rate)))
                        continue;
                    const QString where = name + u'/' + g->objectName() + u'/' + g->TextMatrix(0, rate);
                    for (const Case& c : Cases) {
                        lines->BeginAt(1, rate);
                        QLineEdit* box = lines->Box();
                        // A column whose cell cannot be typed in is left before it is listed as a
                        // rate tried.
                        if (!box->isVisible() || box->isReadOnly())
                            break;
                        box->setFocus(Qt::OtherFocusReason);
                        box->selectAll();
                        QTest::keyClicks(box, QString::fromLatin1(c.Rate));
                        // Return enters the figure in the cell. The check reads the grid and not
                        // the box, so this has to come first.
                        QTest::keyClick(box, Qt::Key_Return);
                        QApplication::processEvents();
                        lines->HideBox();
                        rates << where;
                        if (!Same(g->TextMatrix(1, rate), c.Kept))
                            wrong << where
                                    + QStringLiteral(" typed %1: shows %2")
                                          .arg(c.Rate, g->TextMatrix(1, rate));
                    }
                }
                // These columns may have been typed in above already; this pass adds the amount
                // that follows them.
                for (const GridEntryEditor::Relation& relation : lines->Relations())
                    for (int rate : relation.Factors) {
                        // The test for empty results also protects the call to back() further
                        // down.
                        if (!NamedRate(g->TextMatrix(0, rate)) || relation.Results.empty())
                            continue;
                        const QString where = name + u'/' + g->objectName() + u'/' + g->TextMatrix(0, rate);
                        // Set inside the lambda, whose return leaves only the lambda; the loop
                        // needs this flag to stop trying a cell that takes no typing.
                        bool typeable = true;
                        for (const Case& c : Cases) {
                            // The other factors are written straight into row 1, and only the rate
                            // goes through the editing box.
                            for (int other : relation.Factors)
                                if (other != rate)
                                    g->SetTextMatrix(1, other, QString::fromLatin1(c.Other));
                            auto type = [&](const char* figure) {
                                lines->BeginAt(1, rate);
                                QLineEdit* box = lines->Box();
                                typeable = box->isVisible() && !box->isReadOnly();
                                if (!typeable)
                                    return;
                                box->setFocus(Qt::OtherFocusReason);
                                box->selectAll();
                                QTest::keyClicks(box, QString::fromLatin1(figure));
                                QTest::keyClick(box, Qt::Key_Return);
                                QApplication::processEvents();
                                lines->HideBox();
                            };
                            // The amount is the last result the rate works out.
                            const int amountColumn = relation.Results.back();
                            type("1");
                            const QString atOne = g->TextMatrix(1, amountColumn);
                            type(c.Rate);
                            if (!typeable)
                                break;
                            const QString result = g->TextMatrix(1, amountColumn);
                            // With 10.00 at a rate of 1, typing 12.345 must leave 12.345 in the
                            // rate cell and 123.45 in the result.
                            if (!Same(g->TextMatrix(1, rate), c.Kept)
                                || !Same(result, AmountAt(atOne, c.Kept)))
                                wrong << where
                                        + QStringLiteral(" typed %1 x %2: shows %3, amount %4")
                                              .arg(c.Rate, c.Other, g->TextMatrix(1, rate), result);
                        }
                        if (typeable)
                            rates << where;
                    }
            }
        },
        WindowWalk::EveryMenuItem);
    // Some passes add a place once per case, so repeats go before the count.
    rates.removeDuplicates();
    // If the walk found no rates, the list of mismatches would be empty too and the test would
    // pass without checking anything; this minimum prevents that.
    EXPECT_GE(rates.size(), 6) << rates.join(u' ').toStdString();
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
    // Printed on success as well, so the output shows which rates were reached.
    std::printf("rates: %s\n", qPrintable(rates.join(QStringLiteral(", "))));
}

} // namespace RatesKeepTheirPlaces
