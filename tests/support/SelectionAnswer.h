#pragma once

#include "common/frmMultipleSelection.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

// Presses the button and answers the selection dialog it opens: the `names` ticked and, where
// given, "Selected" (true) or "Not Selected" (false) chosen, then left with the selection.
inline void ChooseInSelection(
    QPushButton* button, const QStringList& names, std::optional<bool> selected = std::nullopt)
{
    QTimer::singleShot(0, [names, selected] {
        auto* d = qobject_cast<frmMultipleSelection*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        for (int i = 0; i < d->List1->count(); ++i)
            d->List1->item(i)->setSelected(names.contains(d->List1->item(i)->text()));
        if (selected)
            (*selected ? d->optSelected : d->optNotSelected)->setChecked(true);
        d->ExitWithSelection();
    });
    button->click();
}
