/*
 * Builds the shared account list and print choices, lays out the page around them and turns the
 * ticks into the selection results kept in State().Selection. The making functions store each
 * radio button through a reference to the caller's pointer, so a window's members are usable only
 * after they have run. After that, FillList loads the names and zeroes the count, and
 * ReturnSelectedItems rebuilds the results from the tick boxes. No state is kept here between
 * calls.
 */
#include "books/LedgerChoices.h"

#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/Twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace LedgerChoices {

AccountList MakeAccountList(QWidget* parent, QRadioButton*& selected, QRadioButton*& notSelected)
{
    AccountList a;
    a.Frame = Named(new QGroupBox(QStringLiteral("Select List"), parent), "FrameList");
    a.Filter = Named(new QLineEdit(a.Frame), "txt1");
    a.List = Named(new QListWidget(a.Frame), "List1");
    // Lets the view measure one row and use its height for the rest, which suits a long list of
    // one-line names.
    a.List->setUniformItemSizes(true);
    a.List->setMinimumWidth(Twips(3600));
    auto* column = new QVBoxLayout(a.Frame);
    column->addWidget(a.Filter);
    column->addWidget(a.List, 1);
    a.ReportOn = ChoiceFrame(parent, QStringLiteral("Report On"), "FrameReportOn",
        { { selected, QStringLiteral("&Selected"), "optSelected" },
            { notSelected, QStringLiteral("&Not Selected"), "optNotSelected" } });
    return a;
}

// The buttons are added after the stretch, so they stay at the foot when the window grows. With a
// pane, the list's layout belongs to the pane, and hiding the pane hides the list and its Report
// On together; without one, the layout has no parent until `columns` takes it in.
void LayOutPage(QWidget* form, QLabel* title, QVBoxLayout* left, QHBoxLayout* buttons,
    const AccountList& accounts, QWidget* listPane)
{
    left->addStretch(1);
    left->addLayout(buttons);
    auto* right = listPane ? new QVBoxLayout(listPane) : new QVBoxLayout;
    // A layout set on a widget brings the style's margins, which a nested layout lacks; zeroing
    // them keeps the list in the same place either way.
    if (listPane)
        right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(accounts.Frame, 1);
    right->addWidget(accounts.ReportOn);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    if (listPane)
        columns->addWidget(listPane, 1);
    else
        columns->addLayout(right, 1);
    auto* page = new QVBoxLayout(form);
    page->addWidget(title);
    page->addLayout(columns, 1);
}

// Takes two grid rows: with `row` 3, details and days go into row 3, page wise and new page into
// row 4. `c` is const, but its members are references, so the assignments reach the window's own
// pointers.
void AddBookChoices(QWidget* parent, QGridLayout* grid, int row, const BookChoices& c)
{
    c.FrameDetail = ChoiceFrame(parent, QStringLiteral("&Book Details:-"), "FrameDetail",
        { { c.optDetailYes, QStringLiteral("Yes"), "optDetailYes" },
            { c.optDetailNo, QStringLiteral("No"), "optDetailNo" } });
    c.FrameWeek = ChoiceFrame(parent, QStringLiteral("Print &Days"), "FrameWeek",
        { { c.optWeekYes, QStringLiteral("Yes"), "optWeekYes" },
            { c.optWeekNo, QStringLiteral("No"), "optWeekNo" } });
    c.FramePageWise = ChoiceFrame(parent, QStringLiteral("Page &Wise Account"), "FramePageWise",
        { { c.optNewAccNewPageYes, QStringLiteral("Yes"), "optNewAccNewPageYes" },
            { c.optNewAccNewPageNo, QStringLiteral("No"), "optNewAccNewPageNo" } });
    c.FrameNewPage = ChoiceFrame(parent, QStringLiteral("Date Wise New Pa&ge"), "FrameNewPage",
        { { c.optNewPageYes, QStringLiteral("Yes"), "optNewPageYes" },
            { c.optNewPageNo, QStringLiteral("No"), "optNewPageNo" } });
    grid->addWidget(c.FrameDetail, row, 0);
    grid->addWidget(c.FrameWeek, row, 1);
    grid->addWidget(c.FramePageWise, row + 1, 0);
    grid->addWidget(c.FrameNewPage, row + 1, 1);
}

bool FilterKey(QWidget* form, QListWidget* list, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Down) {
        list->setFocus(Qt::OtherFocusReason);
        // Gives the arrow keys and the space bar a row to start from. NoUpdate makes the first row
        // current without selecting it, and a row that is already current is kept.
        if (!list->currentItem() && list->count() > 0)
            list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        return true;
    }
    if (key == Qt::Key_Escape) {
        FrameOf(form)->close();
        return true;
    }
    return false;
}

void FillList(QListWidget* list, const QStringList& names)
{
    {
        // Setting an item's tick state emits itemChanged. A window that answers it with
        // ReturnSelectedItems would walk the whole list for every name added, so the list stays
        // silent until the block ends.
        const QSignalBlocker block(list);
        list->clear();
        for (const QString& name : names) {
            auto* item = new QListWidgetItem(name, list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // The flag alone shows no box; the item gets one once it has a check state.
            item->setCheckState(Qt::Unchecked);
        }
    }
    // Only the count is reset; SelectedItems keeps its entries until ReturnSelectedItems next
    // runs.
    State().Selection.SelectedItemCount = 0;
}

QStringList ListedNames(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Entry 0 is a blank filler, so the names count from 1. With A and C ticked out of A, B, C, the
// list holds blank, A, C and the count is 2; with none ticked it holds the filler alone and the
// count is 0.
void ReturnSelectedItems(const QListWidget* list)
{
    SelectionResults& s = State().Selection;
    s.SelectedItems = QStringList { QString() };
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            s.SelectedItems << list->item(i)->text();
    s.SelectedItemCount = int(s.SelectedItems.size()) - 1;
}

void SetSelectionMode(bool selected)
{
    State().Selection.SelectionMode = selected ? QStringLiteral("Selected") : QStringLiteral("NotSelected");
}

// Without a page per date both day options are cleared before the frame is disabled, so neither
// Yes nor No reads as chosen afterwards.
void NewPageFocus(bool newPage, QGroupBox* frameWeek, QRadioButton* weekYes, QRadioButton* weekNo)
{
    if (newPage) {
        frameWeek->setEnabled(true);
        weekYes->setChecked(true);
    } else {
        ClearBoth(weekYes, weekNo);
        frameWeek->setEnabled(false);
    }
}

// An auto-exclusive radio button that is checked refuses to be unchecked, so exclusivity is lifted
// for the change and then restored.
void ClearBoth(QRadioButton* a, QRadioButton* b)
{
    for (QRadioButton* o : { a, b }) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

} // namespace LedgerChoices
