// Every amount a window works out from other figures (a line's quantity and rate, a tax's percent
// and base, a grid line's pieces and rate) follows them on every road a figure comes by: typed,
// put there by the program as a pick or a proposal does, and changed after a stored line was
// shown, which itself shows the amounts as stored. The windows and their relations are found by
// walking every window the program registers, so a relation nobody listed here is walked too.
#include "AppTestSupport.h"

#include "app/RegisterWindows.h"
#include "app/mdimain.h"
#include "common/FieldBinding.h"
#include "common/GridEntryEditor.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <cstdio>
#include <functional>

namespace {

const QString Stale = QStringLiteral("999999.99");

class AmountsFollowTheirFactorsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        RegisterWindows();
    }
};

// The page of a tabbed window that holds the box comes to the front.
void Reveal(QWidget* box)
{
    for (QWidget* w = box; w && w->parentWidget(); w = w->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
            stack->setCurrentWidget(w);
}

// A road has brought a figure into a factor: the amount is what the relation works out from the
// factors as they stand, not what stood before. A relation that works nothing out (a percent not
// set) is passed over.
void ExpectFollowed(AmountRelation* relation, const QString& where, QStringList& stale)
{
    QLineEdit* amount = relation->Amount();
    const QString got = amount->text();
    amount->setText(Stale);
    relation->Follow();
    const QString want = amount->text();
    amount->setText(got);
    if (want == Stale)
        return;
    if (got != want)
        stale << where + QStringLiteral(": ") + got + QStringLiteral(" instead of ") + want;
}

// The same for a grid line: each result the relation writes holds what it works out now.
void ExpectFollowed(GridEntryEditor& lines, const GridEntryEditor::Relation& relation, int factor,
    const QString& where, QStringList& stale)
{
    FlexGrid* g = lines.Grid();
    QStringList got;
    for (int c : relation.Results)
        got << g->TextMatrix(1, c);
    {
        const ShowingStored stamping;
        for (int c : relation.Results)
            g->SetTextMatrix(1, c, Stale);
    }
    relation.Work(1, factor);
    for (size_t i = 0; i < relation.Results.size(); ++i) {
        const QString want = g->TextMatrix(1, relation.Results[i]);
        if (want != Stale && want != got[int(i)])
            stale << where + QStringLiteral(" column %1: ").arg(relation.Results[i]) + got[int(i)]
                    + QStringLiteral(" instead of ") + want;
    }
}

TEST_F(AmountsFollowTheirFactorsTest, EveryAmountFollowsItsFactorsOnEveryRoad)
{
    Main();
    QStringList stale, storedLost, relations;
    ForEveryWindow([&](const QString& name, QWidget* form, bool) {
        // The boxes: every factor of every relation, by each road.
        for (AmountRelation* relation : form->findChildren<AmountRelation*>()) {
            QLineEdit* amount = relation->Amount();
            relations << name + u'/' + amount->objectName();
            for (QLineEdit* other : relation->Factors())
                other->setText(QStringLiteral("200"));
            for (QLineEdit* factor : relation->Factors()) {
                const QString where = name + u'/' + amount->objectName() + u'<' + factor->objectName();
                // Typed, then left for another control of the window.
                Reveal(factor);
                if (factor->isVisible() && factor->isEnabled() && !factor->isReadOnly()) {
                    amount->setText(Stale);
                    factor->setFocus(Qt::OtherFocusReason);
                    factor->selectAll();
                    QTest::keyClicks(factor, QStringLiteral("300"));
                    QLineEdit elsewhere(factor->parentWidget());
                    elsewhere.show();
                    elsewhere.setFocus(Qt::MouseFocusReason);
                    QApplication::processEvents();
                    ExpectFollowed(relation, where + QStringLiteral(" typed"), stale);
                }
                // Put there by the program, as a pick or a proposed rate does.
                amount->setText(Stale);
                factor->setText(QStringLiteral("400"));
                ExpectFollowed(relation, where + QStringLiteral(" put"), stale);
                // A stored line shown: its amount as stored; a factor changed after, followed.
                {
                    const ShowingStored shown;
                    factor->setText(QStringLiteral("500"));
                    amount->setText(QStringLiteral("777.77"));
                }
                if (amount->text() != QStringLiteral("777.77"))
                    storedLost << where;
                factor->setText(QStringLiteral("600"));
                ExpectFollowed(relation, where + QStringLiteral(" after a stored line"), stale);
            }
        }
        // The grids: every factor column of every relation, on the first line.
        for (GridEntryEditor* lines : form->findChildren<GridEntryEditor*>()) {
            FlexGrid* g = lines->Grid();
            if (g->Rows() < 2)
                g->SetRows(2);
            for (const GridEntryEditor::Relation& relation : lines->Relations()) {
                relations << name + u'/' + g->objectName();
                for (int factor : relation.Factors) {
                    const QString where
                        = name + u'/' + g->objectName() + QStringLiteral(" column %1").arg(factor);
                    // Typed into the box over the cell, and Enter.
                    lines->BeginAt(1, factor);
                    QLineEdit* box = lines->Box();
                    if (box->isVisible() && !box->isReadOnly()) {
                        box->setFocus(Qt::OtherFocusReason);
                        box->selectAll();
                        QTest::keyClicks(box, QStringLiteral("300"));
                        QTest::keyClick(box, Qt::Key_Return);
                        QApplication::processEvents();
                        ExpectFollowed(*lines, relation, factor, where + QStringLiteral(" typed"), stale);
                    }
                    lines->HideBox();
                    g->SetTextMatrix(1, factor, QStringLiteral("400"));
                    ExpectFollowed(*lines, relation, factor, where + QStringLiteral(" put"), stale);
                    {
                        const ShowingStored shown;
                        g->SetTextMatrix(1, factor, QStringLiteral("500"));
                        for (int c : relation.Results)
                            g->SetTextMatrix(1, c, QStringLiteral("777.77"));
                    }
                    for (int c : relation.Results)
                        if (g->TextMatrix(1, c) != QStringLiteral("777.77"))
                            storedLost << where + QStringLiteral(" result %1").arg(c);
                    g->SetTextMatrix(1, factor, QStringLiteral("600"));
                    ExpectFollowed(
                        *lines, relation, factor, where + QStringLiteral(" after a stored line"), stale);
                }
            }
        }
    });
    relations.removeDuplicates();
    EXPECT_FALSE(relations.isEmpty());
    EXPECT_TRUE(stale.isEmpty()) << stale.join(u'\n').toStdString();
    EXPECT_TRUE(storedLost.isEmpty()) << storedLost.join(u'\n').toStdString();
    std::printf("amounts that follow their factors: %s\n", qPrintable(relations.join(QStringLiteral(", "))));
}

} // namespace
