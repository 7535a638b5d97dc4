#include "platform/ButtonKeys.h"

#include <QCheckBox>
#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>
#include <vector>

void ButtonsKeepTheirKeys(QWidget* root)
{
    if (!root)
        return;
    std::vector<QKeySequence> buttonKeys;
    for (QPushButton* b : root->findChildren<QPushButton*>())
        if (!b->isCheckable() && !b->shortcut().isEmpty())
            buttonKeys.push_back(b->shortcut());
    if (auto* b = qobject_cast<QPushButton*>(root); b && !b->shortcut().isEmpty())
        buttonKeys.push_back(b->shortcut());
    for (QAbstractButton* o : root->findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QRadioButton*>(o) && !qobject_cast<QCheckBox*>(o))
            continue;
        if (!o->shortcut().isEmpty()
            && std::find(buttonKeys.begin(), buttonKeys.end(), o->shortcut()) != buttonKeys.end())
            o->setShortcut(QKeySequence());
    }
}
