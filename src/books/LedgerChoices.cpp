#include "books/LedgerChoices.h"

#include "common/FormHelpers.h"
#include "db/ProgramState.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QRadioButton>

namespace LedgerChoices {

bool FilterKey(QWidget* form, QListWidget* list, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Down) {
        list->setFocus(Qt::OtherFocusReason);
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
        const QSignalBlocker block(list);
        list->clear();
        for (const QString& name : names) {
            auto* item = new QListWidgetItem(name, list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    State().Selection.SelectedItemCount = 0;
}

QStringList ListedNames(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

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

void ClearBoth(QRadioButton* a, QRadioButton* b)
{
    for (QRadioButton* o : { a, b }) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

} // namespace LedgerChoices
