#include "platform/ButtonKeys.h"

#include <QCheckBox>
#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>
#include <vector>

QString WithoutAccessKey(const QString& caption)
{
    QString text;
    text.reserve(caption.size());
    bool removed = false;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) {
            if (caption[i + 1] == u'&') {
                text += QStringLiteral("&&");
                ++i;
                continue;
            }
            if (!removed) {
                removed = true;
                continue;
            }
        }
        text += caption[i];
    }
    return text;
}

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
        const QKeySequence key = o->shortcut();
        if (!key.isEmpty() && std::find(buttonKeys.begin(), buttonKeys.end(), key) != buttonKeys.end()) {
            o->setProperty("GaveUpKey", key.toString());
            o->setText(WithoutAccessKey(o->text()));
            o->setShortcut(QKeySequence());
        }
    }
}
