// Every window that takes its lines through the item details panel (found by walking every
// window the menus open), driven through every sequence of steps a user takes over a document of
// three lines: choose a line, New, type and Save, type and Update, Delete. The panel is in one
// state at a time, adding a new line or changing the marked one, and the lines left are the
// lines the user meant: a Save adds one, an Update replaces one, a Delete removes one, and a
// button of the other state does nothing.
#include "AppTestSupport.h"

#include "app/RegisterWindows.h"
#include "app/mdimain.h"
#include "common/ItemDetailsPanel.h"
#include "common/TypedChanges.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <cstdio>

namespace LinePanelSteps {

class LinePanelStepsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        RegisterWindows();
    }
};

// The page of a tabbed window that holds the panel comes to the front.
void Reveal(QWidget* w)
{
    for (; w && w->parentWidget(); w = w->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
            stack->setCurrentWidget(w);
}

// The user fills the boxes with the figures of a line of their own: every figure `n`, a date
// `n` days into the year.
void TypeLine(const ItemDetailsPanel& panel, int n)
{
    for (const ItemDetailsPanel::Detail& d : panel.Details()) {
        const QString text = QString::number(n);
        if (auto* date = qobject_cast<DatePicker*>(d.Box))
            date->SetValue(State().Company.CompanyFromDate.addDays(n));
        else if (auto* box = qobject_cast<QLineEdit*>(d.Box))
            box->setText(text);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(d.Box))
            plain->setPlainText(text);
        else if (auto* list = qobject_cast<QComboBox*>(d.Box); list && list->count() > 0)
            list->setCurrentIndex(0);
    }
}

std::vector<QStringList> Rows(const FlexGrid* g)
{
    std::vector<QStringList> rows;
    for (int r = 1; r < g->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < g->Cols(); ++c)
            cells << g->TextMatrix(r, c);
        rows.push_back(cells);
    }
    return rows;
}

int Marked(const FlexGrid* g)
{
    int marked = 0;
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 0) == QStringLiteral("***"))
            marked = marked == 0 ? r : -1;
    return marked;
}

// A column the user can click on: the first one shown after the mark.
int ShownColumn(const FlexGrid* g)
{
    for (int c = 1; c < g->Cols(); ++c)
        if (!g->isColumnHidden(c) && g->columnWidth(c) > 0)
            return c;
    return 1;
}

enum class Step { ChooseFirst, ChooseLast, New, Save, Update, Delete };
const Step Steps[]
    = { Step::ChooseFirst, Step::ChooseLast, Step::New, Step::Save, Step::Update, Step::Delete };

QString NameOf(Step s)
{
    switch (s) {
    case Step::ChooseFirst:
        return QStringLiteral("choose 1");
    case Step::ChooseLast:
        return QStringLiteral("choose last");
    case Step::New:
        return QStringLiteral("New");
    case Step::Save:
        return QStringLiteral("Save");
    case Step::Update:
        return QStringLiteral("Update");
    case Step::Delete:
        return QStringLiteral("Delete");
    }
    return {};
}

// The document of three lines, as loaded; the figures each line has are typed once through the
// panel, so that every window's own rules take them.
std::vector<QStringList> ThreeLines(ItemDetailsPanel& panel)
{
    panel.DocumentNew();
    for (int n = 1; n <= 3; ++n) {
        TypeLine(panel, n);
        panel.cmdTrnSave->click();
    }
    return Rows(panel.Grid());
}

void Load(ItemDetailsPanel& panel, const std::vector<QStringList>& lines)
{
    panel.ShowLines(lines, 0);
    panel.DocumentLoaded();
}

TEST_F(LinePanelStepsTest, EverySequenceOfStepsLeavesTheLinesTheUserMeant)
{
    Main();
    QStringList walked, wrong;
    ForEveryWindow(
        [&](const QString& name, QWidget* form, bool) {
            for (ItemDetailsPanel* panel : form->findChildren<ItemDetailsPanel*>()) {
                FlexGrid* g = panel->Grid();
                Reveal(g);
                const std::vector<QStringList> lines = ThreeLines(*panel);
                if (panel->LineCount() != 3) {
                    wrong << name + QStringLiteral(": three lines typed, %1 taken").arg(panel->LineCount());
                    continue;
                }
                walked << name;
                int typed = 10;
                for (Step a : Steps)
                    for (Step b : Steps)
                        for (Step c : Steps) {
                            Load(*panel, lines);
                            int count = 3;
                            int chosen = 0; // the line the user chose, 0 while adding one
                            QString done = name + QStringLiteral(":");
                            for (Step s : { a, b, c }) {
                                done += u' ' + NameOf(s);
                                switch (s) {
                                case Step::ChooseFirst:
                                case Step::ChooseLast:
                                    chosen = s == Step::ChooseFirst ? 1 : count;
                                    g->SetCurrentCell(chosen, ShownColumn(g));
                                    break;
                                case Step::New:
                                    panel->cmdTrnNew->click();
                                    chosen = 0;
                                    break;
                                case Step::Save:
                                    TypeLine(*panel, ++typed);
                                    if (panel->cmdTrnSave->isEnabled())
                                        ++count;
                                    panel->cmdTrnSave->click();
                                    break;
                                case Step::Update:
                                    TypeLine(*panel, ++typed);
                                    panel->cmdTrnUpdate->click();
                                    chosen = 0;
                                    break;
                                case Step::Delete:
                                    if (chosen > 0)
                                        --count;
                                    panel->cmdTrnDelete->click();
                                    chosen = 0;
                                    break;
                                }
                                const bool adding = chosen == 0;
                                const QString state
                                    = QStringLiteral(" (lines %1, marked %2, save %3 update %4 delete %5)")
                                          .arg(panel->LineCount())
                                          .arg(Marked(g))
                                          .arg(panel->cmdTrnSave->isEnabled())
                                          .arg(panel->cmdTrnUpdate->isEnabled())
                                          .arg(panel->cmdTrnDelete->isEnabled());
                                if (panel->LineCount() != count || Marked(g) != chosen
                                    || panel->cmdTrnSave->isEnabled() != adding
                                    || panel->cmdTrnUpdate->isEnabled() == adding
                                    || panel->cmdTrnDelete->isEnabled() == adding
                                    || (panel->CurrentState() == ItemDetailsPanel::LineState::Adding)
                                        != adding) {
                                    wrong << done + state
                                            + QStringLiteral(" meant lines %1, marked %2")
                                                  .arg(count)
                                                  .arg(chosen);
                                    break;
                                }
                            }
                        }
            }
        },
        WindowWalk::EveryMenuItem);
    walked.removeDuplicates();
    EXPECT_GE(walked.size(), 4) << walked.join(u' ').toStdString();
    EXPECT_TRUE(wrong.isEmpty()) << wrong.mid(0, 40).join(u'\n').toStdString();
    std::printf("windows with an item details panel: %s\n", qPrintable(walked.join(QStringLiteral(", "))));
}

// Choosing a line of a shown document only shows it: leaving the document asks nothing. A figure
// typed over the chosen line, and one typed for a new line, are changes.
TEST_F(LinePanelStepsTest, ChoosingALineIsNoChange)
{
    Main();
    QStringList walked, wrong;
    ForEveryWindow(
        [&](const QString& name, QWidget* form, bool) {
            for (ItemDetailsPanel* panel : form->findChildren<ItemDetailsPanel*>()) {
                auto* changes = form->findChild<TypedChanges*>(QString(), Qt::FindDirectChildrenOnly);
                if (!changes)
                    continue;
                walked << name;
                FlexGrid* g = panel->Grid();
                Reveal(g);
                const std::vector<QStringList> lines = ThreeLines(*panel);
                Load(*panel, lines);
                changes->MarkShown();
                for (int row : { 2, 1, 3 }) {
                    g->setFocus(Qt::MouseFocusReason);
                    g->SetCurrentCell(row, ShownColumn(g));
                    QApplication::processEvents();
                    if (changes->HasChanges())
                        wrong << name + QStringLiteral(": choosing line %1 is taken for a change").arg(row);
                }
                panel->cmdTrnNew->click();
                if (changes->HasChanges())
                    wrong << name + QStringLiteral(": New is taken for a change");
                TypeLine(*panel, 40);
                // What a user types is told by the box's own signal.
                for (const ItemDetailsPanel::Detail& d : panel->Details())
                    if (auto* box = qobject_cast<QLineEdit*>(d.Box);
                        box && box->isEnabled() && !box->isReadOnly()) {
                        Q_EMIT box->textEdited(box->text());
                        break;
                    }
                if (!changes->HasChanges())
                    wrong << name + QStringLiteral(": a line typed is not taken for a change");
            }
        },
        WindowWalk::EveryMenuItem);
    walked.removeDuplicates();
    EXPECT_GE(walked.size(), 4) << walked.join(u' ').toStdString();
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

} // namespace LinePanelSteps
