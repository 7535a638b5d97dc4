#pragma once

#include "Waits.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <string>

// Presses Tab from the focus until it reaches the control named last (or goes round too often)
// and gives the names of the stops the focus passed, each once in a row: a date box answers to
// its picker's name, the box over a grid's cell to its grid's, and an option stands for its frame when it is
// the frame's chosen one (or none is chosen); another option shows as "frame/option", and every option Tab
// lands on counts as a stop of its own, so that a frame Tab walks through shows more than once.
inline std::string TabWalk(const QString& last, int most = 60)
{
    QStringList walked;
    QWidget* previous = nullptr;
    for (int i = 0; i < most && !walked.contains(last); ++i) {
        // On an X server the window takes the keys back a moment after a popup or a box closes.
        if (!QApplication::focusWidget())
            (void)Wait::KeysSomewhere();
        QWidget* w = QApplication::focusWidget();
        if (!w)
            break;
        QString name = w->objectName();
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* view = qobject_cast<QAbstractItemView*>(p)) {
                name = view->objectName();
                break;
            }
        bool newStop = walked.isEmpty() || walked.back() != name;
        if (auto* option = qobject_cast<QRadioButton*>(w)) {
            const QWidget* frame = w->parentWidget();
            bool chosenElsewhere = false;
            for (const QRadioButton* o : frame->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                chosenElsewhere = chosenElsewhere || (o != option && o->isChecked());
            name = option->isChecked() || !chosenElsewhere
                ? frame->objectName()
                : frame->objectName() + u'/' + option->objectName();
            newStop = walked.isEmpty() || previous != w;
        }
        if (newStop)
            walked << name;
        previous = w;
        QTest::keyClick(w, Qt::Key_Tab);
    }
    return walked.join(u' ').toStdString();
}
