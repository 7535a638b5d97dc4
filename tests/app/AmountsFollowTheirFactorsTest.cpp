// Every amount a window works out from other figures (a line's quantity and rate, a tax's percent
// and base, a grid line's pieces and rate) follows them on every road a figure comes by: typed,
// put there by the program as a pick or a proposal does, changed after a stored line was shown,
// which itself shows the amounts as stored, and changed while another window shows its own. The windows and
// their relations are found by walking every window the program registers, so a relation nobody listed here
// is walked too.
#include "AppTestSupport.h"
#include "ShownChild.h"
#include "Waits.h"

#include "app/RegisterWindows.h"
#include "app/mdimain.h"
#include "bills/BillEntryWindow.h"
#include "common/AmountRelation.h"
#include "common/GridEntryEditor.h"
#include "common/ShowingStored.h"
#include "platform/FlexGrid.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>
#include <QValidator>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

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
        const ShowingStored stamping(g);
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
                // A stored line shown: its amount as stored; a factor changed after, followed. The
                // amount is not the figure of its stored factors, so it was typed over them: a
                // percent's amount stands while only its base changes, as a typed one does.
                {
                    const ShowingStored shown(form);
                    factor->setText(QStringLiteral("500"));
                    amount->setText(QStringLiteral("777.77"));
                }
                if (amount->text() != QStringLiteral("777.77"))
                    storedLost << where;
                factor->setText(QStringLiteral("600"));
                const std::vector<QLineEdit*>& own = relation->Own();
                if (std::find(own.begin(), own.end(), factor) != own.end())
                    ExpectFollowed(relation, where + QStringLiteral(" after a stored line"), stale);
                else if (amount->text() != QStringLiteral("777.77"))
                    storedLost << where + QStringLiteral(" after its base changed: ") + amount->text();
                // Another window filled from the store meanwhile leaves this one following.
                {
                    QWidget elsewhere;
                    const ShowingStored shown(&elsewhere);
                    amount->setText(Stale);
                    factor->setText(QStringLiteral("700"));
                    ExpectFollowed(relation,
                        where + QStringLiteral(" while another window shows stored figures"), stale);
                }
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
                        const ShowingStored shown(form);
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
                    {
                        QWidget elsewhere;
                        const ShowingStored shown(&elsewhere);
                        {
                            const ShowingStored stamping(g);
                            for (int c : relation.Results)
                                g->SetTextMatrix(1, c, Stale);
                        }
                        g->SetTextMatrix(1, factor, QStringLiteral("700"));
                        ExpectFollowed(*lines, relation, factor,
                            where + QStringLiteral(" while another window shows stored figures"), stale);
                    }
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

// An amount follows only the factors its window declares, so every box its figure is worked from
// must be one of them: a discount worked from the sub-total, the octroi and the freight that did
// not name the freight kept the figure of the freight typed before it. For every relation of
// every registered window, each other box of the window is given another figure (nothing
// following meanwhile) and the amount worked out again: a box that moves it, unless through one of
// the declared factors, is a factor the relation does not declare.
TEST_F(AmountsFollowTheirFactorsTest, EveryBoxAnAmountIsWorkedFromIsOneOfItsFactors)
{
    Main();
    QStringList undeclared;
    ForEveryWindow([&](const QString& name, QWidget* form, bool) {
        const QList<QLineEdit*> boxes = form->findChildren<QLineEdit*>();
        for (AmountRelation* relation : form->findChildren<AmountRelation*>()) {
            QLineEdit* amount = relation->Amount();
            const std::vector<QLineEdit*>& factors = relation->Factors();
            std::map<QLineEdit*, QString> held;
            for (QLineEdit* box : boxes)
                held[box] = box->text();
            const auto factorTexts = [&] {
                QStringList t;
                for (const QLineEdit* f : factors)
                    t << f->text();
                return t;
            };
            // What the relation works out from the boxes as they stand, nothing else following.
            const auto worked = [&] {
                const ShowingStored still(form);
                amount->setText(Stale);
                relation->Follow();
                return amount->text();
            };
            {
                const ShowingStored still(form);
                for (QLineEdit* f : factors)
                    f->setText(QStringLiteral("200"));
            }
            const QStringList declared = factorTexts();
            const QString base = worked();
            if (base == Stale) // works nothing out from these figures
                continue;
            for (QLineEdit* box : boxes) {
                if (box == amount || std::find(factors.begin(), factors.end(), box) != factors.end()
                    || qobject_cast<QAbstractSpinBox*>(box->parent())
                    || qobject_cast<QComboBox*>(box->parent()))
                    continue;
                const QString was = box->text();
                {
                    const ShowingStored still(form);
                    box->setText(QStringLiteral("37"));
                }
                const bool throughAFactor = factorTexts() != declared;
                if (!throughAFactor && worked() != base)
                    undeclared << name + u'/' + amount->objectName() + u'<' + box->objectName();
                const ShowingStored still(form);
                box->setText(was);
                for (size_t i = 0; i < factors.size(); ++i)
                    factors[i]->setText(declared[int(i)]);
            }
            const ShowingStored still(form);
            for (const auto& [box, text] : held)
                box->setText(text);
        }
    });
    EXPECT_TRUE(undeclared.isEmpty()) << undeclared.join(u'\n').toStdString();
}

// A window taken apart while a factor box has the keys and a figure typed in it (a window shown
// on its own, as a test shows one: its closing hides it, and the box finishes its editing) works
// out no amount then: its relations end with the window, before the window is no longer whole.
TEST_F(AmountsFollowTheirFactorsTest, AWindowTakenApartWorksOutNoAmount)
{
    QStringList windows, workedWhileTakenApart;
    for (const QString& name : Forms::FactoryNames()) {
        QPointer<QWidget> form;
        GuardUi(name, [&] { form = Forms::GetByName(name); });
        const QList<AmountRelation*> relations
            = form ? form->findChildren<AmountRelation*>() : QList<AmountRelation*>();
        QLineEdit* typed = nullptr;
        if (!relations.isEmpty()) {
            EXPECT_TRUE(ShowChildActive(form)) << name.toStdString();
            for (AmountRelation* relation : relations)
                for (QLineEdit* factor : relation->Factors()) {
                    Reveal(factor);
                    if (!typed && form && factor->isVisible() && factor->isEnabled() && !factor->isReadOnly())
                        typed = factor;
                }
        }
        if (!typed) {
            Forms::Reset();
            continue;
        }
        windows << name;
        std::vector<QPointer<AmountRelation>> alive(relations.begin(), relations.end());
        bool takingApart = false;
        // Connected after the relations: it sees whether one of them ran first.
        QObject::connect(typed, &QLineEdit::editingFinished, typed, [&] {
            if (takingApart
                && std::any_of(alive.begin(), alive.end(), [](const auto& r) { return !r.isNull(); }))
                workedWhileTakenApart << name;
        });
        typed->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(Wait::KeysIn(typed)) << name.toStdString();
        typed->selectAll();
        QTest::keyClicks(typed, QStringLiteral("12"));
        takingApart = true;
        Forms::Reset();
        EXPECT_TRUE(form.isNull()) << name.toStdString();
    }
    EXPECT_FALSE(windows.isEmpty());
    EXPECT_TRUE(workedWhileTakenApart.isEmpty()) << workedWhileTakenApart.join(u' ').toStdString();
    std::printf(
        "windows taken apart with a figure typed: %s\n", qPrintable(windows.join(QStringLiteral(", "))));
}

// The figures of a window's amounts, as they stand: the boxes that take only figures and those
// the program fills (a number copied into a text box, as an invoice number, is no amount).
bool TakesOnlyFigures(const QLineEdit* box)
{
    QString letter = QStringLiteral("a");
    int at = 1;
    return box->validator() && box->validator()->validate(letter, at) == QValidator::Invalid;
}

std::map<QLineEdit*, QString> FiguresOf(QWidget* form)
{
    static const QRegularExpression figure(QStringLiteral("^-?[0-9]*\\.?[0-9]*$"));
    std::map<QLineEdit*, QString> figures;
    for (QLineEdit* box : form->findChildren<QLineEdit*>())
        if ((TakesOnlyFigures(box) || box->isReadOnly() || !box->isEnabled())
            && figure.match(box->text()).hasMatch())
            figures[box] = box->text();
    return figures;
}

// The figures worked out from one typed figure (they differ as it does) that the same figure put
// there by the program left otherwise.
template <class Key>
void ExpectPutAsTyped(const std::map<Key, QString>& put, const std::map<Key, QString>& typed,
    const std::map<Key, QString>& typedOther, Key factor, const std::function<QString(Key)>& nameOf,
    const QString& where, QStringList& onlyTyped)
{
    for (const auto& [key, text] : typed) {
        const auto was = put.find(key), other = typedOther.find(key);
        if (key != factor && was != put.end() && other != typedOther.end() && other->second != text
            && was->second != text)
            onlyTyped << where + QStringLiteral(" -> ") + nameOf(key) + QStringLiteral(": put ") + was->second
                    + QStringLiteral(", typed ") + text;
    }
}

// What the window works out from a figure must not hang on the road it came by. Every box and
// every typed grid column of every registered window gets a figure put there by the program, then
// the same figure typed and left (or entered), then another: a figure that follows the typing but
// not the same figure put is worked out only when typed. This finds an amount no window declared.
TEST_F(AmountsFollowTheirFactorsTest, NoFigureFollowsOnlyWhenTyped)
{
    Main();
    const QString figures[] = { QStringLiteral("37"), QStringLiteral("38") };
    QStringList onlyTyped;
    ForEveryWindow([&](const QString& name, QWidget* form, bool) {
        std::vector<QLineEdit*> gridBoxes;
        for (GridEntryEditor* lines : form->findChildren<GridEntryEditor*>())
            gridBoxes.push_back(lines->Box());
        for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
            if (qobject_cast<QAbstractSpinBox*>(box->parent()) || qobject_cast<QComboBox*>(box->parent())
                || std::find(gridBoxes.begin(), gridBoxes.end(), box) != gridBoxes.end())
                continue;
            Reveal(box);
            if (!box->isVisible() || !box->isEnabled() || box->isReadOnly())
                continue;
            // A percent a new bill carries is a proposal until the user passes through it
            // (CarriedPercentsTest): passed first, a figure put there is the bill's own.
            if (auto* bill = qobject_cast<BillEntryWindow*>(form); bill && !bill->PercentConfirmed(box)) {
                box->setFocus(Qt::OtherFocusReason);
                QLineEdit elsewhere(box->parentWidget());
                elsewhere.show();
                elsewhere.setFocus(Qt::MouseFocusReason);
                QApplication::processEvents();
            }
            box->setText(figures[0]);
            QApplication::processEvents();
            const std::map<QLineEdit*, QString> put = FiguresOf(form);
            std::map<QLineEdit*, QString> typed[2];
            for (int i = 0; i < 2; ++i) {
                box->setFocus(Qt::OtherFocusReason);
                box->selectAll();
                QTest::keyClicks(box, figures[i]);
                QLineEdit elsewhere(box->parentWidget());
                elsewhere.show();
                elsewhere.setFocus(Qt::MouseFocusReason);
                QApplication::processEvents();
                typed[i] = FiguresOf(form);
                typed[i].erase(&elsewhere);
            }
            ExpectPutAsTyped<QLineEdit*>(
                put, typed[0], typed[1], box, [](QLineEdit* b) { return b->objectName(); },
                name + u'/' + box->objectName(), onlyTyped);
        }
        using K = GridEntryEditor::Column::Kind;
        for (GridEntryEditor* lines : form->findChildren<GridEntryEditor*>()) {
            FlexGrid* g = lines->Grid();
            if (g->Rows() < 2)
                g->SetRows(2);
            const auto line = [g] {
                std::map<int, QString> cells;
                for (int c = 0; c < g->Cols(); ++c)
                    cells[c] = g->TextMatrix(1, c);
                return cells;
            };
            for (int c = 0; c < int(lines->Columns().size()); ++c) {
                const GridEntryEditor::Column& column = lines->Columns()[size_t(c)];
                if (column.Type != K::Numeric && !(column.Type == K::Text && column.Number))
                    continue;
                g->SetTextMatrix(1, c, figures[0]);
                QApplication::processEvents();
                const std::map<int, QString> put = line();
                std::map<int, QString> typed[2];
                bool typeable = true;
                for (int i = 0; i < 2 && typeable; ++i) {
                    lines->BeginAt(1, c);
                    QLineEdit* box = lines->Box();
                    typeable = box->isVisible() && !box->isReadOnly();
                    box->selectAll();
                    QTest::keyClicks(box, figures[i]);
                    QTest::keyClick(box, Qt::Key_Return);
                    QApplication::processEvents();
                    lines->HideBox();
                    typed[i] = line();
                }
                if (typeable)
                    ExpectPutAsTyped<int>(
                        put, typed[0], typed[1], c,
                        [](int other) { return QStringLiteral("column %1").arg(other); },
                        name + u'/' + g->objectName() + QStringLiteral(" column %1").arg(c), onlyTyped);
            }
        }
    });
    EXPECT_TRUE(onlyTyped.isEmpty()) << onlyTyped.join(u'\n').toStdString();
}

} // namespace
